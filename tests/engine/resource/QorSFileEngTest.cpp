#include "engine/resource/QorSFileEng.h"

#include "engine/core/QorNameHash.h"
#include "engine/core/QorThread.h"
#include "engine/platform/Platform.h"
#include "engine/resource/QorResBin.h"
#include "engine/resource/QorResContainer.h"
#include "engine/resource/QorSResPool.h"
#include "engine/resource/QorSStorageEng.h"
#include "engine/runtime/QorEngineMain.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/sound/QorSSoundEng.h"
#include "tools/DataPackWriter.h"
#include "tools/FileTableWriter.h"
#include "tools/SoundArchiveWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using tools::StoredForm;

namespace {

using Container = QorSFileEng::QorResContainer;

uint32_t hashOf(const char* name) {
    return calcNameHash(name);
}

// The key a read of the id uses, written out here rather than taken from the engine.
std::string keyText(uint32_t id, const std::string& package) {
    char text[16];
    std::snprintf(text, sizeof(text), "%08x", id);
    return text + ("/" + package);
}

// A data tree written by the tools: one pack file of stored regions under the
// data root and a file table naming them.
class DataTree {
public:
    explicit DataTree(std::string package = "pkg") : mPackage(std::move(package)) {}

    void folder(const char* name, uint8_t depth) {
        mTable.add({hashOf(name), 0, "pack.bin", hashOf(""), 0, 0, 0, depth, false, 0});
    }
    void file(const char* name, const std::string& bytes, const char* kind = "bin", uint8_t depth = 0,
              StoredForm form = StoredForm::EncipheredDeflated, uint32_t id = 0) {
        if (id == 0) id = hashOf(name);
        auto region = mPack.add(bytes, form, keyText(id, mPackage));
        ASSERT_TRUE(region);
        mTable.add({id, 0, "pack.bin", hashOf(kind), region->offset, region->size,
                    form == StoredForm::EncipheredDeflated ? 1u : 0u, depth, true, 0});
    }
    void alias(const char* name, const char* target) {
        mTable.add({hashOf(name), hashOf(target), "", 0, 0, 0, tFileTableWin::kFlagAlias, 0, true, 0});
    }
    void nameTemplate(const char* name, const char* variable, const char* format) {
        mTable.add(
            {hashOf(name), hashOf(variable), format, tFileTableWin::kSuffixHash, 0, 0, 0, 0, false, 0});
    }
    // A file whose stored file is missing.
    void lostFile(const char* name) {
        mTable.add({hashOf(name), 0, "missing.bin", hashOf("bin"), 0, 4, 0, 0, true, 0});
    }

    void write(const std::string& root, QorSFileEng* engine) {
        ASSERT_TRUE(mPack.writeFile(root + "/pack.bin"));
        std::string error;
        ASSERT_TRUE(mTable.write(mImage, &error)) << error;
        ASSERT_TRUE(mBound.bindImage(mImage));
        engine->setFileTable(&mBound);
        engine->setPackageName(mPackage.c_str());
    }

private:
    std::string mPackage;
    tools::DataPackWriter mPack;
    FileTableWriter mTable;
    std::vector<uint8_t> mImage;
    tFileTableWin mBound;
};

std::string bytesOf(const QorRes* res) {
    auto* bin = dynamic_cast<const QorResBin*>(res);
    if (!bin) return "(not raw data)";
    if (!bin->getData()) return "(no data)";
    return std::string(reinterpret_cast<const char*>(bin->getData()->getData()), bin->getData()->getSize());
}

std::vector<std::string> contents(const Container& container) {
    std::vector<std::string> out;
    for (const QorRes::SPtr& res : container.getResources()) out.push_back(bytesOf(res.get()));
    return out;
}

Container::SPtr request(std::initializer_list<const char*> names) {
    Container::SPtr container(new Container());
    for (const char* name : names) container->addKey(hashOf(name));
    return container;
}

class QorSFileEngTest : public ::testing::Test {
protected:
    void SetUp() override {
        mTop = std::string(OZ_BINARY_DIR) + "/scratch/QorSFileEngTest/" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(mTop);
        mRoot = mTop + "/Data";
        fs::create_directories(mRoot);
        getEngineSettings().reset();
        getCommandLine().dataFolder = mRoot;
        setupFolders();
        QorSResPool::create();
        QorSStorageEng::create();
        QorSSoundEng::create();
        mEngine = QorSFileEng::create();
    }
    void TearDown() override {
        QorSFileEng::destroy();
        QorSApplication::destroy();
        QorSSoundEng::destroy();
        QorSStorageEng::destroy();
        QorSResPool::destroy();
        getEngineSettings().reset();
        getCommandLine().dataFolder.clear();
    }

    // Frames until the engine is idle; false when it never gets there.
    bool walkUntilIdle(QorSApplication* app) {
        for (int i = 0; i < 20000 && mEngine->isLoading(); ++i) {
            app->updateTaskTree();
            QorThread::sleep(1000);
        }
        return !mEngine->isLoading();
    }

    std::string mTop;
    std::string mRoot;
    QorSFileEng* mEngine = nullptr;
};

TEST_F(QorSFileEngTest, FolderDeliversItsFilesInTableOrderAndEachFileIsReadOnce) {
    DataTree tree;
    tree.folder("Stage", 0);
    tree.file("Stage/a.bin", "first", "bin", 1);
    tree.folder("Stage/Sub", 1);
    tree.file("Stage/Sub/b.dat", std::string(5000, 'b'), "dat", 2, StoredForm::Enciphered);
    tree.file("Stage/c.bin", "third", "bin", 1);
    tree.file("Other.bin", "other");
    tree.write(mRoot, mEngine);

    // The second container asks for a file of the first one's folder, listed first.
    Container::SPtr stage = request({"Stage"});
    Container::SPtr mixed = request({"Stage/c.bin", "Nowhere", "Other.bin"});
    mEngine->queueContainer(stage.get());
    mEngine->queueContainer(mixed.get());
    mEngine->loadQueued(false);

    EXPECT_FALSE(mEngine->isLoading());
    EXPECT_EQ(mEngine->getQueuedCount(), 0u);
    EXPECT_EQ(contents(*stage), (std::vector<std::string>{"first", std::string(5000, 'b'), "third"}));
    EXPECT_EQ(contents(*mixed), (std::vector<std::string>{"other"}));
    EXPECT_EQ(stage->getPendingCount(), 0);
    EXPECT_EQ(mixed->getPendingCount(), 0);

    const QorRes* c = stage->getResources().back().get();
    EXPECT_EQ(QorSResPool::getInstance()->find(hashOf("Stage/c.bin")), c);
    EXPECT_EQ(c->getState(), 1);
    char name[16];
    std::snprintf(name, sizeof(name), "%08x", hashOf("Stage/c.bin"));
    EXPECT_STREQ(c->getName().getText(), name);

    // Asked again: the pooled resources come without a read, once more each.
    const uint64_t requested = mEngine->getBytesRequested();
    mEngine->loadContainer(mixed.get(), false);
    EXPECT_EQ(mEngine->getBytesRequested(), requested);
    EXPECT_EQ(contents(*mixed), (std::vector<std::string>{"other", "third", "other"}));
}

TEST_F(QorSFileEngTest, AliasesAndNameTemplatesLoadTheFilesTheyName) {
    DataTree tree;
    tree.file("Target.bin", "target");
    tree.alias("Alias", "Target.bin");
    tree.alias("Dangling", "Missing");
    tree.nameTemplate("Text/System", "lang", "Text/System_%s.bin");
    tree.file("Text/System_en.bin", "english");
    tree.file("Text/System_ja.bin", "japanese");
    tree.nameTemplate("Text/Bad", "lang", "Text/%s_%d.bin"); // never a printf format
    tree.file("Text/en_%d.bin", "format");
    tree.write(mRoot, mEngine);

    const struct {
        const char* value;
        const char* alternative;
        const char* expected;
    } cases[] = {
        {"fr", "ja", "japanese"}, // no French table: the alternative
        {"en", "ja", "english"},
        {"fr", "", "(none)"},
    };
    for (const auto& c : cases) {
        mEngine->setVariable("lang", c.value, c.alternative);
        Container::SPtr text = request({"Text/System", "Text/Bad"});
        mEngine->loadContainer(text.get(), false);
        std::vector<std::string> got = contents(*text);
        EXPECT_EQ(got.empty() ? "(none)" : got.front(), c.expected) << c.value;
        EXPECT_LE(got.size(), 1u) << c.value;
    }

    Container::SPtr aliased = request({"Alias", "Dangling"});
    mEngine->loadContainer(aliased.get(), false);
    ASSERT_EQ(contents(*aliased), std::vector<std::string>{"target"});
    QorSResPool* pool = QorSResPool::getInstance();
    EXPECT_EQ(pool->find(hashOf("Alias")), aliased->getResources().front().get());
    EXPECT_EQ(pool->find(hashOf("Target.bin")), aliased->getResources().front().get());
}

TEST_F(QorSFileEngTest, ReadKeyIsTheZeroPaddedIdThenThePackageName) {
    for (const char* package : {"pkg", ""}) {
        DataTree tree(package);
        tree.file("Low", "low id", "bin", 0, StoredForm::EncipheredDeflated, 0x00ABCDEFu);
        tree.write(mRoot, mEngine);
        Container::SPtr container(new Container());
        container->addKey(0x00ABCDEFu);
        mEngine->loadContainer(container.get(), false);
        EXPECT_EQ(contents(*container), std::vector<std::string>{"low id"}) << "package '" << package << "'";
    }
}

TEST_F(QorSFileEngTest, FailedReadStillCompletesWithAnEmptyRawResource) {
    DataTree tree;
    tree.lostFile("Lost.bin");
    tree.write(mRoot, mEngine);
    Container::SPtr container = request({"Lost.bin"});
    mEngine->loadContainer(container.get(), false);
    EXPECT_FALSE(mEngine->isLoading());
    EXPECT_EQ(container->getPendingCount(), 0);
    EXPECT_EQ(contents(*container), std::vector<std::string>{"(no data)"});
    EXPECT_EQ(container->getResources().front()->getState(), 1);
}

TEST_F(QorSFileEngTest, HandlersDecideTheResourceAndTheLatestRegistrationWins) {
    DataTree tree;
    tree.file("A.txt", "a");
    tree.file("B.txt", "b");
    tree.write(mRoot, mEngine);
    std::vector<std::string> calls;
    auto recorder = [&](const char* tag) {
        return [&calls, tag](uint32_t, QorSharedBuffer* buffer) {
            calls.push_back(tag +
                            std::string(reinterpret_cast<const char*>(buffer->getData()), buffer->getSize()));
            return QorRes::SPtr();
        };
    };
    mEngine->registerHandler("bin", recorder("old:"));
    mEngine->registerHandler("bin", recorder("new:"));
    Container::SPtr container = request({"B.txt", "A.txt"});
    mEngine->loadContainer(container.get(), false);
    EXPECT_EQ(calls, (std::vector<std::string>{"new:a", "new:b"})) << "table order, newest handler";
    EXPECT_TRUE(container->getResources().empty());
    EXPECT_EQ(container->getPendingCount(), 0);
}

TEST_F(QorSFileEngTest, ArchivesReachTheSoundEngineAndMakeNoResource) {
    DataTree tree;
    tree.file("Sound/cat.bisar", tools::writeSoundArchive({{0x51u, 7u}, {0x52u, 9u}}), "bisar");
    tree.write(mRoot, mEngine);
    Container::SPtr container = request({"Sound/cat.bisar"});
    mEngine->loadContainer(container.get(), false);
    EXPECT_TRUE(container->getResources().empty());
    EXPECT_FALSE(mEngine->isLoading());
    const QorSSoundEng::QorLimitGroup* category = QorSSoundEng::getInstance()->findLimitGroup(0x52u);
    ASSERT_NE(category, nullptr);
    EXPECT_EQ(category->mParams[1], 9u);
}

TEST_F(QorSFileEngTest, AsynchronousLoadsCompleteInTheTaskWalkAndOverlappingLoadsWait) {
    QorSApplication* app = QorSApplication::create();
    DataTree tree;
    tree.file("One.bin", "one");
    tree.file("Two.bin", "two");
    tree.file("Three.bin", "three");
    tree.file("Four.bin", "four");
    tree.write(mRoot, mEngine);

    Container::SPtr first = request({"One.bin"});
    Container::SPtr second = request({"Two.bin", "One.bin"});
    mEngine->queueContainer(first.get());
    mEngine->loadQueued(true);
    EXPECT_TRUE(mEngine->isLoading());
    // Started while the first runs: it waits for its turn.
    mEngine->loadContainer(second.get(), true);
    EXPECT_TRUE(mEngine->isLoading());
    EXPECT_FALSE(second->isLoaded()) << "a container in line is not loaded yet";
    QorThread::sleep(20000);
    EXPECT_TRUE(first->getResources().empty()) << "nothing completes before the walk";

    ASSERT_TRUE(walkUntilIdle(app));
    EXPECT_EQ(contents(*first), std::vector<std::string>{"one"});
    // One.bin was pooled by then: delivered, not read again.
    EXPECT_EQ(contents(*second), (std::vector<std::string>{"one", "two"}));

    // A synchronous load behind an asynchronous one finishes both before it returns.
    Container::SPtr third = request({"Three.bin"});
    Container::SPtr fourth = request({"Four.bin"});
    mEngine->loadContainer(third.get(), true);
    mEngine->loadContainer(fourth.get(), false);
    EXPECT_FALSE(mEngine->isLoading());
    EXPECT_EQ(contents(*third), std::vector<std::string>{"three"});
    EXPECT_EQ(contents(*fourth), std::vector<std::string>{"four"});
    app->updateTaskTree(); // the call tasks of completions already run just finish

    // Nothing to read: idle at once, in both modes.
    mEngine->loadQueued(true);
    EXPECT_FALSE(mEngine->isLoading());
    mEngine->loadQueued(false);
    EXPECT_FALSE(mEngine->isLoading());
}

} // namespace

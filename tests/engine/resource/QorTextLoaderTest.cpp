#include "engine/core/QorJSONDecoder.h"
#include "engine/core/QorNameHash.h"
#include "engine/resource/QorResUpdaterLoadJSON.h"
#include "engine/resource/QorSResPool.h"
#include "engine/runtime/QorEngineMain.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/script/QorResUpdaterLoadOVK.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

// The loaders read from the common resource folder, the data root itself.
struct TextLoader : ::testing::Test {
    void SetUp() override {
        getEngineSettings().reset();
        pool = QorSResPool::create();
        root = std::string(OZ_BINARY_DIR) + "/scratch/TextLoader";
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root + "/text");
        getCommandLine().dataFolder = root;
        setupFolders();
    }
    void TearDown() override {
        QorSApplication::destroy();
        QorSResPool::destroy();
        QorSStorageEng::destroy();
        getCommandLine().dataFolder.clear();
        getEngineSettings().reset();
    }
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(root + "/text/" + name, std::ios::binary) << bytes;
    }

    QorSResPool* pool = nullptr;
    std::string root;
};

// Reaches the read the loader waits for.
class JSONProbe : public QorResUpdaterLoadJSON {
public:
    using QorResUpdaterLoadJSON::QorResUpdaterLoadJSON;
    QorSStorageEng::QorReader* reader() const { return mReader.get(); }
};

} // namespace

TEST_F(TextLoader, JSONGivesTheRootOrFailsWithoutOne) {
    write("good.json", R"({"name": "sheet", "sizes": [1, 2]})");
    write("bad.json", R"({"name": )");
    write("empty.json", "");

    QorTSharedPointer<QorResUpdaterLoadJSON> good(new QorResUpdaterLoadJSON("text/good.json", false));
    EXPECT_FALSE(good->isFailed());
    QorResJSON* res = good->getResource();
    EXPECT_EQ(res->getState(), 1);
    EXPECT_EQ(pool->find(calcNameHash("good.json")), res);
    ASSERT_NE(res->getValue(), nullptr);
    EXPECT_EQ(res->getValue()->getChildCount(), 2u);

    for (const char* path : {"text/bad.json", "text/missing.json"}) {
        QorTSharedPointer<QorResUpdaterLoadJSON> loader(new QorResUpdaterLoadJSON(path, false));
        EXPECT_TRUE(loader->isFailed()) << path;
        EXPECT_EQ(loader->getResource()->getState(), 1) << path;
        EXPECT_EQ(loader->getResource()->getValue(), nullptr) << path;
    }

    // An empty file is the text "": the decoder's answer decides.
    QorJSONDecoder::SPtr decoder(new QorJSONDecoder());
    decoder->decode("", false);
    QorTSharedPointer<QorResUpdaterLoadJSON> empty(new QorResUpdaterLoadJSON("text/empty.json", false));
    EXPECT_EQ(empty->getResource()->getState(), 1);
    EXPECT_EQ(empty->isFailed(), !decoder->isSucceeded());
    EXPECT_EQ(empty->getResource()->getValue() != nullptr, decoder->isSucceeded());
}

TEST_F(TextLoader, JSONYieldsWhileTheDecoderRuns) {
    write("wait.json", R"([1, 2, 3])");
    QorSApplication* app = QorSApplication::create();
    QorTSharedPointer<JSONProbe> loader(new JSONProbe("text/wait.json", true));
    ASSERT_TRUE(loader->reader()->wait(5000));
    {
        // The decoder thread cannot report its end while the shared-instance
        // lock is held here.
        QorSharedInstanceLock lock;
        for (int i = 0; i < 3; ++i) app->updateTaskTree();
        EXPECT_FALSE(loader->mFinished);
        EXPECT_EQ(loader->getResource()->getState(), 0);
    }
    // However loaded the machine, the decoder thread gets its turn within this.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!loader->mFinished && std::chrono::steady_clock::now() < deadline) {
        app->updateTaskTree();
        std::this_thread::yield();
    }
    ASSERT_TRUE(loader->mFinished) << "the loader did not finish within 30 seconds";
    EXPECT_FALSE(loader->isFailed());
    EXPECT_EQ(loader->getResource()->getState(), 1);
    ASSERT_NE(loader->getResource()->getValue(), nullptr);
    EXPECT_EQ(loader->getResource()->getValue()->getChildCount(), 3u);
}

TEST_F(TextLoader, SourceTextSkipsTheSignatureAndEndsAtAZeroByte) {
    write("plain.ovk", "task main {}\n");
    write("marked.ovk", "\xEF\xBB\xBFtask main {}\n");
    write("cut.ovk", std::string("task\0hidden", 11));
    write("empty.ovk", "");
    write("signature.ovk", "\xEF\xBB\xBF");
    const std::pair<const char*, const char*> cases[] = {
        {"text/plain.ovk", "task main {}\n"},
        {"text/marked.ovk", "task main {}\n"},
        {"text/cut.ovk", "task"},
        {"text/empty.ovk", ""},
        {"text/signature.ovk", ""},
    };
    for (const auto& [path, text] : cases) {
        QorTSharedPointer<QorResUpdaterLoadOVK> loader(new QorResUpdaterLoadOVK(path, false));
        QorResTaskScript* res = loader->getResource();
        EXPECT_FALSE(loader->isFailed()) << path;
        EXPECT_EQ(res->getState(), 1) << path;
        EXPECT_TRUE(res->hasSource()) << path;
        EXPECT_STREQ(res->getSource().getText(), text) << path;
    }
}

TEST_F(TextLoader, AFailedSourceReadLeavesTheResourceNotReady) {
    QorTSharedPointer<QorResUpdaterLoadOVK> loader(new QorResUpdaterLoadOVK("text/missing.ovk", false));
    EXPECT_TRUE(loader->isFailed());
    EXPECT_EQ(loader->getResource()->getState(), 0);
    EXPECT_FALSE(loader->getResource()->hasSource());
}

TEST(QorResTaskScript, TheSourceSetterSkipsOnlyAWholeSignature) {
    QorResTaskScript::SPtr res(new QorResTaskScript("setter.ovk"));
    EXPECT_FALSE(res->hasSource());
    for (const auto& [text, kept] : {std::pair{"\xEF\xBB\xBFx", "x"},
                                     {"\xEF\xBBx", "\xEF\xBBx"},
                                     {"\xEF", "\xEF"},
                                     {"\xEF\xBB\xBF\xEF\xBB\xBF", "\xEF\xBB\xBF"}}) {
        res->setSource(text);
        EXPECT_STREQ(res->getSource().getText(), kept);
        EXPECT_TRUE(res->hasSource());
    }
}

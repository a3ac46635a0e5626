#include "game/data/cGameResourceManager.h"

#include "tests/game/data/GameDataFixture.h"

#include <string>

namespace {

using LoadJSON = GameDataFixture;

std::string textOf(const QorJSONValue::SPtr& document, const char* label) {
    return document->getChild(label)->getChild("text")->getValue().getText();
}

TEST_F(LoadJSON, SharesTheDocumentWhileHeldAndReadsAgainOnceReleased) {
    putTextTable("Shared.bin", {{"A", "first"}});
    QorJSONValue::SPtr first = cOZR2GameResManager::loadJSON("Shared.bin");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(textOf(first, "A"), "first");

    putTextTable("Shared.bin", {{"A", "second"}});
    QorJSONValue::SPtr again = cOZR2GameResManager::loadJSON("Shared.bin");
    EXPECT_EQ(again, first) << "held: not read again";
    EXPECT_EQ(textOf(again, "A"), "first");

    first.reset();
    again.reset();
    QorJSONValue::SPtr reread = cOZR2GameResManager::loadJSON("Shared.bin");
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(textOf(reread, "A"), "second");
}

TEST_F(LoadJSON, MissingFileGivesNullAndIsTriedAgainLater) {
    EXPECT_EQ(cOZR2GameResManager::loadJSON("Later.bin"), nullptr);
    putTextTable("Later.bin", {{"A", "here"}});
    QorJSONValue::SPtr document = cOZR2GameResManager::loadJSON("Later.bin");
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(textOf(document, "A"), "here");
}

TEST_F(LoadJSON, RootBearsTheLogicalNameNotTheStoragePath) {
    // A name of the storage table: stored under a digest path.
    ASSERT_STRNE(getStoragePath("Announce_en.bin"), "Announce_en.bin");
    putTextTable("Announce_en.bin", {{"NEWS", "Hello"}});
    QorJSONValue::SPtr document = cOZR2GameResManager::loadJSON("Announce_en.bin");
    ASSERT_NE(document, nullptr);
    EXPECT_STREQ(document->getName().getText(), "Announce_en.bin");
    EXPECT_EQ(textOf(document, "NEWS"), "Hello");
}

TEST_F(LoadJSON, EmptyPlainAndWronglyKeyedFilesStillGiveADocument) {
    putFile("Empty.bin", "");
    QorJSONValue::SPtr empty = cOZR2GameResManager::loadJSON("Empty.bin");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getChildCount(), 0u);

    // Not enciphered: deciphering garbles it, and whatever decodes is kept.
    putFile("Plain.bin", "{\"A\":{\"text\":\"plain\"}}");
    QorJSONValue::SPtr plain = cOZR2GameResManager::loadJSON("Plain.bin");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(textOf(plain, "A"), "");
}

TEST_F(LoadJSON, NoKeyMeansNothingCanBeDeciphered) {
    putTextTable("Keyless.bin", {{"A", "x"}});
    sDataDecryptionKey::getInstance()->mKeyText = nullptr;
    EXPECT_EQ(cOZR2GameResManager::loadJSON("Keyless.bin"), nullptr);
}

} // namespace

#include "game/text/cOZR2TextObject.h"

#include "game/data/cOZR2Suffix.h"
#include "tests/engine/font/TextFixture.h"
#include "tests/game/data/GameDataFixture.h"
#include "tools/SampleData.h"

#include <memory>
#include <string>

namespace {

class OZR2TextObject : public TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        std::string error;
        ASSERT_TRUE(data->start(
            std::string("Text/") + ::testing::UnitTest::GetInstance()->current_test_info()->name(), error))
            << error;
        suffix = new cOZR2Suffix;
        setCurrentSuffix(suffix.get());
        for (const char* code : {"fr", "pt", "en"})
            data->putTextTable(("Menu_" + std::string(code) + ".bin").c_str(),
                               {{"OK", std::string("ok ") + code}, {"NO", std::string("no ") + code}});
    }
    void TearDown() override {
        suffix.reset();
        data.reset();
        TextFixture::TearDown();
    }

    QorTSharedPointer<cOZR2TextObject> makeObject() {
        QorTSharedPointer<cOZR2TextObject> object(new cOZR2TextObject);
        QorSFontEng::TextStyle style;
        style.fontName = "main";
        object->createSprites(style);
        object->setSuffix(suffix.get());
        return object;
    }
    static std::string shown(const cOZR2TextObject& object) { return object.mMainSprite->mText.getText(); }

    std::unique_ptr<GameDataEngines> data = std::make_unique<GameDataEngines>();
    cOZR2Suffix::SPtr suffix;
};

TEST_F(OZR2TextObject, LoadsTheFileOfTheLanguageAndShowsTheLabel) {
    struct Case {
        int32_t language;
        const char* shown;
    } cases[] = {{2, "ok fr"}, {6, "ok pt"}, {12, "ok pt"}, {1, "ok en"}, {0, ""}};
    auto object = makeObject();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        suffix->setLanguage(c.language);
        object->setTextFile("Menu");
        object->setLabel("OK");
        EXPECT_EQ(shown(*object), c.shown);
        EXPECT_EQ(object->getDocument() == nullptr, c.language == 0) << "no Japanese file";
    }
    suffix->setLanguage(1);
    object->setTextFile("Menu");
    EXPECT_EQ(object->getText("OK"), "ok en");
    EXPECT_EQ(object->getText("MISSING"), "");
    object->setLabel("MISSING");
    EXPECT_EQ(shown(*object), "");
}

TEST_F(OZR2TextObject, LanguageChangeReloadsTheSameLabel) {
    auto object = makeObject();
    suffix->setLanguage(1);
    object->setTextFile("Menu");
    object->setLabel("NO");
    suffix->setLanguage(2);
    EXPECT_EQ(shown(*object), "no fr");
    EXPECT_STREQ(object->getDocument()->getName().getText(), "Menu_fr.bin");

    // Gone: its listener never runs again.
    object.reset();
    suffix->setLanguage(6);
}

TEST_F(OZR2TextObject, NullFileClearsTextAndDocumentButKeepsTheLabel) {
    auto object = makeObject();
    suffix->setLanguage(1);
    object->setTextFile("Menu");
    object->setLabel("OK");
    object->setTextFile(nullptr);
    EXPECT_EQ(shown(*object), "");
    EXPECT_EQ(object->getDocument(), nullptr);
    EXPECT_STREQ(object->getLabel().getText(), "OK");
    object->setLabel("OK");
    EXPECT_EQ(shown(*object), "");
    EXPECT_STREQ(object->getLabel().getText(), "");
}

TEST_F(OZR2TextObject, ObjectsOnOneFileShareOneDocument) {
    auto first = makeObject();
    auto second = makeObject();
    suffix->setLanguage(1);
    first->setTextFile("Menu");
    second->setTextFile("Menu");
    first->setLabel("OK");
    second->setLabel("NO");
    EXPECT_EQ(first->getDocument(), second->getDocument());
    EXPECT_EQ(shown(*second), "no en");
}

TEST_F(OZR2TextObject, WithoutResolverTheNameHasNoLanguage) {
    auto object = makeObject();
    data->putTextTable("Menu.bin", {{"OK", "neutral"}});
    object->setTextFile("Menu");
    object->setLabel("OK");
    // The resolver is replaced: the object keeps its last language until the next load.
    suffix = new cOZR2Suffix;
    EXPECT_STREQ(object->getDocument()->getName().getText(), "Menu_en.bin");
    object->reloadText();
    EXPECT_EQ(shown(*object), "neutral");
}

TEST_F(OZR2TextObject, ReadsTheSampleTreesEnglishTexts) {
    GameDataEngines::setPlatformLanguage("english");
    suffix = new cOZR2Suffix;
    auto object = makeObject();
    for (const tools::SampleText& text : tools::kSampleTexts) {
        SCOPED_TRACE(text.label);
        object->setTextFile(text.table);
        object->setLabel(text.label);
        EXPECT_EQ(shown(*object), text.en);
    }
    suffix->setLanguage(0);
    EXPECT_EQ(shown(*object), tools::kSampleTexts[std::size(tools::kSampleTexts) - 1].ja);
}

} // namespace

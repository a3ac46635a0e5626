#include "game/text/cOZR2FontManager.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorString.h"
#include "engine/font/QorSFontEng.h"
#include "engine/platform/Platform.h"
#include "engine/resource/QorResContainer.h"
#include "engine/resource/QorResSCLFont.h"
#include "engine/resource/QorSFileEng.h"
#include "engine/resource/QorSResPool.h"

#include "tests/support/SampleTreeEngines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(FontManager, TableRows) {
    struct Row {
        const char* family;
        float ascent, descent;
    } rows[] = {{"main", 1.0f, 1.0f}, {"hangul", 1.0f, 0.5f}, {"thai", 1.0f, 1.0f}, {"chinese", 1.0f, 1.0f}};
    const cOZR2FontManager::FontTable& table = cOZR2FontManager::getFontTable();
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_STREQ(table[i].family, rows[i].family);
        EXPECT_EQ(table[i].ascentScale, rows[i].ascent);
        EXPECT_EQ(table[i].descentScale, rows[i].descent);
    }
}

TEST(FontManager, RegistersPooledFontsWithTheirScales) {
    QorSResPool::create();
    QorSFontEng* eng = QorSFontEng::create();
    {
        std::string bytes;
        ASSERT_TRUE(platform::readFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", bytes));
        const cOZR2FontManager::FontEntry& hangul = cOZR2FontManager::getFontTable()[1];
        QorResSCLFont::SPtr font(new QorResSCLFont(hangul.resHash));
        font->setData(QorSharedBuffer::createCopy(bytes.data(), static_cast<uint32_t>(bytes.size())));

        EXPECT_EQ(cOZR2FontManager::registerFonts(), 1); // only the pooled one
        EXPECT_EQ(font->getScaleY(), 0.5f);
        ASSERT_EQ(eng->mFamilies.size(), 1u);
        const auto& family = eng->mFamilies.at(calcNameHash("hangul"));
        ASSERT_EQ(family.size(), 1u);
        EXPECT_EQ(family.front().get(), font.get());

        eng->mFontStack = {QorString("hangul")};
        eng->mSizeStack = {20.0f};
        QorString key;
        QorSFontEng::QorGlyphList* list = eng->getGlyphList(key);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->mGlyphs[0]->mScaleY, 0.5f);
    }
    QorSFontEng::destroy();
    QorSResPool::destroy();
}

TEST(FontManager, FontKindsLoadAsScalableFonts) {
    QorSResPool::create();
    QorSFileEng* files = QorSFileEng::create();
    for (const char* kind : {"ttf", "otf"}) {
        EXPECT_EQ(files->findHandler(calcNameHash(kind)), nullptr) << kind;
    }
    cOZR2FontManager::registerKinds(*files);
    for (const char* kind : {"ttf", "otf"}) {
        const QorResKindHandler* handler = files->findHandler(calcNameHash(kind));
        ASSERT_NE(handler, nullptr) << kind;
        QorSharedBuffer::SPtr bytes(QorSharedBuffer::createCopy("font", 4));
        QorRes::SPtr res = (*handler)(calcNameHash(kind), bytes.get());
        EXPECT_NE(dynamic_cast<QorResSCLFont*>(res.get()), nullptr) << kind;
    }
    QorSFileEng::destroy();
    QorSResPool::destroy();
}

// The sample tree's fonts load through the file engine's font kinds and fill
// the four families.
TEST(FontManager, SampleTreeFontsLoadIntoTheirFamilies) {
    SampleTreeEngines engines;
    std::string error;
    ASSERT_TRUE(engines.start("SampleFonts", error)) << error;
    struct FontEngine {
        QorSFontEng* fonts = QorSFontEng::create();
        ~FontEngine() { QorSFontEng::destroy(); }
    } fontEngine;
    QorSFontEng* fonts = fontEngine.fonts;
    cOZR2FontManager::registerKinds(*engines.files);

    QorSFileEng::QorResContainer::SPtr container(new QorSFileEng::QorResContainer());
    container->addKey(calcNameHash("Font"));
    engines.files->queueContainer(container.get());
    engines.files->loadQueued(true);
    ASSERT_TRUE(engines.runUntil([&] { return !engines.files->isLoading() && container->isLoaded(); }));
    EXPECT_EQ(cOZR2FontManager::registerFonts(), 4);
    for (const char* family : {"main", "hangul", "thai", "chinese"}) {
        SCOPED_TRACE(family);
        fonts->mFontStack = {QorString(family)};
        fonts->mSizeStack = {24.0f};
        QorString key;
        QorSFontEng::QorGlyphList* list = fonts->getGlyphList(key);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->mGlyphs.size(), 1u);
    }
}

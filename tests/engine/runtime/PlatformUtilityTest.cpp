#include "engine/platform/Clipboard.h"
#include "engine/platform/Steam.h"
#include "engine/runtime/QorSClipboard.h"
#include "engine/runtime/QorSPlatformUtility.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The language sources live in the environment; each test starts from none.
class PlatformUtility : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* var : {"OZ_STEAM_LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(var);
        QorSPlatformUtility::create();
    }
    void TearDown() override {
        QorSPlatformUtility::destroy();
        platform::steam::shutdown();
    }
    uint32_t language() { return QorSPlatformUtility::getInstance()->getLanguage(); }
};

} // namespace

TEST_F(PlatformUtility, SteamLanguageNamesMatchExactly) {
    platform::steam::init();
    struct Case {
        const char* name;
        uint32_t index;
    } cases[] = {
        {"japanese", 0}, {"english", 1},    {"french", 2},     {"italian", 3},
        {"german", 4},   {"spanish", 5},    {"portuguese", 6}, {"russian", 7},
        {"dutch", 8},    {"schinese", 9},   {"tchinese", 10},  {"koreana", 11},
        {"korean", 1},   {"brazilian", 12}, {"Japanese", 1},   {"", 1},
    };
    setenv("LC_ALL", "ja_JP.UTF-8", 1); // Steam outranks the locale
    for (const Case& c : cases) {
        setenv("OZ_STEAM_LANGUAGE", c.name, 1);
        EXPECT_EQ(language(), c.index) << c.name;
    }
}

TEST_F(PlatformUtility, LocaleDecidesWithoutSteamLanguage) {
    struct Case {
        const char* locale;
        uint32_t index;
    } cases[] = {
        {"zh_SG.UTF-8", 9}, {"zh-SG", 9}, {"zh_HK", 10},       {"zh_TW.UTF-8", 10}, {"zh_MO", 10},
        {"zh_CN", 9},       {"zh", 9},    {"pt_BR.UTF-8", 12}, {"pt_PT", 6},        {"pt", 6},
        {"de_DE@euro", 4},  {"es_MX", 5}, {"fr_CA", 2},        {"it_IT", 3},        {"ja_JP", 0},
        {"ko_KR", 11},      {"nl_BE", 8}, {"ru_RU", 7},        {"en_GB", 1},        {"sv_SE", 1},
        {"C", 1},           {"POSIX", 1},
    };
    // The stand-in runs but reports no language: the locale still decides.
    platform::steam::init();
    for (const Case& c : cases) {
        setenv("LC_ALL", c.locale, 1);
        EXPECT_EQ(language(), c.index) << c.locale;
    }
}

TEST_F(PlatformUtility, LocaleVariablesInPosixOrder) {
    setenv("LANG", "fr_FR.UTF-8", 1);
    EXPECT_EQ(language(), 2u);
    setenv("LC_MESSAGES", "de_DE.UTF-8", 1);
    EXPECT_EQ(language(), 4u);
    setenv("LC_ALL", "", 1); // empty counts as unset
    EXPECT_EQ(language(), 4u);
    setenv("LC_ALL", "ko_KR", 1);
    EXPECT_EQ(language(), 11u);
    // A language set while Steam is not running is not heard.
    setenv("OZ_STEAM_LANGUAGE", "russian", 1);
    EXPECT_EQ(language(), 11u);
}

TEST(Clipboard, TextComesBackAsTheSameBytesWithItsTerminator) {
    QorSClipboard::create();
    QorSClipboard* clipboard = QorSClipboard::getInstance();
    const std::string text = "Zephrin \xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88 \xF0\x9F\x98\x80!";
    clipboard->setText(text.c_str());
    std::string block;
    ASSERT_TRUE(platform::takeClipboardUnicode(block));
    const char16_t units[] =
        u"Zephrin \u30C6\u30B9\u30C8 \U0001F600!"; // a surrogate pair, then the zero unit
    ASSERT_EQ(block.size(), sizeof(units));
    EXPECT_EQ(std::memcmp(block.data(), units, sizeof(units)), 0);
    QorSharedBuffer::SPtr back = clipboard->getText();
    ASSERT_TRUE(back);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(back->getData()), back->getSize()), text + '\0');

    clipboard->setText("");
    ASSERT_TRUE(platform::takeClipboardUnicode(block));
    EXPECT_EQ(block, std::string(2, '\0'));
    back = clipboard->getText();
    ASSERT_TRUE(back);
    ASSERT_EQ(back->getSize(), 1u);
    EXPECT_EQ(back->getData()[0], 0);
    QorSClipboard::destroy();
}

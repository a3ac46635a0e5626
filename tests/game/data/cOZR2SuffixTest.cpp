#include "game/data/cOZR2Suffix.h"

#include "engine/core/QorNameHash.h"
#include "engine/resource/QorSFileEng.h"
#include "tests/game/data/GameDataFixture.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

class Suffix : public GameDataFixture {
protected:
    std::string variable(const char* name) {
        return QorSFileEng::getInstance()->getVariable(calcNameHash(name)).mValue.getText();
    }
    std::string alternative(const char* name) {
        return QorSFileEng::getInstance()->getVariable(calcNameHash(name)).mAlternative.getText();
    }
};

TEST_F(Suffix, StartsInThePlatformsLanguageOnWindowsNames) {
    struct Case {
        const char* steamName;
        int8_t language;
    } cases[] = {
        {"japanese", 0},   {"english", 1},  {"french", 2},    {"german", 4},
        {"portuguese", 6}, {"russian", 1},  {"dutch", 1},     {"schinese", 10},
        {"tchinese", 10},  {"koreana", 11}, {"brazilian", 6}, {"klingon", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steamName);
        setPlatformLanguage(c.steamName);
        EXPECT_EQ(getDefaultLanguage(), c.language);
        cOZR2Suffix::SPtr suffix(new cOZR2Suffix);
        EXPECT_EQ(suffix->getLanguage(), c.language);
        EXPECT_EQ(variable("lang"), cOZR2Suffix::getLanguageCode(c.language));
        EXPECT_EQ(variable("platform"), "win");
    }
}

TEST_F(Suffix, LanguagePublishesItsCodeToFilesAndFonts) {
    cOZR2Suffix::SPtr suffix(new cOZR2Suffix);
    QorSFontEng* fonts = QorSFontEng::getInstance();
    fonts->mLanguageChanged = false;
    suffix->setLanguage(12);
    EXPECT_EQ(suffix->getLanguage(), 12);
    EXPECT_EQ(variable("lang"), "pt");
    EXPECT_EQ(alternative("lang"), "ja");
    EXPECT_STREQ(fonts->mLanguage.getText(), "pt");
    EXPECT_TRUE(fonts->mLanguageChanged);
    EXPECT_STREQ(cOZR2Suffix::getFontName(12), "thai");

    const char* fontNames[] = {"main", "main", "main",    "main",    "main",   "main", "main",
                               "main", "main", "chinese", "chinese", "hangul", "thai"};
    const char* codes[] = {"ja", "en", "fr",    "it",    "de", "es", "pt",
                           "ru", "nl", "zh-cn", "zh-tw", "ko", "pt"};
    for (int32_t i = 0; i < 13; ++i) {
        EXPECT_STREQ(cOZR2Suffix::getFontName(i), fontNames[i]) << i;
        EXPECT_STREQ(cOZR2Suffix::getLanguageCode(i), codes[i]) << i;
    }
    EXPECT_STREQ(cOZR2Suffix::getPlatformName(5), "Prospero");
    EXPECT_THROW(cOZR2Suffix::getPlatformName(6), std::out_of_range);
}

TEST_F(Suffix, IndexOutsideTheTableThrowsAndChangesNothing) {
    cOZR2Suffix::SPtr suffix(new cOZR2Suffix);
    suffix->setLanguage(2);
    int calls = 0;
    suffix->addLanguageCallback(this, [&](const void*, int8_t) { ++calls; });
    for (int32_t bad : {13, -1, 127}) {
        SCOPED_TRACE(bad);
        try {
            suffix->setLanguage(bad);
            ADD_FAILURE() << "no error";
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), "invalid array<T, N> subscript");
        }
        EXPECT_EQ(suffix->getLanguage(), 2);
        EXPECT_EQ(variable("lang"), "fr");
    }
    EXPECT_EQ(calls, 0);
}

TEST_F(Suffix, ListenersRunInRegistrationOrderOneFunctionPerKey) {
    cOZR2Suffix::SPtr suffix(new cOZR2Suffix);
    std::vector<std::string> calls;
    int keys[3];
    suffix->addLanguageCallback(&keys[2], [&](const void*, int8_t) { calls.push_back("first"); });
    suffix->addLanguageCallback(&keys[0], [&](const void* key, int8_t language) {
        EXPECT_EQ(key, &keys[0]);
        calls.push_back("second " + std::to_string(language));
    });
    // Registered again: keeps its place, takes the later function.
    suffix->addLanguageCallback(&keys[2], [&](const void*, int8_t) { calls.push_back("first again"); });
    suffix->addLanguageCallback(&keys[1], [&](const void*, int8_t) { calls.push_back("third"); });
    suffix->removeLanguageCallback(&keys[1]);
    suffix->removeLanguageCallback(this); // never registered
    suffix->setLanguage(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"first again", "second 3"}));
}

TEST_F(Suffix, ListenerMayRemoveOthersAndAddNewOnes) {
    cOZR2Suffix::SPtr suffix(new cOZR2Suffix);
    std::vector<std::string> calls;
    int keys[3];
    suffix->addLanguageCallback(&keys[0], [&](const void*, int8_t) {
        calls.push_back("first");
        suffix->removeLanguageCallback(&keys[0]);
        suffix->removeLanguageCallback(&keys[1]);
        suffix->addLanguageCallback(&keys[2], [&](const void*, int8_t) { calls.push_back("added"); });
    });
    suffix->addLanguageCallback(&keys[1], [&](const void*, int8_t) { calls.push_back("removed"); });
    suffix->setLanguage(5);
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    suffix->setLanguage(6);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST_F(Suffix, RestartLeavesTheOldListenersAndHoldersBehind) {
    cOZR2Suffix::SPtr current(new cOZR2Suffix);
    setCurrentSuffix(current.get());
    QorTWeakPointer<cOZR2Suffix> held(current.get());
    int oldCalls = 0;
    current->addLanguageCallback(this, [&](const void*, int8_t) { ++oldCalls; });
    current->setLanguage(4);
    EXPECT_EQ(getCurrentLanguage(), 4);

    // The holder of the strong reference makes a new resolver.
    current = new cOZR2Suffix;
    setCurrentSuffix(current.get());
    EXPECT_TRUE(held.isNull());
    EXPECT_EQ(getCurrentLanguage(), 1);
    current->setLanguage(0);
    EXPECT_EQ(oldCalls, 1);

    current.reset();
    EXPECT_EQ(getCurrentSuffix(), nullptr);
    setPlatformLanguage("koreana");
    EXPECT_EQ(getCurrentLanguage(), 11) << "without a resolver, the language a new one would start in";
}

} // namespace

#include "game/work/cWorkLanguage.h"

#include "game/data/cOZR2Suffix.h"

#include <gtest/gtest.h>

TEST(WorkLanguage, OnlyJapaneseTraditionalChineseAndKoreanAreInside) {
    cOZR2Suffix::SPtr suffix(new cOZR2Suffix);
    setCurrentSuffix(suffix.get());
    // ja en fr it de es pt ru nl zh-cn zh-tw ko pt
    const bool outside[] = {false, true, true, true, true, true, true, true, true, true, false, false, true};
    for (int32_t language = 0; language < 13; ++language) {
        suffix->setLanguage(language);
        EXPECT_EQ(isLanguageOutsideJaZhTwKo(), outside[language]) << language;
    }
    setCurrentSuffix(nullptr);
}

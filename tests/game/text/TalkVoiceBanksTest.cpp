#include "game/text/TalkVoiceBanks.h"

#include "game/data/cOZR2Suffix.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

TEST(TalkVoiceBanks, OnlyCharacterPacks2To6AddTheirBankOfTheCurrentLanguage) {
    cOZR2Suffix::SPtr suffix(new cOZR2Suffix);
    setCurrentSuffix(suffix.get());
    suffix->setLanguage(12);
    const std::vector<uint32_t>& banks = getTalkVoiceBanks(12);
    ASSERT_EQ(banks.size(), 6u);
    std::vector<uint32_t> ids{7};
    for (int32_t pack = 0; pack <= 6; ++pack) appendTalkVoiceBank(pack, ids);
    EXPECT_EQ(ids, (std::vector<uint32_t>{7, banks[1], banks[2], banks[3], banks[4], banks[5]}))
        << "packs 0 and 1 add nothing, never the base bank";
    setCurrentSuffix(nullptr);
}

TEST(TalkVoiceBanks, ALanguageOutsideTheTableIsAnOutOfRangeError) {
    for (int32_t language : {-1, 13}) {
        try {
            getTalkVoiceBanks(language);
            ADD_FAILURE() << language;
        } catch (const std::out_of_range& error) {
            EXPECT_EQ(std::string(error.what()), "invalid map<K, T> key") << language;
        }
    }
}

} // namespace

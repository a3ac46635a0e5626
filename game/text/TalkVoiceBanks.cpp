#include "game/text/TalkVoiceBanks.h"

#include "engine/core/QorNameHash.h"
#include "game/data/cOZR2Suffix.h"

#include <map>
#include <stdexcept>
#include <string>

namespace {

constexpr int32_t kLanguageCount = 13;
constexpr int32_t kBanksPerLanguage = 6;

// Named "TalkVoice_<language>_<bank>" until the real bank names come in.
std::map<int32_t, std::vector<uint32_t>> buildTable() {
    std::map<int32_t, std::vector<uint32_t>> table;
    for (int32_t language = 0; language < kLanguageCount; ++language)
        for (int32_t bank = 0; bank < kBanksPerLanguage; ++bank)
            table[language].push_back(
                calcNameHash(("TalkVoice_" + std::to_string(language) + "_" + std::to_string(bank)).c_str()));
    return table;
}

} // namespace

const std::vector<uint32_t>& getTalkVoiceBanks(int32_t language) {
    static const std::map<int32_t, std::vector<uint32_t>> table = buildTable();
    const auto found = table.find(language);
    if (found == table.end()) throw std::out_of_range("invalid map<K, T> key");
    return found->second;
}

void appendTalkVoiceBank(int32_t pack, std::vector<uint32_t>& ids) {
    if (pack < 2) return;
    ids.push_back(getTalkVoiceBanks(getCurrentLanguage()).at(size_t(pack - 1)));
}

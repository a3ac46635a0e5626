#pragma once
// The talk window's voice banks by language: six banks each, the first for
// the heroine's base talks, then character packs 2 to 6.

#include <cstdint>
#include <vector>

// Throws std::out_of_range ("invalid map<K, T> key") for a language without banks.
const std::vector<uint32_t>& getTalkVoiceBanks(int32_t language);
// Appends the current language's bank of character pack 2 to 6 (entries 1
// to 5); packs 0 and 1 have none and append nothing.
void appendTalkVoiceBank(int32_t pack, std::vector<uint32_t>& ids);

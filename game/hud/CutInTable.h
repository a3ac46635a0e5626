#pragma once
// What each special-skill cut-in kind shows and plays: its video, the
// skill-name label resource of each language, its two voice numbers and its
// sound cue.

#include <cstdint>

// The name hashes of one kind's skill-name label resources by language.
struct CutInLabelResources {
    uint32_t japanese, english, french, german, italian, portuguese, spanish, korean, traditionalChinese;

    // By the suffix resolver's language index; English for every language
    // without a resource of its own.
    uint32_t forLanguage(uint8_t language) const;
};

struct CutInRecord {
    // Storage name (add-on names carry their "Addon:N:" prefix); null: none.
    const char* video;
    CutInLabelResources labels;
    // A for languages 0, 10 and 11, B for the others; kCutInNoVoice: none.
    uint32_t voiceA, voiceB;
    uint64_t cue;
};

inline constexpr int32_t kCutInKindCount = 23;
inline constexpr uint32_t kCutInNoVoice = 1513;
extern const CutInRecord cutInTable[kCutInKindCount];

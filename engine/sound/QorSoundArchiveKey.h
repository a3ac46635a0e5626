#pragma once
// The key text under which sound-category archives are enciphered. The engine
// and the archive writer under tools/ share it: changing it makes every
// existing archive unreadable.

inline constexpr char kSoundArchiveKey[] = "k7Vn2Qx9";

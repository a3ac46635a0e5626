#pragma once
// The stream cipher's seed and multiplier. Every producer and consumer of
// stored data (the engine's readers and the data writers under tools/) must use
// this one pair: changing either makes all existing data unreadable.

#include <cstdint>

inline constexpr uint64_t kCipherSeed = 0x6A09E667F3BCC908ull;
inline constexpr uint64_t kCipherMultiplier = 0x5851F42D4C957F2Dull;

// The key text of object-sequence files: readers descramble them with it
// (over the seed above) and the data writers scramble them with it.
inline constexpr char kObjSeqTag[] = "OZOBJSEQ";

// The key text of bitmap-font files ("bfb"), scrambled over the same seed.
inline constexpr char kBitmapFontTag[] = "OZBMFONT";

// The two key texts of the save-payload transform (18 characters each): a save
// applies the first and then the second, a load undoes them in reverse.
inline constexpr char kSavePayloadKey1[] = "OZR2-SAVE-KEY-A7F3";
inline constexpr char kSavePayloadKey2[] = "OZR2-SAVE-KEY-5C9E";

#pragma once
// Fuzz input read as damage to a well-formed sample, so a fuzzer reaches the
// checks behind a format's header without finding a valid file by itself:
// the first byte cuts up to 15 bytes off the end, the rest are triples of a
// 16-bit position and a byte written there.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

inline std::vector<uint8_t> damageSample(std::vector<uint8_t> sample, const uint8_t* data, size_t size) {
    if (size == 0 || sample.empty()) return sample;
    sample.resize(sample.size() - std::min<size_t>(data[0] % 16, sample.size()));
    if (sample.empty()) return sample;
    for (size_t i = 1; i + 2 < size; i += 3)
        sample[(data[i] | data[i + 1] << 8) % sample.size()] = data[i + 2];
    return sample;
}

// Either kind of input from one target: an input whose first byte is even is
// damage to the sample (the bytes after it), any other is a whole file.
inline std::vector<uint8_t> damagedOrWhole(const std::vector<uint8_t>& sample, const uint8_t* data,
                                           size_t size) {
    if (size != 0 && data[0] % 2 == 0) return damageSample(sample, data + 1, size - 1);
    return std::vector<uint8_t>(data, data + size);
}

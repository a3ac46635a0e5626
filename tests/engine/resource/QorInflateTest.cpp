#include "engine/resource/QorInflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace {

std::vector<uint8_t> deflated(const std::string& text) {
    uLongf size = compressBound(text.size());
    std::vector<uint8_t> out(size);
    EXPECT_EQ(compress(out.data(), &size, reinterpret_cast<const Bytef*>(text.data()), text.size()), Z_OK);
    out.resize(size);
    return out;
}

std::string sampleText() {
    std::string text;
    for (int i = 0; i < 5000; ++i) text += "line " + std::to_string(i * 7919 % 1013) + "\n";
    return text;
}

} // namespace

TEST(QorInflate, WholeStreamIntoExactDestination) {
    const std::string text = sampleText();
    const std::vector<uint8_t> stream = deflated(text);
    std::string out(text.size(), '\0');
    ASSERT_TRUE(inflateData(out.data(), out.size(), stream.data(), stream.size()));
    EXPECT_EQ(out, text);

    const std::vector<uint8_t> empty = deflated("");
    EXPECT_TRUE(inflateData(nullptr, 0, empty.data(), empty.size()));
}

TEST(QorInflate, BadStreamsFail) {
    const std::string text = sampleText();
    const std::vector<uint8_t> stream = deflated(text);
    std::vector<uint8_t> damaged = stream;
    damaged[damaged.size() / 2] ^= 0x55;
    std::vector<uint8_t> badChecksum = stream;
    badChecksum.back() ^= 1;
    const uint8_t garbage[] = {1, 2, 3, 4, 5, 6, 7, 8};

    struct Case {
        const char* name;
        const uint8_t* source;
        size_t sourceSize;
        size_t destinationSize;
    };
    const Case cases[] = {
        {"destination too small", stream.data(), stream.size(), text.size() - 1},
        {"truncated", stream.data(), stream.size() - 5, text.size()},
        {"cut in half", stream.data(), stream.size() / 2, text.size()},
        {"damaged", damaged.data(), damaged.size(), text.size()},
        {"bad checksum", badChecksum.data(), badChecksum.size(), text.size()},
        {"not zlib", garbage, sizeof garbage, text.size()},
        {"no input", stream.data(), 0, text.size()},
    };
    for (const Case& c : cases) {
        std::string out(c.destinationSize, '\0');
        EXPECT_FALSE(inflateData(out.data(), out.size(), c.source, c.sourceSize)) << c.name;
    }
}

TEST(QorInflate, KeepsWhatWasInflatedBeforeTheStop) {
    const std::string text = sampleText();
    const std::vector<uint8_t> stream = deflated(text);
    std::string out(100, '\0');
    EXPECT_FALSE(inflateData(out.data(), out.size(), stream.data(), stream.size()));
    EXPECT_EQ(out, text.substr(0, 100));
}

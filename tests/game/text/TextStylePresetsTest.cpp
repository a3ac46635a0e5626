#include "game/text/TextStylePresets.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <stdexcept>

namespace {

using Style = QorSFontEng::TextStyle;

TEST(TextStylePresets, ThirtyThreeWhiteMainPresetsDifferOnlyInSize) {
    const std::vector<Style>& presets = textStylePresets();
    ASSERT_EQ(presets.size(), 33u);
    EXPECT_EQ(presets.capacity(), 33u) << "allocated at once";
    float smallest = FLT_MAX;
    size_t smallestAt = 0;
    for (size_t i = 0; i < presets.size(); ++i) {
        SCOPED_TRACE(i);
        const Style& p = presets[i];
        EXPECT_EQ(&getTextStylePreset(uint32_t(i)), &p);
        EXPECT_EQ(&getTextStylePresetAt(i), &p);
        EXPECT_EQ(p.fontName, QorString("main"));
        EXPECT_EQ((std::vector<float>{p.color.x, p.color.y, p.color.z, p.color.w}),
                  (std::vector<float>{1, 1, 1, 1}));
        EXPECT_EQ(p.useTags, 1);
        EXPECT_EQ(p.antialias, 1);
        EXPECT_EQ(p.maxWidth, FLT_MAX);
        EXPECT_EQ(p.maxHeight, FLT_MAX);
        EXPECT_EQ(p.lineSpacing, 10.0f);
        EXPECT_EQ(p.firstChar, 0u);
        EXPECT_EQ(p.charCount, 0xFFFFFFFFu);
        if (p.size < smallest) smallest = p.size, smallestAt = i;
    }
    EXPECT_EQ(presets[0].size, 33.6f);
    EXPECT_EQ(presets[32].size, 64.0f);
    EXPECT_EQ(smallestAt, 25u);
    EXPECT_EQ(smallest, 18.0f);
}

TEST(TextStylePresets, ReadingPastTheEndThrowsAndCopiesAreTheCallersOwn) {
    for (const uint64_t index : {uint64_t(33), uint64_t(1) << 32}) {
        EXPECT_THROW(getTextStylePresetAt(index), std::out_of_range) << index;
        if (index <= UINT32_MAX) {
            EXPECT_THROW(getTextStylePreset(uint32_t(index)), std::out_of_range);
        }
    }
    try {
        getTextStylePresetAt(33);
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "invalid vector subscript");
    }
    Style copy = getTextStylePreset(8);
    copy.size = 99.0f;
    copy.fontName = "other";
    EXPECT_EQ(getTextStylePreset(8).size, 25.2f);
    EXPECT_EQ(getTextStylePreset(8).fontName, QorString("main"));
}

TEST(TextStylePresets, ThePresetConstructorTurnsTagsOnAndTakesTheFontNameWhole) {
    const Style plain;
    EXPECT_EQ(plain.useTags, 0);
    EXPECT_EQ(plain.antialias, 1);

    QorString hashed("main");
    hashed.getHash();
    const Style preset(33.6f, QorVector4{0.5f, 0.25f, 1.0f, 0.75f}, hashed, 100.0f, 50.0f, 4.0f);
    EXPECT_EQ(preset.size, 33.6f);
    EXPECT_EQ((std::vector<float>{preset.color.x, preset.color.y, preset.color.z, preset.color.w}),
              (std::vector<float>{0.5f, 0.25f, 1.0f, 0.75f}));
    EXPECT_EQ((std::vector<uint32_t>{preset.useTags, preset.antialias, preset.firstChar, preset.charCount}),
              (std::vector<uint32_t>{1, 1, 0, 0xFFFFFFFFu}));
    EXPECT_EQ((std::vector<float>{preset.maxWidth, preset.maxHeight, preset.lineSpacing}),
              (std::vector<float>{100.0f, 50.0f, 4.0f}));
    // The cached hash comes with the name; a name never hashed stays so.
    EXPECT_TRUE(preset.fontName.getFlags() & QorString::kHashValid);
    const Style unhashed(18.0f, QorVector4{1, 1, 1, 1}, QorString("main"), FLT_MAX, FLT_MAX, 10.0f);
    EXPECT_FALSE(unhashed.fontName.getFlags() & QorString::kHashValid);
    EXPECT_EQ(unhashed.fontName.getHash(), hashed.getHash());
}

} // namespace

#include "game/text/TextStylePresets.h"

#include <cfloat>
#include <iterator>
#include <stdexcept>

const std::vector<QorSFontEng::TextStyle>& textStylePresets() {
    static const std::vector<QorSFontEng::TextStyle> presets = [] {
        constexpr float kSizes[] = {33.6f, 25.2f, 25.2f, 24.0f, 26.0f, 38.0f, 39.2f, 28.0f, 25.2f,
                                    39.2f, 23.0f, 25.2f, 30.0f, 24.0f, 36.0f, 24.0f, 33.6f, 26.0f,
                                    22.4f, 28.0f, 22.4f, 28.0f, 24.0f, 22.0f, 33.6f, 18.0f, 30.0f,
                                    28.0f, 22.4f, 36.0f, 32.0f, 24.0f, 64.0f};
        std::vector<QorSFontEng::TextStyle> table;
        table.reserve(std::size(kSizes));
        for (const float size : kSizes)
            table.emplace_back(size, QorVector4{1.0f, 1.0f, 1.0f, 1.0f}, QorString("main"), FLT_MAX, FLT_MAX,
                               10.0f);
        return table;
    }();
    return presets;
}

const QorSFontEng::TextStyle& getTextStylePreset(uint32_t index) {
    return getTextStylePresetAt(index);
}

const QorSFontEng::TextStyle& getTextStylePresetAt(uint64_t index) {
    const std::vector<QorSFontEng::TextStyle>& presets = textStylePresets();
    if (index >= presets.size()) throw std::out_of_range("invalid vector subscript");
    return presets[size_t(index)];
}

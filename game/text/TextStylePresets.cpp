#include "game/text/TextStylePresets.h"

#include <stdexcept>

const std::vector<QorSFontEng::TextStyle>& textStylePresets() {
    static const std::vector<QorSFontEng::TextStyle> presets = [] {
        constexpr float kSizes[] = {33.6f, 25.2f, 25.2f, 24.0f, 26.0f, 38.0f, 39.2f, 28.0f, 25.2f,
                                    39.2f, 23.0f, 25.2f, 30.0f, 24.0f, 36.0f, 24.0f, 33.6f, 26.0f,
                                    22.4f, 28.0f, 22.4f, 28.0f, 24.0f, 22.0f, 33.6f, 18.0f, 30.0f,
                                    28.0f, 22.4f, 36.0f, 32.0f, 24.0f, 64.0f};
        std::vector<QorSFontEng::TextStyle> table;
        for (const float size : kSizes) {
            QorSFontEng::TextStyle style;
            style.size = size;
            style.fontName = "main";
            style.useTags = 1;
            style.antialias = 1;
            table.push_back(style);
        }
        return table;
    }();
    return presets;
}

const QorSFontEng::TextStyle& getTextStylePreset(uint32_t index) {
    const std::vector<QorSFontEng::TextStyle>& presets = textStylePresets();
    if (index >= presets.size()) throw std::out_of_range("invalid vector subscript");
    return presets[index];
}

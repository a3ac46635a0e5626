#include "engine/font/QorGlyph.h"

#include "engine/font/QorFontFace.h"

QorGlyph::QorGlyph(const std::shared_ptr<std::vector<uint8_t>>& fontData, float charSize)
    : mFace(std::make_unique<QorFontFace>(fontData, charSize)) {}

QorGlyph::~QorGlyph() = default;

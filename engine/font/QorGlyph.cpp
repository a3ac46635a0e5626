#include "engine/font/QorGlyph.h"

#include "engine/font/QorFontFace.h"

QorGlyph::QorGlyph(QorSharedBuffer* fontData, float charSize)
    : mFace(std::make_unique<QorFontFace>(fontData, charSize)) {}

QorGlyph::~QorGlyph() = default;

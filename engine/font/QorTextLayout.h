#pragma once
// The working records of one text layout.

#include "engine/core/QorRectAllocator.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/font/QorGlyph.h"
#include "engine/font/QorSFontEng.h"

#include <cstdint>

// One corner of a character's quad; four a quad: top-left, top-right,
// bottom-left, bottom-right.
struct QorSFontEng::TextVertex {
    float x, y, z, u, v, r, g, b, a;
};
static_assert(sizeof(QorSFontEng::TextVertex) == 36);

// One laid-out character, drawn or not.
struct QorSFontEng::GlyphRecord {
    uint32_t hash = 0; // of the glyph key
    QorGlyph::QorGlyphData::SPtr glyph;
    QorTSharedPointer<QorRectAllocator::QorRect> rect;
};

#include "engine/font/QorGlyph.h"

#include "engine/core/QorString.h"
#include "engine/font/QorFontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <cstring>

QorGlyph::QorGlyph(QorSharedBuffer* fontData, float charSize) : mFace(new QorFontFace(fontData, charSize)) {}

QorGlyph::~QorGlyph() {
    delete mFace;
}

QorGlyph::QorGlyphData* QorGlyph::getGlyphData(const QorString& character, bool isEmoji, bool antialias) {
    if (!mFace->isValid()) return nullptr;
    QorString utf32;
    character.convertEncoding(utf32, QorString::kUtf8, QorString::kUtf32);
    if (utf32.getByteLength() < 4) return nullptr;
    uint32_t code = 0;
    std::memcpy(&code, utf32.getText(), 4);
    const uint32_t key = character.getHash();

    if (auto it = mFace->mGlyphMap.find(key); it != mFace->mGlyphMap.end()) {
        mFace->mGlyphList.splice(mFace->mGlyphList.begin(), mFace->mGlyphList, it->second);
        return it->second->second.get();
    }

    FT_Face face = mFace->mFace;
    const FT_UInt index = FT_Get_Char_Index(face, code);
    if (index == 0) return nullptr;
    FT_Int32 flags = isEmoji ? FT_LOAD_COLOR : 0;
    flags |= antialias ? FT_LOAD_FORCE_AUTOHINT : (FT_LOAD_NO_HINTING | FT_LOAD_NO_AUTOHINT);
    if (FT_Load_Glyph(face, index, flags)) return nullptr;
    // Refused before rendering: a huge size tag would otherwise allocate an
    // image no font texture can hold. The bitmap may be a pixel wider than
    // the metrics, hence one pixel of slack beside the two margins.
    const FT_Glyph_Metrics& metrics = face->glyph->metrics;
    if ((metrics.width >> 6) + 3 > kMaxImageSide || (metrics.height >> 6) + 3 > kMaxImageSide) return nullptr;
    if (FT_Render_Glyph(face->glyph, antialias ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO)) return nullptr;

    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // An image too large for one buffer is a failed render, not a wrapped size.
    const uint64_t size = (uint64_t{bitmap.width} + 2) * (uint64_t{bitmap.rows} + 2) * 4;
    if (size > UINT32_MAX) return nullptr;
    const auto bytes = static_cast<uint32_t>(size);
    QorGlyphData::SPtr glyph(new QorGlyphData);
    glyph->mWidth = static_cast<int32_t>(bitmap.width) + 2;
    glyph->mHeight = static_cast<int32_t>(bitmap.rows) + 2;
    glyph->mPixels = new QorSharedBuffer(bytes);
    std::memset(glyph->mPixels->getData(), 0, bytes);
    QorFontFace::copyBitmap(bitmap, glyph->mPixels->getData(), static_cast<uint32_t>(glyph->mWidth));
    glyph->mAdvance = static_cast<int32_t>(slot->metrics.horiAdvance);
    glyph->mMetricHeight = static_cast<int32_t>(slot->metrics.height);
    glyph->mBearingX = static_cast<int32_t>(slot->metrics.horiBearingX);
    glyph->mBearingY = static_cast<int32_t>(slot->metrics.horiBearingY);
    glyph->mKey = key;
    mFace->addGlyph(key, glyph.get());
    return glyph.get();
}

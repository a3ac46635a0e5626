#include "engine/font/QorFontFace.h"

#include "engine/platform/Platform.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;

} // namespace

void QorFontFace::copyBitmap(const FT_Bitmap_& bitmap, uint8_t* pixels, uint32_t stride) {
    if (!bitmap.buffer || bitmap.rows == 0) return;
    // A negative pitch stores the rows bottom-up: the top row is the last in memory.
    const ptrdiff_t pitch = bitmap.pitch;
    const uint8_t* top = pitch >= 0 ? bitmap.buffer : bitmap.buffer + (bitmap.rows - 1) * -pitch;
    for (unsigned y = 0; y < bitmap.rows; ++y) {
        const uint8_t* row = top + static_cast<ptrdiff_t>(y) * pitch;
        uint8_t* out = pixels + static_cast<size_t>(y) * stride * 4;
        for (unsigned x = 0; x < bitmap.width; ++x, out += 4) {
            switch (bitmap.pixel_mode) {
            case FT_PIXEL_MODE_MONO:
                if (row[x >> 3] & (0x80 >> (x & 7))) std::memcpy(out, &kOpaqueWhite, 4);
                break;
            case FT_PIXEL_MODE_GRAY:
                if (uint8_t v = row[x]) {
                    out[0] = out[1] = out[2] = 255;
                    out[3] = v;
                }
                break;
            case FT_PIXEL_MODE_BGRA:
                std::memcpy(out, row + x * 4, 4);
                break;
            default:
                return;
            }
        }
    }
}

long QorFontFace::charHeight26_6(float charSize) {
    const float height = charSize * 64.0f;
    if (std::isnan(height)) return 0;
    if (height >= 2147483647.0f) return INT32_MAX;
    if (height <= -2147483648.0f) return INT32_MIN;
    return static_cast<long>(height);
}

QorFontFace::QorFontFace(QorSharedBuffer* fontData, float charSize) {
    mFontData = fontData;
    if (!mFontData || mFontData->getSize() == 0) {
        fail("no font data", FT_Err_Invalid_Argument);
        return;
    }
    if (FT_Error e = FT_Init_FreeType(&mLibrary)) {
        mLibrary = nullptr;
        fail("FT_Init_FreeType", e);
        return;
    }
    if (FT_Error e = FT_New_Memory_Face(mLibrary, mFontData->getData(),
                                        static_cast<FT_Long>(mFontData->getSize()), 0, &mFace)) {
        mFace = nullptr;
        fail("FT_New_Memory_Face", e);
        return;
    }
    mGlyphSlot = mFace->glyph;
    mCharHeight = charHeight26_6(charSize);
    if (FT_Error e = FT_Set_Char_Size(mFace, 0, mCharHeight, 0, 0)) {
        FT_Done_Face(mFace);
        mFace = nullptr;
        mGlyphSlot = nullptr;
        fail("FT_Set_Char_Size", e);
        return;
    }
    mAltFace = mFace;
    mAltGlyphSlot = mGlyphSlot;
}

QorFontFace::~QorFontFace() {
    if (mLibrary) FT_Done_FreeType(mLibrary); // closes the faces with it
    mWork.clear();
    mGlyphMap.clear();
    mGlyphList.clear();
    mSecondFontData.reset();
    mFontData.reset();
}

void QorFontFace::fail(const char* step, int error) {
    mError = error;
    const char* text = FT_Error_String(error);
    platform::debugPrint("font face: %s failed (%d%s%s)\n", step, error, text ? ": " : "", text ? text : "");
}

QorGlyph::QorGlyphData* QorFontFace::findGlyph(uint32_t key) const {
    auto it = mGlyphMap.find(key);
    return it == mGlyphMap.end() ? nullptr : it->second->second.get();
}

void QorFontFace::addGlyph(uint32_t key, QorGlyph::QorGlyphData* glyph) {
    QorGlyph::QorGlyphData::SPtr hold(glyph); // the old entry may hold the last reference
    if (auto it = mGlyphMap.find(key); it != mGlyphMap.end()) {
        mGlyphList.erase(it->second);
        mGlyphMap.erase(it);
    }
    if (mGlyphMap.size() >= kGlyphCacheLimit) {
        mGlyphMap.erase(mGlyphList.back().first);
        mGlyphList.pop_back();
    }
    mGlyphList.emplace_front(key, std::move(hold));
    mGlyphMap[key] = mGlyphList.begin();
}

#pragma once
// The face holder of one outline font: the font file's bytes, a FreeType
// instance and the face made from them at one character size, and the cache
// of glyphs the font engine has drawn from it.

#include "engine/core/QorSharedBuffer.h"
#include "engine/font/QorGlyph.h"

#include <cstdint>
#include <list>
#include <map>
#include <utility>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct FT_GlyphSlotRec_;
struct FT_Bitmap_;

class QorFontFace {
public:
    // Each entry keeps its key, so dropping the oldest finds its map entry at once.
    using GlyphList = std::list<std::pair<uint32_t, QorGlyph::QorGlyphData::SPtr>>;

    static constexpr size_t kGlyphCacheLimit = 1024;

    // charSize in points; at FreeType's default 72 dpi one point is one pixel.
    // When FreeType refuses the data or the size, the holder stays without a
    // face (isValid false) and the error is reported through debug output.
    QorFontFace(QorSharedBuffer* fontData, float charSize);
    ~QorFontFace();
    QorFontFace(const QorFontFace&) = delete;
    QorFontFace& operator=(const QorFontFace&) = delete;

    bool isValid() const { return mFace != nullptr; }
    // The FreeType error that left the holder without a face (0 when none).
    int getError() const { return mError; }
    // The character height handed to FreeType, in 26.6 fixed point.
    long getCharHeight() const { return mCharHeight; }
    // size × 64, truncated; NaN gives 0 and the result saturates at the 32-bit range.
    static long charHeight26_6(float charSize);
    // Draws a rendered bitmap into the top-left of a zeroed 32-bit image of
    // `stride` pixels a row (bytes B, G, R, A): set mono bits and 8-bit
    // coverage become white, colour pixels are copied; other modes draw
    // nothing. Rows step by the bitmap's pitch, which is negative when they
    // are stored bottom-up.
    static void copyBitmap(const FT_Bitmap_& bitmap, uint8_t* pixels, uint32_t stride);

    // Cached glyph by key (the name hash of the character's UTF-8 text), or null.
    QorGlyph::QorGlyphData* findGlyph(uint32_t key) const;
    // Puts a new glyph at the front; when the cache is full the oldest entry goes first.
    void addGlyph(uint32_t key, QorGlyph::QorGlyphData* glyph);
    size_t getGlyphCount() const { return mGlyphMap.size(); }

    // Shared with other threads; FreeType reads the face from these bytes in place.
    QorSharedBuffer::SPtr mFontData;
    QorSharedBuffer::SPtr mSecondFontData;
    FT_LibraryRec_* mLibrary = nullptr;
    FT_FaceRec_* mFace = nullptr;
    FT_FaceRec_* mAltFace = nullptr; // used for emoji
    FT_GlyphSlotRec_* mGlyphSlot = nullptr;
    FT_GlyphSlotRec_* mAltGlyphSlot = nullptr;
    GlyphList mGlyphList; // newest first
    std::map<uint32_t, GlyphList::iterator> mGlyphMap;
    std::vector<uint8_t> mWork;

private:
    void fail(const char* step, int error);

    long mCharHeight = 0;
    int mError = 0;
};

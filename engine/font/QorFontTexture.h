#pragma once
// A font texture: one 2048 x 2048 texture into which the glyph images of all
// text sprites are packed and shared by glyph key. A CPU copy of the texels
// is kept, so a batch of new glyphs uploads as one box cut out of it, with
// the glyphs already there, without reading the texture back. A glyph the
// texture holds is never uploaded again, so its records are never dropped:
// text laid out between frames uploads in the next one.

#include "engine/core/QorRectAllocator.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/font/QorSFontEng.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/QorTextureSet.h"

#include <cstdint>
#include <map>

class QorSFontEng::QorFontTexture : public QorTSharedInstance<QorSFontEng::QorFontTexture> {
public:
    using SPtr = QorTSharedPointer<QorFontTexture>;
    using RectPtr = QorTSharedPointer<QorRectAllocator::QorRect>;

    static constexpr int32_t kSize = 2048;
    static constexpr uint32_t kRowBytes = kSize * 4;
    // 32 bits a texel, bytes B, G, R, A.
    static constexpr int32_t kFormat = 0;
    static_assert(kSize >= QorGlyph::kMaxImageSide);

    // Records the create command and the write that clears the new texture.
    QorFontTexture();
    ~QorFontTexture() override;
    QorFontTexture(const QorFontTexture&) = delete;
    QorFontTexture& operator=(const QorFontTexture&) = delete;

    // Copies the glyph image into the CPU copy at the rectangle.
    void copyGlyph(const QorRectAllocator::QorRect& rect, const QorGlyph::QorGlyphData& glyph);
    // Records a write of the box, cut out of the CPU copy.
    void upload(uint32_t x, uint32_t y, uint32_t width, uint32_t height);
    // Drops the glyph image no text uses any more: left behind, its edge
    // would bleed into a smaller glyph placed beside it in the freed space.
    void releaseGlyph(uint32_t hash);

    // Every glyph image the texture holds, by glyph key hash.
    std::map<uint32_t, RectPtr> mGlyphRects;
    QorTSharedPointer<QorRectAllocator> mAllocator;
    QorSGraEng::QorResTexture::SPtr mTexture;
    // Holds mTexture as "diffuse".
    QorSGraEng::QorTextureSet::SPtr mTextureSet;
    QorSharedBuffer::SPtr mPixels;
};

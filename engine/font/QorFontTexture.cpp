#include "engine/font/QorFontTexture.h"

#include "engine/graphics/QorSGraEngCmd.h"
#include "engine/graphics/QorSOSprite.h"

#include <cstring>

using G = QorSGraEng;

namespace {

constexpr uint32_t kTextureBytes =
    QorSFontEng::QorFontTexture::kRowBytes * QorSFontEng::QorFontTexture::kSize;

QorSharedBuffer* newZeroedBuffer(uint32_t size) {
    auto* buffer = new QorSharedBuffer(size);
    std::memset(buffer->getData(), 0, size);
    return buffer;
}

} // namespace

QorSFontEng::QorFontTexture::QorFontTexture()
    : mAllocator(new QorRectAllocator(kSize, kSize)), mTexture(new G::QorResTexture()),
      mTextureSet(new G::QorTextureSet()) {
    mTextureSet->setTexture(QorSOSprite::getDiffuseKey(), mTexture.get());
    G::pushToInstanceOrDefer(G::CmdCreateTex(*mTexture, 0, kFormat, kSize, kSize, 0, 0));
    // The new texture starts transparent. The CPU copy changes while the
    // render thread may still read this write, so the clear has its own bytes.
    QorSharedBuffer::SPtr clear(newZeroedBuffer(kTextureBytes));
    G::pushToInstanceOrDefer(
        G::CmdWriteTex(*mTexture, {clear, 0, kTextureBytes}, kFormat, 0, 0, kSize, kSize));
    mPixels = newZeroedBuffer(kTextureBytes);
}

QorSFontEng::QorFontTexture::~QorFontTexture() {
    mGlyphRects.clear();
    mAllocator.reset();
    QorSharedInstanceLock lock;
    mTextureSet.reset();
    mTexture.reset();
    mPixels.reset();
}

void QorSFontEng::QorFontTexture::copyGlyph(const QorRectAllocator::QorRect& rect,
                                            const QorGlyph::QorGlyphData& glyph) {
    const uint32_t rowBytes = uint32_t(glyph.mWidth) * 4;
    const uint8_t* from = glyph.mPixels->getData();
    uint8_t* to = mPixels->getData() + uint32_t(rect.mY) * kRowBytes + uint32_t(rect.mX) * 4;
    for (int32_t r = 0; r < glyph.mHeight; ++r, from += rowBytes, to += kRowBytes)
        std::memcpy(to, from, rowBytes);
}

void QorSFontEng::QorFontTexture::upload(uint32_t x, uint32_t y, uint32_t width, uint32_t height) {
    const uint32_t rowBytes = width * 4;
    QorSharedBuffer::SPtr box(new QorSharedBuffer(rowBytes * height));
    const uint8_t* from = mPixels->getData() + y * kRowBytes + x * 4;
    uint8_t* to = box->getData();
    for (uint32_t r = 0; r < height; ++r, from += kRowBytes, to += rowBytes) std::memcpy(to, from, rowBytes);
    G::pushToInstanceOrDefer(G::CmdWriteTex(*mTexture, {box, 0, box->getSize()}, kFormat, int32_t(x),
                                            int32_t(y), int32_t(width), int32_t(height)));
}

void QorSFontEng::QorFontTexture::releaseGlyph(uint32_t hash) {
    const auto it = mGlyphRects.find(hash);
    if (it == mGlyphRects.end()) return;
    const QorRectAllocator::QorRect& rect = *it->second;
    if (rect.mWidth > 0 && rect.mHeight > 0) {
        uint8_t* to = mPixels->getData() + uint32_t(rect.mY) * kRowBytes + uint32_t(rect.mX) * 4;
        for (int32_t r = 0; r < rect.mHeight; ++r, to += kRowBytes) std::memset(to, 0, uint32_t(rect.mWidth) * 4);
        upload(uint32_t(rect.mX), uint32_t(rect.mY), uint32_t(rect.mWidth), uint32_t(rect.mHeight));
    }
    mGlyphRects.erase(it);
}

#pragma once
// A loaded outline font at one character size.

#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorSharedPointer.h"

#include <cstdint>

class QorFontFace;
class QorString;

class QorGlyph : public QorTSharedInstance<QorGlyph> {
public:
    using SPtr = QorTSharedPointer<QorGlyph>;
    // A glyph the font engine has drawn; the face holder's cache keeps it.
    class QorGlyphData;

    QorGlyph(QorSharedBuffer* fontData, float charSize);
    ~QorGlyph() override;
    QorGlyph(const QorGlyph&) = delete;
    QorGlyph& operator=(const QorGlyph&) = delete;

    QorFontFace* getFace() const { return mFace; }

    // No glyph image is larger than a font texture, margins included.
    static constexpr int32_t kMaxImageSide = 2048;

    // The first character of the UTF-8 text, drawn into a 32-bit image (from
    // the cache when drawn before); null when the face lacks it, FreeType
    // fails or the image would exceed kMaxImageSide.
    QorGlyphData* getGlyphData(const QorString& character, bool isEmoji, bool antialias);

    // Ascent and descent scales of the registered font this face came from.
    float mScaleX = 1.0f;
    float mScaleY = 1.0f;

private:
    QorFontFace* mFace; // owned; a plain pointer keeps <memory> out of this header
};

class QorGlyph::QorGlyphData : public QorTSharedInstance<QorGlyph::QorGlyphData> {
public:
    using SPtr = QorTSharedPointer<QorGlyphData>;

    // width × height pixels, bytes B, G, R, A; the bitmap sits top-left with
    // two transparent columns to its right and two rows below it.
    QorSharedBuffer::SPtr mPixels;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    // 26.6 fixed point, from the glyph slot's metrics.
    int32_t mAdvance = 0;
    int32_t mMetricHeight = 0;
    int32_t mBearingX = 0;
    int32_t mBearingY = 0;
    uint32_t mKey = 0;
};

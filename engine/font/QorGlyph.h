#pragma once
// A loaded outline font at one character size.

#include "engine/core/QorSharedPointer.h"

#include <cstdint>
#include <memory>

class QorFontFace;
class QorSharedBuffer;

class QorGlyph : public QorTSharedInstance<QorGlyph> {
public:
    using SPtr = QorTSharedPointer<QorGlyph>;
    // A glyph the font engine has drawn; the face holder's cache keeps it.
    class QorGlyphData;

    QorGlyph(QorSharedBuffer* fontData, float charSize);
    ~QorGlyph() override;
    QorGlyph(const QorGlyph&) = delete;
    QorGlyph& operator=(const QorGlyph&) = delete;

    QorFontFace* getFace() const { return mFace.get(); }

    float mScaleX = 1.0f;
    float mScaleY = 1.0f;

private:
    std::unique_ptr<QorFontFace> mFace;
};

class QorGlyph::QorGlyphData : public QorTSharedInstance<QorGlyph::QorGlyphData> {
public:
    using SPtr = QorTSharedPointer<QorGlyphData>;
};

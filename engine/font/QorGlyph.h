#pragma once
// A loaded outline font at one character size.

#include <cstdint>
#include <memory>
#include <vector>

class QorFontFace;

class QorGlyph {
public:
    // A glyph the font engine has drawn; the face holder's cache keeps it.
    class QorGlyphData;

    QorGlyph(const std::shared_ptr<std::vector<uint8_t>>& fontData, float charSize);
    ~QorGlyph();
    QorGlyph(const QorGlyph&) = delete;
    QorGlyph& operator=(const QorGlyph&) = delete;

    QorFontFace* getFace() const { return mFace.get(); }

    float mScaleX = 1.0f;
    float mScaleY = 1.0f;

private:
    std::unique_ptr<QorFontFace> mFace;
};

class QorGlyph::QorGlyphData {
public:
    virtual ~QorGlyphData() = default;
};

#pragma once
// The loader of bitmap fonts ("bfb"). The file is scrambled with the
// bitmap-font tag over a 32-bit inflated length and a zlib stream; the font
// data it inflates to starts with the glyph tables (header included), which
// the font keeps, followed by the sheet's pixels, uploaded as its texture.
//
// A file that does not inflate to exactly its announced length, announces
// more than kMaxFontSize, or whose header, glyph tables or pixels leave the
// font data fails: the font ends ready and empty.

#include "engine/graphics/QorResBMPFont.h"
#include "engine/resource/QorTResUpdaterLoad.h"

#include <cstdint>

class QorResUpdaterLoadBFB : public QorTResUpdaterLoad<QorResBMPFont> {
public:
    static constexpr uint32_t kMaxFontSize = 64u << 20;
    static constexpr uint32_t kHeaderSize = 48;

    // The file engine's kind: descrambles the bytes in place, inflates them
    // and finishes before it returns.
    QorResUpdaterLoadBFB(uint32_t nameHash, QorSharedBuffer* buffer);
    ~QorResUpdaterLoadBFB() override;

    // Descrambles the stored bytes in place and inflates them; null when the
    // stream is damaged, too large or not of its announced length.
    static QorSharedBuffer::SPtr unpack(QorSharedBuffer* stored);
    // Why the font data cannot be loaded, or null.
    static const char* checkFontData(const uint8_t* data, uint32_t size);

protected:
    void decode() override;
};

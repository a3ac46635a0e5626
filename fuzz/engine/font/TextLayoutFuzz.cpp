// Texts with inline tags come from the game's text files: any text must lay
// out, measured and built, without reading past its end, expanding for ever
// or allocating without bound. The first byte picks the style and alignments.

#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/font/QorSFontEng.h"
#include "engine/font/QorTextSprite.h"
#include "engine/platform/Platform.h"
#include "engine/resource/QorResSCLFont.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

QorSFontEng* fontEngine() {
    static QorSFontEng* engine = [] {
        QorSFontEng* created = QorSFontEng::create();
        std::string bytes;
        if (platform::readFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", bytes)) {
            QorResSCLFont::SPtr font(new QorResSCLFont(calcNameHash("main")));
            QorSharedBuffer::SPtr data(QorSharedBuffer::createCopy(bytes.data(), uint32_t(bytes.size())));
            font->setData(data.get());
            created->addFont("main", font.get());
        }
        created->mEmojis[calcNameHash("e")] = {QorString("main"), uint16_t(0x263A)};
        return created;
    }();
    return engine;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fontEngine();
    const uint8_t flags = data[0];
    QorSFontEng::QorTextSprite::SPtr sprite(new QorSFontEng::QorTextSprite);
    sprite->mStyle.fontName = "main";
    sprite->mStyle.useTags = 1;
    sprite->mStyle.antialias = flags & 1;
    if (flags & 2) sprite->mStyle.maxWidth = 100.0f;
    if (flags & 4) sprite->mStyle.maxHeight = 40.0f;
    if (flags & 8) sprite->mStyle.charCount = 2;
    const QorSFontEng::VariableMap variables = {{calcNameHash("v"), QorString("<var/v>x")},
                                                {calcNameHash("w"), QorString("<color/green>w<size/20>")}};
    const QorString text(reinterpret_cast<const char*>(data + 1), size - 1);
    const int32_t horizontal = (flags >> 4) % 4 - 1, vertical = (flags >> 6) - 1;
    sprite->layout(horizontal, vertical, text, false, variables);
    sprite->layout(horizontal, vertical, text, true, variables);
    return 0;
}

#pragma once
// The loader of plain image files: PNG, TGA (true colour), BMP (4, 8 and
// 24 bits) and single-part scan-line OpenEXR. The path's extension picks the
// decoder; the pixels go to one texture of one level in the target format
// (colours not multiplied by alpha). No file kind selects it: code that wants
// an image texture constructs it.
//
// Target format codes and what the decoders deliver for them (PNG all; TGA
// and BMP 0 and 1, the code-0 layout for the others; EXR always 0):
//   0 bytes B, G, R, A    1 bytes R, G, B    2 A1R5G5B5    3 R5G6B5
//   4 B>>4 in bits 12-15, G>>4 8-11, R>>4 4-7, A>>4 0-3    5 the alpha byte
//   6 4-bit alpha, two pixels a byte, the earlier in the high nibble
//
// A file whose header promises more than its bytes hold, or an image above
// sMaxImageBytes, fails: the failed flag is set, no pixels are written, and
// the texture is marked ready all the same.

#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorString.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/resource/QorReader.h"
#include "engine/resource/QorResUpdater.h"

#include <cstdint>

class QorResUpdaterLoadImage : public QorResUpdater {
public:
    using TextureSPtr = QorTSharedPointer<QorSGraEng::QorResTexture>;

    // Reads the file whole, as stored, from the common resource folder into a
    // new texture named by the path's file name. Palette mode and row apply to
    // indexed bitmaps only.
    QorResUpdaterLoadImage(const char* path, int32_t format, bool paletteMode, uint8_t paletteRow,
                           bool async);
    // Decodes bytes already in memory (tools); the path only names the kind.
    // Without a texture the pixels are decoded but no command is recorded.
    QorResUpdaterLoadImage(const char* path, QorSharedBuffer* file, QorSGraEng::QorResTexture* texture,
                           int32_t format, bool paletteMode = false, uint8_t paletteRow = 0);
    ~QorResUpdaterLoadImage() override;

    bool main(QorContext& coContext, Stack& coStack) override;
    CO_FUNC_PROTO(loadPNG);
    CO_FUNC_PROTO(loadTGA);
    CO_FUNC_PROTO(loadBMP);
    CO_FUNC_PROTO(loadEXR);

    QorSGraEng::QorResTexture* getTexture() const { return mTexture.get(); }
    // The pixels last written to the texture (null before).
    QorSharedBuffer* getPixelBuffer() const { return mPixelBuffer.get(); }
    // An indexed bitmap's palette, entries B, G, R, A (entry 0 transparent).
    QorSharedBuffer* getPaletteBuffer() const { return mPaletteBuffer.get(); }
    uint32_t getWidth() const { return mWidth; }
    uint32_t getHeight() const { return mHeight; }

    // Largest width × height × 4 accepted. Fuzzing lowers it to stay in memory.
    static inline uint64_t sMaxImageBytes = uint64_t{1} << 31;

private:
    // Each decodes the reader's bytes; false fails the load.
    bool decodePNG(const uint8_t* data, uint32_t size);
    bool decodeTGA(const uint8_t* data, uint32_t size);
    bool decodeBMP(const uint8_t* data, uint32_t size);
    bool decodeEXR(const uint8_t* data, uint32_t size);
    using Decoder = bool (QorResUpdaterLoadImage::*)(const uint8_t* data, uint32_t size);
    // Runs the decoder on the reader's bytes once it is done; a failed read
    // or a refused file sets the failed flag.
    void decodeFile(Decoder decoder);
    void createTexture(int32_t format);
    // Stores the pixels and records the write when there is a texture.
    void writeTexture(QorSharedBuffer* pixels, int32_t format);

    QorTSharedPointer<QorSStorageEng::QorReader> mReader;
    TextureSPtr mTexture;
    QorSharedBuffer::SPtr mPixelBuffer;
    QorSharedBuffer::SPtr mPaletteBuffer;
    QorString mPath;
    int32_t mFormat = 0;
    uint32_t mWidth = 0;
    uint32_t mHeight = 0;
    uint8_t mPaletteRow = 0;
    uint8_t mPaletteMode = 0;
};

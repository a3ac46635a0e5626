#include "engine/graphics/QorResUpdaterLoadImage.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/graphics/QorSGraEngCmd.h"
#include "engine/platform/Platform.h"
#include "engine/resource/QorFile.h"
#include "engine/resource/QorInflate.h"
#include "engine/resource/QorSStorageEng.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <vector>

namespace {

using G = QorSGraEng;

constexpr uint32_t kExrMagic = 20000630;
constexpr uint32_t kExrRejectedVersionBit = 0x20000;
constexpr uint32_t kTgaHeaderSize = 18;
constexpr uint32_t kTgaFooterSize = 26;
constexpr uint32_t kBmpPaletteOffset = 54;

// Whether a width × height image of 4-byte pixels stays within the limit; the
// product is taken in 64 bits, so it cannot wrap.
bool fitsLimit(uint64_t width, uint64_t height) {
    return width <= INT32_MAX && height <= INT32_MAX &&
           width * height <= QorResUpdaterLoadImage::sMaxImageBytes / 4;
}

QorSharedBuffer::SPtr newBuffer(uint64_t size) {
    QorSharedBuffer::SPtr buffer(new QorSharedBuffer(static_cast<uint32_t>(size)));
    if (size != 0) std::memset(buffer->getData(), 0, size);
    return buffer;
}

// Pixels of bytes B, G, R, A into the layout of a target code from 1 to 6.
QorSharedBuffer::SPtr convertPixels(const uint8_t* bgra, uint64_t count, int32_t format) {
    const uint64_t bytes = format == 1   ? count * 3
                           : format <= 4 ? count * 2
                           : format == 5 ? count
                                         : count / 2;
    QorSharedBuffer::SPtr out = newBuffer(bytes);
    uint8_t* o = out->getData();
    if (format == 6) {
        // An odd last pixel has no partner and is dropped.
        for (uint64_t i = 0; i < count / 2; ++i)
            o[i] = static_cast<uint8_t>((bgra[i * 8 + 3] & 0xF0) | bgra[i * 8 + 7] >> 4);
        return out;
    }
    for (uint64_t i = 0; i < count; ++i) {
        const uint8_t* p = bgra + i * 4;
        const uint32_t b = p[0], g = p[1], r = p[2], a = p[3];
        uint32_t v = 0;
        switch (format) {
        case 1:
            o[i * 3] = static_cast<uint8_t>(r);
            o[i * 3 + 1] = static_cast<uint8_t>(g);
            o[i * 3 + 2] = static_cast<uint8_t>(b);
            continue;
        case 2:
            v = (a >> 7) << 15 | (r >> 3) << 10 | (g >> 3) << 5 | b >> 3;
            break;
        case 3:
            v = (r >> 3) << 11 | (g >> 2) << 5 | b >> 3;
            break;
        case 4:
            v = (b >> 4) << 12 | (g >> 4) << 8 | (r >> 4) << 4 | a >> 4;
            break;
        default:
            o[i] = static_cast<uint8_t>(a);
            continue;
        }
        o[i * 2] = static_cast<uint8_t>(v);
        o[i * 2 + 1] = static_cast<uint8_t>(v >> 8);
    }
    return out;
}

// ---- PNG through libpng. Errors leave by longjmp, so the frame that calls
// setjmp holds nothing with a destructor and keeps its state in PngImage.

struct PngImage {
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    uint32_t position = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    uint8_t* block = nullptr; // the row pointers, then the pixels
    uint32_t width = 0;
    uint32_t height = 0;
    char error[128] = {};
};

void pngRead(png_structp png, png_bytep out, png_size_t length) {
    auto* image = static_cast<PngImage*>(png_get_io_ptr(png));
    if (image->size - image->position < length) png_error(png, "Invalid read.");
    std::memcpy(out, image->data + image->position, length);
    image->position += static_cast<uint32_t>(length);
}

void pngError(png_structp png, png_const_charp message) {
    auto* image = static_cast<PngImage*>(png_get_error_ptr(png));
    // The text may live in the frame that is about to be left.
    std::snprintf(image->error, sizeof image->error, "%s", message);
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

// Reads the whole image as 8-bit R, G, B, A into image.block.
bool readPng(PngImage& image) {
    image.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &image, pngError, pngWarning);
    if (!image.png) return false;
    image.info = png_create_info_struct(image.png);
    if (!image.info) return false;
    if (setjmp(png_jmpbuf(image.png))) return false;
    png_set_read_fn(image.png, &image, pngRead);
    png_read_info(image.png, image.info);
    image.width = png_get_image_width(image.png, image.info);
    image.height = png_get_image_height(image.png, image.info);
    png_set_gray_to_rgb(image.png);
    png_set_palette_to_rgb(image.png);
    if ((png_get_color_type(image.png, image.info) & PNG_COLOR_MASK_ALPHA) == 0)
        png_set_filler(image.png, 0xFF, PNG_FILLER_AFTER);
    png_set_tRNS_to_alpha(image.png);
    png_set_packing(image.png);
    png_set_strip_16(image.png);
    png_read_update_info(image.png, image.info);
    if (!fitsLimit(image.width, image.height)) png_error(image.png, "image too large");
    const size_t rowBytes = size_t{image.width} * 4;
    if (png_get_rowbytes(image.png, image.info) != rowBytes) png_error(image.png, "unexpected row layout");
    const size_t pointers = size_t{image.height} * sizeof(png_bytep);
    image.block = static_cast<uint8_t*>(std::malloc(pointers + rowBytes * image.height + 1));
    if (!image.block) png_error(image.png, "out of memory");
    auto* rows = reinterpret_cast<png_bytepp>(image.block);
    for (uint32_t y = 0; y < image.height; ++y) rows[y] = image.block + pointers + rowBytes * y;
    png_read_image(image.png, rows);
    return true;
}

// ---- EXR samples.

float halfToFloat(uint16_t h) {
    const uint32_t sign = uint32_t{h} >> 15 << 31;
    const uint32_t exponent = h >> 10 & 0x1F, mantissa = h & 0x3FF;
    if (exponent == 0) return 0.0f;
    if (exponent == 31) return std::bit_cast<float>(sign | 0x7F800000u | mantissa << 13);
    return std::bit_cast<float>(sign | (exponent + 112) << 23 | mantissa << 13);
}

uint8_t floatToByte(float f) {
    // NaN and negatives fall to 0.
    if (!(f > 0.0f)) return 0;
    if (f >= 1.0f) return 255;
    return static_cast<uint8_t>(f * 255.0f);
}

struct ExrChannel {
    int32_t type;  // 0 unsigned int, 1 half, 2 float
    int32_t place; // byte of the B, G, R, A pixel, or -1 when not shown
};

uint32_t sampleSize(int32_t type) {
    return type == 1 ? 2 : 4;
}

uint8_t sampleByte(int32_t type, const uint8_t* p) {
    if (type == 0) return p[3];
    if (type == 1) return floatToByte(halfToFloat(loadLE16(p)));
    return floatToByte(loadLEF32(p));
}

// The value of a "chlist" attribute; false when it leaves its bytes or names
// a sample type without a known size.
bool readChannels(const uint8_t* v, uint32_t size, std::vector<ExrChannel>& channels) {
    for (uint64_t at = 0;;) {
        const char* name = textInside(v, size, at);
        if (!name) return false;
        if (*name == 0) return true;
        at += std::strlen(name) + 1;
        if (!isInside(at, 16, size)) return false;
        const int32_t type = loadLEI32(v + at);
        if (type < 0 || type > 2) return false;
        at += 16;
        int32_t place = -1;
        if (name[1] == 0) {
            if (const char* found = std::strchr("BGRA", name[0]); found && *found)
                place = int32_t(found - "BGRA");
        }
        channels.push_back({type, place});
    }
}

} // namespace

QorResUpdaterLoadImage::QorResUpdaterLoadImage(const char* path, int32_t format, bool paletteMode,
                                               uint8_t paletteRow, bool async)
    : mPath(path), mFormat(format), mPaletteRow(paletteRow), mPaletteMode(paletteMode ? 1 : 0) {
    QorString fileName;
    fileName.assignFileName(path);
    mTexture = new G::QorResTexture(fileName.getHash());
    mTexture->setState(0);
    mReader = QorSStorageEng::requestRead(LOCATION_RESOURCE_COMMON, path, 0, "", 0, 0);
    start(async);
}

QorResUpdaterLoadImage::QorResUpdaterLoadImage(const char* path, QorSharedBuffer* file,
                                               QorSGraEng::QorResTexture* texture, int32_t format,
                                               bool paletteMode, uint8_t paletteRow)
    : mTexture(texture), mPath(path), mFormat(format), mPaletteRow(paletteRow),
      mPaletteMode(paletteMode ? 1 : 0) {
    if (mTexture) mTexture->setState(0);
    mReader = new QorSStorageEng::QorReader();
    if (file) {
        mReader->setBuffer(file);
        mReader->complete();
    } else {
        mReader->fail();
    }
    start(false);
}

QorResUpdaterLoadImage::~QorResUpdaterLoadImage() = default;

CO_FUNC(QorResUpdaterLoadImage, main) {
    struct QorCoLocalImpl : QorCoLocal {
        QorString extension;
    };
    CO_BEGIN(main);
    coLocal.extension.assignExtension(mPath.getText());
    if (strcasecmp(coLocal.extension.getText(), "png") == 0) {
        CO_CALL(loadPNG);
    } else if (strcasecmp(coLocal.extension.getText(), "tga") == 0) {
        CO_CALL(loadTGA);
    } else if (strcasecmp(coLocal.extension.getText(), "bmp") == 0) {
        CO_CALL(loadBMP);
    } else if (strcasecmp(coLocal.extension.getText(), "exr") == 0) {
        CO_CALL(loadEXR);
    } else {
        mFailed = 1;
    }
    // Ready whether or not the file could be used.
    if (mTexture) mTexture->setState(1);
    CO_END;
}

CO_FUNC(QorResUpdaterLoadImage, loadPNG) {
    CO_BEGIN(loadPNG);
    while (!mReader->isDone()) CO_SLEEP(0);
    decodeFile(&QorResUpdaterLoadImage::decodePNG);
    CO_END;
}

CO_FUNC(QorResUpdaterLoadImage, loadTGA) {
    CO_BEGIN(loadTGA);
    while (!mReader->isDone()) CO_SLEEP(0);
    decodeFile(&QorResUpdaterLoadImage::decodeTGA);
    CO_END;
}

CO_FUNC(QorResUpdaterLoadImage, loadBMP) {
    CO_BEGIN(loadBMP);
    while (!mReader->isDone()) CO_SLEEP(0);
    decodeFile(&QorResUpdaterLoadImage::decodeBMP);
    CO_END;
}

CO_FUNC(QorResUpdaterLoadImage, loadEXR) {
    CO_BEGIN(loadEXR);
    while (!mReader->isDone()) CO_SLEEP(0);
    decodeFile(&QorResUpdaterLoadImage::decodeEXR);
    CO_END;
}

void QorResUpdaterLoadImage::decodeFile(Decoder decoder) {
    QorSharedBuffer::SPtr file;
    if (!mReader->isFailed()) file = mReader->getBuffer();
    if (file && (this->*decoder)(file->getData(), file->getSize())) return;
    if (file) platform::debugPrint("image %s: refused (unsupported or damaged)\n", mPath.getText());
    mFailed = 1;
}

void QorResUpdaterLoadImage::createTexture(int32_t format) {
    if (mTexture)
        G::pushToInstance(G::CmdCreateTex(*mTexture, 0, format, int32_t(mWidth), int32_t(mHeight), 0, 0));
}

void QorResUpdaterLoadImage::writeTexture(QorSharedBuffer* pixels, int32_t format) {
    mPixelBuffer = pixels;
    if (mTexture)
        G::pushToInstance(G::CmdWriteTex(*mTexture, {mPixelBuffer, 0, pixels->getSize()}, format, 0, 0,
                                         int32_t(mWidth), int32_t(mHeight)));
}

bool QorResUpdaterLoadImage::decodePNG(const uint8_t* data, uint32_t size) {
    if (size < 4 || data[0] != 0x89 || data[1] != 'P' || data[2] != 'N' || data[3] != 'G') return false;
    PngImage image;
    image.data = data;
    image.size = size;
    const bool read = readPng(image);
    if (read) {
        mWidth = image.width;
        mHeight = image.height;
        createTexture(mFormat);
        const uint64_t count = uint64_t{mWidth} * mHeight;
        QorSharedBuffer::SPtr pixels = newBuffer(count * 4);
        const uint8_t* rgba = image.block + size_t{mHeight} * sizeof(png_bytep);
        uint8_t* bgra = pixels->getData();
        for (uint64_t i = 0; i < count; ++i) {
            bgra[i * 4] = rgba[i * 4 + 2];
            bgra[i * 4 + 1] = rgba[i * 4 + 1];
            bgra[i * 4 + 2] = rgba[i * 4];
            bgra[i * 4 + 3] = rgba[i * 4 + 3];
        }
        if (mFormat >= 1 && mFormat <= 6) pixels = convertPixels(bgra, count, mFormat);
        writeTexture(pixels.get(), mFormat);
    } else {
        platform::debugPrint("image %s: %s\n", mPath.getText(), image.error[0] ? image.error : "no decoder");
    }
    std::free(image.block);
    png_destroy_read_struct(&image.png, &image.info, nullptr);
    return read;
}

bool QorResUpdaterLoadImage::decodeTGA(const uint8_t* d, uint32_t size) {
    if (size < kTgaHeaderSize) return false;
    const uint32_t width = loadLE16(d + 12), height = loadLE16(d + 14);
    const uint8_t colorMapType = d[1], depth = d[16], descriptor = d[17];
    if (colorMapType == 1 || depth < 16) return false;
    // The pixels lie between the header with its ID and the footer.
    const uint64_t start = uint64_t{kTgaHeaderSize} + d[0];
    if (size < start + kTgaFooterSize || !fitsLimit(width, height)) return false;
    const uint64_t length = size - start - kTgaFooterSize;
    const uint64_t count = uint64_t{width} * height;
    const bool decoded = colorMapType == 0 && (depth == 24 || depth == 32);
    const uint32_t bytes = depth / 8;
    const bool runLength = d[2] == 10;
    if (decoded && !runLength && count * bytes > length) return false;

    mWidth = width;
    mHeight = height;
    createTexture(mFormat);
    if (!decoded) {
        QorSharedBuffer::SPtr blank = newBuffer(count * (mFormat == 0 ? 4 : 3));
        writeTexture(blank.get(), mFormat);
        return true;
    }

    std::vector<uint8_t> pixels(count * 4);
    const uint8_t* src = d + start;
    auto put = [&](uint64_t at, const uint8_t* p) {
        uint8_t* o = pixels.data() + at * 4;
        o[0] = p[0];
        o[1] = p[1];
        o[2] = p[2];
        o[3] = bytes == 4 ? p[3] : 255;
    };
    if (runLength) {
        // Stops when the data is used up or the image is full; the rest stays 0.
        uint64_t at = 0, out = 0;
        while (at < length && out < count) {
            const uint8_t packet = src[at++];
            const uint64_t run = std::min<uint64_t>((packet & 0x7F) + 1, count - out);
            if (packet & 0x80) {
                if (length - at < bytes) break;
                for (uint64_t i = 0; i < run; ++i) put(out++, src + at);
                at += bytes;
            } else {
                for (uint64_t i = 0; i < run && length - at >= bytes; ++i, at += bytes) put(out++, src + at);
            }
        }
    } else {
        for (uint64_t i = 0; i < count; ++i) put(i, src + i * bytes);
    }

    QorSharedBuffer::SPtr oriented = newBuffer(count * 4);
    const bool topDown = descriptor & 0x20, rightToLeft = descriptor & 0x10;
    const uint64_t rowBytes = uint64_t{width} * 4;
    for (uint64_t y = 0; y < height; ++y) {
        const uint8_t* from = pixels.data() + (topDown ? y : height - 1 - y) * rowBytes;
        uint8_t* to = oriented->getData() + y * rowBytes;
        for (uint64_t x = 0; x < width; ++x)
            std::memcpy(to + x * 4, from + (rightToLeft ? width - 1 - x : x) * 4, 4);
    }
    if (mFormat == 1) oriented = convertPixels(oriented->getData(), count, 1);
    writeTexture(oriented.get(), mFormat);
    return true;
}

bool QorResUpdaterLoadImage::decodeBMP(const uint8_t* d, uint32_t size) {
    if (size < kBmpPaletteOffset || loadLE16(d) != 0x4D42) return false;
    const uint32_t bits = loadLE16(d + 28);
    if (bits != 4 && bits != 8 && bits != 24) return false;
    const int32_t width = loadLEI32(d + 18), height = loadLEI32(d + 22);
    if (width < 0 || height < 0 || !fitsLimit(uint32_t(width), uint32_t(height))) return false;
    const uint64_t stride = (uint64_t(width) * bits + 31) / 32 * 4;
    const uint32_t offset = loadLE32(d + 10);
    if (!isInside(offset, stride * uint64_t(height), size)) return false;

    mWidth = uint32_t(width);
    mHeight = uint32_t(height);
    createTexture(mFormat);

    // An index takes the entry at its place; one past the file is black.
    auto entry = [&](uint32_t index) -> const uint8_t* {
        static const uint8_t kNone[4] = {};
        const uint64_t at = kBmpPaletteOffset + uint64_t{index} * 4;
        return isInside(at, 4, size) ? d + at : kNone;
    };
    const uint64_t count = uint64_t(mWidth) * mHeight;
    QorSharedBuffer::SPtr pixels = newBuffer(count * 4);
    // An image without pixels walks no rows, however many it claims.
    for (uint64_t y = 0; count != 0 && y < mHeight; ++y) {
        const uint8_t* row = d + offset + (mHeight - 1 - y) * stride;
        uint8_t* o = pixels->getData() + y * mWidth * 4;
        for (uint64_t x = 0; x < mWidth; ++x, o += 4) {
            if (bits == 24) {
                std::memcpy(o, row + x * 3, 3);
                o[3] = 255;
                continue;
            }
            const uint32_t index = bits == 8 ? row[x] : (x & 1) ? row[x / 2] & 0x0F : row[x / 2] >> 4;
            if (mPaletteMode) {
                o[0] = 0;
                o[1] = mPaletteRow;
                o[2] = static_cast<uint8_t>(index);
                o[3] = index == 0 ? 0 : 255;
            } else if (index != 0) {
                std::memcpy(o, entry(index), 3);
                o[3] = 255;
            }
        }
    }
    if (bits != 24) {
        const uint32_t full = bits == 4 ? 16 : 256, used = loadLE32(d + 46);
        const uint32_t entries = used == 0 || used > full ? full : used;
        mPaletteBuffer = newBuffer(uint64_t{entries} * 4);
        for (uint32_t i = 0; i < entries; ++i) {
            uint8_t* p = mPaletteBuffer->getData() + i * 4;
            std::memcpy(p, entry(i), 3);
            p[3] = i == 0 ? 0 : 255;
        }
    }
    if (mFormat == 1) pixels = convertPixels(pixels->getData(), count, 1);
    writeTexture(pixels.get(), mFormat);
    return true;
}

bool QorResUpdaterLoadImage::decodeEXR(const uint8_t* d, uint32_t size) {
    if (size < 8 || loadLE32(d) != kExrMagic || (loadLE32(d + 4) & kExrRejectedVersionBit)) return false;
    std::vector<ExrChannel> channels;
    uint8_t compression = 0;
    int64_t width = 0, height = 0;
    uint64_t at = 8;
    for (;;) {
        const char* name = textInside(d, size, at);
        if (!name) return false;
        if (*name == 0) break;
        at += std::strlen(name) + 1;
        const char* type = textInside(d, size, at);
        if (!type) return false;
        at += std::strlen(type) + 1;
        if (!isInside(at, 4, size)) return false;
        const uint32_t valueSize = loadLE32(d + at);
        at += 4;
        if (!isInside(at, valueSize, size)) return false;
        const uint8_t* v = d + at;
        at += valueSize;
        if (std::strcmp(name, "channels") == 0 && std::strcmp(type, "chlist") == 0) {
            if (!readChannels(v, valueSize, channels)) return false;
        } else if (std::strcmp(name, "compression") == 0) {
            if (std::strcmp(type, "compression") != 0 || valueSize < 1 || (v[0] != 0 && v[0] != 2))
                return false;
            compression = v[0];
        } else if (std::strcmp(name, "dataWindow") == 0) {
            if (std::strcmp(type, "box2i") != 0 || valueSize < 16) return false;
            width = int64_t{loadLEI32(v + 8)} - loadLEI32(v) + 1;
            height = int64_t{loadLEI32(v + 12)} - loadLEI32(v + 4) + 1;
        } else if (std::strcmp(name, "lineOrder") == 0) {
            if (std::strcmp(type, "lineOrder") != 0) return false;
        }
    }
    ++at; // the header's closing zero byte
    if (width < 0 || height < 0 || !fitsLimit(uint64_t(width), uint64_t(height))) return false;
    uint64_t lineBytes = 0;
    for (const ExrChannel& c : channels) lineBytes += sampleSize(c.type);
    lineBytes *= uint64_t(width);
    if (lineBytes > sMaxImageBytes) return false;
    const uint8_t* table = d + at;
    if (!isInside(at, uint64_t(height) * 8, size)) return false;
    // Every line's block (its y, its data size and the data) must lie in the file.
    for (int64_t j = 0; j < height; ++j) {
        const uint64_t block = loadLE64(table + j * 8);
        if (!isInside(block, 8, size) || !isInside(block + 8, loadLE32(d + block + 4), size)) return false;
    }

    mWidth = uint32_t(width);
    mHeight = uint32_t(height);
    createTexture(0);
    const uint64_t rowBytes = mWidth * uint64_t{4};
    QorSharedBuffer::SPtr pixels = newBuffer(rowBytes * mHeight);
    for (uint64_t i = 3; i < pixels->getSize(); i += 4) pixels->getData()[i] = 255;

    std::vector<uint8_t> inflated, line;
    if (compression == 2) {
        inflated.resize(lineBytes);
        line.resize(lineBytes);
    }
    for (uint64_t j = 0; j < mHeight; ++j) {
        const uint64_t block = loadLE64(table + j * 8);
        const uint32_t dataSize = loadLE32(d + block + 4);
        const uint8_t* samples = d + block + 8;
        if (compression == 2) {
            std::fill(inflated.begin(), inflated.end(), 0);
            // A line that does not inflate keeps black with full alpha.
            if (!inflateData(inflated.data(), inflated.size(), samples, dataSize)) continue;
            for (size_t i = 1; i < inflated.size(); ++i)
                inflated[i] = static_cast<uint8_t>(inflated[i - 1] + inflated[i] - 128);
            const size_t half = (inflated.size() + 1) / 2;
            for (size_t i = 0; i < line.size(); ++i) line[i] = inflated[(i & 1) ? half + i / 2 : i / 2];
            samples = line.data();
        } else if (dataSize < lineBytes) {
            continue; // too short to hold the line: left black
        }
        uint8_t* out = pixels->getData() + j * rowBytes;
        for (const ExrChannel& c : channels) {
            const uint32_t step = sampleSize(c.type);
            if (c.place >= 0)
                for (uint64_t x = 0; x < mWidth; ++x)
                    out[x * 4 + c.place] = sampleByte(c.type, samples + x * step);
            samples += step * mWidth;
        }
    }
    writeTexture(pixels.get(), 0);
    return true;
}

#include "engine/sound/QorVideoFrameDecoder.h"

#include "engine/core/QorJSONValue.h"
#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorThread.h"
#include "engine/resource/QorInflate.h"

#include <algorithm>

namespace {

constexpr int32_t kDecoderThreadType = 7;

// Entry 8v + u. Three entries differ from the familiar JPEG table divided by
// ten ((6, 0), (2, 3) and (1, 4)); the streams were coded with them.
constexpr float kQuantisation[64] = {
    1.6f, 1.1f, 1.0f, 1.6f, 2.4f,  4.0f,  5.0f,  6.1f,  //
    1.2f, 1.2f, 1.4f, 1.9f, 2.6f,  5.8f,  6.0f,  5.5f,  //
    1.4f, 1.3f, 1.6f, 2.4f, 4.0f,  5.7f,  6.9f,  5.6f,  //
    1.4f, 1.7f, 1.1f, 2.9f, 5.1f,  8.7f,  8.0f,  6.2f,  //
    1.8f, 1.1f, 3.7f, 5.6f, 6.8f,  10.9f, 10.3f, 7.7f,  //
    2.4f, 3.5f, 5.5f, 6.4f, 8.1f,  10.4f, 11.3f, 9.2f,  //
    4.9f, 6.4f, 7.8f, 8.7f, 10.3f, 12.1f, 12.0f, 10.1f, //
    7.2f, 9.2f, 9.5f, 9.8f, 11.2f, 10.0f, 10.3f, 9.9f,
};

// Chroma masks: row v of level L codes u below this count.
constexpr uint8_t kChromaRows[8][8] = {
    {2, 2, 0, 0, 0, 0, 0, 0}, {3, 2, 1, 0, 0, 0, 0, 0}, {3, 3, 2, 0, 0, 0, 0, 0}, {6, 3, 2, 1, 1, 1, 0, 0},
    {6, 4, 2, 2, 1, 1, 0, 0}, {7, 4, 2, 2, 1, 1, 1, 0}, {7, 4, 3, 2, 1, 1, 1, 0}, {8, 8, 8, 8, 8, 8, 8, 8},
};

// basis[k][x]: c(k) cos((2x + 1) k pi / 16), from the fixed constants 0.5 cos(m pi / 16).
struct QorIDCTBasis {
    float mValue[8][8];
    QorIDCTBasis() {
        constexpr float kHalfCos[9] = {0.5f,      0.490393f, 0.46194f,  0.415735f, 0.353553f,
                                       0.277785f, 0.191342f, 0.097545f, 0.0f};
        for (int x = 0; x < 8; ++x) {
            mValue[0][x] = 0.353553f;
            for (int k = 1; k < 8; ++k) {
                const int m = ((2 * x + 1) * k) % 32;
                float value;
                if (m <= 8)
                    value = kHalfCos[m];
                else if (m <= 16)
                    value = -kHalfCos[16 - m];
                else if (m <= 24)
                    value = -kHalfCos[m - 16];
                else
                    value = kHalfCos[32 - m];
                mValue[k][x] = value;
            }
        }
    }
};

const QorIDCTBasis& basis() {
    static const QorIDCTBasis table;
    return table;
}

uint32_t readLE32(const uint8_t* data, uint64_t size, uint64_t at) {
    uint32_t value = 0;
    for (uint64_t i = 0; i < 4; ++i)
        if (at + i < size) value |= uint32_t(data[at + i]) << (8 * i);
    return value;
}

uint16_t readLE16(const uint8_t* data, uint64_t size, uint64_t at) {
    return uint16_t(readLE32(data, size, at));
}

} // namespace

// --- QorIDCTWorker ---------------------------------------------------------

QorVideoPlayer::QorIDCTWorker::QorIDCTWorker() {
    mThread = new QorThread(&QorIDCTWorker::body, nullptr, this, kDecoderThreadType);
    mStopped = !mThread->start();
}

QorVideoPlayer::QorIDCTWorker::~QorIDCTWorker() {
    stop();
}

void QorVideoPlayer::QorIDCTWorker::start(const QorJob& job) {
    mJob = job;
    if (mStopped) {
        if (mJob.kind == 0) runJob(mJob);
        return;
    }
    mDone.reset();
    mStart.set();
}

void QorVideoPlayer::QorIDCTWorker::waitDone() const {
    if (!mStopped) mDone.wait();
}

void QorVideoPlayer::QorIDCTWorker::stop() {
    if (mStopped) return;
    mStopped = true;
    mThread->requestStop();
    mDone.set();
    mStart.set();
    mThread->join();
}

bool QorVideoPlayer::QorIDCTWorker::body(void* userData) {
    auto* worker = static_cast<QorIDCTWorker*>(userData);
    worker->mStart.wait();
    if (worker->mThread->isStopRequested()) return true;
    worker->mStart.reset();
    if (worker->mJob.kind == 0) runJob(worker->mJob);
    worker->mDone.set();
    return false;
}

void QorVideoPlayer::QorIDCTWorker::runJob(const QorJob& job) {
    const QorIDCTBasis& b = basis();
    float step[64];
    for (int k = 0; k < 64; ++k) step[k] = kQuantisation[k] * job.scale;
    for (uint32_t n = 0; n < job.blockCount; ++n) {
        const int32_t* coefficients = job.coefficients + size_t(n) * 128;
        float f[64];
        for (int k = 0; k < 64; ++k) f[k] = float(coefficients[2 * k]) * step[k];
        uint8_t* out = job.samples + size_t(n) * 64;
        for (int y = 0; y < 8; ++y) {
            float rows[8];
            for (int u = 0; u < 8; ++u) {
                float sum = 0.0f;
                for (int v = 0; v < 8; ++v) sum += b.mValue[v][y] * f[u + 8 * v];
                rows[u] = sum;
            }
            for (int x = 0; x < 8; ++x) {
                float p = 0.0f;
                for (int u = 0; u < 8; ++u) p += b.mValue[u][x] * rows[u];
                // Truncation toward zero, clamped; NaN from a wild scale gives 0.
                out[8 * y + x] = p >= 255.0f ? 255 : p > 0.0f ? uint8_t(p) : 0;
            }
        }
    }
}

// --- QorFramePlane ---------------------------------------------------------

float QorVideoPlayer::QorFramePlane::getQuantisation(uint32_t index) {
    return kQuantisation[index % 64];
}

std::array<uint8_t, 64> QorVideoPlayer::QorFramePlane::getLumaMask(uint32_t level) {
    std::array<uint8_t, 64> mask{};
    for (uint32_t v = 0; v < 8; ++v)
        for (uint32_t u = 0; u < 8; ++u) mask[8 * v + u] = std::min(u, v) <= level ? 1 : 0;
    return mask;
}

std::array<uint8_t, 64> QorVideoPlayer::QorFramePlane::getChromaMask(uint32_t level) {
    std::array<uint8_t, 64> mask{};
    const uint8_t(&rows)[8] = kChromaRows[std::min(level, kMaxLevel)];
    for (uint32_t v = 0; v < 8; ++v)
        for (uint32_t u = 0; u < rows[v]; ++u) mask[8 * v + u] = 1;
    return mask;
}

void QorVideoPlayer::QorFramePlane::init(uint32_t width, uint32_t height,
                                         const std::array<uint8_t, 64>& mask) {
    mWidth = width;
    mHeight = height;
    mBlockColumns = width / 8;
    mBlockRows = height / 8;
    mMask = mask;
    mK = uint32_t(std::count_if(mask.begin(), mask.end(), [](uint8_t m) { return m != 0; }));
    const uint64_t blocks = uint64_t(mBlockColumns) * mBlockRows;
    uint32_t e = 0;
    while ((uint64_t(1) << e) < blocks) ++e;
    mRunBits = e / 2;
    mSamples.assign(blocks * 64, 0);
    mCoefficients.assign(blocks * 128, 0);
    mPrevious = 0;
}

uint64_t QorVideoPlayer::QorFramePlane::parse(const uint8_t* data, uint64_t size, uint64_t offset) {
    mData = data;
    mSize = size;
    const uint32_t extraBytes = readLE32(data, size, offset);
    uint64_t at = offset + 8 + 4 * (mK / 2);
    mMode = {at, 0};
    at += 4 * uint64_t(readLE16(data, size, offset + 4));
    for (uint32_t j = 0; j < mK; ++j) {
        mCoefficientStreams[j] = {at, 0};
        at += 4 * uint64_t(readLE16(data, size, offset + 6 + 2 * j));
    }
    mExtra = {at, 0};
    at += extraBytes;
    return at - offset;
}

uint32_t QorVideoPlayer::QorFramePlane::readBits(QorBitReader& reader, uint32_t count) {
    uint32_t value = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t bit = reader.mBit++;
        const uint64_t at = reader.mStart + bit / 8;
        // Streams that end early read as zeros.
        if (at < mSize) value |= uint32_t((mData[at] >> (bit % 8)) & 1) << i;
    }
    return value;
}

int32_t QorVideoPlayer::QorFramePlane::readDifference(uint32_t j) {
    QorBitReader& stream = mCoefficientStreams[j];
    if (readBits(stream, 1) == 0) {
        constexpr int32_t kShort[4] = {0, -1, 1, 2};
        return kShort[readBits(stream, 2)];
    }
    const uint32_t c = readBits(stream, 4);
    if (c == 0) return -2;
    if (c == 14) return 3;
    if (c == 15) return -3;
    const int32_t r = int32_t(readBits(mExtra, c));
    return r >= (1 << (c - 1)) ? r : r - (1 << c);
}

void QorVideoPlayer::QorFramePlane::decode(const int32_t (&offsets)[256][2], float scale,
                                           QorIDCTWorker* workers, uint32_t workerCount) {
    const uint32_t previous = mPrevious;
    const uint32_t current = 1 - previous;
    int32_t* coefficients = mCoefficients.data();
    uint32_t run = 0;
    for (uint32_t by = 0; by < mBlockRows; ++by) {
        for (uint32_t bx = 0; bx < mBlockColumns; ++bx) {
            int32_t* block = coefficients + (size_t(by) * mBlockColumns + bx) * 128;
            if (run == 0 && readBits(mMode, 1) == 1) run = readBits(mMode, mRunBits) + 1;
            if (run > 0) {
                uint32_t j = 0;
                for (uint32_t i = 0; i < 64; ++i) {
                    if (!mMask[i]) continue;
                    // Wraps instead of overflowing when a damaged stream piles up differences.
                    block[2 * i + current] =
                        int32_t(uint32_t(block[2 * i + previous]) + uint32_t(readDifference(j++)));
                }
                --run;
                continue;
            }
            const int32_t* offset = offsets[readBits(mMode, 8)];
            // A source outside the plane takes the nearest block inside it.
            const int64_t sx = std::clamp<int64_t>(int64_t(bx) + offset[0], 0, int64_t(mBlockColumns) - 1);
            const int64_t sy = std::clamp<int64_t>(int64_t(by) + offset[1], 0, int64_t(mBlockRows) - 1);
            const int32_t* source = coefficients + (size_t(sy) * mBlockColumns + size_t(sx)) * 128;
            for (uint32_t i = 0; i < 64; ++i) block[2 * i + current] = source[2 * i + previous];
        }
    }

    const uint32_t blocks = mBlockColumns * mBlockRows;
    const uint32_t perWorker = (blocks + workerCount - 1) / workerCount;
    for (uint32_t w = 0; w < workerCount; ++w) {
        const uint32_t first = std::min(blocks, w * perWorker);
        QorIDCTWorker::QorJob job;
        job.blockCount = std::min(perWorker, blocks - first);
        job.coefficients = coefficients + (job.blockCount ? size_t(first) * 128 + current : 0);
        job.samples = mSamples.data() + (job.blockCount ? size_t(first) * 64 : 0);
        job.scale = scale;
        workers[w].start(job);
    }
    for (uint32_t w = 0; w < workerCount; ++w) workers[w].waitDone();
    mPrevious = current;
}

// --- QorFrameDecoder -------------------------------------------------------

QorVideoPlayer::QorFrameDecoder::QorFrameDecoder() : mWorkers(new QorIDCTWorker[kWorkerCount]) {
    buildOffsetTable();
}

QorVideoPlayer::QorFrameDecoder::~QorFrameDecoder() {
    stopWorkers();
}

void QorVideoPlayer::QorFrameDecoder::stopWorkers() {
    for (uint32_t w = 0; w < kWorkerCount; ++w) mWorkers[w].stop();
}

void QorVideoPlayer::QorFrameDecoder::buildOffsetTable() {
    // A square spiral: up, right, down, left, the leg growing after every second turn.
    constexpr int32_t kDirections[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    int32_t x = 0, y = 0;
    uint32_t direction = 0, leg = 1, stepped = 0, turns = 0;
    for (auto& entry : mOffsets) {
        entry[0] = x;
        entry[1] = y;
        x += kDirections[direction][0];
        y += kDirections[direction][1];
        if (++stepped < leg) continue;
        stepped = 0;
        direction = (direction + 1) % 4;
        if (++turns % 2 == 0) ++leg;
    }
}

bool QorVideoPlayer::QorFrameDecoder::init(uint32_t width, uint32_t height, const QorJSONValue& params) {
    mReady = false;
    if (const QorJSONValue* scale = params.findChild("VideoDCTScale")) mScale = scale->getValue().getFloat();
    mLevel = 2;
    if (const QorJSONValue* lowPass = params.findChild("VideoDCTLowPass")) {
        const int64_t value = lowPass->getValue().getInt();
        mLevel = value >= 1 ? uint32_t(std::min<int64_t>(value - 1, 0xFFFF)) : 0;
    }
    const bool sized = width >= 1 && width <= kMaxSize && height >= 1 && height <= kMaxSize;
    mWidth = sized ? width : 0;
    mHeight = sized ? height : 0;
    mChromaWidth = (mWidth / 2 + 7) / 8 * 8;
    mChromaHeight = (mHeight / 2 + 7) / 8 * 8;
    mImage.resize(size_t(mWidth) * mHeight * 4);
    for (size_t i = 0; i < mImage.size(); i += 4) {
        mImage[i] = 128;
        mImage[i + 1] = 128;
        mImage[i + 2] = 0;
        mImage[i + 3] = 255;
    }
    if (!sized || width % 16 != 0 || height % 16 != 0 || mLevel > QorFramePlane::kMaxLevel) {
        for (QorFramePlane& plane : mPlanes) plane.init(0, 0, {});
        return false;
    }
    mPlanes[0].init(mWidth, mHeight, QorFramePlane::getLumaMask(mLevel));
    mPlanes[1].init(mChromaWidth, mChromaHeight, QorFramePlane::getChromaMask(mLevel));
    mPlanes[2].init(mChromaWidth, mChromaHeight, QorFramePlane::getChromaMask(mLevel));
    mReady = true;
    return true;
}

void QorVideoPlayer::QorFrameDecoder::decodeFrame(const uint8_t* record, size_t recordSize) {
    if (!mReady) return;
    const uint64_t inflatedSize = recordSize >= 4 ? loadLE32(record) : 0;
    // A valid frame needs at most 18 bits a coded coefficient, under 3.4 bytes a pixel.
    if (inflatedSize > 4 * uint64_t(mWidth) * mHeight + 65536) return;
    // Zero-filled, so a damaged or short stream leaves zeros behind what it inflated.
    std::vector<uint8_t> inflated(inflatedSize, 0);
    if (recordSize > 4) inflateData(inflated.data(), inflated.size(), record + 4, recordSize - 4);
    uint64_t offset = 0;
    for (QorFramePlane& plane : mPlanes) {
        offset += plane.parse(inflated.data(), inflated.size(), offset);
        plane.decode(mOffsets, mScale, mWorkers.get(), kWorkerCount);
    }
    assemble();
}

void QorVideoPlayer::QorFrameDecoder::assemble() {
    // Luma fills byte 2 of every pixel; chroma bytes 1 (Cb) and 0 (Cr) of the top-left quarter.
    constexpr uint32_t kByte[3] = {2, 1, 0};
    for (uint32_t p = 0; p < 3; ++p) {
        const QorFramePlane& plane = mPlanes[p];
        const uint8_t* samples = plane.getSamples().data();
        const uint32_t columns = plane.getWidth() / 8;
        const uint32_t rows = plane.getHeight() / 8;
        for (uint32_t by = 0; by < rows; ++by) {
            for (uint32_t bx = 0; bx < columns; ++bx) {
                const uint8_t* block = samples + (size_t(by) * columns + bx) * 64;
                for (uint32_t y = 0; y < 8; ++y) {
                    const uint32_t py = 8 * by + y;
                    if (py >= mHeight) continue;
                    for (uint32_t x = 0; x < 8; ++x) {
                        const uint32_t px = 8 * bx + x;
                        if (px >= mWidth) continue;
                        mImage[(size_t(py) * mWidth + px) * 4 + kByte[p]] = block[8 * y + x];
                    }
                }
            }
        }
    }
}

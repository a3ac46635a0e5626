#pragma once
// The video frame decoder. A frame record is a u32 U (the inflated size) and a
// zlib stream of three planes: luma Y at full size, then chroma Cb and Cr at
// half width and height. Every plane is cut into 8x8 blocks coded in the DCT
// domain against the previous frame: a block either copies all coefficients of
// a nearby block of the previous frame (an offset from a spiral table), or adds
// coded differences to its own previous coefficients. Eight workers run the
// inverse transform of each plane.
//
// Example: a 16x16 stream at level 0 has a Y plane of 2x2 blocks (15 coded
// coefficients each) and chroma planes of one block (4 coded coefficients).
// A Y block whose DC difference is 8 at scale 1.0 gets F = 8 x 1.6 = 12.8, so
// every sample is 12.8 / 8 = 1.6, truncated to 1. The image carries luma in
// byte 2 of each pixel and the chroma in bytes 1 (Cb) and 0 (Cr) of the pixels
// of its top-left quarter.
//
// Frames come from outside: a damaged record never reads outside its memory.
// Inflated data that ends early reads as zeros, copies from outside the plane
// take the nearest block inside it, and sizes and levels are bounded by init.

#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorSync.h"
#include "engine/sound/QorVideoPlayer.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class QorJSONValue;
class QorThread;

class QorVideoPlayer::QorIDCTWorker {
public:
    struct QorJob {
        // Coefficient i of block n is at coefficients[2 * (64n + i)]: the two
        // coefficient frames are interleaved.
        const int32_t* coefficients = nullptr;
        uint8_t* samples = nullptr;
        uint32_t blockCount = 0;
        float scale = 1.0f;
        // 0 is the inverse transform; no other kind is given.
        uint32_t kind = 0;
    };

    // The thread starts at once and waits for a job.
    QorIDCTWorker();
    ~QorIDCTWorker();
    QorIDCTWorker(const QorIDCTWorker&) = delete;
    QorIDCTWorker& operator=(const QorIDCTWorker&) = delete;

    // A stopped worker runs the job on the calling thread.
    void start(const QorJob& job);
    void waitDone() const;
    // Stops the thread and waits until it has ended.
    void stop();

    // The inverse transform of the job's blocks.
    static void runJob(const QorJob& job);

private:
    static bool body(void* userData);

    QorSyncEvent mStart{false};
    QorSyncEvent mDone{true};
    QorTSharedPointer<QorThread> mThread;
    QorJob mJob;
    bool mStopped = false;
};

class QorVideoPlayer::QorFramePlane {
public:
    static constexpr uint32_t kMaxLevel = 7;

    // Sizes the plane (multiples of 8) and clears both coefficient frames.
    void init(uint32_t width, uint32_t height, const std::array<uint8_t, 64>& mask);

    // Locates the streams of the plane's data at offset of data; bytes past
    // size read as 0. Returns the length of the plane's data.
    uint64_t parse(const uint8_t* data, uint64_t size, uint64_t offset);
    // Decodes every block against the previous frame, transforms them into
    // samples on the workers and makes the current frame the previous one.
    void decode(const int32_t (&offsets)[256][2], float scale, QorIDCTWorker* workers, uint32_t workerCount);
    // One coefficient difference from coefficient stream j and the extra bits.
    int32_t readDifference(uint32_t j);

    uint32_t getWidth() const { return mWidth; }
    uint32_t getHeight() const { return mHeight; }
    uint32_t getK() const { return mK; }
    uint32_t getRunBits() const { return mRunBits; }
    const std::array<uint8_t, 64>& getMask() const { return mMask; }
    // Block n's 64 samples, row by row, at 64n.
    const std::vector<uint8_t>& getSamples() const { return mSamples; }

    // The dequantisation step of coefficient 8v + u, before the scale.
    static float getQuantisation(uint32_t index);
    static std::array<uint8_t, 64> getLumaMask(uint32_t level);
    static std::array<uint8_t, 64> getChromaMask(uint32_t level);

private:
    struct QorBitReader {
        uint64_t mStart = 0;
        uint64_t mBit = 0;
    };
    uint32_t readBits(QorBitReader& reader, uint32_t count);

    uint32_t mWidth = 0;
    uint32_t mHeight = 0;
    uint32_t mBlockColumns = 0;
    uint32_t mBlockRows = 0;
    std::array<uint8_t, 64> mMask{};
    uint32_t mK = 0;
    uint32_t mRunBits = 0;
    std::vector<uint8_t> mSamples;
    std::vector<int32_t> mCoefficients;
    uint32_t mPrevious = 0;
    const uint8_t* mData = nullptr;
    uint64_t mSize = 0;
    QorBitReader mMode;
    std::array<QorBitReader, 64> mCoefficientStreams;
    QorBitReader mExtra;
};

class QorVideoPlayer::QorFrameDecoder {
public:
    static constexpr uint32_t kWorkerCount = 8;
    static constexpr uint32_t kMaxSize = 4096;

    QorFrameDecoder();
    ~QorFrameDecoder();
    QorFrameDecoder(const QorFrameDecoder&) = delete;
    QorFrameDecoder& operator=(const QorFrameDecoder&) = delete;

    // params may hold "VideoDCTScale" (real) and "VideoDCTLowPass" (integer,
    // the level plus 1). Refuses sizes of 0, not multiples of 16 or above 4096
    // and levels above 7: the decoder then keeps a black image (none when a
    // size is 0 or above 4096) and decodes nothing. True when accepted.
    bool init(uint32_t width, uint32_t height, const QorJSONValue& params);
    void buildOffsetTable();
    // Decodes the next frame of the stream into the image. A record whose
    // stated size is beyond any valid frame is skipped.
    void decodeFrame(const uint8_t* record, size_t recordSize);
    // Stops the workers and waits for them; later frames transform on the caller.
    void stopWorkers();

    // W x H pixels of 4 bytes: Cr, Cb, Y, alpha.
    const std::vector<uint8_t>& getImage() const { return mImage; }
    uint32_t getWidth() const { return mWidth; }
    uint32_t getHeight() const { return mHeight; }
    uint32_t getLevel() const { return mLevel; }
    float getScale() const { return mScale; }
    const int32_t (&getOffsetTable() const)[256][2] { return mOffsets; }
    const QorFramePlane& getPlane(uint32_t index) const { return mPlanes[index]; }

private:
    void assemble();

    uint32_t mWidth = 0;
    uint32_t mHeight = 0;
    uint32_t mChromaWidth = 0;
    uint32_t mChromaHeight = 0;
    uint32_t mLevel = 2;
    bool mReady = false;
    std::vector<uint8_t> mImage;
    QorFramePlane mPlanes[3];
    int32_t mOffsets[256][2] = {};
    float mScale = 1.0f;
    std::unique_ptr<QorIDCTWorker[]> mWorkers;
};

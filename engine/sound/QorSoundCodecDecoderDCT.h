#pragma once
// Decoder of the DCT codec: blocks of 16 frames whose band values are predicted
// from the two previous blocks; each band's size categories come from a zlib
// stream of their own, the residual bits from one raw side stream. Stereo
// parts hold mid and side.

#include "engine/sound/QorSoundCodecDecoderBase.h"

#include <cstdint>
#include <zlib.h>

class QorSoundCodecDecoderDCT : public QorSoundCodecDecoderBase {
public:
    static constexpr uint32_t kHeaderSize = 276;
    static constexpr uint32_t kBlockLength = 16;
    static constexpr uint32_t kBands = 16;
    static constexpr uint32_t kWindowSize = 256;

    QorSoundCodecDecoderDCT();
    ~QorSoundCodecDecoderDCT() override;
    QorSoundCodecDecoderDCT(const QorSoundCodecDecoderDCT&) = delete;
    QorSoundCodecDecoderDCT& operator=(const QorSoundCodecDecoderDCT&) = delete;

    // The part starts with its header and holds `byteSize` bytes. A header
    // whose fields or streams do not fit the part decodes no frames.
    void open(const uint8_t* header, uint32_t byteSize);

    bool decode(int16_t* destination, uint32_t wanted, uint32_t& got) override;
    void reset() override;

    // Frames of the part; 0 when its header was refused.
    uint32_t getFrameCount() const { return mFrameCount; }

private:
    struct BandReader {
        z_stream mStream{};
        uint8_t mWindow[kWindowSize] = {};
        uint32_t mBitPos = 0;
        uint32_t mValidBits = 0;
        bool mInflating = false;
        // Set once the stream has ended or failed: further reads give 0.
        bool mStreamDone = false;
    };

    bool checkHeader() const;
    uint32_t readNibble(BandReader& reader);
    uint32_t readSideBits(uint32_t count);
    void decodeBlock();
    void endStreams();

    const uint8_t* mHeader = nullptr;
    uint32_t mByteSize = 0;
    uint32_t mFrameCount = 0;
    uint32_t mBandCount = 0;
    uint32_t mChannels = 0;
    uint32_t mFramesDone = 0;
    BandReader mReaders[2 * kBands];
    const uint8_t* mSide = nullptr;
    uint32_t mSideBitPos = 0;
    uint32_t mSideBitCount = 0;
    // Dequantisation values of the first half of the frames; the basis is
    // symmetric about the block's middle.
    float mMatrix[kBlockLength / 2][kBands] = {};
    int16_t mHistory[2][4][kBands] = {};
    uint32_t mHistoryIndex = 0;
    int16_t mOutput[kBlockLength * 2] = {};
    float mGain[kBands];
};

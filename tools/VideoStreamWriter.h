#pragma once
// Writes video streams of the engine's own format for the frame decoder's
// tests: the 40-byte header, the frame size table and one record per frame.
// A record is the inflated size and a zlib stream of the Y, Cb and Cr planes;
// each plane's 8x8 blocks are either a copy of the same block of the previous
// frame (offset entry 0) or coded differences of their quantised DCT
// coefficients, coded blocks grouped in runs. The bit-level pieces are open
// too, so a test can build a plane by hand.

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// A string of bits, least significant bit of each field first.
class VideoBitWriter {
public:
    void write(uint32_t value, uint32_t count);
    const std::string& bytes() const { return mBytes; }

private:
    std::string mBytes;
    uint64_t mBits = 0;
};

// Appends one coefficient difference (-8192 to 8191) in the shortest code:
// its code bits to the coefficient stream, any extra bits to the extra stream.
void writeVideoDifference(VideoBitWriter& stream, VideoBitWriter& extra, int32_t difference);

// A plane's data: the header with the stream lengths, the mode stream and the
// coefficient streams (each padded to 4-byte words), then the extra bits.
std::string videoPlaneData(const VideoBitWriter& mode, const std::vector<VideoBitWriter>& coefficients,
                           const VideoBitWriter& extra);

// A frame record: the size of the data and the data deflated as one zlib stream.
std::string videoFrameRecord(const std::string& frameData);

// Samples of one frame: Y at full size, Cb and Cr at half width and height
// rounded up to multiples of 8.
struct VideoPlanes {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> y, cb, cr;
};

// Full-range YCbCr (the JPEG File Interchange Format's) of RGB pixels (3 bytes
// each), chroma averaged over 2x2 pixels.
VideoPlanes videoPlanesFromRgb(uint32_t width, uint32_t height, const std::vector<uint8_t>& rgb);

// Codes frames against the ones before, as the decoder reads them.
class VideoFrameEncoder {
public:
    VideoFrameEncoder(uint32_t width, uint32_t height, uint32_t level, float scale);
    // The record of the next frame.
    std::string encode(const VideoPlanes& planes);

private:
    struct Plane {
        uint32_t width = 0, height = 0;
        std::vector<uint8_t> mask;
        std::vector<int32_t> previous;
    };
    std::string encodePlane(Plane& plane, const std::vector<uint8_t>& samples);

    Plane mPlanes[3];
    float mScale;
};

struct VideoStream {
    uint32_t width = 0;
    uint32_t height = 0;
    uint8_t level = 7;
    float framesPerSecond = 30.0f;
    float scale = 1.0f;
    // RGB pixels, 3 bytes each.
    std::vector<std::vector<uint8_t>> frames;
    // The sound block (a ".bigrp" bank), placed after the frame records; empty for none.
    std::string soundBank;
};

// A sound block for a stream: a bank with one wave, the sound "QMVAudio"
// counted under the key "QMVAudioPlayer".
std::string videoSoundBank(const std::vector<int16_t>& samples, uint32_t sampleRate = 48000);

std::string writeVideoStream(const VideoStream& stream);

} // namespace tools

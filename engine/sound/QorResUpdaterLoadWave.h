#pragma once
// Turns a RIFF WAVE file into a one-entry sound bank coded with the engine's
// own codecs and registers it: the intro before the first sampler loop and the
// loop body are coded apart, by the codec that the options object's
// "CodecType" names. Nothing in the game creates it; tools and tests do.

#include "engine/core/QorJSONValue.h"
#include "engine/resource/QorTResUpdaterLoad.h"
#include "engine/sound/QorResSound.h"

#include <cstdint>

class QorResUpdaterLoadWave : public QorTResUpdaterLoad<QorSSoundEng::QorResSound> {
public:
    // What the bank entry takes from the caller: the sound id is the name
    // hash of `soundName`, the limit key the name hash of the options
    // object's name, and `optionsByte` lands on the entry's priority.
    struct QorSetup {
        const char* soundName = "";
        QorJSONValue* options = nullptr;
        uint8_t optionsByte = 0;
    };

    // Reads the file at the path from the common resource folder; a path not
    // ending in ".wav" (any letter case) fails. Shares a pooled resource of
    // the path's file name instead.
    QorResUpdaterLoadWave(const char* path, const QorSetup& setup, bool async);
    // Bytes already read, under a name hash: no extension test; finishes
    // before it returns.
    QorResUpdaterLoadWave(uint32_t nameHash, QorSharedBuffer* buffer, const QorSetup& setup);
    ~QorResUpdaterLoadWave() override;

    bool main(QorContext& coContext, Stack& coStack) override;
    CO_FUNC_PROTO(loadWav, );

    // The coded bank, kept after it was handed over; null before or on failure.
    QorSharedBuffer* getOutput() const { return mOutput.get(); }

protected:
    void decode() override {}

private:
    void walkChunks(const uint8_t* chunks, uint64_t length, uint32_t depth);
    bool encodeWave();

    QorSharedBuffer::SPtr mOutput;
    QorString mSoundName;
    QorJSONValue::SPtr mOptions;
    uint8_t mOptionsByte;
    // Gathered from the chunks.
    const uint8_t* mSamples = nullptr;
    uint32_t mDataSize = 0;
    uint32_t mSampleRate = 0;
    uint8_t mChannels = 0;
    uint8_t mBitsPerSample = 0;
    uint8_t mLoops = 0;
    uint32_t mLoopStart = 0;
    uint32_t mLoopEnd = 0;
};

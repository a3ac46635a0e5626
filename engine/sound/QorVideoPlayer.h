#pragma once
// The player of the engine's own video streams: a task that shows the frames
// on a sprite in time with the stream's sound track. A file reader, a stream
// thread and a decode thread read and decode up to eight frames ahead. Its
// frame decoder and the decoder's planes and transform workers are declared in
// QorVideoFrameDecoder.h.

#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/runtime/QorTask.h"

#include <cstdint>
#include <memory>

class QorSOSprite;
class QorTimer;

class QorVideoPlayer : public QorTask {
public:
    class QorFrameDecoder;
    class QorFramePlane;
    class QorIDCTWorker;
    class QorFileReader;
    class QorStreamThread;
    class QorDecodeThread;

    static constexpr uint32_t kHeaderSize = 40;
    static constexpr uint32_t kRingSize = 8;

    explicit QorVideoPlayer(const char* path);
    ~QorVideoPlayer() override;

    bool main(QorContext& coContext, Stack& coStack) override;
    CO_FUNC_PROTO(coReadAudio, );

    QorSOSprite* getSprite() const;
    // The decoded frames the decode thread holds and the frames taken from it.
    uint32_t getProducedCount() const;
    uint32_t getConsumedCount() const;

    uint8_t mPlayFlag = 0;
    uint8_t mStartedFlag = 0;

private:
    struct QorState;
    bool isFileOpen() const;
    void releaseLocals();

    std::unique_ptr<QorState> mState;
};

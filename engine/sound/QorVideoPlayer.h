#pragma once
// The player of the engine's own video streams. Its frame decoder and the
// decoder's planes and transform workers are declared in QorVideoFrameDecoder.h.

class QorVideoPlayer {
public:
    class QorFrameDecoder;
    class QorFramePlane;
    class QorIDCTWorker;
};

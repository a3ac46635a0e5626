#pragma once
// An enemy shot that plays its sequences once and is dangerous for a while
// of its age. Nothing fills its record or starts its coroutines yet: made by
// class name it stays an empty acting work.

#include "game/enemy/cEshWork.h"

#include <memory>

class cObjSeq;

class cEshWorkOneShot : public cEshWork {
    WORK_DECLARE_DTI(cEshWorkOneShot)

    struct Params {
        int32_t drawPriority = 160;
        int32_t taskRoot = 7;
        // Played when the first has ended (0: none).
        int32_t secondSeq = 0;
        // Played after the wait (0: none).
        int32_t thirdSeq = 0;
        float wait = 0.0f;
        // The hit is on from this age; off again from hitEnd when above 0.
        float hitStart = 0.0f;
        float hitEnd = 0.0f;
    };

    // No sequence handle.
    cEshWorkOneShot();
    cEshWorkOneShot(int32_t a, int32_t b, int32_t c, int32_t d);
    ~cEshWorkOneShot() override;

    // Plays the sequences after the first and ends the shot.
    CO_FUNC_PROTO(co_update, );
    // Opens and closes the hit by age.
    CO_FUNC_PROTO(co_updateHit, );

    std::unique_ptr<cObjSeq> mHandle;
    Params mParams;
    float mAge = 0.0f;

private:
    bool isSequencePlaying() const;
};

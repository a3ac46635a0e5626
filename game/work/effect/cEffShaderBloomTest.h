#pragma once
// Tries the bloom shader sets on five test pictures. Mode 0 shows up to two
// pictures, the first with "ObjBloom", the second with "ObjBloomCut"; mode 1
// throws spinning copies into the air at an interval; other modes show
// nothing. The creator fills the settings before the first update; a change
// of mode ends the running test at its next step.

#include "game/work/effect/cEffShaderBase.h"

#include <cstdint>

class cEffShaderBloomTest : public cEffShaderBase {
    EFF_SHADER_DECLARE_DTI(cEffShaderBloomTest)

    struct Picture {
        uint32_t resource;
        uint32_t animation;
    };
    static constexpr uint32_t kPictureCount = 5;
    static const Picture kPictures[kPictureCount];

    cEffShaderBloomTest() = default;
    ~cEffShaderBloomTest() override;

    bool coMain(QorContext& coContext, Stack& coStack) override;
    CO_ARGS(coBloomDispTest, );
    bool coBloomDispTest(QorContext& coContext, Stack& coStack);
    CO_ARGS(coBloomObjSeqTest, );
    bool coBloomObjSeqTest(QorContext& coContext, Stack& coStack);
    CO_ARGS(coBloomObjSeqTest_Move, uint32_t picture = 0; float x = 0.0f; float y = 0.0f; float z = 0.0f;
            int32_t drawPriority = 0;);
    bool coBloomObjSeqTest_Move(QorContext& coContext, Stack& coStack);

    int32_t mMode = 0;
    float mSpawnX = 0.0f, mSpawnY = 0.0f, mSpawnZ = 0.0f;
    uint32_t mFirstPicture = 0;
    int32_t mFirstDrawPriority = 0;
    float mFirstConstants[2][4] = {};
    uint32_t mSecondPicture = 0;
    int32_t mSecondDrawPriority = 0;
    float mSpawnInterval = 0.0f;
    uint32_t mSpawnCount = 0;
};

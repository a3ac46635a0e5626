#include "game/work/effect/cEffShaderBloomTest.h"

#include "engine/core/QorNameHash.h"
#include "game/frame/cApplication.h"
#include "game/work/effect/cBloomFilter.h"

#include <cmath>
#include <cstring>

const cEffShaderBloomTest::Picture cEffShaderBloomTest::kPictures[kPictureCount] = {
    {0x2C2E93CFu, calcNameHash("札")},
    {0xB7CDCC1Eu, calcNameHash("ジャンプ_下降")},
    {0xB2F03FC4u, calcNameHash("移動")},
    {0x0D2AE5BEu, calcNameHash("移動_歩き")},
    {0x0D2AE5BEu, calcNameHash("ジャンプ_上昇")},
};

EFF_SHADER_DEFINE_DTI(cEffShaderBloomTest, cEffShaderBase)

cEffShaderBloomTest::~cEffShaderBloomTest() = default;

CO_FUNC(cEffShaderBloomTest, coMain) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coMain);
    for (;;) {
        if (mMode == 0) {
            CO_CALL(coBloomDispTest);
        } else if (mMode == 1) {
            CO_CALL(coBloomObjSeqTest);
        }
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cEffShaderBloomTest, coBloomDispTest) {
    struct QorCoLocalImpl : QorCoLocal {
        cBloomObjSeq first;
        cBloomObjSeq second;
        uint32_t firstShown = kPictureCount;
        uint32_t secondShown = kPictureCount;
    };
    CO_BEGIN(coBloomDispTest);
    while (mMode == 0) {
        if (mFirstPicture < kPictureCount && mFirstPicture != coLocal.firstShown) {
            coLocal.firstShown = mFirstPicture;
            coLocal.first.create(kPictures[mFirstPicture].resource, this, mFirstDrawPriority);
            coLocal.first.play(kPictures[mFirstPicture].animation, false);
        }
        if (coLocal.first.mSeq) {
            coLocal.first.setDrawPriority(mFirstDrawPriority);
            std::memcpy(coLocal.first.mConstants, mFirstConstants, sizeof mFirstConstants);
            coLocal.first.apply();
        }
        if (mSecondPicture < kPictureCount && mSecondPicture != coLocal.secondShown) {
            coLocal.secondShown = mSecondPicture;
            coLocal.second.create(kPictures[mSecondPicture].resource, this, mSecondDrawPriority);
            coLocal.second.play(kPictures[mSecondPicture].animation, true);
        }
        if (coLocal.second.mSeq) coLocal.second.setDrawPriority(mSecondDrawPriority);
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cEffShaderBloomTest, coBloomObjSeqTest) {
    struct QorCoLocalImpl : QorCoLocal {
        float timer = 0.0f;
        uint32_t a = 0;
        uint32_t b = 0;
    };
    CO_BEGIN(coBloomObjSeqTest);
    while (mMode == 1) {
        coLocal.timer -= getFrameStep();
        if (coLocal.timer <= 0.0f) {
            coLocal.timer = mSpawnInterval;
            for (uint32_t i = 0; i < mSpawnCount; ++i) {
                coLocal.a = (coLocal.a + 1) % kPictureCount;
                coLocal.b = (coLocal.b + 1) % 255;
                startCoroutine(&cEffShaderBloomTest::coBloomObjSeqTest_Move,
                               new QorCoArgscoBloomObjSeqTest_Move({.picture = coLocal.a,
                                                                    .x = mSpawnX,
                                                                    .y = mSpawnY,
                                                                    .z = mSpawnZ,
                                                                    .drawPriority = int32_t(coLocal.b)}),
                               0);
            }
        }
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cEffShaderBloomTest, coBloomObjSeqTest_Move) {
    struct QorCoLocalImpl : QorCoLocal {
        cBloomObjSeq seq;
        float angle = 0.0f;
        float spin = 0.0f;
        float x = 0.0f, y = 0.0f, z = 0.0f;
        float vx = 0.0f, vy = 0.0f, vz = 0.0f;
    };
    CO_BEGIN(coBloomObjSeqTest_Move);
    {
        const Picture& picture = kPictures[coArgs.picture % kPictureCount];
        coLocal.seq.create(picture.resource, this, coArgs.drawPriority);
        coLocal.seq.play(picture.animation, false);
        if (getRandomU32() & 1u)
            coLocal.seq.setScale(-1.0f, 1.0f, 1.0f);
        else
            coLocal.seq.setScale(1.0f, 1.0f, 1.0f);
        coLocal.angle = getRandomFloat() * 360.0f;
        coLocal.spin = getRandomFloat() * 6.0f - 3.0f;
        coLocal.x = coArgs.x;
        coLocal.y = coArgs.y;
        coLocal.z = coArgs.z;
        coLocal.vx = getRandomFloat() * 10.0f - 5.0f;
        coLocal.vy = getRandomFloat() * 5.0f + 2.0f;
        coLocal.vz = 0.0f;
    }
    for (;;) {
        {
            const float dt = getFrameStep();
            coLocal.angle += dt * coLocal.spin;
            if (coLocal.angle < 0.0f)
                coLocal.angle += 360.0f;
            else if (coLocal.angle >= 360.0f)
                coLocal.angle = std::fmod(coLocal.angle, 360.0f);
            coLocal.vy -= dt * 0.2f;
            coLocal.x += dt * coLocal.vx;
            coLocal.y += dt * coLocal.vy;
            coLocal.z += dt * coLocal.vz;
        }
        if (coLocal.y <= -300.0f) break;
        coLocal.seq.setPosition(coLocal.x, coLocal.y, coLocal.z);
        coLocal.seq.setRotation(coLocal.angle);
        coLocal.seq.apply();
        CO_SLEEP(0);
    }
    CO_END;
}

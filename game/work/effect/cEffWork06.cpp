#include "game/work/effect/cEffWork06.h"

#include "engine/core/QorNameHash.h"
#include "engine/math/QorVector.h"
#include "game/hit/OzrcCollCheck.h"
#include "game/hit/OzrcCollEx.h"
#include "game/work/cObjSeq.h"

namespace {

constexpr uint64_t kWaterSound = 0x800006A832F6ull;
constexpr uint64_t kWaterSound1 = 0x8000E1568C86ull;
constexpr uint64_t kSandSound = 0x80002CD4020Bull;

} // namespace

WORK_DEFINE_DTI_EX(cEffWork06, "cEffWork06", &cEffWork::sMyDTI, new cEffWork06(), new cEffWork06(a, b, c))

cEffWork06::cEffWork06(int32_t kind, int32_t variant, int32_t c) : cEffWork(kind, variant, c, 0) {
    mInheritFlags &= uint16_t(~(kInheritModColor | kInheritAddColor));
}

cEffWork06::~cEffWork06() = default;

const cEffWork06::Splash& cEffWork06::getSplash(uint8_t kind, uint8_t variant) {
    // Water variant 0 is splash C, not A; sand variants 1 and 2 look the same.
    static const Splash kTable[kKindCount][kVariantCount] = {
        {{calcNameHash("水面しぶきC"), {kWaterSound, kWaterSound1}},
         {calcNameHash("水面しぶきA"), {kWaterSound, kWaterSound1}},
         {calcNameHash("水面しぶきB"), {kWaterSound, kWaterSound1}},
         {calcNameHash("水面しぶきD"), {kWaterSound, kWaterSound1}}},
        {{calcNameHash("砂しぶきC"), {kSandSound, kSandSound}},
         {calcNameHash("砂しぶきA"), {kSandSound, kSandSound}},
         {calcNameHash("砂しぶきA"), {kSandSound, kSandSound}},
         {calcNameHash("砂しぶきD"), {kSandSound, kSandSound}}},
    };
    return kTable[kind % kKindCount][variant % kVariantCount];
}

QorTSharedPointer<cEffWork06> cEffWork06::create(const CreateParams& params) {
    if (params.kind >= kKindCount || params.variant >= kVariantCount) return nullptr;
    QorTSharedPointer<cEffWork06> splash(new cEffWork06(params.kind, params.variant, 0));
    splash->placeOnLayer(int32_t(params.layer));
    float y = params.position.y;
    if (params.snap) {
        // Sand rests on the nearer of terrain and objects; water rises out
        // of its cells to the surface. A miss answers the requested y.
        const QorVector3 point(params.position);
        if (params.kind == kSand)
            OzrcCollEx::searchTerrainAndObjects(OzrcCollEx::Down, splash.get(), point, 0.0f, 0, y, 0.0f);
        else
            OzrcCollEx::searchTerrainOut(OzrcCollEx::Down, point, 0.0f, 0, y, 0.0f);
    }
    // The channels only: the previous position stays where it was.
    QorTween& tween = splash->getTween();
    tween.setChannel(QorTween::kPositionX, params.position.x + params.offset.x);
    tween.setChannel(QorTween::kPositionY, y + params.offset.y);
    tween.setChannel(QorTween::kPositionZ, params.position.z + params.offset.z);
    splash->setFlip(0, params.flipX);
    splash->mDrawPriority = params.drawPriority;
    splash->mPlaySound = params.playSound;
    splash->mSoundChoice = params.soundChoice;
    return splash;
}

CO_FUNC(cEffWork06, main) {
    struct QorCoLocalImpl : QorCoLocal {
        cObjSeq seq;
    };
    CO_BEGIN(main);
    // Only a splash made by class name can hold values outside the table: it shows nothing.
    if (mCreateArg0 < 0 || mCreateArg0 >= kKindCount || mCreateArg1 < 0 || mCreateArg1 >= kVariantCount) {
        end();
        CO_RETURN();
    }
    {
        const Splash& row = getSplash(uint8_t(mCreateArg0), uint8_t(mCreateArg1));
        startSequence(coLocal.seq, kCommonResource, mDrawPriority, row.sequence, true);
        if (mPlaySound && mSoundChoice < 2) playEffectSe(row.sounds[mSoundChoice]);
    }
    while (!endWithSequence(coLocal.seq)) CO_SLEEP(0);
    mVisible = 0;
    CO_END;
}

namespace Eff {

QorTSharedPointer<cEffWork06> createEffWork06(const cEffWork06::CreateParams& params) {
    return cEffWork06::create(params);
}

} // namespace Eff

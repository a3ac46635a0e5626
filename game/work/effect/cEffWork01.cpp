#include "game/work/effect/cEffWork01.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/work/cObjSeq.h"

namespace {

struct ActionRow {
    const char* name;
    uint64_t sound;
    uint32_t resource;
    // By the variant; only the anchor nexus has a second.
    uint32_t sequences[2];
    bool effectShader;
};

// The anchor-nexus names hold an ideographic space (U+3000), the spark's
// parentheses are full-width.
const ActionRow kActions[cEffWork01::kActionCount] = {
    {"coActionWheel",
     0x8000C7138C5Full,
     cEffWork::kHitResource,
     {calcNameHash("チェンソー斬撃エフェクト")},
     true},
    {"coActionHyperGuard",
     cEffWork01::kNoSound,
     cEffWork::kHitResource,
     {calcNameHash("ハイパーガードエフェクト")},
     true},
    {"coActionGuardCommon",
     0x8000A877DCA2ull,
     cEffWork::kCommonResource,
     {calcNameHash("ガードエフェクト")},
     true},
    {"coActionANexus",
     0x8000BCFAB12Dull,
     cEffWork::kANexusResource,
     {calcNameHash("アンカーネクサス　ヒットエフェクト"),
      calcNameHash("ルシフェル_アンカーネクサス　ヒットエフェクト")},
     false},
    {"coActionSlashCommon",
     0x80001356DA60ull,
     cEffWork::kHitResource,
     {calcNameHash("斬撃エフェクト")},
     true},
    {"coActionSpark",
     cEffWork01::kNoSound,
     cEffWork::kCommonResource,
     {calcNameHash("電撃火花（小）")},
     true},
};

// The spark stands off the effect's position by (8, 8) turned by 135
// degrees, and is turned by as much itself.
constexpr float kSparkOffset = 8.0f;
constexpr float kSparkAngle = 2.3561945f;

} // namespace

WORK_DEFINE_DTI_EX(cEffWork01, "cEffWork01", &cEffWork::sMyDTI, new cEffWork01(), new cEffWork01(a, b, c))

cEffWork01::cEffWork01(int32_t action, int32_t variant, int32_t c) : cEffWork(action, variant, c, 0) {}

cEffWork01::~cEffWork01() = default;

CO_FUNC(cEffWork01, main) {
    CO_BEGIN(main);
    CO_CALL(coMain);
    CO_END;
}

CO_FUNC(cEffWork01, coMain) {
    CO_BEGIN(coMain);
    if (mCreateArg0 < 0 || mCreateArg0 >= kActionCount) {
        end();
        CO_RETURN();
    }
    changeAction(kActions[mCreateArg0].name, &cEffWork01::coAction, new QorCoArgscoAction({mCreateArg0}));
    // The action ends the effect.
    for (;;) CO_SLEEP(0);
    CO_END;
}

CO_FUNC(cEffWork01, coAction) {
    struct QorCoLocalImpl : QorCoLocal {
        cObjSeq seq;
    };
    CO_BEGIN(coAction);
    {
        const ActionRow& row = kActions[coArgs.action];
        const int32_t variant = mCreateArg1;
        // Only the anchor nexus reads its variant; one it has no sequence for shows nothing.
        if (coArgs.action == kANexus && (variant < 0 || variant > 1)) {
            end();
            CO_RETURN();
        }
        if (row.sound != kNoSound) playEffectSe(row.sound);
        QorObjSeq* seq =
            startSequence(coLocal.seq, row.resource, mDrawPriority,
                          row.sequences[coArgs.action == kANexus ? variant : 0], row.effectShader);
        if (coArgs.action == kSpark) {
            seq->mLocalMatrix.setPosition({kSparkOffset, kSparkOffset, 0.0f});
            seq->mLocalMatrix.rotateZ(kSparkAngle);
        }
    }
    while (!endWithSequence(coLocal.seq)) CO_SLEEP(0);
    CO_END;
}

namespace Eff {

QorTSharedPointer<cEffWork01> createEffWork01(const cEffWork01::CreateParams& params) {
    if (params.kind >= cEffWork01::kKindCount) return nullptr;
    const int32_t* row = cEffWork01::kKinds[params.kind];
    QorTSharedPointer<cEffWork01> effect(new cEffWork01(row[0], row[1], 0));
    effect->placeOnLayer(int32_t(params.layer));
    effect->placeAt(params.position);
    QorTween& tween = effect->getTween();
    tween.setChannel(QorTween::kScaleX, params.scale.x);
    tween.setChannel(QorTween::kScaleY, params.scale.y);
    tween.setChannel(QorTween::kScaleZ, params.scale.z);
    tween.setChannel(QorTween::kRotationX, params.rotation.x);
    tween.setChannel(QorTween::kRotationY, params.rotation.y);
    tween.setChannel(QorTween::kRotationZ, params.rotation.z);
    effect->setFlip(0, params.flipX);
    effect->setFlip(1, params.flipY);
    effect->mDrawPriority = params.drawPriority;
    return effect;
}

} // namespace Eff

namespace {

// The hit system sits below the effect works: it reaches its hit effects through this hook.
[[maybe_unused]] const bool kHookInstalled = [] {
    cHitWork::sCreateHitEffect = [](uint8_t kind, uint8_t flipX, const math::Vector3& position,
                                    float rotationZ) {
        Eff::createEffWork01(
            cEffWork01::CreateParams(kind, flipX, 0, position, {0.0f, 0.0f, rotationZ}, {1.0f, 1.0f, 1.0f}));
    };
    return true;
}();

} // namespace

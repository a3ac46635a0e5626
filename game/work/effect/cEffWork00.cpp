#include "game/work/effect/cEffWork00.h"

#include "engine/core/QorNameHash.h"

namespace {

const uint32_t kElectricExplosion = calcNameHash("電撃爆発");
const uint32_t kFlammableExplosion = calcNameHash("可燃爆発");

// The record's kind passes through this table on its way to the effect.
constexpr int32_t kKindMap[cEffWork00::kKindCount] = {0, 1, 2, 3};
constexpr int32_t kPresetKind = 2;
constexpr float kLargePresetScale = 1.2f;

} // namespace

const cEffWork00::Kind cEffWork00::kKinds[kKindCount] = {
    {kCommonResource, kElectricExplosion, 8.0f, 0.2f},
    {kCommonResource, kElectricExplosion, 8.0f, 0.2f},
    {kCommonResource, kFlammableExplosion, 8.0f, 0.3f},
    {kCommonResource, kElectricExplosion, 8.0f, 0.2f},
};

WORK_DEFINE_DTI_EX(cEffWork00, "cEffWork00", &cEffWork::sMyDTI, new cEffWork00(), new cEffWork00(a, b, c))

cEffWork00::cEffWork00(int32_t kind, int32_t b, int32_t c) : cEffWork(kind, b, c, 0) {
    mInheritFlags &= uint16_t(~(kInheritModColor | kInheritAddColor));
}

cEffWork00::~cEffWork00() = default;

CO_FUNC(cEffWork00, main) {
    CO_BEGIN(main);
    CO_CALL(coMain);
    CO_END;
}

CO_FUNC(cEffWork00, coMain) {
    CO_BEGIN(coMain);
    while (!isSequenceEnded(mSeq)) CO_SLEEP(0);
    mVisible = 0;
    CO_CLEANUP;
    // The end flag goes up as this frame goes, whether the animation has
    // played or the effect is being removed.
    end();
    CO_END;
}

void cEffWork00::setup(const CreateParams& params) {
    if (mCreateArg0 < 0 || mCreateArg0 >= kKindCount) return;
    const Kind& kind = kKinds[mCreateArg0];
    placeAt(params.position);
    for (int32_t axis = 0; axis < 3; ++axis) mTween.setChannel(QorTween::kScaleX + axis, params.scale);
    startSequence(mSeq, kind.resource, params.drawPriority, kind.sequence, true);
    if (params.cameraShake) shakeCamera(kind.shake, 0, 0, {0.0f, 0.0f, 0.0f, 0.0f});
    if (params.vibration) {
        QorTSharedPointer<OzrcTaskVibration> task(new OzrcTaskVibration);
        task->mParentParams = this;
        addChild(task.get());
        QorTSharedPointer<OzrcTaskVibration::QorPlayer> player;
        OzrcTaskVibration::play(task.get(), player, makeVibrationRequest(params, kind));
    }
}

OzrcTaskVibration::Request cEffWork00::makeVibrationRequest(const CreateParams& params, const Kind& kind) {
    OzrcTaskVibration::Request request;
    request.mAmplitude = params.vibrationStrength >= 0.0f ? params.vibrationStrength : kind.vibrationStrength;
    request.mDelay = 0.0f;
    request.mDuration = 10.0f;
    request.mDeviceMask = 3;
    request.mMotorParam = 160;
    request.mPositional = 1;
    request.mSecondFlag = 0;
    request.mStart = -1;
    return request;
}

namespace Eff {

QorTSharedPointer<cEffWork00> createEffWork00(const cEffWork00::CreateParams& params) {
    if (params.kind < 0 || params.kind >= cEffWork00::kKindCount) return nullptr;
    QorTSharedPointer<cEffWork00> effect(new cEffWork00(kKindMap[params.kind], 0, 0));
    effect->setup(params);
    effect->placeOnLayer(int32_t(params.layer));
    return effect;
}

cEffWork00::CreateParams makePresetEffWork00Params(int32_t presetIndex, const math::Vector3& position) {
    cEffWork00::CreateParams params;
    params.kind = kPresetKind;
    params.position = position;
    if (presetIndex >= 0 && presetIndex < cEffWork00::kKindCount) {
        params.kind = kKindMap[presetIndex];
        if (presetIndex == 3) params.scale = kLargePresetScale;
    }
    return params;
}

QorTSharedPointer<cEffWork00> createPresetEffWork00(int32_t presetIndex, const math::Vector3& position) {
    return createEffWork00(makePresetEffWork00Params(presetIndex, position));
}

QorTSharedPointer<cEffWork00> createPresetEffWork00Zero(const math::Vector3& position) {
    return createPresetEffWork00(0, position);
}

QorTSharedPointer<cEffWork00> createScaledEffWork00(const math::Vector3& position, float scale) {
    cEffWork00::CreateParams params = makePresetEffWork00Params(kPresetKind, position);
    params.scale = scale;
    return createEffWork00(params);
}

} // namespace Eff

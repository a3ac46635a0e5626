#include "game/hit/OzrcTaskVibration.h"

#include "engine/runtime/QorSApplication.h"
#include "engine/runtime/QorSInputEng.h"

#include <algorithm>
#include <cmath>

namespace {

// Each motor sits 120 units off the task's side; full strength within 240
// units of it, none beyond 480.
float positionalFactor(float x, float y, float motorOffset) {
    const float d = std::hypot(x + motorOffset, y);
    return 1.0f - std::clamp((d - 240.0f) / 240.0f, 0.0f, 1.0f);
}

} // namespace

OzrcTaskVibration::QorPlayer::~QorPlayer() = default;

OzrcTaskVibration::~OzrcTaskVibration() = default;

void OzrcTaskVibration::play(OzrcTaskVibration* task, QorTSharedPointer<QorPlayer>& out,
                             const Request& request) {
    QorTSharedPointer<QorPlayer> player(new QorPlayer);
    player->mAmplitude = request.mAmplitude;
    player->mDelay = request.mDelay;
    player->mDuration = request.mDuration;
    player->mDeviceMask = request.mDeviceMask;
    player->mMotorParam = request.mMotorParam;
    player->mPositional = request.mPositional;
    player->mSecondFlag = request.mSecondFlag;
    out = player;
    if (request.mStart >= 0 || !task) return;
    auto* args = new QorCoArgscoVibration({player});
    player->mRunning = args;
    task->startCoroutine(&OzrcTaskVibration::coVibration, args, 0);
}

void OzrcTaskVibration::setMasterStrength(float strength) {
    sMasterStrength = strength;
}

void OzrcTaskVibration::setDeviceId(int32_t slot, uint32_t id) {
    if (slot == 0 || slot == 1) sDeviceIds[slot] = id;
}

float OzrcTaskVibration::getTimeStep() {
    QorSApplication* app = QorSApplication::getInstance();
    return getWorldTimeScale() * (app ? app->speed : 1.0f);
}

CO_FUNC(OzrcTaskVibration, coVibration) {
    struct QorCoLocalImpl : QorCoLocal {
        float countdown = 0.0f;
    };
    CO_BEGIN(coVibration);
    if (!coArgs.player) CO_RETURN();
    coLocal.countdown = coArgs.player->mDelay;
    while (coLocal.countdown > 0.0f && !coArgs.player->mStop) {
        if (!coArgs.player->mPaused) coLocal.countdown -= getTimeStep();
        CO_SLEEP(0);
    }
    for (;;) {
        if (coArgs.player->mStop) CO_RETURN();
        if (!coArgs.player->mPaused) {
            if (coArgs.player->mDuration >= 0.0f) {
                coArgs.player->mElapsed += getTimeStep();
                if (coArgs.player->mElapsed >= coArgs.player->mDuration) CO_RETURN();
            }
            applyToDevices(coArgs.player);
        }
        CO_SLEEP(0);
    }
    CO_END;
}

void OzrcTaskVibration::applyToDevices(QorTSharedPointer<QorPlayer> player) {
    QorSInputEng* input = QorSInputEng::getInstance();
    if (!player || !input) return;
    float amplitudes[2] = {player->mAmplitude, player->mAmplitude};
    if (player->mPositional) {
        const QorMatrix& world = getWorldMatrix();
        const float x = world.get(3, 0);
        const float y = world.get(3, 1);
        amplitudes[0] *= positionalFactor(x, y, 120.0f);
        amplitudes[1] *= positionalFactor(x, y, -120.0f);
    }
    float levels[2];
    for (int motor = 0; motor < 2; ++motor)
        levels[motor] = std::clamp(amplitudes[motor] * 0.5f + 0.5f, 0.0f, 1.0f) * sMasterStrength;

    const float param = static_cast<float>(player->mMotorParam);
    for (int slot = 0; slot < 2; ++slot) {
        if (!(player->mDeviceMask & (1 << slot))) continue;
        QorSInputEng::QorKeyState& device = input->getKeyState(static_cast<int32_t>(sDeviceIds[slot]));
        for (int motor = 0; motor < 2; ++motor) {
            if (!(levels[motor] > 0.0f)) continue;
            QorSInputEng::QorVibrationRequest& channel = device.mVibration[kChannels[motor]];
            // A weaker pulse leaves a stronger one to fade.
            if (levels[motor] >= channel.getValue())
                channel = {{param, param}, levels[motor], kPulseLength, 0.0f};
        }
    }
}

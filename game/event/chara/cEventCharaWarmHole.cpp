#include "game/event/chara/cEventCharaWarmHole.h"

#include "engine/core/QorNameHash.h"
#include "engine/sound/QorSSoundEng.h"
#include "game/event/chara/cEventCharaCommands.h"
#include "game/frame/cApplication.h"
#include "game/frame/cScene.h"
#include "game/frame/cTaskCamera.h"

namespace {

const uint32_t kWarmHoleRequestIn = calcNameHash("warmHoleIn");
const uint32_t kWarmHoleRequestCenter = calcNameHash("warmHoleScreenCenter");

const cTaskCamera* currentWarmHoleCamera() {
    const cScene* scene = getCurrentScene();
    return scene ? scene->mCamera : nullptr;
}

} // namespace

GMK_DEFINE_DTI(cEventCharaWarmHole, cEventCharaBase)

cEventCharaWarmHole::cEventCharaWarmHole(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag)
    : cEventCharaBase(a, b, c, d, nodeTag) {
    setWorkType(kWorkType);
}

cEventCharaWarmHole::~cEventCharaWarmHole() = default;

void cEventCharaWarmHole::requestEventAction(const EventActionParams& params) {
    if (params.actionId == kWarmHoleRequestIn)
        postCommand(new cCommand_WarmHoleIn());
    else if (params.actionId == kWarmHoleRequestCenter)
        postCommand(new cCommand_WarmHoleScreenCenter());
    else
        cEventCharaBase::requestEventAction(params);
}

bool cEventCharaWarmHole::execCommand() {
    if (!mCommand.isNull()) {
        // The base then drops the command: taken either way.
        if (mCommand->mCommandKind == kCommandWarmHoleIn)
            CHANGE_ACTION(coActionWarmHoleIn);
        else if (mCommand->mCommandKind == kCommandScreenCenter)
            CHANGE_ACTION(coActionWarmHoleScreenCenter);
    }
    return cEventCharaBase::execCommand();
}

CO_FUNC(cEventCharaWarmHole, coActionWarmHoleIn) {
    struct QorCoLocalImpl : QorCoLocal {
        PlayerHandle sound;
    };
    using Player = QorSSoundEng::QorPlayer;
    CO_BEGIN(coActionWarmHoleIn);
    playSePos(coLocal.sound, kWarmHoleSound, 0.0f, kOrderAction, true);
    if (!coLocal.sound) {
        changeToWait();
        CO_RETURN();
    }
    if (!(coLocal.sound->getFlags() & Player::kStopping)) coLocal.sound->pause(true, 0.0f, 0.0f);
    while (coLocal.sound->isPlaying()) {
        // Held back until the first step, then faded in.
        if ((coLocal.sound->getFlags() & (Player::kPausing | Player::kStopping)) == Player::kPausing)
            coLocal.sound->pause(false, kFadeInTime, 0.0f);
        if (const cTaskCamera* camera = currentWarmHoleCamera()) {
            const math::Vector3 position = getPos();
            setPlacement({camera->mPos.x + kEdgeOffsetX, position.y, position.z});
        }
        CO_SLEEP(0);
    }
    changeToWait();
    CO_END;
}

CO_FUNC(cEventCharaWarmHole, coActionWarmHoleScreenCenter) {
    CO_BEGIN(coActionWarmHoleScreenCenter);
    if (const cTaskCamera* camera = currentWarmHoleCamera()) setPlacement(camera->mPos);
    changeToWait();
    CO_END;
}

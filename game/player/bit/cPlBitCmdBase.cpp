#include "game/player/bit/cPlBitCmdBase.h"

#include "engine/scene/QorSSceneContext.h"
#include "game/frame/cApplication.h"
#include "game/frame/cScene.h"
#include "game/frame/cTaskCamera.h"
#include "game/player/bit/cPlBitCmnFollowCmd.h"
#include "game/player/bit/cPlBitCtrl.h"
#include "game/work/cWork.h"

#include <array>
#include <cmath>

QOR_DEFINE_DTI(cPlBitCmdBase, QorTaskNode)
QOR_DEFINE_DTI(cPlBitCmnZaruModeStartCmd, cPlBitCmdBase)
QOR_DEFINE_DTI(cPlBitCmnZaruMode_A_Cmd, cPlBitCmdBase)
QOR_DEFINE_DTI(cPlBitCmnZaruMode_D_Cmd, cPlBitCmdBase)
QOR_DEFINE_DTI(cPlBitExW_A_NexusCmd, cPlBitCmdBase)
QOR_DEFINE_DTI(cPlBitExW_S_ChopperCmd, cPlBitCmdBase)
QOR_DEFINE_DTI(cPlBitExW_M_BurstCmd, cPlBitCmdBase)
QOR_DEFINE_DTI(cPlBitExW_T_FrizerCmd, cPlBitCmdBase)
QOR_DEFINE_DTI(cPlBitExW_G_SquallCmd, cPlBitCmdBase)
QOR_DEFINE_DTI(cPlBitExW_R_RiperCmd, cPlBitCmdBase)
QOR_DEFINE_DTI(cPlBitExW_O_RoundCmd, cPlBitCmdBase)

namespace {

constexpr int32_t kCommandRoot = 4;
constexpr float kBitCircleRadius = 304.0f;

} // namespace

cPlBitCmdBase::~cPlBitCmdBase() = default;
cPlBitCmnZaruModeStartCmd::~cPlBitCmnZaruModeStartCmd() = default;
cPlBitCmnZaruMode_A_Cmd::~cPlBitCmnZaruMode_A_Cmd() = default;
cPlBitCmnZaruMode_D_Cmd::~cPlBitCmnZaruMode_D_Cmd() = default;
cPlBitExW_A_NexusCmd::~cPlBitExW_A_NexusCmd() = default;
cPlBitExW_S_ChopperCmd::~cPlBitExW_S_ChopperCmd() = default;
cPlBitExW_M_BurstCmd::~cPlBitExW_M_BurstCmd() = default;
cPlBitExW_T_FrizerCmd::~cPlBitExW_T_FrizerCmd() = default;
cPlBitExW_G_SquallCmd::~cPlBitExW_G_SquallCmd() = default;
cPlBitExW_R_RiperCmd::~cPlBitExW_R_RiperCmd() = default;
cPlBitExW_O_RoundCmd::~cPlBitExW_O_RoundCmd() = default;

void cPlBitCmdBase::begin(cPlBitCtrl* ctrl, const PlBit::Cmnd::CreateInfo& info) {
    if (QorSSceneContext::QorTaskRoot* root = QorSSceneContext::getCurrentTaskRoot(kCommandRoot))
        root->addChild(this);
    mCmdKind = info.mCmdKind;
    mBitCtrl = ctrl;
    if (info.mMode == 1) placeBitsAroundCamera();
}

void cPlBitCmdBase::placeBitsAroundCamera() {
    if (!mBitCtrl) return;
    math::Vector3 center;
    if (const cScene* scene = getCurrentScene(); scene && scene->mCamera) center = scene->mCamera->mPos;
    cPlBitParams::Blocks& blocks = mBitCtrl->mParams.mBlocks;
    for (uint32_t i = 0; i < 8 && i < blocks.size(); ++i) {
        const float angle = float(i) * 6.2831855f * 0.125f;
        cPlBitParams::Block& block = blocks[i];
        block.mPos = {center.x + kBitCircleRadius * std::cos(angle), center.y + kBitCircleRadius * std::sin(angle),
                      center.z};
        block.mFlip = 0;
        block.mColorMode = 0;
        block.mColor = QorColor();
    }
}

float cPlBitCmdBase::getTimeScale() {
    if (!mBitCtrl) return 1.0f;
    cWork* bitWork = mBitCtrl->mParams.getBitWork();
    return bitWork ? bitWork->getTimeScale() : 1.0f;
}

CO_FUNC(cPlBitCmdBase, coWaitProc) {
    struct QorCoLocalImpl : QorCoLocal {
        float waited = 0.0f;
    };
    CO_BEGIN(coWaitProc);
    while (coArgs.mWaitTime > coLocal.waited) {
        coLocal.waited += getTimeScale();
        CO_SLEEP(0);
    }
    CO_END;
}

void cPlBitExW_A_NexusCmd::begin(cPlBitCtrl* ctrl, const PlBit::Cmnd::CreateInfo& info) {
    cPlBitCmdBase::begin(ctrl, info);
    mPriority = info.mArgs[0];
    mBackPriority = info.mArgs[1];
}

void cPlBitExW_S_ChopperCmd::begin(cPlBitCtrl* ctrl, const PlBit::Cmnd::CreateInfo& info) {
    cPlBitCmdBase::begin(ctrl, info);
    mRotorPriority = info.mArgs[2];
}

void cPlBitExW_M_BurstCmd::begin(cPlBitCtrl* ctrl, const PlBit::Cmnd::CreateInfo& info) {
    cPlBitCmdBase::begin(ctrl, info);
    mChargeShelPriority = info.mArgs[3];
}

void cPlBitExW_T_FrizerCmd::begin(cPlBitCtrl* ctrl, const PlBit::Cmnd::CreateInfo& info) {
    cPlBitCmdBase::begin(ctrl, info);
    mDelayingTime = info.mTargetLink.get();
}

namespace {

template <class Command>
cPlBitCmdBase::SPtr createCommand(cPlBitCtrl* ctrl, const PlBit::Cmnd::CreateInfo& info) {
    QorTSharedPointer<Command> command(new Command());
    command->begin(ctrl, info);
    return command;
}

using Creator = cPlBitCmdBase::SPtr (*)(cPlBitCtrl*, const PlBit::Cmnd::CreateInfo&);

// By kind.
constexpr std::array<Creator, PlBit::Cmnd::kCmdKindCount> kCreators = {
    &cPlBitCmnFollowCmd::create,      &createCommand<cPlBitCmnZaruModeStartCmd>,
    &createCommand<cPlBitCmnZaruMode_A_Cmd>, &createCommand<cPlBitCmnZaruMode_D_Cmd>,
    &createCommand<cPlBitExW_A_NexusCmd>,    &createCommand<cPlBitExW_S_ChopperCmd>,
    &createCommand<cPlBitExW_M_BurstCmd>,    &createCommand<cPlBitExW_T_FrizerCmd>,
    &createCommand<cPlBitExW_G_SquallCmd>,   &createCommand<cPlBitExW_R_RiperCmd>,
    &createCommand<cPlBitExW_O_RoundCmd>,
};

} // namespace

cPlBitCmdBase::SPtr createPlBitCmd(cPlBitCtrl* ctrl, const PlBit::Cmnd::CreateInfo& info) {
    const int32_t kind = info.mCmdKind;
    if (kind < 0 || kind >= PlBit::Cmnd::kCmdKindCount) return {};
    return kCreators[size_t(kind)](ctrl, info);
}

#pragma once
// The visible body of the player's weapon bits and the holder of their one
// running command. It owns the bit controller, steps the formations once a
// frame and draws every bit three ways: the bit's sprite, its ray trail
// through the frame's sub-steps, and the connection lines the current
// formation files. The player makes it with the creation values (0, 8, 0, 0)
// (8 bits), picks its bit type every frame and orders commands:
//
//     bit->changeCmd(PlBit::Cmnd::CreateInfo(4, 0, {93, 83, 0, 0}));
//     // the old command ends; the Nexus command runs; the EX-weapon cue plays
//
// Without a command the bit work starts the follow command itself.

#include "engine/runtime/QorObjParams.h"
#include "game/player/bit/cPlBitCmdBase.h"
#include "game/player/bit/cPlBitCtrl.h"
#include "game/player/shot/cPshWork.h"

#include <vector>

class QorObjSeq;

class cPshWorkBit : public cPshWork {
    PSH_DECLARE_WORK(cPshWorkBit)

    static constexpr uint32_t kResource = 0x1864520Fu;
    static constexpr uint64_t kExWeaponCue = 0x8000E72D9FE3ull;
    static constexpr int32_t kLayer = 5;
    // The display coroutines: bits, trails and lines.
    static constexpr uint32_t kDispGroup = 385;
    static constexpr int32_t kSequencePriority = 144;
    static constexpr uint8_t kBitTypeCount = 8;
    // Frames of one colour cycle of the connection lines.
    static constexpr float kLineCycle = 192.0f;

    // One bit as drawn this frame.
    struct DispInfo {
        float mX = 0.0f;
        float mY = 0.0f;
        // The bit work's own z.
        float mZ = 0.0f;
        // 72 in front (depth above 0), else 96, plus the draw order.
        int32_t mDrawPriority = 0;
        uint8_t mFlip = 0;
        uint8_t mColorMode = 0;
        QorColor mColor;
    };

    cPshWorkBit() : cPshWorkBit(0, 8, 0, 0) {}
    // The second value is the bit count.
    cPshWorkBit(int32_t a, int32_t b, int32_t c, int32_t d);
    ~cPshWorkBit() override;

    // The player's way: (0, 8, 0, 0) on layer 5, serving the owner.
    static SPtr create(cWork* owner, uint8_t bitType);
    // Names the owner in the work and in the bits' parameters.
    void setPlayer(cWork* owner);

    // Ends the running command, then makes the info's kind (nothing for 11
    // or more); an EX-weapon kind plays its cue.
    void changeCmd(const PlBit::Cmnd::CreateInfo& info);
    // The running command's end flag is set and the reference dropped.
    virtual void onPlRevive() { endCmd(); }
    virtual void endCmd();
    // Shown as given; the task walk passes the bit by until resumed.
    virtual void pauseByEvent(bool endCommand, bool visible);
    virtual void resumeByEvent(bool endCommand);
    virtual void onPlWarp() { endCmd(); }

    // -1 without a command.
    int32_t getCmdKind() const { return mCommand ? mCommand->mCmdKind : -1; }
    bool isCmdKind(int32_t kind) const { return mCommand && mCommand->mCmdKind == kind; }
    bool isExWeaponCmd() const { return mCommand && PlBit::Cmnd::isExWeaponCmdKind(mCommand->mCmdKind); }
    void setBitType(uint8_t type) { mBitType = type; }
    void setSilhouette(bool on) { mSilhouette = on; }
    // Starts (one bit and one trail per bit) or ends the display coroutines,
    // the lines included; nothing when already so.
    void setDispCoroutines(bool on);

    // Sub-steps a frame for a command kind (-1: none) at the application speed.
    static uint32_t calcStepCount(int32_t kind, float speed);
    // 72 + order when the depth is above 0, else 96 + order.
    static int32_t calcDrawPriority(const cPlBitParams::Block& block);
    // The line's draw priority by the two bits' depths and the reference point.
    static int32_t calcLinePriority(const cPlBitParams::Block& from, const cPlBitParams::Block& to,
                                    const math::Vector3& reference);
    // The glow colour of a bit at its glow timer; the timer steps and wraps.
    static QorColor calcGlow(uint8_t level, const QorColor& color, float& timer, float step);

    bool main(QorContext& coContext, Stack& coStack) override;
    CO_FUNC_PROTO(coMain, );
    CO_FUNC_PROTO(coDispBit, uint32_t mIndex = 0;);
    CO_FUNC_PROTO(coDispBitRay, uint32_t mIndex = 0;);
    CO_FUNC_PROTO(coDispConnectLine, QorTWeakPointer<cPlBitFMSeqBase::ConnectLineBlock> mBlock;
                  uint32_t mLineIndex = 0; uint32_t mLineCount = 1;);

    // The second creation value.
    uint32_t mBitCount = 0;
    // The player; the work follows it.
    QorTWeakPointer<cWork> mOwner;
    cPlBitCtrl mBitCtrl;
    cPlBitCmdBase::SPtr mCommand;
    // The player's EX-weapon index, 7 during its special skill.
    uint8_t mBitType = 0;
    std::vector<DispInfo> mDispInfos;
    // Draw parent of the ray trails; its alpha fades them.
    QorObjParams mRayParams;
    bool mDispRunning = false;
    // Sub-steps of this frame: the new trail points.
    uint32_t mStepCount = 0;
    // [0, 1]: the connection lines' colour cycle.
    float mLinePhase = 0.0f;
    bool mSilhouette = false;

private:
    float frameStep();
    void stepFrame(float& lineTimer);
    void startConnectLines();
    // Rewrites one bit's trail: the old points move back by the sub-steps,
    // the newest take the frame's sub-step positions, those past the visible
    // share fold onto its last point.
    void stepRay(QorObjSeq& seq, uint32_t index, std::vector<math::Vector3>& old);
    void drawConnectLine(QorObjSeq& seq, const cPlBitFMSeqBase::ConnectLineBlock& block, float phaseOffset);
};

#pragma once
// The full-screen presentation of a special skill: the skill's video plays
// over the stage, the stage freezes, the skill's name shows with its sound
// cues and the speaker's line, then the stage runs on and the cut-in ends.
// Its first creation value is the kind (cutInTable's row) and its node word
// its starter's; it hangs under the scene manager, outside the frozen scene,
// so its own time runs on. Starters go through cActWork::startCutInSpSkill and
// watch the handle:
//
//     CutIn::cPlayer::SPtr cutIn = startCutInSpSkill(0);
//     while (cutIn && cutIn->isPlaying()) CO_SLEEP(0);
//
// While it runs, bit 0 of the scene's pause-block bits keeps the pause menu shut.

#include "engine/core/QorString.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/hud/cHudWork.h"
#include "game/work/CutInPlayer.h"

#include <cstdint>

class QorVideoPlayer;
class cRenderingInfo;

class cHudWorkCutInSpSkill : public cHudWork {
    WORK_DECLARE_DTI(cHudWorkCutInSpSkill)
    using SPtr = QorTSharedPointer<cHudWorkCutInSpSkill>;

    static constexpr uint32_t kCommonResource = 0xD6AA4728u;
    static constexpr uint32_t kVideoShaderResource = 0x8654F6DDu;
    static constexpr int32_t kVideoPriority = 224;
    static constexpr int32_t kBackPriority = 225;
    static constexpr int32_t kFrontPriority = 226;
    static constexpr uint64_t kFreezeCue = 0x80008FECCD8Dull;
    static constexpr uint64_t kAddonFreezeCue = 0x8000FDC0F196ull;
    static constexpr uint64_t kNameCue = 0x80005E3A0C72ull;
    // The add-on kind presented without its name.
    static constexpr int32_t kNamelessKind = 18;
    static constexpr uint32_t kPauseBlockBit = 1u;
    static constexpr float kFreezeFrames = 60.0f;
    static constexpr float kNameFrames = 120.0f;
    static constexpr float kCueFadeFrames = 30.0f;
    // mLineSeq: the name layout's line animation, reading line and name line
    // (the fourth stays empty).
    enum { kLineAnime, kReadingLine, kNameLine, kLineSeqCount = 4 };
    // mSeq: two backgrounds on the interface layer, ended unplayed at the
    // freeze; the name layout, the name and its reading on the screen.
    enum { kSeqBack0, kSeqBack1, kSeqLayout, kSeqName, kSeqReading, kSeqCount };

    cHudWorkCutInSpSkill() : cHudWorkCutInSpSkill(0, 0, 0, 0, 0) {}
    cHudWorkCutInSpSkill(int32_t kind, int32_t b, int32_t c, int32_t d, uint32_t nodeWord = 0);
    ~cHudWorkCutInSpSkill() override;

    // The cut-in of the kind under the current scene's manager, which links
    // it as the running one, with a new handle; null for a kind outside the
    // table.
    static SPtr create(int32_t kind, uint32_t nodeWord);
    CutIn::cPlayer::SPtr getPlayerHandle() const { return mHandle; }
    // Bit 0 of the current scene's pause-block bits.
    static void setScenePauseBlock(bool on);
    // A child sequence of the screen's content: under the effect display
    // block, in the scene's first layer, scaled to the screen width.
    QorObjSeq* createScreenSeq(uint32_t resource, int32_t priority);

    bool main(QorContext& coContext, Stack& coStack) override;
    CO_FUNC_PROTO(coActionCutIn, );

    int32_t getKind() const { return mCreateArg0; }

    CutIn::cPlayer::SPtr mHandle;
    QorObjSeq::SPtr mSeq[kSeqCount];
    QorObjSeq::SPtr mLineSeq[kLineSeqCount];
    QorString mSeqName{"main"};
    QorTSharedPointer<QorVideoPlayer> mVideo;
    // Holds the effect display block that the cut-in, its screen sequences
    // and its video hang under, should the scene go first.
    QorTSharedPointer<cRenderingInfo> mRenderingInfo;

private:
    // The stage's freeze: the scene skipped, its effect layers hidden, the
    // set layers stepping their new works.
    static void setFreeze(bool on);
    // Screen width / 1920; 1 without a screen.
    static float screenScale();
};

#include "game/hud/cHudWorkPanel.h"

#include "engine/core/QorNameHash.h"
#include "game/frame/sGameManager.h"

WORK_DEFINE_DTI(cHudWorkPanel, cHudWork)

namespace {

struct PanelNames {
    uint32_t root = calcNameHash("Root");
    uint32_t base = calcNameHash("zoreパネル_ベース");
    uint32_t empty[cHudWorkPanel::kPanelCount] = {calcNameHash("パネル_左上"), calcNameHash("パネル_右上"),
                                                  calcNameHash("パネル_左下"), calcNameHash("パネル_右下")};
    uint32_t obtained[cHudWorkPanel::kPanelCount] = {
        calcNameHash("パネル取得_左上"), calcNameHash("パネル取得_右上"), calcNameHash("パネル取得_左下"),
        calcNameHash("パネル取得_右下")};
    uint32_t flashes[3] = {calcNameHash("パネル取得時フラッシュA（加算）"),
                           calcNameHash("パネル取得時フラッシュB（加算）"),
                           calcNameHash("パネル取得時フラッシュC（加算）")};
};
const PanelNames kPanelNames;

// Where the base stands, by variant; the sequences are placed relative to it.
constexpr float kPanelBaseX[2] = {876.0f, 876.0f};
constexpr float kPanelBaseY[2] = {456.0f, 281.0f};
// Flash B faces away from the plate's centre towards the panel's corner.
constexpr float kPanelMirrorX[cHudWorkPanel::kPanelCount] = {-1.0f, 1.0f, -1.0f, 1.0f};
constexpr float kPanelMirrorY[cHudWorkPanel::kPanelCount] = {1.0f, 1.0f, -1.0f, -1.0f};

uint32_t obtainedPanels() {
    const sGameManager* manager = sGameManager::getInstance();
    return manager ? manager->mPanelFlags : 0;
}

} // namespace

cHudWorkPanel::cHudWorkPanel() : cHudWork(0, 0, 0, 0) {
    build(0);
}

cHudWorkPanel::cHudWorkPanel(int32_t a, int32_t b, int32_t c, int32_t d) : cHudWork(a, b, c, d) {
    build(a);
}

cHudWorkPanel::~cHudWorkPanel() = default;

void cHudWorkPanel::build(int32_t variant) {
    mLayout.mParentParams = this;
    const uint32_t v = variant == 1 ? 1 : 0;
    mActivated = uint8_t(v);
    const uint32_t count = v == 0 ? kSeqCount : kSeqFlashA;
    const uint32_t animations[kSeqCount] = {
        kPanelNames.base,     kPanelNames.empty[0],   kPanelNames.empty[1],   kPanelNames.empty[2],
        kPanelNames.empty[3], kPanelNames.flashes[0], kPanelNames.flashes[1], kPanelNames.flashes[2]};
    for (uint32_t i = 0; i < count; ++i) {
        QorObjSeq* seq =
            createHudLayout(kLayoutResource, &mLayout, kHudLayoutPriority, animations[i], mPlayerName);
        seq->mLocalMatrix.setTranslation(kPanelBaseX[v] - 1715.0f, kPanelBaseY[v] + 84.0f, 0.0f);
        mSequences[i] = seq;
    }
    // Held out of the walk until a pick-up.
    if (v == 0) mSkip = 1;
    finishHudConstruction(true);
}

void cHudWorkPanel::playOn(uint32_t sequence, uint32_t animation, QorObjSeq::QorPlayer** player) {
    QorObjSeq* seq = mSequences[sequence].get();
    if (!seq) return;
    QorObjSeq::QorPlayer* played = seq->playSequence(animation, mPlayerName, 0, 0.0f);
    hudNodeInterfaceShader(seq, kPanelNames.root);
    if (player) *player = played;
}

void cHudWorkPanel::showPanel(uint32_t index, bool obtained) {
    playOn(kSeqPanel0 + index, obtained ? kPanelNames.obtained[index] : kPanelNames.empty[index]);
}

void cHudWorkPanel::playPanelGet(int32_t index) {
    // Flash B's mirror exists for the four panels only.
    if (index < 0 || index >= int32_t(kPanelCount)) return;
    mSkip = 0;
    auto* args = new QorCoArgscoAnimPanelGet({index});
    mPickupArgs = args;
    // Not an action switch: a pick-up still running goes on beside it.
    startCoroutine(&cHudWorkPanel::coAnimPanelGet, args, kGroupSecondary);
}

void cHudWorkPanel::refreshPanels() {
    const uint32_t bits = obtainedPanels();
    for (uint32_t i = 0; i < kPanelCount; ++i) showPanel(i, (bits >> i & 1) != 0);
}

namespace {

struct PanelTimerLocal : QorTask::QorCoLocal {
    float timer = 0.0f;
};

} // namespace

CO_FUNC(cHudWorkPanel, coAnimPanelGet) {
    using QorCoLocalImpl = PanelTimerLocal;
    CO_BEGIN(coAnimPanelGet);
    mActivated = 1;
    mLayout.mModColor.a = 0.0f;
    {
        // The panel being picked up shows empty until it appears.
        const uint32_t bits = obtainedPanels();
        for (uint32_t i = 0; i < kPanelCount; ++i)
            showPanel(i, (bits >> i & 1) != 0 && int32_t(i) != coArgs.index);
    }
    coLocal.timer = kSlideInFrames;
    while (coLocal.timer > 0.0f) {
        coLocal.timer -= getTimeScale();
        mLayout.mModColor.a = 1.0f - coLocal.timer / kSlideInFrames;
        mLayout.mLocalMatrix.setTranslation(coLocal.timer * 4.0f / kSlideInFrames, 0.0f, 0.0f);
        CO_SLEEP(0);
    }
    {
        const auto index = uint32_t(coArgs.index);
        // The compact variant has no flashes.
        const bool flashes = mSequences[kSeqFlashA] != nullptr;
        if (flashes) {
            QorMatrix& flashB = mSequences[kSeqFlashB]->mLocalMatrix;
            flashB.setScaling(kPanelMirrorX[index], kPanelMirrorY[index], 1.0f);
            flashB.translate(kPanelBaseX[0], kPanelBaseY[0], 0.0f);
        }
        showPanel(index, true);
        if (flashes) {
            startCoroutine(&cHudWorkPanel::coSubAnimPanelFlashA, new QorCoArgscoSubAnimPanelFlashA(),
                           kGroupSecondary);
            for (const uint32_t i : {kSeqFlashB, kSeqFlashC})
                if (QorObjSeq::QorPlayer* player = mSequences[i]->getPlayer()) player->seek(0.0f);
        }
    }
    CO_CALL(waitProc, {kShowFrames});
    coLocal.timer = kSlideOutFrames;
    while (coLocal.timer > 0.0f) {
        coLocal.timer -= getTimeScale();
        mLayout.mModColor.a = coLocal.timer / kSlideOutFrames;
        mLayout.mLocalMatrix.setTranslation((1.0f - coLocal.timer / kSlideOutFrames) * 64.0f, 0.0f, 0.0f);
        CO_SLEEP(0);
    }
    CO_CLEANUP;
    // However the pick-up ends, the piece is hidden and held again.
    mPickupArgs.reset();
    mSkip = 1;
    CO_END;
}

CO_FUNC(cHudWorkPanel, coSubAnimPanelFlashA) {
    struct QorCoLocalImpl : QorCoLocal {
        QorObjSeq::QorPlayer::SPtr player;
        float timer = kFlashFadeFrames;
    };
    CO_BEGIN(coSubAnimPanelFlashA);
    {
        QorObjSeq* flash = mSequences[kSeqFlashA].get();
        flash->mVisible = 1;
        flash->mModColor.a = 1.0f;
        QorObjSeq::QorPlayer* player = nullptr;
        playOn(kSeqFlashA, kPanelNames.flashes[0], &player);
        coLocal.player = player;
    }
    while (coLocal.player && coLocal.player->mTime < coLocal.player->mLength) CO_SLEEP(0);
    while (coLocal.timer > 0.0f) {
        coLocal.timer -= getTimeScale();
        mSequences[kSeqFlashA]->mModColor.a = coLocal.timer / kFlashFadeFrames;
        CO_SLEEP(0);
    }
    CO_CLEANUP;
    mSequences[kSeqFlashA]->mVisible = 0;
    CO_END;
}

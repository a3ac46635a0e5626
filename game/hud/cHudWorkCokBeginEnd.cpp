#include "game/hud/cHudWorkCokBeginEnd.h"

#include "engine/core/QorNameHash.h"
#include "engine/font/QorTextSprite.h"
#include "game/data/SaveManager.h"
#include "game/frame/cApplication.h"
#include "game/frame/cRenderingInfo.h"
#include "game/frame/cSceneActionStageBase.h"
#include "game/sound/cSoundAMBController.h"
#include "game/text/TextStylePresets.h"
#include "game/text/cTaskTextSprite.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

WORK_DEFINE_DTI(cHudWorkCokBegin, cHudWork)
WORK_DEFINE_DTI(cHudWorkCokEnd, cHudWork)
WORK_DEFINE_DTI(cHudWorkCokContinue, cHudWork)

namespace {

// Stencil compares and operations of the renderer.
constexpr int32_t kBannerNever = 0, kBannerGreater = 3;
constexpr int32_t kBannerKeep = 0, kBannerReplace = 2;

void bannerStencil(QorSOSprite* sprite, int32_t compare, int32_t failOp) {
    if (!sprite) return;
    sprite->mStencilTest = 1;
    sprite->mStencilFunc = compare;
    sprite->mStencilRef = cHudWorkCokBeginEnd::kStencilReference;
    sprite->mStencilMask = 0xFF;
    sprite->mStencilFailOp = failOp;
    sprite->mStencilDepthFailOp = kBannerKeep;
    sprite->mStencilPassOp = kBannerKeep;
}

QorSOSprite* bannerNodeSprite(QorObjSeq* sequence, uint32_t nodeName) {
    QorObjSeq::QorNode* node = sequence ? sequence->findNode(nodeName) : nullptr;
    return node ? node->mSprite.get() : nullptr;
}

struct BannerNames {
    // By type 0 / 1.
    uint32_t wordIn[2] = {calcNameHash("START_イン"), calcNameHash("READY_イン")};
    uint32_t wordNoise[2] = {calcNameHash("START_ノイズ"), calcNameHash("READY_ノイズ")};
    uint32_t wordColour[2] = {calcNameHash("START_レイアウト_色チェンジ"),
                              calcNameHash("READY_レイアウト_色チェンジ")};
    uint32_t wordNode[2] = {calcNameHash("START_色変"), calcNameHash("READY_色変")};
    uint32_t tileNodes[67] = {};
    uint32_t edgeWhiteIn = calcNameHash("画面端グラデーション_白_イン");
    uint32_t edgeBlackIn = calcNameHash("画面端グラデーション_黒_イン");
    uint32_t tilesIn = calcNameHash("三角タイル_イン");
    uint32_t lineIn = calcNameHash("ライン_イン");
    uint32_t speedLines = calcNameHash("加速線");
    uint32_t tilesAnimation = calcNameHash("三角タイルアニメーション");
    uint32_t whiteFlash = calcNameHash("白フラッシュ");
    uint32_t backMask = calcNameHash("背景マスク");
    uint32_t blackBg = calcNameHash("BlackBg");
    uint32_t backGradation = calcNameHash("背景グラデーション");
    uint32_t mask = calcNameHash("マスク");
    uint32_t root = calcNameHash("Root");
    uint32_t livesIn = calcNameHash("ハードモード残機_イン");
    uint32_t livesNode = calcNameHash("ハードモード残機");
    uint32_t livesText = calcNameHash("テキスト");
    uint32_t livesMasked[3] = {calcNameHash("外光彩"), calcNameHash("下地"), calcNameHash("X")};
    uint32_t lineLayout = calcNameHash("ライン_レイアウト");
    uint32_t lineOut = calcNameHash("ライン_アウト");
    uint32_t clearIn = calcNameHash("CLEAR_イン");
    uint32_t clearOut = calcNameHash("CLEAR_アウト");
    uint32_t tilesGradationIn = calcNameHash("三角タイル_グラデーション_イン");
    uint32_t tilesPurpleIn = calcNameHash("三角タイル_紫_イン");
    uint32_t tilesWhiteFlash = calcNameHash("三角タイル_白フラッシュ");
    uint32_t bandIn = calcNameHash("三角タイル帯_イン");
    uint32_t bandGradationIn = calcNameHash("三角タイル帯_グラデーション_イン");
    uint32_t fadeOut = calcNameHash("フェードアウト");

    BannerNames() {
        int i = 0;
        tileNodes[i++] = calcNameHash("三角タイル3列_01");
        char name[16];
        for (int n = 1; n <= 30; ++n) {
            std::snprintf(name, sizeof name, "%02d", n);
            tileNodes[i++] = calcNameHash(name);
        }
        for (int n = 1; n <= 36; ++n) {
            std::snprintf(name, sizeof name, "%03d", n);
            tileNodes[i++] = calcNameHash(name);
        }
    }
};
const BannerNames kBannerNames;

constexpr uint64_t kBeginCue = 0x800071A9BF3Bull;
constexpr uint64_t kBeginFlashCue = 0x80003FF6FE20ull;
constexpr uint64_t kEndCue = 0x800035E05D08ull;
constexpr uint64_t kTilesCue = 0x8000CDEB69D3ull;
constexpr uint32_t kBeginFilterBit = 2, kEndFilterBit = 3;
constexpr uint8_t kLivesTextStyle = 29;

bool isBannerRunning(const QorTask::QorCoArgs::SPtr& action) {
    return action && !action->isEnd();
}

// The wipe's x; the identity at 0.
void setBannerTranslation(QorObjSeq* sequence, float x) {
    if (!sequence) return;
    if (x == 0.0f)
        sequence->mLocalMatrix.setIdentity();
    else
        sequence->mLocalMatrix.setTranslation(x, 0.0f, 0.0f);
}

} // namespace

uint32_t getStageBannerSequenceId(uint8_t language) {
    switch (language) {
    case 0: return 0x591B4082u;
    case 2: return 0x70137937u;
    case 3: return 0xF7931C2Du;
    case 4: return 0x6F324321u;
    case 5: return 0xBF397F23u;
    case 6: return 0x121BBC84u;
    default: return 0xE40F4809u;
    }
}

void setNodeMaskWrite(QorObjSeq* sequence, uint32_t nodeName) {
    bannerStencil(bannerNodeSprite(sequence, nodeName), kBannerNever, kBannerReplace);
}

void setNodeMasked(QorObjSeq* sequence, uint32_t nodeName) {
    bannerStencil(bannerNodeSprite(sequence, nodeName), kBannerGreater, kBannerKeep);
}

cHudWorkCokBeginEnd::cHudWorkCokBeginEnd(int32_t type, int32_t b, int32_t c, int32_t d)
    : cHudWork(type, b, c, d, 0) {
    finishHudConstruction();
}

cHudWorkCokBeginEnd::~cHudWorkCokBeginEnd() = default;

void cHudWorkCokBeginEnd::createSequences(QorObjSeq::SPtr* sequences, const uint32_t* resources, int count) {
    for (int i = 0; i < count; ++i) {
        sequences[i] = createObjSeqUi(resources[i], nullptr);
        sequences[i]->setDrawPriority(kBannerPriority);
    }
}

void cHudWorkCokBeginEnd::play(QorObjSeq* sequence, uint32_t animation) {
    if (sequence) sequence->playSequence(animation, mPlayerName, 0, 0.0f);
}

void cHudWorkCokBeginEnd::bannerFilterOn(uint32_t bit) {
    cSceneActionStageBase* stage = cSceneActionStageBase::getCurrent();
    if (!stage) return;
    if (stage->hasFilterBit(0)) stage->clearFilterBit(0);
    stage->setFilterBit(bit);
}

void cHudWorkCokBeginEnd::bannerFilterOff(uint32_t bit) {
    if (cSceneActionStageBase* stage = cSceneActionStageBase::getCurrent()) stage->clearFilterBit(bit);
}

void cHudWorkCokBeginEnd::setAmbienceVolume(float volume) {
    const std::shared_ptr<cApplication> application = getCurrentApplication();
    if (cSoundAMBController* ambience = application ? application->getAMBController() : nullptr)
        ambience->setVolume(volume, 0.0f);
}

CO_FUNC(cHudWorkCokBeginEnd, coAmbienceFade) {
    struct QorCoLocalImpl : QorCoLocal {
        float remaining = 0.0f;
        float length = 0.0f;
    };
    CO_BEGIN(coAmbienceFade);
    {
        QorObjSeq* sequence = coArgs.sequence;
        QorObjSeq::QorPlayer* player = sequence ? sequence->playSequence(kBannerNames.fadeOut, mPlayerName, 0, 0.0f)
                                                : nullptr;
        coLocal.length = coLocal.remaining = player ? player->mLength : 0.0f;
    }
    while (coLocal.remaining > 0.0f) {
        coLocal.remaining -= getTimeScale();
        setAmbienceVolume(std::clamp(coLocal.remaining / coLocal.length, 0.0f, 1.0f));
        CO_SLEEP(0);
    }
    CO_END;
}

// Begin banner

cHudWorkCokBegin::cHudWorkCokBegin(int32_t type, int32_t b, int32_t c, int32_t d)
    : cHudWorkCokBeginEnd(type, b, c, d), mWordResource(getStageBannerSequenceId(getCurrentLanguageIndex())) {}

cHudWorkCokBegin::~cHudWorkCokBegin() = default;

void cHudWorkCokBegin::open() {
    mOpenAction = HUD_CHANGE_ACTION(coActionOpen).get();
}

bool cHudWorkCokBegin::isOpening() const {
    return isBannerRunning(mOpenAction);
}

void cHudWorkCokBegin::showHardLives() {
    // Without a save manager there is no count to show.
    const Save::cManager* save = Save::cManager::getInstance();
    const uint8_t* slot = getCurrentSlotData();
    if (isReady() || !save || !slot || save->getCurrentSlot() < 10) return;
    QorObjSeq* lives = mSequences[7].get();
    play(lives, kBannerNames.livesIn);
    QorObjSeq::QorNode* holder = lives->findNode(kBannerNames.livesNode);
    QorObjSeq* panel = holder ? holder->mSubSequence.get() : nullptr;
    QorObjSeq::QorNode* textNode = panel ? panel->findNode(kBannerNames.livesText) : nullptr;
    for (const uint32_t node : kBannerNames.livesMasked) setNodeMasked(panel, node);
    const std::string text = "\u00D7" + std::to_string(unsigned(slot[Save::kLivesOffset]));
    auto* livesText =
        new cTaskTextSprite(getTextStylePreset(kLivesTextStyle), kBannerPriority, nullptr, true);
    livesText->mParentParams = textNode;
    livesText->setText(text.c_str(), 0, 0);
    if (livesText->mTextSprite) bannerStencil(livesText->mTextSprite->mSprite.get(), kBannerGreater, kBannerKeep);
    addChild(livesText);
    mLivesText = livesText;
}

CO_FUNC(cHudWorkCokBegin, coActionOpen) {
    CO_BEGIN(coActionOpen);
    {
        const uint32_t resources[kSeqCount] = {kLayoutResource, kBlackResource,  kLayoutResource, kLayoutResource,
                                               kLayoutResource, kLayoutResource, kLayoutResource, kLayoutResource,
                                               mWordResource,   kLayoutResource, kLayoutResource};
        createSequences(mSequences, resources, kSeqCount);
        QorObjSeq* black = mSequences[1].get();
        black->mParentParams = mSequences[0].get();
        black->mLocalMatrix.setScaling(240.0f, 135.0f, 1.0f);
        black->mLocalMatrix.setPosition({-kWipeDistance, 0.0f, 0.0f});
        PlayerHandle sound;
        playSe(sound, kBeginCue, 0.0f, kGroupAction, true);
        if (!isReady()) playVoiceById(sound, kStartVoice, 0.0f, kGroupAction, true);
        bannerFilterOn(kBeginFilterBit);
        const int w = isReady() ? 1 : 0;
        play(mSequences[4].get(), kBannerNames.edgeWhiteIn);
        play(mSequences[3].get(), kBannerNames.edgeBlackIn);
        play(mSequences[2].get(), kBannerNames.tilesIn);
        play(mSequences[6].get(), kBannerNames.lineIn);
        play(mSequences[8].get(), kBannerNames.wordIn[w]);
        showHardLives();
    }
    CO_CALL(waitProc, {12.0f});
    play(mSequences[5].get(), kBannerNames.speedLines);
    CO_CALL(waitProc, {58.0f});
    play(mSequences[8].get(), kBannerNames.wordNoise[isReady() ? 1 : 0]);
    mNoise = true;
    CO_CALL_ASYNC(coSubActionOpen_ShaderCtrl, kGroupAction, {&mNoise});
    CO_CALL(waitProc, {19.0f});
    {
        PlayerHandle sound;
        playSe(sound, kBeginFlashCue, 0.0f, kGroupAction, true);
        const int w = isReady() ? 1 : 0;
        QorObjSeq* tiles = mSequences[2].get();
        play(tiles, kBannerNames.tilesAnimation);
        play(mSequences[8].get(), kBannerNames.wordColour[w]);
        play(mSequences[10].get(), kBannerNames.whiteFlash);
        for (const uint32_t node : kBannerNames.tileNodes) setNodeMasked(tiles, node);
        setNodeMasked(mSequences[8].get(), kBannerNames.wordNode[w]);
        mNoise = false;
    }
    CO_CALL(waitProc, {31.0f});
    play(mSequences[0].get(), kBannerNames.backMask);
    play(mSequences[1].get(), kBannerNames.blackBg);
    play(mSequences[9].get(), kBannerNames.backGradation);
    setNodeMaskWrite(mSequences[0].get(), kBannerNames.mask);
    setNodeMaskWrite(mSequences[1].get(), kBannerNames.root);
    applyObjInterfaceShader(mSequences[1].get());
    CO_CALL_ASYNC(coSubActionOpen_MoveMask, kGroupAction);
    CO_CALL(waitProc, {14.0f});
    bannerFilterOff(kBeginFilterBit);
    CO_END;
}

CO_FUNC(cHudWorkCokBegin, coSubActionOpen_ShaderCtrl) {
    struct QorCoLocalImpl : QorCoLocal {
        float timer = 0.0f;
    };
    CO_BEGIN(coSubActionOpen_ShaderCtrl);
    while (coArgs.noise && *coArgs.noise) {
        coLocal.timer -= getTimeScale();
        if (coLocal.timer <= 0.0f) {
            coLocal.timer = 3.0f;
            if (QorObjSeq* word = mSequences[8].get()) word->mAddColor = {getRandomFloat(), 1.0f, 0.1f, 0.005f};
        }
        CO_SLEEP(0);
    }
    CO_CLEANUP;
    if (QorObjSeq* word = mSequences[8].get()) word->mAddColor = {0.0f, 0.0f, 0.0f, 0.0f};
    CO_END;
}

CO_FUNC(cHudWorkCokBegin, coSubActionOpen_MoveMask) {
    struct QorCoLocalImpl : QorCoLocal {
        float timer = 0.0f;
    };
    CO_BEGIN(coSubActionOpen_MoveMask);
    coLocal.timer = kWipeFrames;
    while (coLocal.timer > 0.0f) {
        coLocal.timer -= getTimeScale();
        {
            const float x = kWipeDistance * std::clamp(1.0f - coLocal.timer / kWipeFrames, 0.0f, 1.0f);
            setBannerTranslation(mSequences[0].get(), x);
            setBannerTranslation(mSequences[9].get(), x);
        }
        CO_SLEEP(0);
    }
    setBannerTranslation(mSequences[0].get(), kWipeDistance);
    setBannerTranslation(mSequences[9].get(), kWipeDistance);
    CO_END;
}

// End banner

cHudWorkCokEnd::cHudWorkCokEnd(int32_t type, int32_t b, int32_t c, int32_t d)
    : cHudWorkCokBeginEnd(type, b, c, d), mWordResource(getStageBannerSequenceId(getCurrentLanguageIndex())) {}

cHudWorkCokEnd::~cHudWorkCokEnd() = default;

void cHudWorkCokEnd::open() {
    mOpenAction = HUD_CHANGE_ACTION(coActionOpen).get();
}

bool cHudWorkCokEnd::isOpening() const {
    return isBannerRunning(mOpenAction);
}

CO_FUNC(cHudWorkCokEnd, coActionOpen) {
    struct QorCoLocalImpl : QorCoLocal {
        PlayerHandle held;
    };
    CO_BEGIN(coActionOpen);
    {
        const uint32_t resources[kSeqCount] = {kLayoutA, kLayoutB, kLayoutB, kLayoutB,      kLayoutA, kLayoutA,
                                               kLayoutA, mWordResource, kLayoutA, kLayoutB, kLayoutB};
        createSequences(mSequences, resources, kSeqCount);
        PlayerHandle sound;
        playSe(sound, kEndCue, 0.0f, kGroupAction, true);
        playSe(coLocal.held, kHeldCue, 0.0f, kGroupAction, true);
        bannerFilterOn(kEndFilterBit);
        play(mSequences[4].get(), kBannerNames.edgeBlackIn);
        play(mSequences[5].get(), kBannerNames.edgeWhiteIn);
        play(mSequences[0].get(), kBannerNames.tilesIn);
        play(mSequences[6].get(), kBannerNames.lineIn);
        play(mSequences[8].get(), kBannerNames.whiteFlash);
        play(mSequences[7].get(), kBannerNames.clearIn);
    }
    CO_CALL(waitProc, {8.0f});
    play(mSequences[6].get(), kBannerNames.lineLayout);
    CO_CALL(waitProc, {55.0f});
    play(mSequences[6].get(), kBannerNames.lineOut);
    CO_CALL(waitProc, {1.0f});
    play(mSequences[7].get(), kBannerNames.clearOut);
    CO_CALL(waitProc, {5.0f});
    {
        PlayerHandle sound;
        playSe(sound, kTilesCue, 0.0f, kGroupAction, true);
        play(mSequences[1].get(), kBannerNames.tilesIn);
        play(mSequences[2].get(), kBannerNames.tilesGradationIn);
    }
    CO_CALL(waitProc, {17.0f});
    play(mSequences[3].get(), kBannerNames.tilesPurpleIn);
    play(mSequences[9].get(), kBannerNames.tilesWhiteFlash);
    CO_CALL(waitProc, {22.0f});
    CO_CALL(coAmbienceFade, {mSequences[10].get()});
    while (coLocal.held && coLocal.held->isPlaying()) CO_SLEEP(0);
    setAmbienceVolume(0.0f);
    bannerFilterOff(kEndFilterBit);
    CO_END;
}

// Continue banner

cHudWorkCokContinue::~cHudWorkCokContinue() = default;

void cHudWorkCokContinue::open() {
    mOpenAction = HUD_CHANGE_ACTION(coActionOpen).get();
}

bool cHudWorkCokContinue::isOpening() const {
    return isBannerRunning(mOpenAction);
}

CO_FUNC(cHudWorkCokContinue, coActionOpen) {
    CO_BEGIN(coActionOpen);
    {
        uint32_t resources[kSeqCount];
        std::fill(std::begin(resources), std::end(resources), cHudWorkCokEnd::kLayoutB);
        createSequences(mSequences, resources, kSeqCount);
        PlayerHandle sound;
        playSe(sound, kTilesCue, 0.0f, kGroupAction, true);
        bannerFilterOn(kEndFilterBit);
        play(mSequences[0].get(), kBannerNames.bandIn);
        play(mSequences[1].get(), kBannerNames.bandGradationIn);
        play(mSequences[2].get(), kBannerNames.tilesIn);
        play(mSequences[3].get(), kBannerNames.tilesGradationIn);
    }
    CO_CALL(waitProc, {18.0f});
    play(mSequences[4].get(), kBannerNames.tilesPurpleIn);
    play(mSequences[5].get(), kBannerNames.tilesWhiteFlash);
    CO_CALL(waitProc, {21.0f});
    CO_CALL(coAmbienceFade, {mSequences[6].get()});
    setAmbienceVolume(0.0f);
    bannerFilterOff(kEndFilterBit);
    CO_END;
}

cHudWorkCokBeginEnd::SPtr createCokBeginEndHud(uint8_t type) {
    cHudWorkCokBeginEnd::SPtr banner;
    if (type <= 1)
        banner = new cHudWorkCokBegin(type, 0, 0, 0);
    else if (type == 2)
        banner = new cHudWorkCokEnd;
    else if (type == 3)
        banner = new cHudWorkCokContinue;
    if (banner) banner->attachToHudLayer();
    return banner;
}

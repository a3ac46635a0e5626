#include "game/item/cItmWork02.h"

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/data/SaveManager.h"
#include "game/debug/cParamTable.h"
#include "game/frame/cApplication.h"
#include "game/frame/cRenderingInfo.h"
#include "game/frame/cSceneActionStageBase.h"
#include "game/frame/sGameManager.h"
#include "game/hit/HitParams.h"
#include "game/hit/HitRect.h"
#include "game/hud/cHudWorkPanel.h"
#include "game/hud/cHudzQCokCtrl.h"
#include "game/item/cItmWork03.h"
#include "game/work/StageUtility.h"
#include "game/work/cTweenedObjSeq.h"

#include <algorithm>
#include <bit>

namespace {

constexpr uint32_t kPanelFirstHardSlot = 10;
constexpr const char* kPanelMotions[4] = {"zoreパネルA", "zoreパネルB", "zoreパネルC", "zoreパネルD"};
constexpr const char* kPanelGetMotions[4] = {"zoreパネルA_取得", "zoreパネルB_取得", "zoreパネルC_取得",
                                             "zoreパネルD_取得"};
constexpr const char* kPanelEffects[3] = {"zoreパネルゲットエフェクト小", "zoreパネルゲットエフェクト中",
                                          "zoreパネルゲットエフェクト大"};
constexpr const char* kPanelFlightTimes[3] = {"zoreパネルゲットエフェクト小_移動時間(フレーム)",
                                              "zoreパネルゲットエフェクト中_移動時間(フレーム)",
                                              "zoreパネルゲットエフェクト大_移動時間(フレーム)"};
constexpr const char* kPanelNavis[4] = {"ZaRuNavi_44", "ZaRuNavi_45", "ZaRuNavi_46", "ZaRuNavi_47"};
constexpr const char* kPanelStoredEffect = "zoreパネル格納エフェクト";
// The interface layer's coordinates are four times the view's.
constexpr float kPanelScreenUnits = 7680.0f;
constexpr float kPanelEffectScale = 4.0f;

float panelParam(const char* name) {
    static const uint32_t title = calcNameHash(cItmWork02::kParamTitle);
    return getParamFloat(title, calcNameHash(name));
}

struct PanelParamRow {
    const char* name;
    float value;
};
constexpr PanelParamRow kPanelParams[] = {
    {"スコア", 500.0f},
    {"コンプリートボーナススコア", 1000.0f},
    {"zoreパネルゲットエフェクト大_経過時間加速量", 0.001f},
    {"zoreパネルゲットエフェクト中_経過時間加速量", 0.0006f},
    {"zoreパネルゲットエフェクト小_経過時間加速量", 0.0004f},
    {"zoreパネルゲットエフェクト_時間経過速度しきい値", 0.015f},
    {"zoreパネルゲットエフェクト_開始遅延(フレーム)", 10.0f},
    {"zoreパネルゲットエフェクト大_移動時間(フレーム)", 30.0f},
    {"zoreパネルゲットエフェクト中_移動時間(フレーム)", 35.0f},
    {"zoreパネルゲットエフェクト小_移動時間(フレーム)", 40.0f},
    {"zoreパネルゲットエフェクト_方向点X座標", -800.0f},
    {"zoreパネルゲットエフェクト_方向点Y座標", 450.0f},
    {"zoreパネルゲットエフェクト_終着点X座標", 876.0f},
    {"zoreパネルゲットエフェクト_終着点Y座標", 455.0f},
};

void placePanelEffect(QorObjSeq* seq, const math::Vector3& point) {
    seq->mLocalMatrix.setScaling(kPanelEffectScale, kPanelEffectScale, kPanelEffectScale);
    seq->mLocalMatrix.setPosition(point);
}

} // namespace

WORK_DEFINE_DTI_EX(cItmWork02, "cItmWork02", &cItmWork::sMyDTI, new cItmWork02(),
                   new cItmWork02(a, b, c, d, 0))

cItmWork02::cItmWork02(int32_t kind, int32_t b, int32_t c, int32_t d, int32_t placementTag)
    : cItmWork(kind, b, c, d, placementTag), mItemKind(kind), mLeavesOneUp(b) {
    mSeq.mSeq = createTweenedObjSeq(kResourceHash, true, nullptr);
    if (mSeq.mSeq) {
        mSeq.mSeq->setDrawPriority(kDrawPriority);
        mSeq.mSeq->playSequence(calcNameHash(kPanelMotions[kind & 3]), mSeq.mName);
    }
    initItemHit(&getAttackParams(), 1);
    const bool drops = kind >= 4 && kind <= 7;
    adjustInitialize(makeAdjustParams(0, 32, 32, drops ? 0 : 1, drops ? 1 : -1));
    if (drops)
        startDrop(0.0f, 0.0f, 0.0f);
    else
        setObjectCheck(0);
    static const HitRect kPanelRect{0, 0, 24, 24, 0};
    if (mHitParams) {
        setAttackRects(&kPanelRect, 1);
        setDefenseRects(&kPanelRect, 1);
    }
    if (mSeq.mSeq) mSeq.mSeq->mVisible = 0;
}

cItmWork02::~cItmWork02() = default;

cItmWork02* cItmWork02::create(const math::Vector3& point, int32_t kind, int32_t b, uint8_t soundMode) {
    auto* panel = new cItmWork02(kind, b, 0, 0, 0);
    panel->placeAt(point);
    panel->mSpawnSoundMode = soundMode;
    return panel;
}

cItmWork02* cItmWork02::createAt(const math::Vector3& point, int32_t kind, uint8_t soundMode) {
    return create(point, kind, 1, soundMode);
}

cItmWork02* cItmWork02::createPlaced(const math::Vector3& point, int32_t a, int32_t b, int32_t c, int32_t d,
                                     int32_t placementTag) {
    auto* panel = new cItmWork02(a, b, c, d, placementTag);
    panel->placeAt(point);
    panel->mSpawnSoundMode = kSoundNone;
    return panel;
}

void cItmWork02::registerParams() {
    std::vector<cParamDef> defs;
    for (const PanelParamRow& row : kPanelParams) defs.emplace_back(row.name, row.value);
    registerParamTable(kParamTitle, std::move(defs), "Itm02Param");
}

CO_FUNC(cItmWork02, co_initialize) {
    CO_BEGIN(co_initialize);
    if (::getCurrentScene()) {
        const Save::cManager* save = Save::cManager::getInstance();
        if (!save || save->getCurrentSlot() >= kPanelFirstHardSlot) {
            end();
            if (mLeavesOneUp == 1) {
                auto* oneUp = new cItmWork03(0, 0, 0, 0, 0);
                oneUp->placeAt(getPos());
            }
            CO_RETURN();
        }
        if (mSpawnSoundMode == kSoundAtStart) {
            PlayerHandle released;
            playSePos(released, kAppearSound, 0.0f, kOrderAction, true);
        }
    }
    if (mItemKind >= 4 && mItemKind <= 7)
        startCoroutine(&cItmWork02::co_CheckLand, new QorCoArgsco_CheckLand(), kOrderActionCompanion);
    if (mSeq.mSeq) mSeq.mSeq->mVisible = 1;
    CO_END;
}

CO_FUNC(cItmWork02, co_CheckLand) {
    CO_BEGIN(co_CheckLand);
    while (!mAdjuster || !(isTouching() || isTouchingCeiling() || isTouchingRight() || isTouchingLeft()))
        CO_SLEEP(0);
    if (mSpawnSoundMode == kSoundAtLanding) {
        PlayerHandle released;
        playSePos(released, kAppearSound, 0.0f, kOrderAction, true);
    }
    CO_END;
}

void cItmWork02::onGet() {
    uint32_t held = 0;
    if (sGameManager* manager = sGameManager::getInstance()) {
        ++manager->mScoreControl.kudosCtrl.itemBonuses;
        manager->mPanelFlags |= 1u << getLetter();
        held = uint32_t(std::popcount(manager->mPanelFlags & 0xFu));
    }
    if (held >= 1) playStageNavi(kPanelNavis[held - 1]);
    {
        PlayerHandle released;
        playSe(released, held < 4 ? kGetSound : kCompleteSound, 0.0f, kOrderAction, true);
    }
    changeAction("co_disappear", &cItmWork02::co_disappear, new QorCoArgsco_disappear());
}

CO_FUNC(cItmWork02, co_disappear) {
    struct QorCoLocalImpl : QorCoLocal {
        QorTSharedPointer<QorCoArgsco_effUpdate> effects[3];
    };
    CO_BEGIN(co_disappear);
    stopPosTween();
    if (mSeq.mSeq) mSeq.mSeq->playSequence(calcNameHash(kPanelGetMotions[getLetter()]), mSeq.mName);
    CO_CALL(waitProc, {panelParam("zoreパネルゲットエフェクト_開始遅延(フレーム)")});
    coLocal.effects[2] = CO_CALL_ASYNC(co_effUpdate, kOrderAction, {2});
    coLocal.effects[1] = CO_CALL_ASYNC(co_effUpdate, kOrderAction, {1});
    coLocal.effects[0] = CO_CALL_ASYNC(co_effUpdate, kOrderAction, {0});
    CO_CALL(waitProc, {panelParam("zoreパネルゲットエフェクト大_移動時間(フレーム)") - 8.0f});
    if (cHudzQCokCtrl* cockpit = cSceneActionStageBase::getCurrentCokCtrl())
        if (cockpit->mPanel) cockpit->mPanel->playPanelGet(getLetter());
    while (!isMotionOver(mSeq.mSeq)) CO_SLEEP(0);
    if (mSeq.mSeq) mSeq.mSeq->mVisible = 0;
    while (!coLocal.effects[2]->isEnd()) CO_SLEEP(0);
    while (!coLocal.effects[1]->isEnd()) CO_SLEEP(0);
    while (!coLocal.effects[0]->isEnd()) CO_SLEEP(0);
    end();
    CO_END;
}

CO_FUNC(cItmWork02, co_effUpdate) {
    struct QorCoLocalImpl : QorCoLocal {
        QorObjSeq* seq = nullptr;
        float alpha = 0.0f;
        float t = 0.0f;
        float speed = 0.0f;
        math::Vector3 start;
        math::Vector3 control;
        math::Vector3 end;
    };
    CO_BEGIN(co_effUpdate);
    {
        const int32_t size = std::clamp(coArgs.size, 0, 2);
        cRenderingInfo* info = getCurrentRenderingInfo();
        coLocal.seq = createObjSeqUi(kResourceHash, info ? info->getInterfacePassParams() : nullptr);
        if (!coLocal.seq) CO_RETURN();
        coLocal.seq->setDrawPriority(kEffectDrawPriority);
        coLocal.seq->playSequence(calcNameHash(kPanelEffects[size]), mSeq.mName);
        const float flight = panelParam(kPanelFlightTimes[size]);
        coLocal.alpha = flight > 0.0f ? 2.0f / (flight * flight) : 1.0f;
        const float toScreen = kPanelScreenUnits / (info ? info->getViewWidth() : 1920.0f);
        const math::Vector3 world = getWorldPos();
        coLocal.start = {world.x * toScreen, world.y * toScreen, world.z};
        coLocal.control = {panelParam("zoreパネルゲットエフェクト_方向点X座標"),
                           panelParam("zoreパネルゲットエフェクト_方向点Y座標"), 0.0f};
        coLocal.end = {panelParam("zoreパネルゲットエフェクト_終着点X座標"),
                       panelParam("zoreパネルゲットエフェクト_終着点Y座標"), 0.0f};
        applyObjInterfaceShader(coLocal.seq);
        placePanelEffect(coLocal.seq, coLocal.start);
    }
    while (coLocal.t < 1.0f) {
        {
            const float t = coLocal.t;
            const float u = 1.0f - t;
            placePanelEffect(
                coLocal.seq,
                {u * u * coLocal.start.x + 2.0f * t * u * coLocal.control.x + t * t * coLocal.end.x,
                 u * u * coLocal.start.y + 2.0f * t * u * coLocal.control.y + t * t * coLocal.end.y,
                 u * u * coLocal.start.z + t * t * coLocal.end.z});
            coLocal.t = std::min(1.0f, coLocal.t + getTimeScale() * coLocal.speed);
            coLocal.speed += coLocal.alpha;
        }
        CO_SLEEP(0);
    }
    if (coArgs.size == 2 && coLocal.seq->hasSequence(calcNameHash(kPanelStoredEffect))) {
        coLocal.seq->playSequence(calcNameHash(kPanelStoredEffect), mSeq.mName);
        applyObjInterfaceShader(coLocal.seq);
        placePanelEffect(coLocal.seq, coLocal.end);
        while (!isMotionOver(coLocal.seq)) CO_SLEEP(0);
    }
    CO_CLEANUP;
    if (coLocal.seq) coLocal.seq->mVisible = 0;
    CO_END;
}

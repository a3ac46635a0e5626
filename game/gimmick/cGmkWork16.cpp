#include "game/gimmick/cGmkWork16.h"

#include "engine/core/QorNameHash.h"
#include "engine/graphics/QorSOMapChip.h"
#include "engine/graphics/QorScroll.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/scene/QorSScrollEng.h"
#include "game/debug/cParamTable.h"
#include "game/frame/cTaskCamera.h"
#include "game/hit/HitFlagSets.h"
#include "game/hit/HitParams.h"
#include "game/setlayer/cSetLayerControlData.h"
#include "game/work/cHitJudgeBlock.h"
#include "game/work/cHitParams.h"
#include "game/work/cWorkGroup.h"
#include "game/work/effect/cEffWork02.h"

#include <bit>
#include <cfloat>
#include <cmath>

namespace {

constexpr const char* kMagmaParamNames[cGmkWork16::kParamCount] = {
    "本体接触ダメージ",
    "上方向移動速度",
    "上方向移動速度(ハイスピード)",
    "右方向移動速度",
    "最大画面振動量",
    "最小画面振動量",
    "画面振動量最小化距離",
    "溶岩デブリ生成割込み(最大値)",
    "溶岩デブリ生成割込み(最小値)",
    "フェードアウト時間",
};

constexpr uint32_t kMagmaGroupInit = 64;
constexpr float kMagmaDegrees = 3.14159265f / 180.0f;
constexpr float kMagmaStopFade = 60.0f;

constexpr HitRect kMagmaVerticalRects[1] = {{0, 0, 480, 64, 0}};
constexpr HitRect kMagmaHorizontalRects[5] = {
    {16, 136, 32, 272, 0}, {72, 32, 80, 64, 0},  {56, 88, 48, 48, 0},
    {48, 152, 32, 80, 0},  {40, 216, 16, 48, 0},
};

enum MagmaMotion : uint32_t { kMagmaVertical, kMagmaHorizontal, kMagmaDebri01 };

uint32_t magmaMotion(uint32_t index) {
    static const uint32_t hashes[5] = {calcNameHash("Vertical"), calcNameHash("Horizontal"),
                                       calcNameHash("Debri_01"), calcNameHash("Debri_02"),
                                       calcNameHash("Debri_03")};
    return hashes[index];
}

uint32_t magmaResource(uint32_t variant) {
    static const uint32_t hashes[2] = {calcNameHash(cGmkWork16::kResourceNames[0]),
                                       calcNameHash(cGmkWork16::kResourceNames[1])};
    return hashes[variant & 1];
}

// The lava layer of the current map: null unless the map has eight layers.
QorScroll::QorLayer* magmaLayer() {
    const QorSScrollEng* engine = QorSScrollEng::getInstance();
    const QorScroll* map = dynamic_cast<const QorScroll*>(engine ? engine->getScroll() : nullptr);
    if (!map || map->getLayerCount() <= cGmkWork16::kLavaLayer) return nullptr;
    return map->getLayer(cGmkWork16::kLavaLayer);
}

// Map column or row of a coordinate, rounding toward zero.
int32_t magmaCell(float v) {
    return int32_t(v) / 16;
}

float magmaStep(cGmkWork16& work) {
    return work.getTimeScale();
}

void magmaStopSound(QorTWeakPointer<QorSSoundEng::QorPlayer>& link, float fade) {
    if (QorSSoundEng::QorPlayer* player = link.get()) player->stop(fade, 0.0f);
}

} // namespace

GMK_DEFINE_DTI_EX(cGmkWork16, cGmkWork, cGmkWork16::createPlaced(a, b, c, d, nodeTag))

cGmkWork16::cGmkWork16(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag)
    : cGmkWork(a, b, c, d, nodeTag) {
    mWorkType = kWorkType;
    mVariant = kind() == kVerticalHighSpeed ? 1 : 0;

    mPicture.mSeq = createObjSeq(magmaResource(mVariant), true, nullptr);
    if (mPicture.mSeq) {
        mPicture.mSeq->setDrawPriority(kDrawPriority);
        mPicture.mSeq->mVisible = 0;
    }

    {
        struct Records {
            Hit::AttackParams contact;
            Hit::AttackParams second;
            Hit::DefenseParams defense;
        };
        // Built once: the contact power is the one the table had for the first magma.
        static const Records records = {
            Hit::AttackParams::initPreset0_27(cHitPow(getParam(kContactPower)), 8u | 16u, 0),
            Hit::AttackParams::initPreset0_24(cHitPow(cHitPow::Use(0), cHitPow::Type(uint8_t(2), 0u)),
                                              getHitFlags_0_1().getWord(0), 64u),
            Hit::DefenseParams::initType5(0, 0),
        };
        HitInitializeParams params(this, kHitKindGimmick, nullptr, 0, &records.defense, 1, nullptr, 0);
        params.mAttacks.set(&records.second, &records.contact, 1);
        params.mGaugeKind = 255;
        hitInitialize(params);
    }
    setAttackGroup(2);
    setHitEnable(false);

    startCoroutine(&cGmkWork16::coInitialize, new QorCoArgscoInitialize(), kMagmaGroupInit);
}

cGmkWork16::~cGmkWork16() {
    magmaStopSound(mFlowSound, 0.0f);
    magmaStopSound(mRumbleSound, 0.0f);
    mFlowSound.reset();
    mRumbleSound.reset();
    mPicture.mSeq = nullptr;
}

cGmkWork16* cGmkWork16::createPlaced(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag) {
    auto* magma = new cGmkWork16(a, b, c, d, nodeTag);
    magma->mOriginPending = 1;
    return magma;
}

void cGmkWork16::onAttach() {
    cGmkWork::onAttach();
    // The kind table places the work before it joins the tree.
    if (mOriginPending) {
        mOriginPending = 0;
        mOrigin = getPos();
    }
}

float cGmkWork16::getParam(int32_t index) {
    static const uint32_t title = calcNameHash(kParamTitle);
    return getParamFloat(title, calcNameHash(kMagmaParamNames[index]));
}

math::Vector3 cGmkWork16::getCenterPos() {
    math::Vector3 centre = getPos();
    if (kind() == kVertical || kind() == kVerticalHighSpeed) {
        centre.y += 16.0f;
    } else if (kind() == kHorizontal) {
        centre.x += 16.0f;
        centre.y += 136.0f;
    }
    return centre;
}

void cGmkWork16::requestEventAction(const EventActionParams& params) {
    static const uint32_t moveStart = calcNameHash("移動開始");
    static const uint32_t moveStop = calcNameHash("移動停止");
    static const uint32_t startPoint = calcNameHash("移動開始座標設定");
    static const uint32_t endPoint = calcNameHash("移動終了座標設定");
    static const uint32_t finish = calcNameHash("終了");
    static const uint32_t clearLava = calcNameHash("マグマセル削除");
    const uint32_t id = params.actionId;
    const float x = std::bit_cast<float>(params.args[0]);
    const float y = std::bit_cast<float>(params.args[1]);
    if (id == moveStart) {
        CHANGE_ACTION(coActMoveStart);
    } else if (id == moveStop) {
        CHANGE_ACTION(coActMoveStop, {x});
    } else if (id == startPoint) {
        // Accepted; the magma starts where it was placed.
    } else if (id == endPoint) {
        mEndPos = {x, y, 0.0f};
    } else if (id == finish) {
        CHANGE_ACTION(coActDisappear);
    } else if (id == clearLava) {
        clearCells();
    } else {
        cGmkWork::requestEventAction(params);
    }
}

bool cGmkWork16::isEventActionBusy() {
    return mIdle != 0;
}

const char* cGmkWork16::getParamName() {
    return "GM16";
}

bool cGmkWork16::judgeAttack(cHitJudgeBlock& block) {
    if (dynamic_cast<cGmkWork*>(getOwnerHitWork(block.mDefense))) return false;
    return cGmkWork::judgeAttack(block);
}

bool cGmkWork16::acceptNearestJudgeFirst(cHitJudgeBlock& block) {
    return dynamic_cast<cGmkWork*>(getOwnerHitWork(block.mDefense)) == nullptr;
}

QorTSharedPointer<cSetLayerControlData> cGmkWork16::createSetLayerControlData() {
    QorTSharedPointer<cSetLayerControlData> record(new cSetLayerControlData());
    record->mFlag = 0;
    return record;
}

float cGmkWork16::getGravity() {
    return 0.375f;
}

int32_t cGmkWork16::firstColumn() const {
    const int32_t x0 = magmaCell(mOrigin.x);
    return kind() == kHorizontal ? x0 + 1 : x0 - int32_t(mColumns / 2);
}

void cGmkWork16::clearCells() {
    QorScroll::QorLayer* layer = magmaLayer();
    if (!layer) return;
    const int32_t column0 = firstColumn(), row0 = magmaCell(mOrigin.y);
    for (uint32_t r = 0; r < mRows; ++r)
        for (uint32_t c = 0; c < mColumns; ++c) layer->setCell(column0 + int32_t(c), row0 + int32_t(r), 0);
}

void cGmkWork16::setPictureAlpha(float alpha) {
    if (mPicture.mSeq) mPicture.mSeq->mModColor.a = alpha;
}

void cGmkWork16::setLayerColor(float alpha) {
    const QorScroll::QorLayer* layer = magmaLayer();
    if (QorSOMapChip* object = layer ? layer->getMapChip() : nullptr)
        object->mModColor = {1.0f, 1.0f, 1.0f, alpha};
}

void cGmkWork16::restartSounds() {
    const auto idle = [](QorTWeakPointer<QorSSoundEng::QorPlayer>& link) {
        const QorSSoundEng::QorPlayer* player = link.get();
        return !player || !player->isPlaying();
    };
    if (idle(mFlowSound)) {
        PlayerHandle sound;
        playSePos(sound, kind() == kVerticalHighSpeed ? kFlowSoundHighSpeed : kFlowSound, 0.0f, kOrderAction,
                  true);
        mFlowSound = sound.get();
    }
    if (idle(mRumbleSound)) {
        PlayerHandle sound;
        playSe(sound, kRumbleSound, 0.0f, kOrderAction, true);
        mRumbleSound = sound.get();
    }
}

void cGmkWork16::startMove(float speed, int32_t channel) {
    setTweenMotion(channel, speed, 0.0f, FLT_MAX);
    mPendingVelocities[channel] = kNoVelocity;
}

cActWork* cGmkWork16::findPlayer() {
    cWorkGroup& group = getPlWorkGroup();
    for (group.begin(); QorWorkBase* member = group.current(); group.next())
        if (auto* player = dynamic_cast<cActWork*>(member)) return player;
    return nullptr;
}

bool cGmkWork16::isInView() {
    const cTaskCamera* camera = getCamera();
    if (!camera) return false;
    const math::Vector3 position = getPos();
    const math::Vector3 view = camera->mPos;
    if (kind() == kHorizontal) {
        static const float height = float(int32_t(mRows) * 16 - 2);
        return position.y <= view.y + 135.0f && position.y + height >= view.y - 135.0f;
    }
    static const float half = float((int32_t(mColumns) * 16 - 2) / 2);
    return position.x - half <= view.x + 240.0f && position.x + half >= view.x - 240.0f;
}

void cGmkWork16::spawnDebris(uint32_t sequence, const math::Vector3& position,
                             const math::Vector3& velocity) {
    const math::Vector3 scale{mTween.getChannel(QorTween::kScaleX), mTween.getChannel(QorTween::kScaleY),
                              mTween.getChannel(QorTween::kScaleZ)};
    cEffWork02::PieceParams piece(1, magmaResource(mVariant), sequence, 6.0f, 6.0f, position, scale);
    piece.velocityBase = velocity;
    cEffWork02::spawn(piece);
}

CO_FUNC(cGmkWork16, coInitialize) {
    CO_BEGIN(coInitialize);
    {
        const int32_t x0 = magmaCell(mOrigin.x), y0 = magmaCell(mOrigin.y);
        if (kind() == kVertical || kind() == kVerticalHighSpeed) {
            mColumns = 30;
            mRows = uint32_t(std::abs(magmaCell(mEndPos.y) - y0));
        } else if (kind() == kHorizontal) {
            mColumns = uint32_t(std::abs(magmaCell(mEndPos.x) - x0));
            mRows = 17;
        }
        mSavedCells.assign(size_t(mRows) * mColumns, 0);
        QorScroll::QorLayer* layer = magmaLayer();
        const int32_t column0 = firstColumn();
        for (uint32_t r = 0; r < mRows; ++r)
            for (uint32_t c = 0; c < mColumns; ++c) {
                if (!layer) continue;
                const int32_t column = column0 + int32_t(c), row = y0 + int32_t(r);
                mSavedCells[size_t(r) * mColumns + c] = layer->getCell(column, row);
                layer->setCell(column, row, 0);
            }
    }
    setPictureAlpha(1.0f);
    setLayerColor(1.0f);
    mIdle = 1;
    CO_END;
}

CO_FUNC(cGmkWork16, coActMoveStart) {
    CO_BEGIN(coActMoveStart);
    mIdle = 0;
    setPictureAlpha(1.0f);
    setLayerColor(1.0f);
    restartSounds();
    if (kind() == kVertical || kind() == kVerticalHighSpeed)
        CHANGE_ACTION(coActMoveUp);
    else if (kind() == kHorizontal)
        CHANGE_ACTION(coActMoveRight);
    CO_END;
}

CO_FUNC(cGmkWork16, coActMoveUp) {
    CO_BEGIN(coActMoveUp);
    startCoroutine(&cGmkWork16::coSubActBootingDebri, new QorCoArgscoSubActBootingDebri(), kOrderAction);
    startCoroutine(&cGmkWork16::coSubActShake, new QorCoArgscoSubActShake(), kOrderAction);
    startCoroutine(&cGmkWork16::coUpdateCellAndHitRect_Up, new QorCoArgscoUpdateCellAndHitRect_Up(),
                   kOrderAction);
    if (mPicture.mSeq) mPicture.mSeq->playSequence(magmaMotion(kMagmaVertical), mPicture.mName);
    setAttackRects(kMagmaVerticalRects, 1);
    if (mPicture.mSeq) mPicture.mSeq->mVisible = 1;
    setHitEnable(true);
    if (kind() == kVertical)
        startMove(getParam(kRiseSpeed), QorTween::kPositionY);
    else if (kind() == kVerticalHighSpeed)
        startMove(getParam(kRiseSpeedHigh), QorTween::kPositionY);
    while (!pastEnd(getPos().y, mEndPos.y)) CO_SLEEP(0);
    stopPosTween();
    mIdle = 1;
    CO_END;
}

CO_FUNC(cGmkWork16, coActMoveRight) {
    CO_BEGIN(coActMoveRight);
    startCoroutine(&cGmkWork16::coSubActShake, new QorCoArgscoSubActShake(), kOrderAction);
    startCoroutine(&cGmkWork16::coSubActBootingDebri, new QorCoArgscoSubActBootingDebri(), kOrderAction);
    startCoroutine(&cGmkWork16::coUpdateCellAndHitRect_Right, new QorCoArgscoUpdateCellAndHitRect_Right(),
                   kOrderAction);
    if (mPicture.mSeq) mPicture.mSeq->playSequence(magmaMotion(kMagmaHorizontal), mPicture.mName);
    setAttackRects(kMagmaHorizontalRects, 5);
    if (mPicture.mSeq) mPicture.mSeq->mVisible = 1;
    setHitEnable(true);
    startMove(getParam(kRightSpeed), QorTween::kPositionX);
    while (!pastEnd(getPos().x, mEndPos.x)) CO_SLEEP(0);
    stopPosTween();
    mIdle = 1;
    CO_END;
}

CO_FUNC(cGmkWork16, coActMoveStop) {
    CO_BEGIN(coActMoveStop);
    stopPosTween();
    if (coArgs.pause != 0.0f) {
        CO_CALL(waitProc, {coArgs.pause});
        CHANGE_ACTION(coActMoveStart);
    }
    for (;;) CO_SLEEP(0);
    CO_END;
}

CO_FUNC(cGmkWork16, coActDisappear) {
    struct QorCoLocalImpl : QorCoLocal {
        float alpha = 1.0f;
        float elapsed = 0.0f;
    };
    CO_BEGIN(coActDisappear);
    mIdle = 0;
    stopCoroutines(kOrderShake);
    magmaStopSound(mFlowSound, kMagmaStopFade);
    magmaStopSound(mRumbleSound, kMagmaStopFade);
    // The alpha shown in a step is the one computed in the step before.
    while (getParam(kFadeOutTime) >= coLocal.elapsed) {
        setLayerColor(coLocal.alpha);
        setPictureAlpha(coLocal.alpha);
        coLocal.alpha = 1.0f - coLocal.elapsed / getParam(kFadeOutTime);
        coLocal.elapsed += magmaStep(*this);
        CO_SLEEP(0);
    }
    mIdle = 1;
    CO_END;
}

CO_FUNC(cGmkWork16, coUpdateCellAndHitRect_Up) {
    struct QorCoLocalImpl : QorCoLocal {
        int32_t firstColumn = 0;
        int32_t firstRow = 0;
        int32_t lastRow = 0;
    };
    CO_BEGIN(coUpdateCellAndHitRect_Up);
    coLocal.firstColumn = magmaCell(mOrigin.x) - int32_t(mColumns / 2);
    coLocal.firstRow = coLocal.lastRow = magmaCell(mOrigin.y);
    for (;;) {
        {
            const int32_t row = magmaCell(getPos().y);
            if (row != coLocal.lastRow) {
                coLocal.lastRow = row;
                const int32_t blockRow = row - coLocal.firstRow;
                if (blockRow >= 0 && blockRow < int32_t(mRows))
                    if (QorScroll::QorLayer* layer = magmaLayer())
                        for (uint32_t c = 0; c < mColumns; ++c)
                            layer->setCell(coLocal.firstColumn + int32_t(c), row,
                                           uint16_t(mSavedCells[size_t(blockRow) * mColumns + c]));
                const HitRect rects[2] = {
                    {0, -blockRow * 8, int32_t(mColumns) * 16, (blockRow + 4) * 16, 0},
                    {},
                };
                setAttackRects(rects, 2);
            }
        }
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cGmkWork16, coUpdateCellAndHitRect_Right) {
    struct QorCoLocalImpl : QorCoLocal {
        int32_t firstColumn = 0;
        int32_t lastColumn = 0;
        int32_t firstRow = 0;
        HitRect rects[10] = {};
    };
    CO_BEGIN(coUpdateCellAndHitRect_Right);
    coLocal.firstColumn = coLocal.lastColumn = magmaCell(mOrigin.x) + 1;
    coLocal.firstRow = magmaCell(mOrigin.y);
    for (int32_t i = 0; i < 5; ++i) coLocal.rects[i] = kMagmaHorizontalRects[i];
    for (;;) {
        {
            const int32_t column = magmaCell(getCenterPos().x);
            if (column != coLocal.lastColumn) {
                coLocal.lastColumn = column;
                const int32_t blockColumn = column - coLocal.firstColumn;
                if (blockColumn >= 0 && blockColumn < int32_t(mColumns))
                    if (QorScroll::QorLayer* layer = magmaLayer())
                        for (uint32_t r = 0; r < mRows; ++r)
                            layer->setCell(column, coLocal.firstRow + int32_t(r),
                                           uint16_t(mSavedCells[size_t(r) * mColumns + size_t(blockColumn)]));
                const int32_t height = int32_t(mRows) * 16;
                coLocal.rects[0] = {-blockColumn * 8 + 16, height / 2, (blockColumn + 2) * 16, height, 0};
                setAttackRects(coLocal.rects, 10);
            }
        }
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cGmkWork16, coSubActBootingDebri) {
    CO_BEGIN(coSubActBootingDebri);
    for (;;) {
        {
            const math::Vector3 position = getPos();
            math::Vector3 at;
            float angle = 0.0f, speed = 0.0f;
            if (kind() == kHorizontal) {
                const float d = randRangeFloat(0.0f, 272.0f);
                at = {(272.0f - d) / 17.0f * 5.0f + position.x + 16.0f, position.y + d, 0.0f};
                angle = 45.0f * kMagmaDegrees + randRangeFloat(-15.0f, 15.0f) * kMagmaDegrees;
                speed = randRangeFloat(3.0f, 4.5f);
            } else {
                at = {position.x + randRangeFloat(-240.0f, 240.0f), position.y, 0.0f};
                angle = 90.0f * kMagmaDegrees + randRangeFloat(-30.0f, 30.0f) * kMagmaDegrees;
                speed = randRangeFloat(5.0f, 8.0f);
            }
            const uint32_t sequence = magmaMotion(kMagmaDebri01 + uint32_t(randRangeS32(0, 2)));
            const auto motion = [this](int32_t channel) {
                return hasTween(channel) ? getTweenValue(channel) : 0.0f;
            };
            spawnDebris(sequence, at,
                        {std::cos(angle) * speed + motion(QorTween::kPositionX),
                         std::sin(angle) * speed + motion(QorTween::kPositionY), 0.0f});
        }
        CO_CALL(waitProc, {randRangeFloat(getParam(kDebrisIntervalFirst), getParam(kDebrisIntervalSecond))});
        while (!isInView()) CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cGmkWork16, coSubActShake) {
    CO_BEGIN(coSubActShake);
    for (;;) {
        {
            cActWork* player = findPlayer();
            bool inSpan = player != nullptr;
            if (player) {
                const math::Vector3 at = player->getPos();
                const float columns = float(mColumns), rows = float(mRows);
                if (kind() == kHorizontal)
                    inSpan = !(at.y < mOrigin.y || at.y > mOrigin.y + rows * 16.0f ||
                               at.x > mOrigin.x + columns * 16.0f);
                else
                    inSpan = at.x >= mOrigin.x - columns * 8.0f && at.x <= mOrigin.x + columns * 8.0f;
            }
            if (!inSpan) {
                stopCoroutines(kOrderShake);
                magmaStopSound(mRumbleSound, kMagmaStopFade);
            } else {
                ShakeParams shake;
                shake.power = getParam(kShakeMax);
                shake.directionIndex = 0;
                shake.anchorMode = 0;
                shake.secondPower = getParam(kShakeMin);
                shake.fadeArea[2] = shake.fadeArea[3] = getParam(kShakeMinDistance);
                shake.amplitudeFactor = 0.25f;
                startShake(shake, {1, 0.0f, -1.0f, 0.0f});
            }
        }
        CO_SLEEP(0);
    }
    CO_END;
}

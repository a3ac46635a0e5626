#include "game/hud/cHudWorkCokKudos.h"

#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedPointer.h"
#include "game/frame/cApplication.h"
#include "game/sound/cOZR2SoundBGMController.h"

#include <algorithm>
#include <cmath>
#include <string>

WORK_DEFINE_DTI(cHudWorkCokKudos, cHudWork)

namespace {

// The names the piece plays and looks up, hashed once at start-up.
struct KudosNames {
    uint32_t root = calcNameHash("Root");
    uint32_t layout = calcNameHash("レイアウト_1000");
    uint32_t base = calcNameHash("ベース");
    uint32_t baseHigh = calcNameHash("ベース_1000");
    uint32_t noise = calcNameHash("ノイズ");
    uint32_t settlement = calcNameHash("精算");
    uint32_t speaker = calcNameHash("スピーカー");
    uint32_t digitParent = calcNameHash("基礎点");
    uint32_t rateNodes[3] = {calcNameHash("係数点1"), calcNameHash("係数点2"), calcNameHash("係数点3")};
    uint32_t digitNodes[2] = {calcNameHash("基礎点1"), calcNameHash("基礎点2")};
    // The second one is spelt differently in the layout.
    uint32_t noiseNodes[2] = {calcNameHash("基礎点_ノイズ1000_1"), calcNameHash("基礎点_ノイズ_1000_2")};
};
const KudosNames kKudosNames;

QorObjSeq* subSequenceOf(QorObjSeq* layout, uint32_t node) {
    QorObjSeq::QorNode* found = layout ? layout->findNode(node) : nullptr;
    return found ? found->mSubSequence.get() : nullptr;
}

void showSequence(QorObjSeq* sequence, bool shown) {
    if (sequence) sequence->mVisible = shown ? 1 : 0;
}

// Rates below 0 or NaN count as 0, huge ones stop at the largest count.
uint32_t rateTimesTen(float rate) {
    const float tenfold = rate * 10.0f;
    if (!(tenfold > 0.0f)) return 0;
    if (tenfold >= 4294967296.0f) return UINT32_MAX;
    return uint32_t(tenfold);
}

} // namespace

cHudWorkCokKudos::cHudWorkCokKudos() : cHudWork() {
    build();
}

cHudWorkCokKudos::cHudWorkCokKudos(int32_t a, int32_t b, int32_t c, int32_t d) : cHudWork(a, b, c, d) {
    build();
}

cHudWorkCokKudos::~cHudWorkCokKudos() = default;

uint32_t cHudWorkCokKudos::kudosDigitAnimHash(uint32_t row, uint32_t digit) {
    static const struct Table {
        uint32_t hashes[kRowCount][10];
        Table() {
            const char* const forms[kRowCount][2] = {
                {"基礎点", ""}, {"基礎点", "_ノイズ"}, {"基礎点", "_ノイズ1000"}, {"係数点", ""}};
            for (uint32_t r = 0; r < kRowCount; ++r)
                for (uint32_t d = 0; d < 10; ++d)
                    hashes[r][d] =
                        calcNameHash((std::string(forms[r][0]) + std::to_string(d) + forms[r][1]).c_str());
        }
    } table;
    return row < kRowCount && digit < 10 ? table.hashes[row][digit] : 0;
}

void cHudWorkCokKudos::build() {
    mLayout = createHudLayout(kLayoutResource, nullptr, kHudLayoutPriority, kKudosNames.layout, mPlayerName);
    mLayout->mLocalMatrix.setTranslation(kHiddenX, 0.0f, 0.0f);

    QorObjSeq* const layout = mLayout.get();
    mSpeaker = subSequenceOf(layout, kKudosNames.speaker);
    mBase = subSequenceOf(layout, kKudosNames.baseHigh);
    for (uint32_t i = 0; i < 3; ++i) mRateNodes[i] = subSequenceOf(layout, kKudosNames.rateNodes[i]);
    for (uint32_t i = 0; i < 2; ++i) {
        mDigitNodes[i] = subSequenceOf(layout, kKudosNames.digitNodes[i]);
        mNoiseNodes[i] = subSequenceOf(layout, kKudosNames.noiseNodes[i]);
    }
    mNoise = subSequenceOf(layout, kKudosNames.noise);
    // The modulation colour, and with it the piece's opacity, stays inherited.
    const auto ownSpeedAndAddColour = [](QorObjSeq* sequence) {
        if (!sequence) return;
        sequence->mInheritFlags &= uint16_t(~(kInheritAddColor | kInheritSpeed));
        hudNodeInterfaceShader(sequence, kKudosNames.root);
    };
    for (QorObjSeq* sequence : {mSpeaker.get(), mBase.get(), mRateNodes[0].get(), mRateNodes[1].get(),
                                mRateNodes[2].get(), mDigitNodes[0].get(), mDigitNodes[1].get(),
                                mNoiseNodes[0].get(), mNoiseNodes[1].get(), mNoise.get()})
        ownSpeedAndAddColour(sequence);

    playOn(mBase.get(), kKudosNames.base);
    // The speaker hangs on the piece itself and keeps its own colour and
    // visibility: it stays while the rest fades.
    if (QorObjSeq* speaker = mSpeaker.get()) {
        speaker->mParentParams = this;
        speaker->mVisible = 0;
        speaker->mInheritFlags &=
            uint16_t(~(kInheritModColor | kInheritAddColor | kInheritVisible | kInheritSpeed));
    }

    for (uint32_t i = 0; i < 2; ++i) {
        mKudosDigits[i] = mDigitNodes[i];
        mNoiseDigits[i] = mNoiseNodes[i];
    }
    for (uint32_t i = 0; i < 3; ++i) mRateDigits[i] = mRateNodes[i];
    // The layout's two digits set the pitch of the three made here.
    QorObjSeq::QorNode* parent = layout->findNode(kKudosNames.digitParent);
    QorObjSeq::QorNode* first = layout->findNode(kKudosNames.digitNodes[0]);
    QorObjSeq::QorNode* second = layout->findNode(kKudosNames.digitNodes[1]);
    if (parent && first && second) {
        const math::Vector3 p1 = first->mLocalMatrix.getPosition(), p2 = second->mLocalMatrix.getPosition();
        for (uint32_t i = 2; i < 5; ++i) {
            const auto step = float(i);
            for (const uint32_t row : {kRowKudos, kRowNoise}) {
                QorObjSeq* digit = createObjSeqUi(kLayoutResource, parent);
                digit->mLocalMatrix.setTranslation(p1.x + step * (p2.x - p1.x), p1.y + step * (p2.y - p1.y),
                                                   p1.z);
                digit->setDrawPriority(kHudLayoutPriority);
                playOn(digit, kudosDigitAnimHash(row, 0));
                digit->mInheritFlags &= uint16_t(~(kInheritAddColor | kInheritSpeed));
                (row == kRowKudos ? mKudosDigits : mNoiseDigits)[i] = digit;
            }
        }
    }

    mAwakening = isAwakeningBgm() ? 1 : 0;
    finishHudConstruction();
}

QorObjSeq::QorPlayer* cHudWorkCokKudos::playOn(QorObjSeq* sequence, uint32_t animation) {
    if (!sequence) return nullptr;
    QorObjSeq::QorPlayer* player = sequence->playSequence(animation, mPlayerName, 0, 0.0f);
    hudNodeInterfaceShader(sequence, kKudosNames.root);
    return player;
}

void cHudWorkCokKudos::playKeepingTime(QorObjSeq* sequence, uint32_t animation) {
    if (!sequence) return;
    const QorObjSeq::QorPlayer* current = sequence->getPlayer();
    const float time = current && !current->mFinished ? current->mTime : 0.0f;
    if (QorObjSeq::QorPlayer* player = playOn(sequence, animation)) player->seek(time);
    sequence->mVisible = 1;
}

void cHudWorkCokKudos::colourKudosDigits(float r, float g, float b) {
    for (const QorObjSeq::SPtr& digit : mKudosDigits)
        if (digit) digit->mModColor = QorColor{r, g, b, 1.0f};
}

CO_FUNC(cHudWorkCokKudos, main) {
    struct QorCoLocalImpl : QorCoLocal {
        uint8_t highMode = 0;
        float noiseTimer = 0.0f;
        float x = 0.0f;
    };
    CO_BEGIN(main);
    coLocal.x = mShown != 0 ? 0.0f : kHiddenX;
    mLayout->mLocalMatrix.setTranslation(coLocal.x, 0.0f, 0.0f);
    if (mKudosTarget != 0) {
        refreshKudosDigits();
        refreshRateDigits();
        refreshBase(false);
        setOpacity(1.0f);
        HUD_CHANGE_ACTION(coActionStay);
    } else {
        HUD_CHANGE_ACTION(coActionHide);
    }
    for (;;) {
        {
            const float frameTime = getTimeScale();
            if (mState == kStateStay || mState == kStateFadingIn) {
                // The noise flickers more often in the overdrive look, and
                // once at once whenever the look changes.
                coLocal.noiseTimer -= frameTime;
                const bool high = isHighKudos();
                const float interval = coLocal.highMode ? 100.0f : 200.0f;
                if (coLocal.noiseTimer <= 0.0f) {
                    coLocal.noiseTimer = interval + 40.0f * getRandomFloat();
                    startCoroutine(&cHudWorkCokKudos::coAnimNoise, new QorCoArgscoAnimNoise(),
                                   kGroupSecondary);
                }
                if (high != (coLocal.highMode != 0)) {
                    coLocal.highMode = high ? 1 : 0;
                    coLocal.noiseTimer = 0.0f;
                }
            }

            const float x = coLocal.x;
            const float speed = kSlideSpeeds[std::clamp(mSlideSpeed, 0, 1)] * frameTime;
            if (mShown == 0 && coLocal.x > kHiddenX)
                coLocal.x = std::max(coLocal.x - speed, kHiddenX);
            else if (mShown != 0 && coLocal.x < 0.0f)
                coLocal.x = std::min(coLocal.x + speed, 0.0f);
            if (coLocal.x != x) mLayout->mLocalMatrix.setTranslation(coLocal.x, 0.0f, 0.0f);

            updateSpeaker();
        }
        CO_SLEEP(0);
    }
    CO_END;
}

void cHudWorkCokKudos::updateSpeaker() {
    QorObjSeq* speaker = mSpeaker.get();
    if ((mAwakening || isHighKudos()) && mShown == 1) {
        if (mSpeakerOn) return;
        mSpeakerOn = 1;
        showSequence(speaker, true);
        playOn(speaker, kKudosNames.speaker);
    } else if (mSpeakerOn) {
        mSpeakerOn = 0;
        showSequence(speaker, false);
    }
}

void cHudWorkCokKudos::setKudos(uint32_t value, bool immediate) {
    mKudosTarget = value;
    if (!immediate) return;
    mKudosShown = value;
    colourKudosDigits(1.0f, 1.0f, 1.0f);
    refreshKudosDigits();
    refreshBase(true);
    if (value != 0) {
        setOpacity(1.0f);
        HUD_CHANGE_ACTION(coActionStay);
    } else {
        setOpacity(0.0f);
        HUD_CHANGE_ACTION(coActionHide);
    }
}

void cHudWorkCokKudos::setRate(float rate, bool immediate) {
    mRateTarget = rateTimesTen(rate);
    if (!immediate) return;
    mRateShown = mRateTarget;
    refreshRateDigits();
}

void cHudWorkCokKudos::refreshKudosDigits() {
    const uint32_t noiseRow = isHighKudos() ? kRowNoiseHigh : kRowNoise;
    uint32_t a = mKudosShown;
    for (uint32_t i = 0; i < 5; ++i) {
        QorObjSeq* digit = mKudosDigits[i].get();
        QorObjSeq* noise = mNoiseDigits[i].get();
        if (i != 0 && a == 0) {
            // Leading zeros stay hidden; a single 0 shows.
            showSequence(digit, false);
            showSequence(noise, false);
            continue;
        }
        playKeepingTime(digit, kudosDigitAnimHash(kRowKudos, a % 10));
        // An overlay shows only while its noise runs.
        const QorObjSeq::QorPlayer* noisePlayer = noise ? noise->getPlayer() : nullptr;
        if (mKudosTarget != 0 && noisePlayer && !noisePlayer->mFinished)
            playKeepingTime(noise, kudosDigitAnimHash(noiseRow, a % 10));
        else
            showSequence(noise, false);
        a /= 10;
    }
}

void cHudWorkCokKudos::refreshRateDigits() {
    uint32_t a = mRateShown;
    for (uint32_t i = 0; i < 3; ++i) {
        QorObjSeq* digit = mRateDigits[i].get();
        if (i < 2 || a != 0) {
            playOn(digit, kudosDigitAnimHash(kRowRate, a % 10));
            // Shown again too: a rate that grows past 9.9 brings its third
            // digit back.
            showSequence(digit, true);
            a /= 10;
        } else {
            showSequence(digit, false);
        }
    }
}

void cHudWorkCokKudos::refreshBase(bool force) {
    const uint8_t high = isHighKudos() ? 1 : 0;
    if (!force && mHighBase == high) return;
    mHighBase = high;
    playOn(mBase.get(), high ? kKudosNames.baseHigh : kKudosNames.base);
    playOn(mNoise.get(), kKudosNames.noise);
}

void cHudWorkCokKudos::setDigitsOpacity(float alpha) {
    for (const QorObjSeq::SPtr* digits : {mKudosDigits, mNoiseDigits})
        for (uint32_t i = 0; i < 5; ++i)
            if (digits[i]) digits[i]->mModColor.a = alpha;
    for (const QorObjSeq::SPtr& digit : mRateDigits)
        if (digit) digit->mModColor.a = alpha;
}

uint32_t cHudWorkCokKudos::calcKudosStep(uint32_t a, uint32_t b) {
    const uint32_t d = a > b ? a - b : b - a;
    if (d >= 1000) return 123;
    if (d >= 100) return 17;
    if (d >= 10) return 9;
    return d >= 1 ? 1 : 0;
}

uint32_t cHudWorkCokKudos::calcRateStep(uint32_t a, uint32_t b) {
    const uint32_t d = a > b ? a - b : b - a;
    if (d >= 100) return 13;
    if (d >= 10) return 7;
    return d >= 1 ? 1 : 0;
}

void cHudWorkCokKudos::countUp() {
    // No step passes the distance it is taken for.
    if (mKudosShown < mKudosTarget) mKudosShown += calcKudosStep(mKudosTarget, mKudosShown);
    if (mRateShown < mRateTarget) mRateShown += calcRateStep(mRateTarget, mRateShown);
    refreshKudosDigits();
    refreshRateDigits();
    refreshBase(false);
}

CO_FUNC(cHudWorkCokKudos, coActionStay) {
    CO_BEGIN(coActionStay);
    mState = kStateStay;
    for (;;) {
        countUp();
        CO_SLEEP(0);
    }
    CO_END;
}

void cHudWorkCokKudos::startLost() {
    mKudosTarget = 0;
    mState = kStateLost;
    mActionRecord = HUD_CHANGE_ACTION(coActionLost).get();
}

CO_FUNC(cHudWorkCokKudos, coActionLost) {
    struct QorCoLocalImpl : QorCoLocal {
        PlayerHandle sound;
    };
    CO_BEGIN(coActionLost);
    playSe(coLocal.sound, kSeLost, 0.0f, kGroupAction, true);
    mState = kStateLost;
    playOn(mBase.get(), kKudosNames.base);
    playOn(mNoise.get(), kKudosNames.noise);
    colourKudosDigits(1.0f, 0.2f, 0.2f);
    for (const QorObjSeq::SPtr& noise : mNoiseDigits) showSequence(noise.get(), false);
    while (mKudosShown != 0) {
        // The step below 10 is 1: the count stops exactly at 0.
        mKudosShown -= calcKudosStep(mKudosShown, 0);
        refreshKudosDigits();
        CO_SLEEP(0);
    }
    mActionRecord.reset();
    HUD_CHANGE_ACTION(coActionFadeOut);
    CO_CLEANUP;
    if (coLocal.sound && !(coLocal.sound->getFlags() & QorSSoundEng::QorPlayer::kStopping))
        coLocal.sound->stop(kLostSoundFade, 0.0f);
    {
        QorSharedInstanceLock lock;
        coLocal.sound.reset();
    }
    CO_END;
}

void cHudWorkCokKudos::startLiquidate() {
    if (mKudosTarget != mKudosShown) {
        mKudosShown = mKudosTarget;
        refreshKudosDigits();
        refreshRateDigits();
        setOpacity(1.0f);
    }
    mKudosTarget = 0;
    mState = kStateLiquidating;
    mActionRecord = HUD_CHANGE_ACTION(coActionLiquidate).get();
}

CO_FUNC(cHudWorkCokKudos, coActionLiquidate) {
    struct QorCoLocalImpl : QorCoLocal {
        float t = 10.0f;
    };
    CO_BEGIN(coActionLiquidate);
    mState = kStateLiquidating;
    playOn(mBase.get(), kKudosNames.settlement);
    CO_CALL(waitProc, {50.0f});
    for (;;) {
        coLocal.t -= getTimeScale();
        if (coLocal.t <= 0.0f) break;
        setDigitsOpacity(coLocal.t / 10.0f);
        CO_SLEEP(0);
    }
    mKudosShown = 0;
    setOpacity(0.0f);
    setDigitsOpacity(1.0f);
    mActionRecord.reset();
    HUD_CHANGE_ACTION(coActionHide);
    CO_END;
}

CO_FUNC(cHudWorkCokKudos, coActionFadeOut) {
    struct QorCoLocalImpl : QorCoLocal {
        float t = 10.0f;
    };
    CO_BEGIN(coActionFadeOut);
    mState = kStateFadingOut;
    CO_CALL(waitProc, {120.0f});
    for (;;) {
        coLocal.t -= getTimeScale();
        if (coLocal.t <= 0.0f) break;
        setOpacity(coLocal.t / 10.0f);
        CO_SLEEP(0);
    }
    setOpacity(0.0f);
    HUD_CHANGE_ACTION(coActionHide);
    CO_END;
}

CO_FUNC(cHudWorkCokKudos, coActionHide) {
    CO_BEGIN(coActionHide);
    mState = kStateHidden;
    setOpacity(0.0f);
    while (mKudosTarget == 0) CO_SLEEP(0);
    HUD_CHANGE_ACTION(coActionFadeIn);
    CO_END;
}

CO_FUNC(cHudWorkCokKudos, coActionFadeIn) {
    struct QorCoLocalImpl : QorCoLocal {
        float t = 10.0f;
    };
    CO_BEGIN(coActionFadeIn);
    mState = kStateFadingIn;
    playOn(mBase.get(), kKudosNames.base);
    playOn(mNoise.get(), kKudosNames.noise);
    colourKudosDigits(1.0f, 1.0f, 1.0f);
    mKudosShown = 0;
    mRateShown = 100;
    for (;;) {
        coLocal.t -= getTimeScale();
        if (coLocal.t <= 0.0f) break;
        countUp();
        setOpacity(1.0f - coLocal.t / 10.0f);
        CO_SLEEP(0);
    }
    setOpacity(1.0f);
    HUD_CHANGE_ACTION(coActionStay);
    CO_END;
}

CO_FUNC(cHudWorkCokKudos, coAnimNoise) {
    CO_BEGIN(coAnimNoise);
    playOn(mNoise.get(), kKudosNames.noise);
    // A noise digit without a player has nothing to restart.
    for (const QorObjSeq::SPtr& noise : mNoiseDigits)
        if (QorObjSeq::QorPlayer* player = noise ? noise->getPlayer() : nullptr) player->seek(0.0f);
    CO_END;
}

bool isAwakeningBgm() {
    const std::shared_ptr<cApplication> application = getCurrentApplication();
    const cOZR2SoundBGMController* bgm = application ? application->getBGMController() : nullptr;
    return bgm && bgm->isSlot3Enabled();
}

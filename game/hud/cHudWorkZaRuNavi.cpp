#include "game/hud/cHudWorkZaRuNavi.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedPointer.h"
#include "game/data/SaveManager.h"
#include "game/frame/cRenderingInfo.h"
#include "game/text/TextStylePresets.h"
#include "game/text/cTaskTextSprite.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

WORK_DEFINE_DTI(cHudWorkZaRuNavi, cHudWork)

namespace {

uint32_t naviMessageHash(uint32_t number) {
    char name[16];
    std::snprintf(name, sizeof name, "ZaRuNavi_%02u", number);
    return calcNameHash(name);
}

struct NaviNames {
    uint32_t in = calcNameHash("ミミナビ_イン");
    uint32_t layout = calcNameHash("ミミナビ_レイアウト（参考）");
    uint32_t out = calcNameHash("ミミナビ_アウト");
    uint32_t mask = calcNameHash("スペクトログラム_マスク");
    uint32_t maskNode = calcNameHash("マスク");
    uint32_t spectrum = calcNameHash("スペクトログラム（仮）");
    uint32_t bars = calcNameHash("スペクトログラム1");
    uint32_t soundWave = calcNameHash("再生中音波");
    uint32_t root = calcNameHash("Root");
    uint32_t followUp = naviMessageHash(55);
};
const NaviNames& naviNames() {
    static const NaviNames names;
    return names;
}

// The nodes whose sub-sequence's "Root" takes the interface set, while the
// layout shows and otherwise.
constexpr const char* kNaviShowingShaded[] = {"アイコン加算",          "テキスト加算", "アイコン本体",
                                              "テキスト本体",          "ミミアイコン", "再生中音波",
                                              "スペクトログラム（仮）"};
constexpr const char* kNaviOtherShaded[] = {"アイコン加算", "テキスト背景加算", "テキスト枠加算",
                                            "アイコン本体", "ミミアイコン",     "テキスト背景",
                                            "テキスト枠"};

QorObjSeq* naviSubSequence(QorObjSeq* sequence, uint32_t node) {
    QorObjSeq::QorNode* found = sequence ? sequence->findNode(node) : nullptr;
    return found ? found->mSubSequence.get() : nullptr;
}

QorSOSprite* naviNodeSprite(QorObjSeq* sequence, uint32_t node) {
    QorObjSeq::QorNode* found = sequence ? sequence->findNode(node) : nullptr;
    return found ? found->mSprite.get() : nullptr;
}

bool naviHashIn(uint32_t hash, std::initializer_list<uint32_t> numbers) {
    return std::any_of(numbers.begin(), numbers.end(),
                       [hash](uint32_t number) { return naviMessageHash(number) == hash; });
}

// Bit 0 of the option bits: the navigator's messages are on.
bool naviOptionOn() {
    Save::cManager* save = Save::cManager::getInstance();
    return save && (loadLE32(save->getSystemData() + Save::kOptionBitsOffset) & 1) != 0;
}

bool naviPlayerEnded(const QorObjSeq::QorPlayer::SPtr& player) {
    return !player || player->mTime >= player->mLength;
}

} // namespace

const std::map<uint32_t, uint32_t>& cHudWorkZaRuNavi::naviVoiceNumbers() {
    static const std::map<uint32_t, uint32_t> table = [] {
        std::map<uint32_t, uint32_t> voices;
        for (uint32_t n = 0; n < kMessageCount; ++n) voices[naviMessageHash(n)] = kFirstVoice + n;
        return voices;
    }();
    return table;
}

const std::map<uint32_t, uint32_t>& cHudWorkZaRuNavi::naviPriorities() {
    static const std::map<uint32_t, uint32_t> table = [] {
        std::map<uint32_t, uint32_t> priorities;
        for (uint32_t n = 0; n < kMessageCount; ++n)
            priorities[naviMessageHash(n)] = n <= 32 ? 2 : n <= 47 ? 1 : n <= 61 ? 0 : 1;
        return priorities;
    }();
    return table;
}

bool cHudWorkZaRuNavi::isArmingMessage(uint32_t nameHash) {
    return naviHashIn(nameHash, {48, 49, 50, 51, 52, 56, 57, 58, 59});
}

bool cHudWorkZaRuNavi::isSuppressibleMessage(uint32_t nameHash) {
    return naviHashIn(nameHash, {33, 34, 35, 36, 37, 38, 39, 41, 42, 48, 49, 50,
                                 51, 52, 55, 56, 57, 58, 59, 62, 64, 65, 66});
}

cHudWorkZaRuNavi::cHudWorkZaRuNavi() : cHudWork() {
    build();
}

cHudWorkZaRuNavi::cHudWorkZaRuNavi(int32_t a, int32_t b, int32_t c, int32_t d) : cHudWork(a, b, c, d) {
    build();
}

cHudWorkZaRuNavi::~cHudWorkZaRuNavi() {
    QorSharedInstanceLock lock;
    mVoice.reset();
}

void cHudWorkZaRuNavi::build() {
    const NaviNames& names = naviNames();
    // The mask comes first so that it stamps the stencil before the bars read it.
    mSpectrumSeq = createObjSeqUi(kLayoutResource, nullptr);
    mSpectrumSeq->setDrawPriority(kHudLayoutPriority);
    mSpectrumSeq->mVisible = 0;
    mSpectrumSeq->playSequence(names.mask, mSeqName, 0, 0.0f);
    setStencilWriteSO(kMaskReference, naviNodeSprite(mSpectrumSeq, names.maskNode));

    mWindowSeq = createObjSeqUi(kLayoutResource, nullptr);
    mWindowSeq->setDrawPriority(kHudLayoutPriority);
    mWindowSeq->mVisible = 0;

    const uint8_t language = getCurrentLanguageIndex();
    QorSFontEng::TextStyle style = getTextStylePreset(kTextStyle);
    float y = -414.0f;
    if (language == 10) {
        y = -403.0f;
    } else if (language != 0 && language != 1 && language != 11) {
        y = -402.0f;
        style.lineSpacing = 0.0f;
    }
    mTextTask = new cTaskTextSprite(style, kHudLayoutPriority, "ZaRuNavi", true);
    mTextTask->mParentParams = mWindowSeq;
    mTextTask->mLocalMatrix.setTranslation(255.0f, y, 0.0f);
    mTextTask->mVisible = 0;
    addChild(mTextTask);
    finishHudConstruction();
}

void cHudWorkZaRuNavi::setTextAlpha(float alpha) {
    mTextTask->mModColor = QorColor{1.0f, 1.0f, 1.0f, alpha};
}

void cHudWorkZaRuNavi::playMessage(const char* name) {
    if (!name) return;
    const uint32_t hash = calcNameHash(name);
    // Only the table's names have a priority; any other is ignored.
    const auto& priorities = naviPriorities();
    const auto wanted = priorities.find(hash);
    if (wanted == priorities.end()) return;
    if (isMessageActive()) {
        const auto shown = priorities.find(mMessageName.getHash());
        if (shown != priorities.end() && shown->second > wanted->second) return;
    }
    if (hash == naviNames().followUp) {
        if (!mFollowUpReady) return;
        mFollowUpReady = false;
    } else if (isArmingMessage(hash)) {
        mFollowUpReady = true;
    }
    mMessageName = name;
    if (!naviOptionOn()) return;
    // Fully open (the layout shows the mask): the text changes in place.
    if (isMessageActive() && mSpectrumSeq->mVisible)
        mActionArgs = HUD_CHANGE_ACTION(coActionChange);
    else
        mActionArgs = HUD_CHANGE_ACTION(coActionOpen);
}

void cHudWorkZaRuNavi::stopMessageVoice() {
    if (mVoice && mVoice->isPlaying() && !(mVoice->getFlags() & QorSSoundEng::QorPlayer::kStopping))
        mVoice->stop(0.0f, 0.0f);
}

QorObjSeq::QorPlayer::SPtr cHudWorkZaRuNavi::playWindowSequence(uint32_t id) {
    const NaviNames& names = naviNames();
    QorObjSeq::QorPlayer::SPtr player(mWindowSeq->playSequence(id, mSeqName, 0, 0.0f));
    if (id == names.layout) {
        mSpectrumSeq->mVisible = 1;
        setStencilTestSO(kMaskReference,
                         naviNodeSprite(naviSubSequence(mWindowSeq, names.spectrum), names.bars), true);
        if (QorObjSeq* wave = naviSubSequence(mWindowSeq, names.soundWave))
            wave->setDrawPriority(kSoundWavePriority);
        for (const char* node : kNaviShowingShaded)
            hudNodeInterfaceShader(naviSubSequence(mWindowSeq, calcNameHash(node)), names.root);
    } else {
        mSpectrumSeq->mVisible = 0;
        for (const char* node : kNaviOtherShaded)
            hudNodeInterfaceShader(naviSubSequence(mWindowSeq, calcNameHash(node)), names.root);
    }
    return player;
}

void cHudWorkZaRuNavi::startMessageVoice() {
    if (mVoice && !(mVoice->getFlags() & QorSSoundEng::QorPlayer::kStopping))
        mVoice->stop(kVoiceChangeFade, 0.0f);
    const auto& voices = naviVoiceNumbers();
    const auto found = voices.find(mMessageName.getHash());
    PlayerHandle voice;
    if (found != voices.end()) playVoiceById(voice, found->second, 0.0f, kGroupAction, true);
    QorSharedInstanceLock lock;
    mVoice = voice;
}

CO_FUNC(cHudWorkZaRuNavi, coCheckState) {
    CO_BEGIN(coCheckState);
    CO_SLEEP(2);
    *coArgs.cancel =
        sIsEventFlagSet && sIsEventFlagSet(kSuppressFlag) && isSuppressibleMessage(mMessageName.getHash());
    CO_END;
}

CO_FUNC(cHudWorkZaRuNavi, coActionOpen) {
    struct QorCoLocalImpl : QorCoLocal {
        bool cancel = false;
        QorObjSeq::QorPlayer::SPtr in;
        float timer = 2.0f;
    };
    CO_BEGIN(coActionOpen);
    CO_CALL(coCheckState, {&coLocal.cancel});
    if (coLocal.cancel) CO_RETURN();
    mWindowSeq->mVisible = 1;
    mTextTask->mVisible = 1;
    mTextTask->setLabel(mMessageName.getText(), 0, 0);
    startMessageVoice();
    coLocal.in = playWindowSequence(naviNames().in);
    CO_CALL(waitProc, {9.0f});
    while (coLocal.timer > 0.0f) {
        coLocal.timer -= getTimeScale();
        setTextAlpha(1.0f - std::clamp(coLocal.timer / 2.0f, 0.0f, 1.0f));
        CO_SLEEP(0);
    }
    setTextAlpha(0.75f);
    CO_CALL(waitProc, {3.0f});
    setTextAlpha(0.5f);
    CO_CALL(waitProc, {2.0f});
    setTextAlpha(1.0f);
    playWindowSequence(naviNames().layout);
    while (!naviPlayerEnded(coLocal.in)) CO_SLEEP(0);
    mActionArgs = HUD_CHANGE_ACTION(coActionMove);
    CO_END;
}

CO_FUNC(cHudWorkZaRuNavi, coActionChange) {
    struct QorCoLocalImpl : QorCoLocal {
        bool cancel = false;
    };
    CO_BEGIN(coActionChange);
    CO_CALL(coCheckState, {&coLocal.cancel});
    if (!coLocal.cancel) {
        startMessageVoice();
        mTextTask->setLabel(mMessageName.getText(), 0, 0);
        setTextAlpha(0.75f);
        CO_CALL(waitProc, {3.0f});
        setTextAlpha(0.5f);
        CO_CALL(waitProc, {2.0f});
        setTextAlpha(1.0f);
    }
    mActionArgs = HUD_CHANGE_ACTION(coActionMove);
    CO_END;
}

CO_FUNC(cHudWorkZaRuNavi, coActionMove) {
    CO_BEGIN(coActionMove);
    if (!mVoice) {
        CO_CALL(waitProc, {kSilentShowFrames});
    } else {
        while (mVoice && mVoice->isPlaying()) CO_SLEEP(0);
    }
    mActionArgs.reset();
    HUD_CHANGE_ACTION(coActionClose);
    CO_END;
}

CO_FUNC(cHudWorkZaRuNavi, coActionClose) {
    struct QorCoLocalImpl : QorCoLocal {
        QorObjSeq::QorPlayer::SPtr out;
        float timer = 5.0f;
    };
    CO_BEGIN(coActionClose);
    coLocal.out = playWindowSequence(naviNames().out);
    while (coLocal.timer > 0.0f) {
        coLocal.timer -= getTimeScale();
        setTextAlpha(std::clamp(coLocal.timer / 5.0f, 0.0f, 1.0f));
        CO_SLEEP(0);
    }
    mTextTask->clearText();
    mTextTask->mVisible = 0;
    while (!naviPlayerEnded(coLocal.out)) CO_SLEEP(0);
    mWindowSeq->mVisible = 0;
    CO_END;
}

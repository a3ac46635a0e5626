#include "game/hud/cHudWorkPopup.h"

#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedInstance.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/data/cOZR2Suffix.h"
#include "game/frame/cApplication.h"
#include "game/frame/cRenderingInfo.h"
#include "game/hud/HudInput.h"
#include "game/hud/cHudText.h"
#include "game/text/TextStylePresets.h"

#include <algorithm>
#include <string>
#include <utility>

WORK_DEFINE_DTI_EX(cHudWorkPopup, "cHudWorkPopup", &cHudWork::sMyDTI, new cHudWorkPopup(),
                   new cHudWorkPopup(a, b, c, d, 0))

namespace {

struct PopupNames {
    uint32_t dimmer = calcNameHash("BlackBg");
    uint32_t layout = calcNameHash("レイアウト");
    uint32_t window = calcNameHash("ウインドウ");
    uint32_t cursor = calcNameHash("カーソル_上");
    uint32_t message = calcNameHash("テキスト（中央揃え）_説明文");
    uint32_t buttons[3] = {calcNameHash("テキスト(中央揃え)_上"), calcNameHash("テキスト(中央揃え)_下"),
                           calcNameHash("テキスト(中央揃え)_予備")};
    uint32_t windowOpen = calcNameHash("ウインドウ_出現");
    uint32_t windowConfirm = calcNameHash("ウインドウ_決定");
    uint32_t windowCancel = calcNameHash("ウインドウ_キャンセル");
};
const PopupNames kPopupNames;

constexpr QorColor kPopupChosenColor{0.0f, 0.0f, 0.0f, 1.0f};
constexpr QorColor kPopupOtherColor{1.0f, 1.0f, 1.0f, 1.0f};
// The registered sign, which the split layout draws in the font "main".
constexpr char kPopupSign[] = "\xC2\xAE";
constexpr float kPopupFirstLineY = 28.0f, kPopupLineStep = 56.0f, kPopupSignDrop = 4.0f;
// The dimmer's 8-unit square stretched over the interface.
constexpr float kPopupDimmerScaleX = 240.0f, kPopupDimmerScaleY = 135.0f;
constexpr float kPopupDimmerOpacity = 0.75f;
constexpr float kPopupDimmerFrames = 3.0f, kPopupTextFrames = 4.0f, kPopupCursorFrames = 3.0f;

struct PopupCourseLocal : QorTask::QorCoLocal {
    uint8_t cursor = 0;
    float wait = 0.0f;
    QorObjSeq::QorPlayer::SPtr player;
};

struct PopupFadeLocal : QorTask::QorCoLocal {
    float remaining = 0.0f;
};

// The fade's value once `remaining` of `frames` is left.
float popupFadeValue(float remaining, float frames, float from, float to) {
    const float t = std::clamp(remaining / frames, 0.0f, 1.0f);
    return (1.0f - t) * to + t * from;
}

} // namespace

cHudWorkPopup::CreateInfo::CreateInfo(QorString messageFile, QorString messageLabel, QorString button1File,
                                      QorString button1Label, QorString button2File, QorString button2Label,
                                      uint8_t cursor)
    : mMessageFile(std::move(messageFile)), mMessageLabel(std::move(messageLabel)),
      mButton1File(std::move(button1File)), mButton1Label(std::move(button1Label)),
      mButton2File(std::move(button2File)), mButton2Label(std::move(button2Label)), mCursor(cursor) {}

cHudWorkPopup::cHudWorkPopup() : cHudWork() {
    mVisible = 0;
    finishHudConstruction(true);
}

cHudWorkPopup::cHudWorkPopup(int32_t type, int32_t option, int32_t c, int32_t d, int32_t extra)
    : cHudWork(type, option, c, d, uint32_t(extra)) {
    build();
}

cHudWorkPopup::~cHudWorkPopup() = default;

void cHudWorkPopup::build() {
    mVisible = 0;
    if (QorObjSeq* dimmer = createObjSeqUi(kDimmerResource, nullptr)) {
        dimmer->playSequence(kPopupNames.dimmer, mSeqName, 0, 0.0f);
        dimmer->mLocalMatrix.setScaling(kPopupDimmerScaleX, kPopupDimmerScaleY, 1.0f);
        dimmer->mModColor.a = 0.0f;
        applyObjInterfaceShader(dimmer);
        mDimmer = dimmer;
    }
    if (QorObjSeq* layout = createObjSeqUi(kLayoutResource, nullptr)) {
        layout->playSequence(kPopupNames.layout, mSeqName, 0, 0.0f);
        mLayout = layout;
        const QorObjSeq::QorNode* window = layout->findNode(kPopupNames.window);
        mWindowSeq = window ? window->mSubSequence.get() : nullptr;
        const QorObjSeq::QorNode* cursor = layout->findNode(kPopupNames.cursor);
        mCursorSeq = cursor ? cursor->mSubSequence.get() : nullptr;
    }
    setDrawPriority(mPriority);
    for (QorTSharedPointer<cHudText>& text : mTexts) {
        text = new cHudText(0, 0, 0, 0);
        addHudChild(text.get());
    }
    math::Vector3 positions[3] = {};
    for (uint32_t i = 0; i < 3; ++i)
        if (const QorObjParams* node = findNodeParams(kPopupNames.buttons[i]))
            positions[i] = node->mLocalMatrix.getPosition();
    for (uint32_t i = 0; i < 3; ++i)
        mCursorOffsets[i] = {positions[i].x - positions[0].x, positions[i].y - positions[0].y,
                             positions[i].z - positions[0].z};
    finishHudConstruction(true);
}

cHudWorkPopup::SPtr cHudWorkPopup::create(const CreateInfo& info, int32_t extra) {
    SPtr popup(new cHudWorkPopup(info.mType, info.mOption, 0, 0, extra));
    popup->mCursor = info.mCursor;
    popup->setDrawPriority(info.mPriority);
    popup->setMessage(info.mMessageFile.getText(), info.mMessageLabel.getText(), info.mSignSplit);
    if (popup->hasButton1()) popup->setButton1Text(info.mButton1File.getText(), info.mButton1Label.getText());
    if (popup->hasButton2()) popup->setButton2Text(info.mButton2File.getText(), info.mButton2Label.getText());
    if (popup->hasButton3()) popup->setButton3Text(info.mButton3File.getText(), info.mButton3Label.getText());
    popup->mOpenSe = info.mOpenSe;
    popup->attachToHudLayer();
    return popup;
}

void cHudWorkPopup::listResources(std::vector<uint32_t>& resources) {
    resources.push_back(kLayoutResource);
}

QorObjParams* cHudWorkPopup::findNodeParams(uint32_t name) const {
    return mLayout ? mLayout->findNode(name) : nullptr;
}

void cHudWorkPopup::setDrawPriority(int32_t priority) {
    mPriority = priority;
    if (!mLayout) return;
    if (mDimmer) mDimmer->setDrawPriority(priority);
    mLayout->setDrawPriority(priority);
}

void cHudWorkPopup::setButtonText(uint32_t button, const char* file, const char* label) {
    cHudText* text = mTexts[button].get();
    if (!text) return;
    text->addText(0, getTextStylePreset(0), mPriority, file);
    // Without its node the caption stands at the pop-up's origin.
    QorObjParams* node = findNodeParams(kPopupNames.buttons[button - 1]);
    text->setTextParent(0, node ? node : text);
    text->setTextVisible(false);
    text->setTextLabel(0, label, 1);
}

void cHudWorkPopup::setMessage(const char* file, const char* label, uint8_t signSplit) {
    cHudText* text = mTexts[0].get();
    if (!text) return;
    const uint8_t language = getCurrentLanguageIndex();
    text->addText(0, getTextStylePreset(0), mPriority, file);
    QorObjParams* node = findNodeParams(kPopupNames.message);
    text->setTextParent(0, node ? node : text);
    text->setTextVisible(false);
    if (signSplit && (language == 9 || language == 10)) {
        splitMessage(file, label);
        return;
    }
    text->setTextLabel(0, label, 1);
    if (language != 0 && language != 1 && language != 10 && language != 11)
        text->getTextState(0).setScaling(kSmallMessageScale, kSmallMessageScale, 1.0f);
}

void cHudWorkPopup::splitMessage(const char* file, const char* label) {
    cHudText* text = mTexts[0].get();
    QorObjParams* node = findNodeParams(kPopupNames.message);
    QorObjParams* parent = node ? node : text;
    const QorString whole = text->getLabelText(label);
    const std::string message = whole.getText() ? whole.getText() : "";
    const QorSFontEng::TextStyle& style = getTextStylePreset(0);
    const auto addPiece = [&](uint32_t id, const std::string& piece, int32_t anchor) {
        text->addText(id, style, mPriority, file);
        text->setTextParent(id, parent);
        text->setText(id, piece.c_str(), anchor);
    };
    float y = kPopupFirstLineY;
    uint32_t id = 1;
    size_t start = 0;
    while (true) {
        const size_t lineEnd = std::min(message.find('\n', start), message.size());
        const std::string line = message.substr(start, lineEnd - start);
        const size_t sign = line.find(kPopupSign);
        if (sign == std::string::npos) {
            addPiece(id, line, 1);
            text->getTextState(id).setTranslation(0.0f, y, 0.0f);
            ++id;
        } else {
            // A second sign in the line is dropped.
            std::string right = line.substr(sign + 2);
            for (size_t more = right.find(kPopupSign); more != std::string::npos; more = right.find(kPopupSign))
                right.erase(more, 2);
            addPiece(id, line.substr(0, sign), 2);
            text->addText(id + 1, style, mPriority, file);
            text->setTextParent(id + 1, parent);
            text->setTextStyle(id + 1, QorString(cOZR2Suffix::getFontName(0)));
            text->setText(id + 1, kPopupSign, 1);
            addPiece(id + 2, right, 0);
            const float wL = text->getTextBounds(id).width;
            const float wM = text->getTextBounds(id + 1).width;
            const float wR = text->getTextBounds(id + 2).width;
            const float c = (wL - wR) / 2.0f;
            text->getTextState(id).setTranslation(c - wM / 2.0f, y, 0.0f);
            text->getTextState(id + 1).setTranslation(c, y - kPopupSignDrop, 0.0f);
            text->getTextState(id + 2).setTranslation(c + wM / 2.0f, y, 0.0f);
            id += 3;
        }
        y -= kPopupLineStep;
        if (lineEnd >= message.size()) break;
        start = lineEnd + 1;
    }
}

void cHudWorkPopup::moveMessage(const math::Vector3& offset) {
    if (mTexts[0]) mTexts[0]->getTextState(0).translate(offset.x, offset.y, offset.z);
}

void cHudWorkPopup::setPopupTextAlpha(uint8_t index, float alpha) {
    // A text work that was never given a text has no colour to fade.
    cHudText* text = index < 4 ? mTexts[index].get() : nullptr;
    if (!text || !text->mTexts.count(0)) return;
    QorColor colour = text->getTextColor();
    colour.a = alpha;
    text->setTextParam(colour);
}

void cHudWorkPopup::playCue(uint64_t cue) {
    playMenuCue(cue);
}

void cHudWorkPopup::playOpenSe() {
    if (mOpenSe != kNoSound) playCue(mOpenSe);
}

bool cHudWorkPopup::isConfirmTriggered() {
    return isButtonTriggered(Decide);
}

bool cHudWorkPopup::isCancelTriggered() {
    return canCancel() && isButtonTriggered(Cancel);
}

bool cHudWorkPopup::isBusy() const {
    return mActionArgs && !mActionArgs->isEnd();
}

void cHudWorkPopup::startAction() {
    mResult = kResultNone;
    switch (getType()) {
    case 0:
        mActionArgs = HUD_CHANGE_ACTION(coActionNoneButton);
        break;
    case 1:
        mActionArgs = HUD_CHANGE_ACTION(coActionYesOnly);
        break;
    case 2:
        mActionArgs = HUD_CHANGE_ACTION(coActionYesNo);
        break;
    case 3:
        mActionArgs = HUD_CHANGE_ACTION(coActionButtons3);
        break;
    default:
        break;
    }
}

uint8_t cHudWorkPopup::defaultButton(uint8_t type) const {
    return type == 2 ? uint8_t(mCursor & 1) : uint8_t(mCursor % 3);
}

void cHudWorkPopup::showCursorOn(uint8_t type, uint8_t button) {
    for (uint8_t i = 0; i < type && i < 3; ++i)
        if (mTexts[i + 1]) mTexts[i + 1]->setTextParam(i == button ? kPopupChosenColor : kPopupOtherColor);
    if (mCursorSeq && button < 3) {
        const math::Vector3& offset = mCursorOffsets[button];
        mCursorSeq->mLocalMatrix.setTranslation(offset.x, offset.y, offset.z);
    }
}

void cHudWorkPopup::startCloseFades(uint8_t type) {
    if (type >= 1 && mCursorSeq)
        startCoroutine(&cHudWorkPopup::coFadeObjSeq,
                       new QorCoArgscoFadeObjSeq({mCursorSeq, kPopupCursorFrames, 1.0f, 0.0f}), kGroupSubAction);
    if (mDimmer)
        startCoroutine(&cHudWorkPopup::coFadeObjSeq,
                       new QorCoArgscoFadeObjSeq({mDimmer, kPopupDimmerFrames, kPopupDimmerOpacity, 0.0f}),
                       kGroupSubAction);
    for (uint8_t i = 0; i <= type; ++i)
        startCoroutine(&cHudWorkPopup::coFadeText, new QorCoArgscoFadeText({i, kPopupTextFrames, 1.0f, 0.0f}),
                       kGroupSubAction);
}

CO_FUNC(cHudWorkPopup, main) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(main);
    while (true) CO_SLEEP(0);
    CO_END;
}

// The four actions: the shared course for their type; the record goes when they end.
#define POPUP_ACTION(name, type)                                                                             \
    CO_FUNC(cHudWorkPopup, name) {                                                                           \
        struct QorCoLocalImpl : QorCoLocal {};                                                               \
        CO_BEGIN(name);                                                                                      \
        CO_CALL(coActionCourse, {type});                                                                     \
        CO_CLEANUP;                                                                                          \
        if (mActionArgs.get() == &coArgs) mActionArgs.reset();                                               \
        CO_END;                                                                                              \
    }
POPUP_ACTION(coActionNoneButton, 0)
POPUP_ACTION(coActionYesOnly, 1)
POPUP_ACTION(coActionYesNo, 2)
POPUP_ACTION(coActionButtons3, 3)
#undef POPUP_ACTION

CO_FUNC(cHudWorkPopup, coActionCourse) {
    using QorCoLocalImpl = PopupCourseLocal;
    CO_BEGIN(coActionCourse);
    {
        const uint8_t type = coArgs.type;
        if (type >= 2) {
            coLocal.cursor = defaultButton(type);
            showCursorOn(type, coLocal.cursor);
        } else if (type == 1 && mTexts[1]) {
            mTexts[1]->setTextParam(kPopupChosenColor);
        }
        mVisible = 1;
        if (mDimmer)
            startCoroutine(&cHudWorkPopup::coFadeObjSeq,
                           new QorCoArgscoFadeObjSeq({mDimmer, kPopupDimmerFrames, 0.0f, kPopupDimmerOpacity}),
                           kGroupSubAction);
        for (uint8_t i = 0; i <= type; ++i)
            startCoroutine(&cHudWorkPopup::coFadeText,
                           new QorCoArgscoFadeText({i, kPopupTextFrames, 0.0f, 1.0f}), kGroupSubAction);
        for (uint8_t i = 0; i <= type; ++i)
            if (mTexts[i]) mTexts[i]->setTextVisible(true);
        if (mWindowSeq) mWindowSeq->playSequence(kPopupNames.windowOpen, mSeqName, 0, 0.0f);
        playOpenSe();
    }
    while (true) {
        {
            const uint8_t type = coArgs.type;
            if (type >= 2) {
                const int32_t d = getMenuKeyDirection(kMenuAxisVertical);
                if (d != 0) {
                    const int32_t count = type == 2 ? 2 : 3;
                    coLocal.cursor = uint8_t(((coLocal.cursor + d) % count + count) % count);
                    showCursorOn(type, coLocal.cursor);
                    playCue(kCursorCue);
                }
            }
            if (isConfirmTriggered()) {
                mResult = type >= 2 ? coLocal.cursor : uint8_t(kResultFirst);
                if (mWindowSeq)
                    coLocal.player = mWindowSeq->playSequence(kPopupNames.windowConfirm, mSeqName, 0, 0.0f);
                playCue(kConfirmCue);
                coLocal.wait = kConfirmWait;
                break;
            }
            if (isCancelTriggered()) {
                if (type >= 2) {
                    if (isCancelToSecond())
                        showCursorOn(type, 1);
                    else if (isCancelToDefault())
                        showCursorOn(type, defaultButton(type));
                }
                mResult = kResultCancel;
                if (mWindowSeq)
                    coLocal.player = mWindowSeq->playSequence(kPopupNames.windowCancel, mSeqName, 0, 0.0f);
                playCue(kCancelCue);
                coLocal.wait = kCancelWait;
                break;
            }
        }
        CO_SLEEP(0);
    }
    CO_CALL(waitProc, {coLocal.wait});
    startCloseFades(coArgs.type);
    // Without the window's closing animation the pop-up closes at once.
    while (coLocal.player && coLocal.player->mTime < coLocal.player->mLength) CO_SLEEP(0);
    for (uint8_t i = 0; i <= coArgs.type; ++i)
        if (mTexts[i]) mTexts[i]->setTextVisible(false);
    mVisible = 0;
    CO_END;
}

CO_FUNC(cHudWorkPopup, coFadeObjSeq) {
    using QorCoLocalImpl = PopupFadeLocal;
    CO_BEGIN(coFadeObjSeq);
    coLocal.remaining = coArgs.frames;
    while (coLocal.remaining > 0.0f) {
        coLocal.remaining -= getTimeScale();
        if (coArgs.sequence)
            coArgs.sequence->mModColor.a =
                popupFadeValue(coLocal.remaining, coArgs.frames, coArgs.from, coArgs.to);
        CO_SLEEP(0);
    }
    if (coArgs.sequence) coArgs.sequence->mModColor.a = coArgs.to;
    CO_END;
}

CO_FUNC(cHudWorkPopup, coFadeText) {
    using QorCoLocalImpl = PopupFadeLocal;
    CO_BEGIN(coFadeText);
    coLocal.remaining = coArgs.frames;
    while (coLocal.remaining > 0.0f) {
        coLocal.remaining -= getTimeScale();
        setPopupTextAlpha(coArgs.text, popupFadeValue(coLocal.remaining, coArgs.frames, coArgs.from, coArgs.to));
        CO_SLEEP(0);
    }
    setPopupTextAlpha(coArgs.text, coArgs.to);
    CO_END;
}

#include "game/hud/cHudWorkTitle.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedInstance.h"
#include "engine/graphics/QorSOSprite.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/runtime/QorSInputEng.h"
#include "game/data/KeyboardAssignment.h"
#include "game/data/SaveManager.h"
#include "game/data/cIniFile.h"
#include "game/frame/cApplication.h"
#include "game/frame/cScene.h"
#include "game/frame/cSceneManager.h"
#include "game/hud/HudInput.h"
#include "game/hud/cHudWorkButtonIcon.h"
#include "game/hud/cHudWorkLogo.h"
#include "game/hud/cHudWorkPopup.h"
#include "game/text/TextStylePresets.h"
#include "game/text/cTaskTextSprite.h"

#include <algorithm>

WORK_DEFINE_DTI(cHudWorkTitle, cHudWork)

namespace {

struct TitleNames {
    uint32_t background[2] = {calcNameHash("BG2"), calcNameHash("BG1")};
    uint32_t title = calcNameHash("タイトル");
    uint32_t promptFront = calcNameHash("テキスト（右揃え）_PRESS");
    uint32_t promptBack = calcNameHash("テキスト_BUTTON");
    uint32_t iconNode = calcNameHash("ボタンアイコン_A");
    uint32_t logoNode = calcNameHash("ロゴ");
    uint32_t menuIn = calcNameHash("レイアウト_インアニメ");
    uint32_t cursorNode = calcNameHash("カーソル2");
    uint32_t languageNode = calcNameHash("言語");
    uint32_t anime = calcNameHash("アニメ");
    uint32_t root = calcNameHash("Root");
    uint32_t cursor = calcNameHash("カーソル");
    uint32_t cursorDecide = calcNameHash("カーソル_決定");
    uint32_t langIn = calcNameHash("カーソル_言語_決定イン");
    uint32_t langOut = calcNameHash("カーソル_言語_決定アウト");
    uint32_t arrowLeft = calcNameHash("言語設定矢印_左");
    uint32_t arrowRight = calcNameHash("言語設定矢印_右");
    uint32_t arrowLeftFlash = calcNameHash("言語設定矢印_左_フラッシュ");
    uint32_t arrowRightFlash = calcNameHash("言語設定矢印_右_フラッシュ");
};
const TitleNames kTitleNames;

constexpr QorColor kTitleChosenColour{0.0f, 0.0f, 0.0f, 1.0f};
constexpr QorColor kTitleOtherColour{1.0f, 1.0f, 1.0f, 1.0f};
constexpr uint32_t kTitleHardModeOpen = 1u << 0, kTitleHardModeAnnounced = 1u << 1;
constexpr uint8_t kTitleCurrentLanguage = 255;

bool titleHardModeOpen() {
    const Save::cManager* save = Save::cManager::getInstance();
    return save && (loadLE32(const_cast<Save::cManager*>(save)->getSystemData() + Save::kSystemFlagsOffset) &
                    kTitleHardModeOpen) != 0;
}

uint8_t titleSwapOption() {
    Save::cManager* save = Save::cManager::getInstance();
    return save ? save->getSystemData()[Save::kSwapConfirmOffset] : 0;
}

// The stencil setting of a node's picture; nothing without the node or picture.
void titleSetStencil(QorObjSeq* sequence, uint32_t node, int32_t function, int32_t passFailOp) {
    QorObjSeq::QorNode* found = sequence ? sequence->findNode(node) : nullptr;
    QorSOSprite* sprite = found ? found->mSprite.get() : nullptr;
    if (!sprite) return;
    sprite->mStencilTest = 1;
    sprite->mStencilFunc = function;
    sprite->mStencilRef = 16;
    sprite->mStencilMask = 255;
    sprite->mStencilFailOp = passFailOp;
    sprite->mStencilDepthFailOp = 0;
    sprite->mStencilPassOp = 0;
}

struct TitlePressAnyLocal : QorTask::QorCoLocal {
    uint32_t progress = 0;
    cHudWorkPopup::SPtr popup;
    cWork::PlayerHandle voice;
};

struct TitleTimerLocal : QorTask::QorCoLocal {
    float timer = 0.0f;
};

struct TitleLanguageLocal : QorTask::QorCoLocal {
    int32_t row = 1;
};

} // namespace

const std::array<cHudWorkTitle::ItemRow, 5> cHudWorkTitle::kItems = {{
    {"Options", kOptions, false},
    {"GameStart", kNormalGame, false},
    {"HardMode", kHardGame, true},
    {"Language", kLanguage, false},
    {"QuitGame", kQuit, false},
}};

const std::array<cHudWorkTitle::LanguageRow, 9> cHudWorkTitle::kLanguages = {{
    {0, "言語1"},
    {1, "言語2"},
    {2, "言語3"},
    {3, "言語4"},
    {4, "言語5"},
    {5, "言語6"},
    {6, "言語7"},
    {11, "言語8"},
    {10, "言語9"},
}};

int32_t cHudWorkTitle::findLanguageRow(int32_t language) {
    for (size_t row = 0; row < kLanguages.size(); ++row)
        if (kLanguages[row].language == language) return int32_t(row);
    return 1;
}

cHudWorkTitle::cHudWorkTitle() : cHudWork() {
    build();
}

cHudWorkTitle::cHudWorkTitle(int32_t a, int32_t b, int32_t c, int32_t d) : cHudWork(a, b, c, d) {
    build();
}

cHudWorkTitle::~cHudWorkTitle() {
    for (auto& item : mItems) item.first->end();
    mItems.clear();
    QorSharedInstanceLock lock;
    mActionArgs.reset();
}

cTaskTextSprite* cHudWorkTitle::addTitleText(uint8_t preset, const char* file) {
    QorTSharedPointer<cTaskTextSprite> text(
        new cTaskTextSprite(getTextStylePreset(preset), kPriority, file, file != nullptr));
    addChild(text.get());
    return text.get();
}

void cHudWorkTitle::build() {
    mSelectedId = kCancel;
    mLanguage = getCurrentLanguageIndex();
    // Backgrounds and the title layout.
    for (int i = 0; i < 2; ++i) {
        QorObjSeq*& background = i == 0 ? mBackgroundA : mBackgroundB;
        background = createObjSeqUi(kLayoutResource, nullptr);
        if (!background) continue;
        background->setDrawPriority(kPriority);
        background->playSequence(kTitleNames.background[i], mSeqName, 0, 0.0f);
    }
    mTitleLayout = createObjSeqUi(kLayoutResource, nullptr);
    if (mTitleLayout) {
        mTitleLayout->setDrawPriority(kPriority);
        mTitleLayout->playSequence(kTitleNames.title, mSeqName, 0, 0.0f);
    }
    const auto titleNode = [this](uint32_t name) -> QorObjParams* {
        return mTitleLayout ? mTitleLayout->findNode(name) : nullptr;
    };
    // The prompt.
    const std::pair<const char*, uint32_t> prompts[2] = {{"PressButtonFront", kTitleNames.promptFront},
                                                         {"PressButtonBack", kTitleNames.promptBack}};
    for (int i = 0; i < 2; ++i) {
        cTaskTextSprite* text = addTitleText(1, "Title");
        text->mParentParams = titleNode(prompts[i].second);
        text->setLabel(prompts[i].first, i == 0 ? 2 : 0, 1);
        mPromptTexts[i] = text;
    }
    // The confirm icon and the logo hang on their nodes, else on the work.
    QorTSharedPointer<cHudWorkButtonIcon> icon(new cHudWorkButtonIcon(0, 0, 0, 0));
    icon->mAlign[0] = icon->mAlign[1] = 1;
    icon->applyAlign();
    addHudChild(icon.get());
    if (QorObjParams* node = titleNode(kTitleNames.iconNode)) icon->mParentParams = node;
    mConfirmIcon = icon.get();
    showConfirmIcon();
    QorTSharedPointer<cHudWorkLogo> logo(new cHudWorkLogo(0, kPriority, 0, 0));
    addHudChild(logo.get());
    if (QorObjParams* node = titleNode(kTitleNames.logoNode)) logo->mParentParams = node;
    mLogo = logo.get();
    // The menu's sequences, in their order of creation.
    const auto menuSeq = [this] {
        QorObjSeq* seq = createObjSeqUi(kMenuResource, nullptr);
        if (seq) seq->setDrawPriority(kPriority);
        return seq;
    };
    mLangCursorSeqs[0] = menuSeq();
    mMenuLayout = menuSeq();
    if (mMenuLayout) mMenuLayout->mModColor.a = 0.0f;
    mLangCursorSeqs[1] = menuSeq();
    mArrowLeft = menuSeq();
    mArrowRight = menuSeq();
    mLanguageOverlay = menuSeq();
    mItemGroup.mParentParams = mMenuLayout;
    // The items, "SecretMode" for a locked one.
    const bool hardMode = titleHardModeOpen();
    for (const ItemRow& row : kItems) {
        cTaskTextSprite* text = addTitleText(1, "Title");
        text->setLabel(row.needsHardMode && !hardMode ? "SecretMode" : row.label, 0, 1);
        text->mParentParams = &mItemGroup;
        text->mLocalMatrix.setTranslation(kItemX, kItemTopY - kItemStep * float(mItems.size()), 0.0f);
        mItems.emplace_back(text, row.id);
        if (row.id == kHardGame) mHardModeText = text;
    }
    mCursorDecideSeq = menuSeq();
    // The version.
    mVersionText = addTitleText(2, nullptr);
    mVersionText->setFontStyle(QorString("main"));
    mVersionText->setText("Ver 1.4.1", 1, 1);
    mVersionText->mParentParams = this;
    mVersionText->mModColor = kTitleOtherColour;
    mVersionText->mLocalMatrix.setTranslation(kVersionPos[0], kVersionPos[1], 0.0f);
    stopCoroutines(kGroupPostProc);
}

void cHudWorkTitle::showConfirmIcon() {
    if (mConfirmIcon) mConfirmIcon->setIcon(titleSwapOption() ? 5 : 4);
}

int32_t cHudWorkTitle::findItem(uint8_t id) const {
    for (size_t i = 0; i < mItems.size(); ++i)
        if (mItems[i].second == id) return int32_t(i);
    return -1;
}

void cHudWorkTitle::setItemColour(int32_t position, bool chosen) {
    if (position < 0 || size_t(position) >= mItems.size()) return;
    mItems[size_t(position)].first->mModColor = chosen ? kTitleChosenColour : kTitleOtherColour;
}

void cHudWorkTitle::placeCursor(int32_t index) {
    if (mCursorSeq) mCursorSeq->mLocalMatrix.setTranslation(0.0f, kItemStep - kItemStep * float(index), 0.0f);
}

void cHudWorkTitle::showLanguage(int32_t language) {
    if (language == kTitleCurrentLanguage) language = getCurrentLanguageIndex();
    const uint32_t sequence = calcNameHash(kLanguages[size_t(findLanguageRow(language))].sequence);
    if (mLanguageDisplay) mLanguageDisplay->playSequence(sequence, mSeqName, 0, 0.0f);
    if (!mLanguageOverlay) return;
    mLanguageOverlay->playSequence(sequence, mSeqName, 0, 0.0f);
    if (mLanguageDisplay) mLanguageOverlay->mParentParams = mLanguageDisplay;
    QorObjSeq::QorNode* root = mLanguageOverlay->findNode(kTitleNames.root);
    if (QorSOSprite* sprite = root ? root->mSprite.get() : nullptr) sprite->mColorBlendMode = 4;
    titleSetStencil(mLanguageOverlay, kTitleNames.root, 5, 0);
}

void cHudWorkTitle::playLanguageCursor(uint32_t sequence) {
    for (QorObjSeq* seq : mLangCursorSeqs)
        if (seq) seq->playSequence(sequence, mSeqName, 0, 0.0f);
    titleSetStencil(mLangCursorSeqs[0], kTitleNames.anime, 0, 2);
}

void cHudWorkTitle::setTitleAlpha(float alpha, bool withVersion) {
    if (mBackgroundB) mBackgroundB->mModColor.a = alpha;
    if (mTitleLayout) mTitleLayout->mModColor.a = alpha;
    if (withVersion && mVersionText) mVersionText->mModColor.a = alpha;
}

void cHudWorkTitle::startActionPressAny() {
    startAction("coActionPressAny", &cHudWorkTitle::coActionPressAny, new QorCoArgscoActionPressAny);
}

void cHudWorkTitle::startActionOpen() {
    startAction("coActionOpen", &cHudWorkTitle::coActionOpen, new QorCoArgscoActionOpen({kNormalGame, 1}));
}

void cHudWorkTitle::startActionOpen(uint8_t id) {
    startAction("coActionOpen", &cHudWorkTitle::coActionOpen, new QorCoArgscoActionOpen({id, 0}));
}

void cHudWorkTitle::startActionSelect() {
    startAction("coActionSelect", &cHudWorkTitle::coActionSelect, new QorCoArgscoActionSelect);
}

void cHudWorkTitle::startActionLanguageSelect() {
    startAction("coActionLanguageSelect", &cHudWorkTitle::coActionLanguageSelect,
                new QorCoArgscoActionLanguageSelect);
}

void cHudWorkTitle::startActionClose(bool toTitle) {
    startAction("coActionClose", &cHudWorkTitle::coActionClose,
                new QorCoArgscoActionClose({uint8_t(toTitle ? 1 : 0)}));
}

bool cHudWorkTitle::isTitleConfirmTriggered() {
    if (isButtonTriggered(Decide)) return true;
    const std::shared_ptr<cApplication> application = getCurrentApplication();
    QorSInputEng* input = QorSInputEng::getInstance();
    if (!application || !input) return false;
    PadMap& pad = application->getPadMap();
    const int32_t button = titleSwapOption() == 1 ? Cancel : Decide;
    const uint8_t count = std::min<uint8_t>(pad.mButtons.counts[button], 4);
    for (const auto& [id, state] : input->getDevices()) {
        if (id < QorSInputEng::kFirstPadId) continue;
        for (uint8_t i = 0; i < count; ++i) {
            const uint8_t code = pad.mButtons.codes[button][i];
            if (code >= QorSInputEng::kKeyCount || state.mPrevious[code] || !state.mCurrent[code]) continue;
            // The pad that confirmed becomes the current one, its calibration kept.
            if (cIniFile* config = application->getConfig()) {
                config->getCalibration()->mDeviceId = id;
                applyPadCalibration(&config->getCalibration()->mDeviceId);
            } else {
                pad.mDeviceId = id;
            }
            return true;
        }
    }
    return false;
}

void cHudWorkTitle::startLangCursorFade(float from, float to) {
    // Group 0 has run this frame: the arrows start from the fade's first value
    // rather than show their old alpha for a frame.
    for (QorObjSeq* arrow : {mArrowLeft, mArrowRight})
        if (arrow) arrow->mModColor.a = from;
    startCoroutine(&cHudWorkTitle::coAnimFadeLangCursor, new QorCoArgscoAnimFadeLangCursor({from, to}), 0);
}

CO_FUNC(cHudWorkTitle, main) {
    struct QorCoLocalImpl : QorCoLocal {
        float clock = 0.0f;
        uint8_t active = 0;
    };
    CO_BEGIN(main);
    while (true) {
        {
            coLocal.clock += getTimeScale();
            float value = 0.0f;
            if (!coLocal.active) {
                if (coLocal.clock >= kSweepRest) {
                    coLocal.clock = 0.0f;
                    coLocal.active = 1;
                }
            } else {
                value = coLocal.clock;
                if (coLocal.clock >= kSweepActive) {
                    coLocal.clock = 0.0f;
                    coLocal.active = 0;
                }
            }
            const float vector[4] = {value, kSweepValues[0], kSweepValues[1], kSweepValues[2]};
            if (mBackgroundA) hudSetEffectVector(mBackgroundA, vector);
            if (mBackgroundB) hudSetEffectVector(mBackgroundB, vector);
        }
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cHudWorkTitle, coActionPressAny) {
    using QorCoLocalImpl = TitlePressAnyLocal;
    CO_BEGIN(coActionPressAny);
    setTitleAlpha(1.0f, false);
    while (true) {
        if (isTitleConfirmTriggered()) {
            playMenuCue(kDecideCue);
            break;
        }
        for (int32_t button = 0; button < 24; ++button) {
            if (!isButtonTriggered(button)) continue;
            // A wrong press starts the code over and is not its first entry.
            if (button == kHardModeCode[coLocal.progress])
                ++coLocal.progress;
            else
                coLocal.progress = 0;
            break;
        }
        if (coLocal.progress == kHardModeCode.size()) {
            if (Save::cManager* save = Save::cManager::getInstance()) {
                // Bits 0 and 1 of the little-endian word lie in its first byte.
                save->getSystemData()[Save::kSystemFlagsOffset] |= uint8_t(kTitleHardModeOpen | kTitleHardModeAnnounced);
                save->markSystemDirty();
            }
            if (mHardModeText) mHardModeText->setLabel("HardMode", 0, 1);
            {
                cHudWorkPopup::CreateInfo info("Title", "AddaHardMode", "System", "SelectOK", "", "", 0);
                info.mType = 1;
                info.mOption = 0;
                info.mPriority = cHudWorkPopup::kPopupPriority;
                info.mOpenSe = cHudWorkPopup::kOpenCue;
                info.mSignSplit = 0;
                coLocal.popup = cHudWorkPopup::create(info);
            }
            coLocal.progress = 0;
        }
        if (coLocal.popup) {
            playMenuCue(kUnlockCue);
            {
                PlayerHandle voice;
                playVoiceById(voice, kUnlockVoice, 0.0f, kGroupAction, true);
                QorSharedInstanceLock lock;
                coLocal.voice = voice;
            }
            coLocal.popup->startAction();
            while (coLocal.popup->isBusy()) CO_SLEEP(0);
            coLocal.popup->end();
            coLocal.popup.reset();
        }
        CO_SLEEP(0);
    }
    CO_CLEANUP;
    {
        QorSharedInstanceLock lock;
        coLocal.voice.reset();
    }
    CO_END;
}

CO_FUNC(cHudWorkTitle, coActionOpen) {
    using QorCoLocalImpl = TitleTimerLocal;
    CO_BEGIN(coActionOpen);
    {
        const int32_t found = findItem(coArgs.initialId);
        mCursor = found >= 0 ? found : 1;
        for (size_t i = 0; i < mItems.size(); ++i) setItemColour(int32_t(i), int32_t(i) == mCursor);
        if (mMenuLayout) {
            mMenuLayout->mModColor.a = 1.0f;
            mMenuLayout->playSequence(kTitleNames.menuIn, mSeqName, 0, 0.0f);
            const QorObjSeq::QorNode* cursor = mMenuLayout->findNode(kTitleNames.cursorNode);
            mCursorSeq = cursor ? cursor->mSubSequence.get() : nullptr;
            const QorObjSeq::QorNode* language = mMenuLayout->findNode(kTitleNames.languageNode);
            mLanguageDisplay = language ? language->mSubSequence.get() : nullptr;
        }
        for (QorObjSeq* seq : {mCursorDecideSeq, mLangCursorSeqs[0], mLangCursorSeqs[1]})
            if (seq && mCursorSeq) seq->mParentParams = mCursorSeq;
        placeCursor(mCursor);
        showLanguage(kTitleCurrentLanguage);
        coLocal.timer = kOpenFrames;
    }
    while (true) {
        {
            coLocal.timer -= getTimeScale();
            const float c = std::clamp(coLocal.timer / kOpenFrames, 0.0f, 1.0f);
            if (coArgs.fadeTitle) setTitleAlpha(c, true);
            const float d = std::clamp((c - 0.5f) * 2.0f, 0.0f, 1.0f), e = d * d;
            mItemGroup.mModColor.a = 1.0f - e;
            mItemGroup.mLocalMatrix.setTranslation(kMenuSlide * e, 0.0f, 0.0f);
            if (coLocal.timer <= 0.0f) {
                setTitleAlpha(0.0f, false);
                break;
            }
        }
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cHudWorkTitle, coActionSelect) {
    struct QorCoLocalImpl : QorCoLocal {
        int32_t count = 0;
    };
    CO_BEGIN(coActionSelect);
    coLocal.count = int32_t(mItems.size());
    while (coLocal.count > 0) {
        {
            const int32_t direction = getMenuKeyDirection(kMenuAxisVertical);
            if (direction != 0) {
                setItemColour(mCursor, false);
                mCursor = (mCursor + coLocal.count + direction) % coLocal.count;
                setItemColour(mCursor, true);
                if (mCursorSeq) {
                    mCursorSeq->playSequence(kTitleNames.cursor, mSeqName, 0, 0.0f);
                    titleSetStencil(mCursorSeq, kTitleNames.anime, 3, 0);
                }
                placeCursor(mCursor);
                playMenuCue(kCursorCue);
            }
            if (isButtonTriggered(Decide)) {
                const uint8_t id = mItems[size_t(mCursor)].second;
                if (id != kHardGame || titleHardModeOpen()) {
                    mSelectedId = id;
                    if (mCursorDecideSeq) mCursorDecideSeq->playSequence(kTitleNames.cursorDecide, mSeqName, 0, 0.0f);
                    playMenuCue(kDecideCue);
                    break;
                }
                playMenuCue(kRefuseCue);
            }
            if (isButtonTriggered(Cancel)) {
                mSelectedId = kCancel;
                playMenuCue(kCancelCue);
                break;
            }
        }
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cHudWorkTitle, coActionLanguageSelect) {
    using QorCoLocalImpl = TitleLanguageLocal;
    CO_BEGIN(coActionLanguageSelect);
    coLocal.row = findLanguageRow(getCurrentLanguageIndex());
    playLanguageCursor(kTitleNames.langIn);
    setItemColour(findItem(kLanguage), false);
    if (mArrowLeft) mArrowLeft->playSequence(kTitleNames.arrowLeft, mSeqName, 0, 0.0f);
    if (mArrowRight) mArrowRight->playSequence(kTitleNames.arrowRight, mSeqName, 0, 0.0f);
    startLangCursorFade(0.0f, 1.0f);
    while (true) {
        {
            const int32_t direction = getMenuKeyDirection(kMenuAxisHorizontal);
            if (direction != 0) {
                QorObjSeq* arrow = direction < 0 ? mArrowLeft : mArrowRight;
                if (arrow)
                    arrow->playSequence(direction < 0 ? kTitleNames.arrowLeftFlash : kTitleNames.arrowRightFlash,
                                        mSeqName, 0, 0.0f);
                const int32_t rows = int32_t(kLanguages.size());
                coLocal.row = (coLocal.row + direction + rows) % rows;
                showLanguage(kLanguages[size_t(coLocal.row)].language);
                playMenuCue(kCursorCue);
            }
            if (isButtonTriggered(Decide)) {
                mLanguage = kLanguages[size_t(coLocal.row)].language;
                playMenuCue(kDecideCue);
                break;
            }
            if (isButtonTriggered(Cancel)) {
                showLanguage(kTitleCurrentLanguage);
                playMenuCue(kCancelCue);
                break;
            }
        }
        CO_SLEEP(0);
    }
    setItemColour(findItem(kLanguage), true);
    startLangCursorFade(1.0f, 0.0f);
    playLanguageCursor(kTitleNames.langOut);
    CO_END;
}

CO_FUNC(cHudWorkTitle, coAnimFadeLangCursor) {
    using QorCoLocalImpl = TitleTimerLocal;
    CO_BEGIN(coAnimFadeLangCursor);
    coLocal.timer = kLangFadeFrames;
    while (true) {
        {
            coLocal.timer -= getTimeScale();
            const float c = std::clamp(coLocal.timer * 0.25f, 0.0f, 1.0f);
            const float alpha = coLocal.timer <= 0.0f ? coArgs.to : (1.0f - c) * coArgs.to + c * coArgs.from;
            for (QorObjSeq* arrow : {mArrowLeft, mArrowRight})
                if (arrow) arrow->mModColor.a = alpha;
            if (coLocal.timer <= 0.0f) break;
        }
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cHudWorkTitle, coActionClose) {
    using QorCoLocalImpl = TitleTimerLocal;
    CO_BEGIN(coActionClose);
    showConfirmIcon();
    if (cScene* scene = getCurrentScene())
        if (scene->mSceneManager) scene->mSceneManager->startFadeOut(kSceneFadeOut);
    coLocal.timer = kCloseSlideFrames;
    while (true) {
        {
            coLocal.timer -= getTimeScale();
            const float d = std::clamp(coLocal.timer / kCloseSlideFrames, 0.0f, 1.0f);
            if (mMenuLayout) {
                mMenuLayout->mLocalMatrix.setTranslation((1.0f - d) * kMenuSlide, 0.0f, 0.0f);
                mMenuLayout->mModColor.a = d;
            }
            if (coLocal.timer <= 0.0f) break;
        }
        CO_SLEEP(0);
    }
    CO_CALL(waitProc, {kCloseWait});
    if (coArgs.toTitle) setTitleAlpha(1.0f, true);
    if (mMenuLayout) mMenuLayout->mLocalMatrix.setTranslation(0.0f, 0.0f, 0.0f);
    if (cScene* scene = getCurrentScene())
        if (scene->mSceneManager) scene->mSceneManager->startFadeIn(kSceneFadeIn);
    CO_CALL(waitProc, {kSceneFadeIn});
    CO_END;
}

#include "game/hud/cHudWorkCredit.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/runtime/QorSAchievement.h"
#include "game/data/SaveManager.h"
#include "game/data/cGameResourceManager.h"
#include "game/frame/cApplication.h"
#include "game/frame/cRenderingInfo.h"
#include "game/frame/cScene.h"
#include "game/frame/cSceneManager.h"
#include "game/text/TextStylePresets.h"
#include "game/text/cTaskTextSprite.h"
#include "game/work/PlayTicks.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

WORK_DEFINE_DTI(cHudWorkCredit, cHudWork)
WORK_DEFINE_DTI_EX(cTrueCreditWork_Simple, "cTrueCreditWork_Simple", &cHudWork::sMyDTI,
                   new cTrueCreditWork_Simple(), ((void)a, (void)b, (void)c, new cTrueCreditWork_Simple()))

namespace {

const uint32_t kCreditLayoutAnimation = calcNameHash("エンドロールNB_レイアウト");
const uint32_t kCreditTextCentreNode = calcNameHash("テキスト中心");
const uint32_t kCreditPictureNode = calcNameHash("一枚絵");
const uint32_t kCreditBackAnimation = calcNameHash("BlackBg");
const std::array<uint32_t, cHudWorkCredit::kPictureCount> kCreditPictureAnimations = [] {
    std::array<uint32_t, cHudWorkCredit::kPictureCount> hashes{};
    for (int32_t i = 0; i < cHudWorkCredit::kPictureCount; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "一枚絵%02d", i + 1);
        hashes[size_t(i)] = calcNameHash(name);
    }
    return hashes;
}();

constexpr float kCreditSceneFadeIn = 60.0f;
constexpr float kCreditSongDelay = 200.0f;
constexpr float kCreditPicturesDelay = 15.0f;
constexpr float kCreditSectionFrames = 300.0f;
constexpr float kCreditPictureFadeIn = 36.0f, kCreditPictureFadeOut = 30.0f, kCreditPictureWait = 60.0f;
constexpr float kCreditSkipFrames = 90.0f;
constexpr float kCreditAchievementWait = 40.0f;
// The text's own lines are read only this far.
constexpr size_t kCreditLineBytes = 512;
// A play time below one hour, or exactly one hour, earns the second achievement.
constexpr uint32_t kCreditSecondsPerHour = 3600;

std::string creditLabel(int32_t section, int32_t group) {
    char text[40];
    std::snprintf(text, sizeof text, "LABEL_%02d_%02d", section, group);
    return text;
}

std::string creditLabel(int32_t section, int32_t group, int32_t line, const char* suffix = "") {
    char text[48];
    std::snprintf(text, sizeof text, "LABEL_%02d_%02d_%02d%s", section, group, line, suffix);
    return text;
}

cSceneManager* creditSceneManager() {
    cScene* scene = getCurrentScene();
    return scene ? scene->mSceneManager : nullptr;
}

} // namespace

cHudWorkCredit::cHudWorkCredit() : cHudWork(0, 0, 0, 0, 0) {
    load();
}

cHudWorkCredit::cHudWorkCredit(int32_t mode, int32_t b, int32_t c, int32_t d) : cHudWork(mode, b, c, d, 0) {
    load();
}

cHudWorkCredit::~cHudWorkCredit() {
    QorSharedInstanceLock lock;
    mCreditText.reset();
    mActionArgs.reset();
}

std::string cHudWorkCredit::getCreditFileName() {
    return cTaskTextSprite::makeFilePath("Credit", true);
}

void cHudWorkCredit::load() {
    mCreditText = cOZR2GameResManager::loadJSON(getCreditFileName().c_str());
}

bool cHudWorkCredit::hasLabel(const char* label) const {
    return mCreditText && mCreditText->findChild(label);
}

bool cHudWorkCredit::isReturnTagged(const char* label) const {
    if (!mCreditText) return false;
    const QorJSONValue* entry = mCreditText->findChild(label);
    const QorJSONValue* tag = entry ? entry->findChild("tag") : nullptr;
    return tag && std::string_view(tag->getValue().getText()) == "<return>";
}

int32_t cHudWorkCredit::countSections() const {
    int32_t count = 0;
    while (hasLabel(creditLabel(count, 0).c_str())) ++count;
    return count;
}

cTaskTextSprite* cHudWorkCredit::addText(uint8_t style, QorObjParams* parent, int32_t priority) {
    const auto slot = std::find_if(mTextSprites.begin(), mTextSprites.end(), [](auto& t) { return !t; });
    if (slot == mTextSprites.end()) return nullptr;
    QorTSharedPointer<cTaskTextSprite> text(
        new cTaskTextSprite(getTextStylePreset(style), priority, "Credit", true));
    text->setFontStyle(QorString("main"));
    text->mParentParams = parent;
    addChild(text.get());
    *slot = text.get();
    return text.get();
}

void cHudWorkCredit::clearPage() {
    for (QorTWeakPointer<cTaskTextSprite>& text : mTextSprites) {
        if (text) text.get()->mEnd = 1;
        text.reset();
    }
}

size_t cHudWorkCredit::countPage() const {
    return size_t(std::count_if(mTextSprites.begin(), mTextSprites.end(), [](auto& t) { return bool(t); }));
}

void cHudWorkCredit::setPageAlpha(float alpha) {
    for (const QorTWeakPointer<cTaskTextSprite>& text : mTextSprites)
        if (text) text.get()->mModColor.a = alpha;
}

bool cHudWorkCredit::layoutSection(int32_t section, QorObjParams* textCentre) {
    const float x = -128.0f;
    float y = 0.0f;
    const auto place = [](cTaskTextSprite* text, float px, float py) {
        if (text) text->mLocalMatrix.setTranslation(px, py, 0.0f);
    };
    for (int32_t group = 0;; ++group) {
        const std::string header = creditLabel(section, group);
        if (!hasLabel(header.c_str())) break;
        cTaskTextSprite* headerText = addText(kStyleNote, textCentre);
        if (headerText) headerText->setLabel(header.c_str(), 0, 1);
        if (isReturnTagged(header.c_str())) y -= 40.0f;
        place(headerText, x - 64.0f, y);
        y -= 32.0f;
        for (int32_t line = 0;; ++line) {
            const std::string pre = creditLabel(section, group, line, "_PRE");
            const std::string name = creditLabel(section, group, line);
            const bool hasPre = hasLabel(pre.c_str()), hasLine = hasLabel(name.c_str());
            if (!hasPre && !hasLine) break;
            if (line == 0 && hasLine) y -= 20.0f;
            if (hasPre) {
                cTaskTextSprite* preText = addText(kStyleNote, textCentre);
                if (preText) preText->setLabel(pre.c_str(), 0, 1);
                if (isReturnTagged(pre.c_str())) y -= 40.0f;
                place(preText, x - 64.0f, y);
                y -= 32.0f;
            }
            if (hasLine) {
                cTaskTextSprite* nameText = addText(kStyleName, textCentre);
                if (isReturnTagged(name.c_str())) y -= 40.0f;
                if (nameText) {
                    std::string whole(nameText->getText(name.c_str()).getText());
                    whole.resize(std::min(whole.size(), kCreditLineBytes));
                    const size_t open = whole.find('(');
                    const std::string note = open == std::string::npos ? std::string() : whole.substr(open);
                    nameText->setText(whole.substr(0, open).c_str(), 0, 1);
                    place(nameText, x, y);
                    const float w = nameText->mTextSprite->mBounds.width;
                    const float h = nameText->mTextSprite->mBounds.height;
                    if (!note.empty())
                        if (cTaskTextSprite* noteText = addText(kStyleNote, textCentre)) {
                            noteText->setText(note.c_str(), 0, 1);
                            const float h2 = noteText->mTextSprite->mBounds.height;
                            place(noteText, x + w, y + h2 / 2.0f - h / 2.0f);
                        }
                }
                y -= 40.0f;
            }
        }
    }
    if (countPage() == 0) return false;
    y = (y + 8.0f) * -0.5f;
    for (const QorTWeakPointer<cTaskTextSprite>& text : mTextSprites)
        if (text) text.get()->mLocalMatrix.translate(x, y, 0.0f);
    return true;
}

void cHudWorkCredit::buildBackground() {
    mBackSeq = createObjSeqUi(kBackResource, nullptr);
    mBackSeq->setDrawPriority(kBackPriority);
    mBackSeq->playSequence(kCreditBackAnimation, mSeqName, 0, 0.0f);
    // The 8-unit square covers the 1920 x 1080 screen.
    mBackSeq->mLocalMatrix.setScaling(240.0f, 135.0f, 1.0f);
    mBackSeq->mAddColor = {1.0f, 1.0f, 1.0f, 0.0f};
    mBackSeq->mModColor.a = 0.0f;
    applyObjInterfaceShader(mBackSeq);
}

void cHudWorkCredit::startSceneFadeOut(float frames) {
    if (cSceneManager* manager = creditSceneManager()) manager->startFadeOut(frames);
}

bool cHudWorkCredit::isSceneFading() const {
    const cSceneManager* manager = creditSceneManager();
    return manager && manager->isFading();
}

CO_FUNC(cHudWorkCredit, main) {
    CO_BEGIN(main);
    CO_CALL_ASYNC(coSubIsDetectSkip, kGroupPostProc);
    if (mCreateArg0 == 2) buildBackground();
    if (mCreateArg0 >= 0 && mCreateArg0 <= 2) CO_CALL(coActionNormalBad);
    mEnd = 1;
    CO_END;
}

CO_FUNC(cHudWorkCredit, coActionNormalBad) {
    struct QorCoLocalImpl : QorCoLocal {
        float hold = 0.0f;
        QorObjSeq* pictures = nullptr;
        int32_t picture = 0;
        float remaining = 0.0f;
    };
    CO_BEGIN(coActionNormalBad);
    coLocal.hold = float(countSections()) * kCreditSectionFrames / float(kPictureCount) - 126.0f;
    {
        const uint32_t layout = mCreateArg0 == 2 ? kLayoutMode2 : kLayout;
        mLayoutSeq = createObjSeqUi(layout, nullptr);
        mLayoutSeq->setDrawPriority(kHudLayoutPriority);
        mLayoutSeq->playSequence(kCreditLayoutAnimation, mSeqName, 0, 0.0f);
        QorObjSeq::QorNode* anchor = mLayoutSeq->findNode(kCreditPictureNode);
        if (anchor) anchor->mSprite->mVisible = 0;
        coLocal.pictures = createObjSeqUi(layout, anchor ? static_cast<QorObjParams*>(anchor) : mLayoutSeq);
        coLocal.pictures->setDrawPriority(kHudLayoutPriority);
        coLocal.pictures->mModColor.a = 0.0f;
        // Without the node the texts stand on the layout itself.
        QorObjSeq::QorNode* centre = mLayoutSeq->findNode(kCreditTextCentreNode);
        mActionArgs = CO_CALL_ASYNC(coSubActionText, kGroupAction,
                                    {centre ? static_cast<QorObjParams*>(centre) : mLayoutSeq});
    }
    if (cSceneManager* manager = creditSceneManager()) manager->startFadeIn(kCreditSceneFadeIn);
    while (isSceneFading()) CO_SLEEP(0);
    CO_CALL(waitProc, {kCreditSongDelay});
    if (!mSkipped)
        if (cScene* scene = getCurrentScene()) {
            uint64_t song = kSongMode2;
            if (mCreateArg0 != 2) {
                const uint8_t* slot = getCurrentSlotData();
                const bool seventh = slot && (loadLE32(slot + Save::kGameFlagsOffset) >> 1 & 1);
                const std::shared_ptr<cApplication> application = getCurrentApplication();
                const uint32_t n = seventh ? 7 : 6;
                const uint32_t pick = application ? application->randInt(n) : 0;
                song = kSongs[seventh ? pick : pick + 1];
            }
            scene->playBGMDirect(song, 0.0f, 0.0f);
        }
    CO_CALL(waitProc, {kCreditPicturesDelay});
    for (coLocal.picture = 0; !mActionArgs->isEnd();) {
        if (coLocal.picture >= kPictureCount) {
            CO_SLEEP(0);
            continue;
        }
        coLocal.pictures->playSequence(kCreditPictureAnimations[size_t(coLocal.picture)], mSeqName, 0, 0.0f);
        coLocal.remaining = kCreditPictureFadeIn;
        while (coLocal.remaining > 0.0f) {
            coLocal.remaining -= getTimeScale();
            // Not clamped, as the data expects: the last step may pass 1.
            coLocal.pictures->mModColor.a = 1.0f - coLocal.remaining / kCreditPictureFadeIn;
            CO_SLEEP(0);
        }
        CO_CALL(waitProc, {coLocal.hold});
        coLocal.remaining = kCreditPictureFadeOut;
        while (coLocal.remaining > 0.0f) {
            coLocal.remaining -= getTimeScale();
            coLocal.pictures->mModColor.a = coLocal.remaining / kCreditPictureFadeOut;
            CO_SLEEP(0);
        }
        coLocal.pictures->mModColor.a = 0.0f;
        ++coLocal.picture;
        CO_CALL(waitProc, {kCreditPictureWait});
    }
    if (!mSkipped) {
        // The skip detector goes, and with it the post-process of the group.
        stopCoroutines(kGroupPostProc);
        startSceneFadeOut(kCreditSceneFadeIn);
        while (isSceneFading()) CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cHudWorkCredit, coSubActionText) {
    struct QorCoLocalImpl : QorCoLocal {
        int32_t section = 0;
    };
    CO_BEGIN(coSubActionText);
    CO_CALL(waitProc, {0.0f});
    clearPage();
    if (cTaskTextSprite* title = addText(kStyleName, coArgs.textCentre)) title->setLabel("TITLE", 1, 1);
    CO_CALL(coAnimTextFade, {60.0f, 116.0f, 60.0f, 30.0f});
    for (coLocal.section = 0;; ++coLocal.section) {
        clearPage();
        if (!layoutSection(coLocal.section, coArgs.textCentre)) break;
        CO_CALL(coAnimTextFade, {60.0f, 150.0f, 60.0f, 30.0f});
    }
    clearPage();
    if (cTaskTextSprite* rights = addText(kStyleName, mLayoutSeq)) rights->setLabel("COPY_RIGHT", 1, 1);
    CO_CALL(coAnimTextFade, {60.0f, 150.0f, 60.0f, 30.0f});
    if (cScene* scene = getCurrentScene()) scene->fadeOutBGM(120.0f);
    if (mCreateArg0 == 2) {
        CO_CALL(waitProc, {120.0f});
        if (mBackSeq)
            CO_CALL_ASYNC(coSubActionFade, kGroupAction,
                          {mBackSeq, {1.0f, 1.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, 60.0f});
        CO_CALL(waitProc, {60.0f});
    } else {
        CO_CALL(waitProc, {180.0f});
    }
    CO_CALL(coCheckAchievement);
    clearPage();
    if (cTaskTextSprite* thanks = addText(kStyleThanks, mLayoutSeq, kThanksPriority)) {
        thanks->mLocalMatrix.setTranslation(0.0f, 3.0f, 0.0f);
        thanks->setLabel("THANKS", 1, 1);
        if (mCreateArg0 == 2) thanks->mModColor = {0.0f, 0.0f, 0.0f, 0.0f};
    }
    CO_CALL(coAnimTextFade, {36.0f, 180.0f, 36.0f, 30.0f});
    CO_CLEANUP;
    // Ended early, the roll takes its page with it.
    clearPage();
    CO_END;
}

CO_FUNC(cHudWorkCredit, coAnimTextFade) {
    struct QorCoLocalImpl : QorCoLocal {
        float remaining = 0.0f;
    };
    CO_BEGIN(coAnimTextFade);
    coLocal.remaining = coArgs.fadeIn;
    while (coLocal.remaining > 0.0f) {
        coLocal.remaining -= getTimeScale();
        setPageAlpha(1.0f - std::clamp(coLocal.remaining / coArgs.fadeIn, 0.0f, 1.0f));
        CO_SLEEP(0);
    }
    setPageAlpha(1.0f);
    CO_CALL(waitProc, {coArgs.hold});
    coLocal.remaining = coArgs.fadeOut;
    while (coLocal.remaining > 0.0f) {
        coLocal.remaining -= getTimeScale();
        setPageAlpha(std::clamp(coLocal.remaining / coArgs.fadeOut, 0.0f, 1.0f));
        CO_SLEEP(0);
    }
    setPageAlpha(0.0f);
    CO_CALL(waitProc, {coArgs.waitAfter});
    CO_END;
}

CO_FUNC(cHudWorkCredit, coSubActionFade) {
    struct QorCoLocalImpl : QorCoLocal {
        float remaining = 0.0f;
    };
    CO_BEGIN(coSubActionFade);
    coLocal.remaining = coArgs.duration;
    while (coLocal.remaining > 0.0f) {
        coLocal.remaining -= getTimeScale();
        {
            const float u = std::clamp(coLocal.remaining / coArgs.duration, 0.0f, 1.0f);
            const QorColor& s = coArgs.start;
            const QorColor& e = coArgs.end;
            coArgs.block->mModColor = {(1.0f - u) * e.r + u * s.r, (1.0f - u) * e.g + u * s.g,
                                       (1.0f - u) * e.b + u * s.b, (1.0f - u) * e.a + u * s.a};
        }
        CO_SLEEP(0);
    }
    coArgs.block->mModColor = coArgs.end;
    CO_END;
}

CO_FUNC(cHudWorkCredit, coCheckAchievement) {
    struct QorCoLocalImpl : QorCoLocal {
        float elapsed = 0.0f;
    };
    CO_BEGIN(coCheckAchievement);
    mAchievementChecked = true;
    while (!mSkipped && coLocal.elapsed < kCreditAchievementWait) {
        coLocal.elapsed += getTimeScale();
        CO_SLEEP(0);
    }
    {
        Save::cManager* save = Save::cManager::getInstance();
        QorSAchievement* achievements = QorSAchievement::getInstance();
        if (!save || save->getCurrentSlot() > 9) achievements->unlockAchievement(kAchievementGuest);
        // The play time lives in the save manager; without one there is none to judge.
        if (save) {
            const HourMinSec time = ticksToHourMinSec(save->getPlayTime(save->getCurrentSlot()));
            if (time.hours == 0 || (time.hours * kCreditSecondsPerHour + time.minutes * 60 + time.seconds ==
                                    kCreditSecondsPerHour))
                achievements->unlockAchievement(kAchievementHour);
        }
    }
    CO_END;
}

CO_FUNC(cHudWorkCredit, coSubIsDetectSkip) {
    CO_BEGIN(coSubIsDetectSkip);
    while (!isButtonTriggered(kSkipButton)) CO_SLEEP(0);
    mSkipped = true;
    if (!mAchievementChecked) CO_CALL(coCheckAchievement);
    startSceneFadeOut(kCreditSkipFrames);
    if (cScene* scene = getCurrentScene()) scene->fadeOutBGM(kCreditSkipFrames);
    CO_CALL(waitProc, {kCreditSkipFrames});
    mEnd = 1;
    CO_END;
}

cTrueCreditWork_Simple::cTrueCreditWork_Simple() : cHudWork(0, 0, 0, 0, 0) {}

cTrueCreditWork_Simple::~cTrueCreditWork_Simple() = default;

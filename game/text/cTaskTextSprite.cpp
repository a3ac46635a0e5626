#include "game/text/cTaskTextSprite.h"

#include "engine/graphics/QorSceneGraph.h"
#include "game/app/core/cRenderingInfo.h"
#include "game/data/cGameResourceManager.h"
#include "game/data/cOZR2Suffix.h"
#include "game/text/TextStylePresets.h"

#include <array>

namespace {

// The text system names its files by codes of its own; Brazilian Portuguese
// has none and reads the Portuguese files.
constexpr std::array<const char*, 13> kLanguageCodes = {"jp", "en", "fr", "it", "ge", "sp", "po",
                                                        "ru", "nl", "sc", "tc", "kr", "po"};

const char* fontFamilyOf(int32_t language) {
    return language >= 0 && language < cOZR2Suffix::kLanguageCount ? cOZR2Suffix::getFontName(language)
                                                                   : "main";
}

} // namespace

cTaskTextSprite::cTaskTextSprite(uint8_t preset, int32_t drawPriority, const char* fileName)
    : cTaskTextSprite(getTextStylePreset(preset), drawPriority, fileName, true) {}

cTaskTextSprite::cTaskTextSprite(const QorSFontEng::TextStyle& style, int32_t drawPriority,
                                 const char* fileName, bool localised)
    : mDrawPriority(drawPriority), mTextSprite(new QorSFontEng::QorTextSprite) {
    mTextSprite->mSprite->mParentParams = this;
    if (const cOZR2Suffix::SPtr suffix = getCurrentSuffix()) {
        suffix->addLanguageCallback(this,
                                    [this](const void*, int8_t language) { onLanguageChanged(language); });
        mSuffix = suffix.get();
    }
    mTextSprite->mStyle = style;
    mTextSprite->mStyle.fontName = fontFamilyOf(getCurrentLanguage());
    if (fileName) setTextFile(fileName, localised);
    addSOToInterfacePass(mTextSprite->mSprite.get());
}

cTaskTextSprite::~cTaskTextSprite() {
    QorSharedInstanceLock lock;
    mPunctuation.clear();
    // The scene object may outlive this task in a draw list.
    mTextSprite->mSprite->mParentParams = nullptr;
    mTextSprite.reset();
    if (cOZR2Suffix* suffix = mSuffix.get()) suffix->removeLanguageCallback(this);
    mSuffix.reset();
    mPlayer.reset();
    mTextFile.reset();
}

std::string cTaskTextSprite::makeFilePath(const char* name, bool localised) {
    std::string path(name);
    if (localised)
        if (const cOZR2Suffix::SPtr suffix = getCurrentSuffix())
            path += std::string("_") + getLanguageCode(suffix->getLanguage());
    return path + ".bin";
}

const char* cTaskTextSprite::getLanguageCode(int32_t language) {
    return language >= 0 && size_t(language) < kLanguageCodes.size() ? kLanguageCodes[size_t(language)] : "";
}

void cTaskTextSprite::setTextFile(const char* name, bool localised) {
    clearText();
    if (!name || !*name) {
        mFileName = "";
        QorSharedInstanceLock lock;
        mTextFile.reset();
        return;
    }
    // The name may be this task's own (a reload).
    const std::string kept(name);
    mFileName = QorString(kept.c_str());
    mLocalised = localised ? 1 : 0;
    QorJSONValue::SPtr file = cOZR2GameResManager::loadJSON(makeFilePath(kept.c_str(), localised).c_str());
    QorSharedInstanceLock lock;
    mTextFile = file;
}

QorString cTaskTextSprite::getText(const char* label) const {
    if (!mTextFile || !label) return QorString("");
    return mTextFile->getChild(label)->getChild("text")->getValue();
}

void cTaskTextSprite::setLabel(const char* label, int32_t horizontalAlign, int32_t verticalAlign) {
    if (!mTextFile || !label || !*label) {
        mShownLabel = "";
        clearText();
        return;
    }
    const std::string kept(label);
    mShownLabel = QorString(kept.c_str());
    const QorString text = getText(kept.c_str());
    setText(text.getText(), horizontalAlign, verticalAlign);
}

void cTaskTextSprite::setText(const char* text, int32_t horizontalAlign, int32_t verticalAlign) {
    if (!text || !*text) return;
    mShownText = QorString(std::string(text).c_str());
    mHorizontalAlign = horizontalAlign;
    mVerticalAlign = verticalAlign;
    mPunctuation.clear();
    if (getCurrentLanguage() == kTraditionalChinese) placePunctuation();
    mTextSprite->mStyle.charCount = kAllChars;
    layoutShownText();
    mTotalChars = int32_t(mTextSprite->mCharCount);
}

void cTaskTextSprite::clearText() {
    mTextSprite->layout(0, 0, QorString(""), true, {});
}

void cTaskTextSprite::setFontStyle(const QorString& fontName) {
    mTextSprite->mStyle.fontName = fontName;
}

void cTaskTextSprite::onLanguageChanged(int32_t language) {
    mTextSprite->mStyle.fontName = fontFamilyOf(language);
    if (!mLocalised) return;
    const std::string name(mFileName.getText());
    const std::string label(mShownLabel.getText());
    setTextFile(name.c_str(), mLocalised != 0);
    setLabel(label.c_str(), mHorizontalAlign, mVerticalAlign);
}

QorTSharedPointer<cTaskTextSprite::QorPlayer> cTaskTextSprite::startCharCtrl(float interval) {
    mCharInterval = interval;
    {
        QorSharedInstanceLock lock;
        mPlayer.reset();
    }
    stopCoroutines(kCharCtrlGroup);
    QorTSharedPointer<QorCoArgscoCharCtrl> args(new QorCoArgscoCharCtrl);
    QorPlayer::SPtr player(new QorPlayer);
    player->mArgs = args;
    mPlayer = player;
    startCoroutine(&cTaskTextSprite::coCharCtrl, args.get(), kCharCtrlGroup);
    return player;
}

void cTaskTextSprite::placePunctuation() {}

void cTaskTextSprite::layoutShownText() {
    mTextSprite->layout(mHorizontalAlign, mVerticalAlign, mShownText, true, {});
}

void cTaskTextSprite::showPunctuationUpTo(uint32_t count) {
    for (const Punctuation& entry : mPunctuation)
        entry.sprite->mSprite->mVisible = uint32_t(entry.charIndex) <= count ? 1 : 0;
}

CO_FUNC(cTaskTextSprite, main) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(main);
    for (;;) {
        if (cRenderingInfo* info = getCurrentRenderingInfo())
            if (QorSceneGraph* graph = info->getInterfaceGraph()) {
                const auto priority = uint8_t(mDrawPriority);
                graph->addSOByPriority(mTextSprite->mSprite.get(), priority);
                for (const Punctuation& entry : mPunctuation)
                    graph->addSOByPriority(entry.sprite->mSprite.get(), priority);
            }
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cTaskTextSprite, coCharCtrl) {
    struct QorCoLocalImpl : QorCoLocal {
        float timer = 0.0f;
        uint32_t count = 0;
    };
    CO_BEGIN(coCharCtrl);
    showPunctuationUpTo(0);
    for (;;) {
        if (mPlayer && mPlayer->mSkip) {
            mTextSprite->mStyle.charCount = kAllChars;
            layoutShownText();
            showPunctuationUpTo(kAllChars);
            CO_RETURN();
        }
        coLocal.timer -= getTimeScale();
        if (coLocal.timer <= 0.0f) {
            coLocal.timer = mCharInterval;
            ++coLocal.count;
            mTextSprite->mStyle.charCount = coLocal.count;
            layoutShownText();
            showPunctuationUpTo(coLocal.count);
            if (coLocal.count >= uint32_t(mTotalChars)) CO_RETURN();
        }
        CO_SLEEP(0);
    }
    CO_END;
}

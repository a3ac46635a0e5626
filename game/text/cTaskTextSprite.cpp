#include "game/text/cTaskTextSprite.h"

#include "engine/graphics/QorSceneGraph.h"
#include "game/frame/cRenderingInfo.h"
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
    for (const Punctuation& entry : mPunctuation) entry.sprite->mSprite->mParentParams = nullptr;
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

namespace {

// Full-width punctuation drawn apart in traditional Chinese, with its offset
// in widths and heights of a full-width space.
struct PunctuationRow {
    const char* character;
    float dx;
    float dy;
};
constexpr PunctuationRow kPunctuationRows[] = {
    {"\xEF\xBC\x81", 0.0f, -0.125f}, // ！
    {"\xEF\xBC\x9F", 0.0f, -0.125f}, // ？
    {"\xEF\xBD\x9E", 0.0f, -0.11f},  // ～
    {"\xEF\xBC\x9C", 0.0f, -0.125f}, // ＜
    {"\xEF\xBC\x9E", 0.0f, -0.125f}, // ＞
    {"\xEF\xBC\x88", 0.0f, -0.125f}, // （
    {"\xEF\xBC\x89", 0.0f, -0.125f}, // ）
    {"\xEF\xBC\x8C", 0.4f, 0.1f},    // ，
};
constexpr const char* kFullWidthSpace = "\xE3\x80\x80";

const PunctuationRow* findPunctuation(const std::string& character) {
    for (const PunctuationRow& row : kPunctuationRows)
        if (character == row.character) return &row;
    return nullptr;
}

// The leading one bits of a byte.
int leadingOnes(uint8_t byte) {
    int n = 0;
    while (n < 8 && (byte & (0x80u >> n))) ++n;
    return n;
}

QorSFontEng::QorTextSprite::SPtr makeTextSprite(const QorSFontEng::TextStyle& like, const char* fontName) {
    QorSFontEng::QorTextSprite::SPtr sprite(new QorSFontEng::QorTextSprite);
    QorSFontEng::TextStyle& style = sprite->mStyle;
    style.fontName = fontName;
    style.color = {1.0f, 1.0f, 1.0f, 1.0f};
    style.size = like.size;
    style.lineSpacing = like.lineSpacing;
    style.useTags = 1;
    style.firstChar = 0;
    style.charCount = cTaskTextSprite::kAllChars;
    return sprite;
}

const QorSFontEng::QorTextSprite::Bounds& measure(QorSFontEng::QorTextSprite& sprite,
                                                  const std::string& text) {
    sprite.layout(0, 0, QorString(text.c_str()), true, {});
    return sprite.mBounds;
}

} // namespace

void cTaskTextSprite::placePunctuation() {
    struct Found {
        std::string character;
        float x, y;
        int32_t charIndex;
        size_t line;
    };
    const std::string source(mShownText.getText(), mShownText.getByteLength());
    std::string shown;
    const QorSFontEng::TextStyle& style = mTextSprite->mStyle;
    const char* fontName = style.fontName.getText();
    QorSFontEng::QorTextSprite::SPtr lineSprite = makeTextSprite(style, fontName);
    QorSFontEng::QorTextSprite::SPtr linesSprite = makeTextSprite(style, fontName);
    QorSFontEng::QorTextSprite::SPtr spaceSprite = makeTextSprite(style, fontName);
    const QorSFontEng::QorTextSprite::Bounds space = measure(*spaceSprite, kFullWidthSpace);

    std::string line, lines = kFullWidthSpace;
    int32_t charCount = 0;
    bool inTag = false;
    std::vector<float> lineWidths;
    std::vector<Found> found;
    for (size_t pos = 0; pos < source.size();) {
        const int ones = leadingOnes(uint8_t(source[pos]));
        if (ones >= 7) {
            ++pos;
            continue;
        }
        const size_t length = ones >= 2 ? size_t(ones) : 1;
        // A character cut off by the text's end is dropped.
        if (pos + length > source.size()) break;
        std::string c = source.substr(pos, length);
        pos += length;

        if (inTag) {
            if (c == ">") inTag = false;
        } else if (c == "<") {
            inTag = true;
        } else if (c != "\n") {
            ++charCount;
        }
        if (const PunctuationRow* row = findPunctuation(c)) {
            const float x = measure(*lineSprite, line).width;
            const float y = measure(*linesSprite, lines).height;
            found.push_back({c, row->dx * space.width + x, row->dy * space.height - (y - space.height),
                             charCount, lineWidths.size()});
            c = kFullWidthSpace;
        }
        if (c == "\n") {
            lineWidths.push_back(measure(*lineSprite, line).width);
            line.clear();
            lines += "\n";
            lines += kFullWidthSpace;
        } else {
            line += c;
        }
        shown += c;
    }
    lineWidths.push_back(measure(*lineSprite, line).width);
    const float height = measure(*linesSprite, lines).height;
    mShownText = QorString(shown.c_str());

    for (Found& entry : found) {
        const float lineWidth = lineWidths[entry.line];
        if (mHorizontalAlign == 1) entry.x -= lineWidth * 0.5f;
        if (mHorizontalAlign == 2) entry.x -= lineWidth;
        if (mVerticalAlign == 1) entry.y += height * 0.5f;
        if (mVerticalAlign == 2) entry.y += height;
        QorSFontEng::QorTextSprite::SPtr sprite = makeTextSprite(style, cOZR2Suffix::getFontName(0));
        sprite->mSprite->mParentParams = mTextSprite->mSprite.get();
        sprite->layout(0, 0, QorString(entry.character.c_str()), true, {});
        sprite->mSprite->mLocalMatrix.setTranslation(entry.x, entry.y, 0.0f);
        addSOToInterfacePass(sprite->mSprite.get());
        mPunctuation.push_back({sprite, entry.x, entry.y, entry.charIndex});
    }
}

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

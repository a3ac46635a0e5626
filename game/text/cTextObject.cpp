#include "game/text/cTextObject.h"

#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedInstance.h"
#include "engine/graphics/QorSceneGraph.h"
#include "engine/runtime/QorSApplication.h"

#include <cstdio>
#include <string>

namespace {

constexpr uint32_t kCoUpdateGroup = 256;
// A ruby shows at most this many characters.
constexpr uint32_t kRubyChars = 255;

uint32_t anchorHash(const char* prefix, uint8_t number) {
    char name[16];
    std::snprintf(name, sizeof name, "%s%u", prefix, unsigned(number));
    return calcNameHash(name);
}

uint32_t countChars(const char* bytes, uint32_t length) {
    return length ? QorString(bytes, length).getLength() : 0;
}

} // namespace

cTextObject::cTextObject() {
    startCoroutine(&cTextObject::coUpdate, new QorCoArgscoUpdate, kCoUpdateGroup);
}

cTextObject::~cTextObject() {
    QorSharedInstanceLock lock;
    mMainSprite.reset();
    mRubyManager.reset();
    mRubySprites.clear();
    end();
}

void cTextObject::createSprites(const QorSFontEng::TextStyle& style) {
    cTextSprite::SPtr main = createTextSprite(QorString(), style, this);
    cRubyManager::SPtr manager(new cRubyManager);
    QorSharedInstanceLock lock;
    mMainSprite = main;
    mRubyManager = manager;
    mSceneGraph = nullptr;
}

void cTextObject::clearRubies() {
    if (mRubyManager) mRubyManager->mRubies.clear();
    mRubySprites.clear();
}

void cTextObject::setText(const QorString& text) {
    clearRubies();
    if (!mMainSprite || !mRubyManager) return;
    mMainSprite->setText(text);
    mRubyManager->parse(text);
    mMainSprite->setTotalChars(mRubyManager->getCharCount());
    const QorSFontEng::TextStyle style = mMainSprite->getTextSprite()->mStyle;
    for (const cRubyObject::SPtr& ruby : mRubyManager->mRubies) {
        cTextSprite::SPtr sprite = createTextSprite(ruby->mText, style, this);
        sprite->setScale(mRubyManager->getRubyScale() * mMainSprite->mScale);
        mRubySprites.push_back(sprite);
    }
    mRevealCursor = kAllChars;
    mCountdown = 0.0f;
    if (mRevealInterval > 0.0f) mRevealCursor = 0;
}

bool cTextObject::isRevealing() const {
    return mMainSprite && mRevealCursor <= mMainSprite->mTotalChars;
}

void cTextObject::tick() {
    countDown();
}

QorTSharedPointer<cTextObject::cTextSprite> cTextObject::createTextSprite(const QorString& text,
                                                                          const QorSFontEng::TextStyle& style,
                                                                          QorObjParams* parent) {
    cTextSprite::SPtr sprite(new cTextSprite(style, parent));
    sprite->setText(text);
    return sprite;
}

bool cTextObject::countDown() {
    if (mCountdown > 0.0f && mCountdown < kNoCountdown) {
        const QorSApplication* app = QorSApplication::getInstance();
        mCountdown -= getWorldTimeScale() * (app ? app->speed : 1.0f) * mSpeed;
        return false;
    }
    const uint32_t total = mMainSprite ? mMainSprite->mTotalChars : 0;
    if (total < mRevealCursor) {
        mRevealCursor = kAllChars;
        mCountdown = kNoCountdown;
    } else {
        ++mRevealCursor;
        mCountdown = mRevealInterval;
    }
    return true;
}

void cTextObject::placeRubySprites() {
    if (!mRubyManager) return;
    mRubyManager->placeRubies(*mMainSprite->getTextSprite());
    for (size_t i = 0; i < mRubySprites.size(); ++i) {
        const cRubyObject* ruby = mRubyManager->getRuby(i);
        cTextSprite* sprite = mRubySprites[i].get();
        if (!ruby || !sprite) continue;
        sprite->setPosition(mRubyManager->getRubyX(i), mRubyManager->getRubyY(i), 0.0f);
        sprite->setCentred();
        sprite->setRevealStart(ruby->mFirstBaseChar);
        sprite->show(mRevealCursor, true, true);
        // A ruby whose base has no anchor has nowhere to stand.
        sprite->getTextSprite()->mSprite->mVisible = ruby->mAnchored ? 1 : 0;
    }
}

CO_FUNC(cTextObject, coUpdate) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coUpdate);
    for (;;) {
        if (mMainSprite && countDown()) {
            if (mMainSprite->show(mRevealCursor, false, false)) mFinished = 1;
            placeRubySprites();
        }
        if (mSceneGraph) {
            if (mMainSprite) mMainSprite->addToSceneGraph(mSceneGraph, mDrawPriority);
            for (const cTextSprite::SPtr& sprite : mRubySprites)
                if (sprite) sprite->addToSceneGraph(mSceneGraph, mDrawPriority);
        }
        CO_SLEEP(0);
    }
    CO_END;
}

cTextObject::cTextSprite::cTextSprite(const QorSFontEng::TextStyle& style, QorObjParams* parent)
    : mTextSprite(new QorSFontEng::QorTextSprite) {
    mTextSprite->mStyle = style;
    mTransform.mParentParams = parent;
    mTextSprite->mSprite->mParentParams = &mTransform;
}

cTextObject::cTextSprite::~cTextSprite() {
    // The scene object may outlive this sprite in another holder.
    mTextSprite->mSprite->mParentParams = nullptr;
    QorSharedInstanceLock lock;
    mTextSprite.reset();
}

void cTextObject::cTextSprite::setPosition(float x, float y, float z) {
    mX = x;
    mY = y;
    mZ = z;
}

bool cTextObject::cTextSprite::show(uint32_t count, bool showAll, bool updateTransform) {
    if (count == 0 || count < mRevealStart) return false;
    if (updateTransform) {
        QorMatrix& local = mTransform.mLocalMatrix;
        local.setScaling(mScale, mScale, mScale);
        if (mRotation != 0.0f) local.rotateZ(mRotation);
        local.setPosition({mX, mY, mZ});
    }
    mTextSprite->mStyle.charCount = showAll ? kRubyChars : count;
    mTextSprite->layout(mCentred ? 1 : 0, 0, mText, true, {});
    return mTotalChars < count;
}

void cTextObject::cTextSprite::addToSceneGraph(QorSceneGraph* graph, uint8_t priority) {
    if (graph) graph->addSOByPriority(mTextSprite->mSprite.get(), priority);
}

void cTextObject::cRubyManager::parse(const QorString& text) {
    mRubies.clear();
    mCharCount = 0;
    const char* s = text.getText();
    const uint32_t n = text.getByteLength();
    size_t nextToClose = 0;
    uint32_t pos = 0, plainStart = 0;
    while (pos < n && s[pos] != 0) {
        if (s[pos] != '<') {
            ++pos;
            continue;
        }
        mCharCount += countChars(s + plainStart, pos - plainStart);
        uint32_t close = pos + 1;
        while (close < n && s[close] != 0 && s[close] != '>') ++close;
        // A tag cut off by the end (or a zero byte) ends the text at its "<".
        if (close >= n || s[close] == 0) {
            plainStart = pos;
            break;
        }
        std::vector<std::string> parts{std::string()};
        for (uint32_t p = pos + 1; p < close; ++p) {
            if (s[p] == '/')
                parts.emplace_back();
            else
                parts.back() += s[p];
        }
        if (parts[0] == "ruby" && parts.size() >= 3) {
            cRubyObject::SPtr ruby(new cRubyObject);
            ruby->mNumber = uint8_t(QorString(parts[1].c_str(), parts[1].size()).getInt() & 0xFF);
            ruby->mText.assign(parts[2].c_str(), parts[2].size());
            ruby->mFirstBaseChar = mCharCount + 1;
            mRubies.push_back(ruby);
        } else if (parts[0] == "ruby" && nextToClose < mRubies.size()) {
            mRubies[nextToClose++]->mLastBaseChar = mCharCount;
        }
        pos = plainStart = close + 1;
    }
    mCharCount += countChars(s + plainStart, pos - plainStart);
}

void cTextObject::cRubyManager::placeRubies(const QorSFontEng::QorTextSprite& mainText) {
    const auto anchors = mainText.mAnchors;
    mMainFontSize = mainText.mStyle.size;
    for (const cRubyObject::SPtr& ruby : mRubies) {
        auto start = anchors.find(anchorHash("rubys", ruby->mNumber));
        ruby->mAnchored = start != anchors.end();
        if (!ruby->mAnchored) continue;
        ruby->mX = start->second.x;
        ruby->mY = start->second.y;
        auto end = anchors.find(anchorHash("rubye", ruby->mNumber));
        if (end != anchors.end()) ruby->mX = (start->second.x + end->second.x) * 0.5f;
    }
}

float cTextObject::cRubyManager::getRubyX(size_t index) const {
    const cRubyObject* ruby = getRuby(index);
    return ruby ? ruby->mX : 0.0f;
}

float cTextObject::cRubyManager::getRubyY(size_t index) const {
    const cRubyObject* ruby = getRuby(index);
    return mRubyScale * mMainFontSize + (ruby ? ruby->mY : 0.0f);
}

cTextObject::cRubyObject* cTextObject::cRubyManager::getRuby(size_t index) const {
    return index < mRubies.size() ? mRubies[index].get() : nullptr;
}

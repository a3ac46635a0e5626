#pragma once
// A text object: one text revealed character by character, with ruby, small
// reading texts placed above words of the main text. The markup:
//
//     "漢<ruby/1/かん><pos/rubys1>字<pos/rubye1></ruby>です"
//
// opens ruby 1 with the text "かん", marks its base "字" with the position
// tags rubys1 and rubye1, and closes it. The main sprite lays the whole text
// out (the ruby tags draw nothing there); each step of coUpdate reveals one
// more character when the countdown has run out, places every ruby centred
// over its base at half the main size, and shows it whole from the step in
// which the reveal reaches its base.

#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"
#include "engine/font/QorSFontEng.h"
#include "engine/font/QorTextSprite.h"
#include "engine/runtime/QorObjParams.h"
#include "engine/runtime/QorTask.h"

#include <cstdint>
#include <vector>

class QorSceneGraph;

class cTextObject : public QorTask, public QorObjParams {
public:
    class cTextSprite;
    class cRubyObject;
    class cRubyManager;

    static constexpr uint32_t kAllChars = 0xFFFFFFFFu;
    // A countdown at or above this advances every step.
    static constexpr float kNoCountdown = 1000.0f;

    // Starts coUpdate in group 256.
    cTextObject();
    ~cTextObject() override;

    // The main sprite with the style, under this object's block; a new ruby
    // manager; no scene graph. Once, before the first setText.
    void createSprites(const QorSFontEng::TextStyle& style);
    // Shows a new text: rubies parsed and their sprites made, the reveal
    // restarted (all at once without an interval).
    void setText(const QorString& text);
    void clearRubies();
    bool isRevealing() const;
    // One step of the countdown, laying nothing out.
    void tick();
    virtual QorTSharedPointer<cTextSprite>
    createTextSprite(const QorString& text, const QorSFontEng::TextStyle& style, QorObjParams* parent);

    CO_FUNC_PROTO(coUpdate, );

    QorTSharedPointer<cTextSprite> mMainSprite;
    std::vector<QorTSharedPointer<cTextSprite>> mRubySprites;
    QorTSharedPointer<cRubyManager> mRubyManager;
    // Not owned; null leaves drawing to the owner.
    QorSceneGraph* mSceneGraph = nullptr;
    float mCountdown = 0.0f;
    // Frames per character.
    float mRevealInterval = 0.0f;
    // Characters shown; kAllChars shows them all.
    uint32_t mRevealCursor = 0;
    uint8_t mDrawPriority = 0;
    // Set once the reveal has passed the last character.
    uint8_t mFinished = 0;

private:
    // The countdown part of a step; true when the cursor advanced.
    bool countDown();
    void placeRubySprites();
};

// One text sprite of a text object, placed by its own transform under a
// parent block. Held by the object; it never enters the task tree.
class cTextObject::cTextSprite : public QorTask, public QorObjParams {
public:
    using SPtr = QorTSharedPointer<cTextSprite>;

    // The text sprite takes the whole style; its scene object hangs under
    // this sprite's transform, which hangs under the parent.
    cTextSprite(const QorSFontEng::TextStyle& style, QorObjParams* parent);
    ~cTextSprite() override;

    void setText(const QorString& text) { mText = text; }
    void setPosition(float x, float y, float z);
    void setScale(float scale) { mScale = scale; }
    void setCentred() { mCentred = 1; }
    void setRevealStart(uint32_t start) { mRevealStart = start; }
    void setTotalChars(uint32_t total) { mTotalChars = total; }
    QorSFontEng::QorTextSprite* getTextSprite() const { return mTextSprite.get(); }
    // Lays the first `count` characters out (at most 255 with showAll) once
    // the count reaches the reveal start; false, changing nothing, before.
    // True when the count has passed the total characters.
    bool show(uint32_t count, bool showAll, bool updateTransform);
    void addToSceneGraph(QorSceneGraph* graph, uint8_t priority);

    QorSFontEng::QorTextSprite::SPtr mTextSprite;
    QorString mText;
    float mX = 0.0f, mY = 0.0f, mZ = 0.0f;
    float mScale = 1.0f;
    // About z.
    float mRotation = 0.0f;
    uint32_t mRevealStart = 0;
    uint8_t mCentred = 0;
    // Characters of the text without tags.
    uint32_t mTotalChars = 0;
    // The block the scene object hangs under: scale, rotation and position.
    QorObjParams mTransform;
};

class cTextObject::cRubyObject : public QorTSharedInstanceAtomic<cTextObject::cRubyObject> {
public:
    using SPtr = QorTSharedPointer<cRubyObject>;

    QorString mText;
    float mX = 0.0f, mY = 0.0f;
    // Characters before the base plus 1; characters up to the base's end (0 while open).
    uint32_t mFirstBaseChar = 0;
    uint32_t mLastBaseChar = 0;
    uint8_t mNumber = 0;
    // Whether the last placement found the start anchor.
    bool mAnchored = false;
};

class cTextObject::cRubyManager : public QorTSharedInstanceAtomic<cTextObject::cRubyManager> {
public:
    using SPtr = QorTSharedPointer<cRubyManager>;

    // Collects the rubies of the text and counts its characters without tags.
    void parse(const QorString& text);
    // Moves each ruby to its base's anchors in the laid-out main text.
    void placeRubies(const QorSFontEng::QorTextSprite& mainText);

    float getRubyX(size_t index) const;
    // Half the main size above the start anchor.
    float getRubyY(size_t index) const;
    cRubyObject* getRuby(size_t index) const;
    size_t getRubyCount() const { return mRubies.size(); }
    uint32_t getCharCount() const { return mCharCount; }
    float getRubyScale() const { return mRubyScale; }

    std::vector<cRubyObject::SPtr> mRubies;
    float mMainFontSize = 0.0f;
    float mRubyScale = 0.5f;
    uint32_t mCharCount = 0;
};

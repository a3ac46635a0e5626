#pragma once
// A text task: one text sprite that game code fills from a labelled text file
// or with a given text, drawn in the interface pass every frame under the
// task's draw priority, and revealed character by character on request:
//
//     QorTSharedPointer<cTaskTextSprite> text(new cTaskTextSprite(0, 10, "Menu"));
//     owner->addChild(text.get());
//     text->setLabel("MENU_START", 1, 1);   // "Menu_en.bin" in English
//     auto player = text->startCharCtrl(3); // one character every third frame
//     ...
//     player->mSkip = 1;                    // everything at the next step
//
// Localised files are "<name>_<code>.bin" with the text system's own language
// codes; a language change gives the sprite the language's font family and,
// for a localised task, reloads the file and shows the same label again.
// The task's parameter block is the text's parent: moving, scaling, colouring
// or hiding the task moves, scales, colours or hides the text.
//
// In traditional Chinese the family's full-width punctuation sits badly, so
// setText replaces eight such characters by full-width spaces and draws each
// with a sprite of its own in "main", offset over its space and revealed with it.

#include "engine/core/QorJSONValue.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"
#include "engine/font/QorSFontEng.h"
#include "engine/font/QorTextSprite.h"
#include "engine/runtime/QorObjParams.h"
#include "game/work/cOz3Task.h"

#include <cstdint>
#include <string>
#include <vector>

class cOZR2Suffix;

class cTaskTextSprite : public cOz3Task, public QorObjParams {
public:
    using SPtr = QorTSharedPointer<cTaskTextSprite>;
    class QorPlayer;

    static constexpr uint32_t kAllChars = 0xFFFFFFFFu;
    static constexpr int32_t kTraditionalChinese = 10;
    // The reveal's coroutine group.
    static constexpr uint32_t kCharCtrlGroup = 16;

    // A punctuation character drawn by a sprite of its own over its space.
    struct Punctuation {
        QorSFontEng::QorTextSprite::SPtr sprite;
        float x = 0.0f;
        float y = 0.0f;
        int32_t charIndex = 0;
    };

    // The style is preset `preset`: std::out_of_range "invalid vector
    // subscript" past the table, before anything is made. A file is loaded localised.
    cTaskTextSprite(uint8_t preset, int32_t drawPriority, const char* fileName = nullptr);
    cTaskTextSprite(const QorSFontEng::TextStyle& style, int32_t drawPriority, const char* fileName,
                    bool localised);
    ~cTaskTextSprite() override;

    // "%s_%s.bin" with the language's code when localised and a resolver
    // exists, else "%s.bin".
    static std::string makeFilePath(const char* name, bool localised);
    // The text files' code of a language: "jp", "en", ... "kr", and "po" for
    // Brazilian Portuguese; "" outside 0 to 12.
    static const char* getLanguageCode(int32_t language);

    // Clears the text, then loads the file (null or "" drops it, keeping the
    // localised flag).
    void setTextFile(const char* name, bool localised);
    // The label's "text"; empty without a file or for a missing label.
    QorString getText(const char* label) const;
    // Null or "" (or no file) clears the text; a missing label keeps the
    // text shown before.
    void setLabel(const char* label, int32_t horizontalAlign, int32_t verticalAlign);
    // Null or "" changes nothing. A running reveal goes on over the new text.
    void setText(const char* text, int32_t horizontalAlign, int32_t verticalAlign);
    // An empty layout; the shown text, label and file stay.
    void clearText();
    // Takes effect at the next layout.
    void setFontStyle(const QorString& fontName);
    void onLanguageChanged(int32_t language);
    // Ends the running reveal and starts a new one: one character every
    // `interval` frames, the first at once.
    QorTSharedPointer<QorPlayer> startCharCtrl(float interval);

    // Draws the sprite and the punctuation sprites; never ends.
    bool main(QorContext& coContext, Stack& coStack) override;
    CO_FUNC_PROTO(coCharCtrl, );

    int32_t mDrawPriority = 0;
    QorSFontEng::QorTextSprite::SPtr mTextSprite;
    QorJSONValue::SPtr mTextFile;
    QorString mFileName;
    uint8_t mLocalised = 0;
    QorString mShownLabel;
    QorString mShownText;
    int32_t mHorizontalAlign = 1;
    int32_t mVerticalAlign = 1;
    float mCharInterval = 0.0f;
    QorTSharedPointer<QorPlayer> mPlayer;
    int32_t mTotalChars = 0;
    std::vector<Punctuation> mPunctuation;

private:
    // Rewrites mShownText and fills mPunctuation; the measuring sprites are
    // made afresh in the main sprite's font, size and spacing.
    void placePunctuation();
    void layoutShownText();
    void showPunctuationUpTo(uint32_t count);

    QorTWeakPointer<cOZR2Suffix> mSuffix;
};

// One reveal run; setting mSkip shows the whole text at the run's next step.
class cTaskTextSprite::QorPlayer : public QorTSharedInstance<QorPlayer> {
public:
    using SPtr = QorTSharedPointer<QorPlayer>;

    QorTSharedPointer<QorCoArgscoCharCtrl> mArgs;
    uint8_t mSkip = 0;
};

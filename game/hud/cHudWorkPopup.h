#pragma once
// The modal question window of the menus: a darkened screen, a window with a
// message and zero to three buttons, a cursor on the chosen one, fades in and
// out, and one answer for its owner:
//
//     cHudWorkPopup::CreateInfo info("Title", "QuitGameCaution", "System", "SelectYes",
//                                    "System", "SelectNo", 0);
//     popup = cHudWorkPopup::create(info);      // hidden on layer 19
//     popup->startAction();
//     while (popup->isBusy()) CO_SLEEP(0);      // once a frame
//     if (popup->getResult() == cHudWorkPopup::kResultCancel) ...
//     popup->end();
//
// The creation values are the button type (0 none, 1 one, 2 yes and no,
// 3 three) and the option bits (kOptionCancel, kOptionCancelToSecond,
// kOptionCancelToDefault). The answer is written at the key press; the
// pop-up stays busy until the window's closing animation has played.

#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/hud/cHudWork.h"

#include <cstdint>
#include <vector>

class cHudText;

class cHudWorkPopup : public cHudWork {
    WORK_DECLARE_DTI(cHudWorkPopup)
    using SPtr = QorTSharedPointer<cHudWorkPopup>;

    enum Result : uint8_t { kResultFirst, kResultSecond, kResultThird, kResultCancel, kResultNone };
    enum Option : uint8_t { kOptionCancel = 1, kOptionCancelToSecond = 2, kOptionCancelToDefault = 4 };
    static constexpr uint32_t kLayoutResource = 0x453A62A0u;
    static constexpr uint32_t kDimmerResource = 0x40C8D10Eu;
    static constexpr int32_t kPopupPriority = 240;
    static constexpr uint64_t kOpenCue = 0x8000594FEBA9ull;
    static constexpr uint64_t kConfirmCue = 0x80004C1762A8ull;
    static constexpr uint64_t kCancelCue = 0x800059E98716ull;
    static constexpr uint64_t kCursorCue = 0x80003A38A5D6ull;
    // Frames the window holds after a confirm or a cancel before it fades.
    static constexpr float kConfirmWait = 10.0f;
    static constexpr float kCancelWait = 2.0f;
    // The message's size in the languages whose texts run long.
    static constexpr float kSmallMessageScale = 0.85f;

    // What a pop-up shows and how it answers. Its copies own their strings.
    struct CreateInfo {
        CreateInfo(QorString messageFile, QorString messageLabel, QorString button1File, QorString button1Label,
                   QorString button2File, QorString button2Label, uint8_t cursor);

        uint8_t mType = 2;
        uint8_t mOption = kOptionCancel | kOptionCancelToSecond;
        int32_t mPriority = kPopupPriority;
        QorString mMessageFile;
        QorString mMessageLabel;
        QorString mButton1File;
        QorString mButton1Label;
        QorString mButton2File;
        QorString mButton2Label;
        QorString mButton3File{""};
        QorString mButton3Label{""};
        // The default button: type 2 takes its lowest bit, type 3 it modulo 3.
        uint8_t mCursor = 0;
        // kNoSound plays nothing.
        uint64_t mOpenSe = kOpenCue;
        // Lays a message holding the registered sign out in pieces in Chinese.
        uint8_t mSignSplit = 0;
    };

    // Without sequences or texts.
    cHudWorkPopup();
    // The whole window, hidden; `extra` goes to the work and its texts.
    cHudWorkPopup(int32_t type, int32_t option, int32_t c, int32_t d, int32_t extra = 0);
    ~cHudWorkPopup() override;

    // A pop-up set up from the description on layer 19, waiting for startAction.
    static SPtr create(const CreateInfo& info, int32_t extra = 0);
    // Appends the layout's resource to the list.
    static void listResources(std::vector<uint32_t>& resources);

    // Result 4, then the type's action from its opening; a type outside 0 to
    // 3 starts nothing.
    void startAction();
    bool isBusy() const;
    uint8_t getResult() const { return mResult; }

    bool hasButton1() const { return getType() >= 1 && getType() <= 3; }
    bool hasButton2() const { return getType() == 2 || getType() == 3; }
    bool hasButton3() const { return getType() == 3; }
    bool canCancel() const { return (mCreateArg1 & kOptionCancel) != 0; }
    bool isCancelToSecond() const { return (mCreateArg1 & kOptionCancelToSecond) != 0; }
    bool isCancelToDefault() const { return (mCreateArg1 & kOptionCancelToDefault) != 0; }

    void setCursor(uint8_t cursor) { mCursor = cursor; }
    // Also on the dimmer and the layout.
    void setDrawPriority(int32_t priority);
    // Replaces the message; with the split flag in Chinese a line holding "®"
    // becomes three texts, the sign in the font "main".
    void setMessage(const char* file, const char* label, uint8_t signSplit);
    // Moves the message's text by the offset.
    void moveMessage(const math::Vector3& offset);
    void setButton1Text(const char* file, const char* label) { setButtonText(1, file, label); }
    void setButton2Text(const char* file, const char* label) { setButtonText(2, file, label); }
    void setButton3Text(const char* file, const char* label) { setButtonText(3, file, label); }
    void setOpenSe(uint64_t cue) { mOpenSe = cue; }
    void playOpenSe();
    bool isConfirmTriggered();
    bool isCancelTriggered();

    // Suspends itself every frame: the pop-up lives by its action.
    bool main(QorContext& coContext, Stack& coStack) override;
    CO_FUNC_PROTO(coActionNoneButton, );
    CO_FUNC_PROTO(coActionYesOnly, );
    CO_FUNC_PROTO(coActionYesNo, );
    CO_FUNC_PROTO(coActionButtons3, );
    // The course the four actions share, for the type's captions and cursor.
    CO_FUNC_PROTO(coActionCourse, uint8_t type = 0;);
    CO_FUNC_PROTO(coFadeObjSeq, QorTSharedPointer<QorObjSeq> sequence; float frames = 0.0f; float from = 0.0f;
                  float to = 0.0f;);
    CO_FUNC_PROTO(coFadeText, uint8_t text = 0; float frames = 0.0f; float from = 0.0f; float to = 0.0f;);

    QorTSharedPointer<QorCoArgs> mActionArgs;
    uint8_t mResult = kResultNone;
    uint8_t mCursor = 0;
    int32_t mPriority = kPopupPriority;
    QorTSharedPointer<QorObjSeq> mDimmer;
    QorTSharedPointer<QorObjSeq> mLayout;
    QorTSharedPointer<QorObjSeq> mWindowSeq;
    QorTSharedPointer<QorObjSeq> mCursorSeq;
    QorString mSeqName{"main"};
    // 0 the message, 1 to 3 the buttons' captions.
    QorTSharedPointer<cHudText> mTexts[4];
    // The cursor's translation on each button.
    math::Vector3 mCursorOffsets[3] = {};
    uint64_t mOpenSe = kNoSound;

private:
    int32_t getType() const { return mCreateArg0; }
    void build();
    void setButtonText(uint32_t button, const char* file, const char* label);
    QorObjParams* findNodeParams(uint32_t name) const;
    // The default button folded into the type's range.
    uint8_t defaultButton(uint8_t type) const;
    // Captions black under the cursor, white elsewhere; the cursor moved onto it.
    void showCursorOn(uint8_t type, uint8_t button);
    void playCue(uint64_t cue);
    void setPopupTextAlpha(uint8_t index, float alpha);
    void startCloseFades(uint8_t type);
    void splitMessage(const char* file, const char* label);
};

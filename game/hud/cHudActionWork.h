#pragma once
// The action work the menu stand-ins share (the base menu's derive from it
// too), and the stand-ins of the title's save-file selection and options
// controller. They draw nothing yet; each runs one action at a time, which
// ends after one frame (or, started so, on Decide), and reports what its
// owner reads afterwards.

#include "engine/core/QorSharedPointer.h"
#include "engine/runtime/QorObjParams.h"
#include "engine/runtime/QorTask.h"

#include <cstdint>

// A screen work with one current action.
class cHudActionWork : public QorTask, public QorObjParams {
public:
    // The record of the current action; null before the first start.
    QorCoArgs* getActionArgs() const { return mAction.get(); }
    // No current action, or its record's end flag set.
    bool isActionEnded() const { return !mAction || mAction->isEnd(); }
    uint32_t getActionName() const { return mActionName; }
    // Ends the current action now, as its own end would.
    void finishAction();
    // Attaches the work under the current scene context's task root, with its
    // work type and parameter parent; false without a context.
    bool attachToRoot(int32_t root, int32_t workType, QorObjParams* parent);

    bool main(QorContext& coContext, Stack& coStack) override;
    CO_FUNC_PROTO(coAction, uint8_t waitsForDecide = 0;);

    int32_t mWorkType = 0;
    // The window closes at its next update.
    uint8_t mEndFlag = 0;

protected:
    void startAction(const char* name, bool waitsForDecide = false);

private:
    QorTSharedPointer<QorCoArgs> mAction;
    uint32_t mActionName = 0;
};

class cHudWorkFileSelect : public cHudActionWork {
public:
    // Mode 0 normal, 1 hard; the cursor starts on the save manager's last
    // chosen slot of the mode.
    void open(uint8_t mode);

    uint8_t mMode = 0;
    uint8_t mCancelled = 0;
    uint8_t mOption = 0;
    int32_t mSlot = 0;
};

class cHudWorkEXWeapon;
class cHudWorkPauseMenu;

// Holds the pause menu, of the mode of its kind (0 the action stage, 1 the
// base menu, 2 the title), with no pages yet.
class cHudWorkPauseMenuCtrl : public cHudActionWork {
public:
    using SPtr = QorTSharedPointer<cHudWorkPauseMenuCtrl>;
    static constexpr uint8_t kNoAnswer = 0xFF;
    static SPtr create(int32_t value);
    ~cHudWorkPauseMenuCtrl() override;
    // 3 the return to the title confirmed, 4 nothing chosen.
    static int32_t getResult(const cHudWorkPauseMenuCtrl* ctrl);

    // A page of the menu: what was picked on it and where it stands.
    struct Page {
        uint8_t mAnswer = kNoAnswer;
        uint8_t mState = 0;
    };

    int32_t mCreateValue = 0;
    // Held while mSkip is set: the task walk passes it by.
    uint8_t mOpen = 0;
    QorTSharedPointer<cHudWorkPauseMenu> mPauseMenu;
    // What getResult reports.
    int32_t mResult = 4;
    // The extra-weapon page of kinds 0 and 1, in tab slot 0; its escape menu
    // only in the action stage's.
    QorTSharedPointer<cHudWorkEXWeapon> mExWeaponPage;
    // State 4: the return to the title was confirmed there.
    Page mOptionPage;
};

#pragma once
// The works an action stage puts into every area, as far as the stage drives
// them: the reference light (root 9), the ambience gimmick (root 2) and the
// electric blink (root 28), one global instance that blinks by area and can be
// darkened. Their pictures and sounds come with the effects and gimmicks.

#include "game/work/cActWork.h"

#include <cstdint>

struct QorColor;

class cEffWorkRefLight : public cActWork {
    WORK_DECLARE_DTI(cEffWorkRefLight)
    cEffWorkRefLight() = default;
    ~cEffWorkRefLight() override;
};

class cGmkWorkAMBCtrl : public cActWork {
    WORK_DECLARE_DTI(cGmkWorkAMBCtrl)
    cGmkWorkAMBCtrl() = default;
    ~cGmkWorkAMBCtrl() override;
};

class cElectricBlinkEff : public cActWork {
    WORK_DECLARE_DTI(cElectricBlinkEff)
    using SPtr = QorTSharedPointer<cElectricBlinkEff>;
    static constexpr int32_t kTaskRoot = 28;

    cElectricBlinkEff() = default;
    ~cElectricBlinkEff() override;

    // The global instance; null when there is none.
    static cElectricBlinkEff* getInstance();
    // The global instance, made and attached under root 28 of the current
    // scene context when there is none; null without a scene context (the
    // task tree owns the effect, the global only observes it).
    static cElectricBlinkEff* getOrCreate();
    // Flags the global instance finished and clears the global.
    static void endInstance();

    // The blink of the area index.
    void start(int32_t blinkKind);
    // Starts coDarken in group 384 (darken 1 or brighten 0), ending one that runs.
    void startDarken(uint8_t darken);
    // Darkens (1) or brightens (0); nothing when already so.
    void setDark(uint8_t dark);

    CO_FUNC_PROTO(coDarken, uint8_t darken = 0;);

    // Hands the blink's colour to the gimmicks; the gimmick library installs
    // it, null until then.
    static void (*sBroadcastBlinkColor)(const QorColor& color);

    int32_t mBlinkKind = -1;
    uint8_t mDark = 0;
    // 0 bright to 1 dark, moved by coDarken.
    float mDarkness = 0.0f;
    // coDarken runs started, for the stage's checks.
    uint32_t mDarkenStarts = 0;

private:
    // Cleared by the effect's destructor.
    static cElectricBlinkEff* sInstance;
};

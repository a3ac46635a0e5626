#pragma once
// The player's status as every stage reader sees it: vital and its maximum,
// the defeat mark and the lock-on release request. The status the game makes
// (cPlStatusVorav, game/work) adds the energies; the game manager's
// cPlStatusControl owns the one current status and hands out views of it.

#include "engine/core/QorSharedPointer.h"

class cPlStatusBase : public QorTSharedInstance<cPlStatusBase> {
public:
    using SPtr = QorTSharedPointer<cPlStatusBase>;

    cPlStatusBase() = default;
    ~cPlStatusBase() override;

    // No clamping: a vital above the maximum stays until the next setVital.
    virtual void init(const float& vitalMax, const float& vital);
    // Once per playing frame; nothing in the base.
    virtual void update(const float& frames);
    // Clamped to the maximum.
    virtual void setVital(float value);
    virtual float getVital() const { return mVital; }
    virtual float getVitalMax() const { return mVitalMax; }
    virtual void setDefeated() { mDefeated = true; }
    virtual void clearDefeated() { mDefeated = false; }
    virtual bool isDefeated() const { return mDefeated; }
    virtual void setVitalAndMax(float value);
    // Lowers the vital to a smaller maximum; a larger one leaves it.
    virtual void setVitalMax(float value);
    virtual void requestLockOnRelease() { mLockOnRelease = true; }
    virtual void clearLockOnRelease() { mLockOnRelease = false; }
    virtual bool isLockOnReleaseRequested() const { return mLockOnRelease; }

    float mVital = 0.0f;
    float mVitalMax = 0.0f;
    // Set by the player's death, cleared by init.
    bool mDefeated = false;
    // Set by the stage after its skill menu; the player drops its lock-on.
    bool mLockOnRelease = false;
};

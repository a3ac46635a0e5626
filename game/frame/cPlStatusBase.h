#pragma once
// The player's status as the stage sees it, and the game manager's holder of
// it. The player makes the status and installs it; stage code reaches it only
// through the holder, and finds none before the player exists.

#include <cstdint>
#include <memory>

class cPlStatusBase {
public:
    virtual ~cPlStatusBase() = default;
    // Both the current and the maximum vital.
    virtual void setVital(float value) {
        mVital = value;
        mVitalMax = value;
    }

    virtual bool isDead() const { return mVital <= 0.0f; }
    // Once a frame while play is live and no stop holds it.
    virtual void update(float /*timeStep*/) {}
    // The special-skill menu is being opened.
    virtual void onSPSkill() {}

    float mVital = 0.0f;
    float mVitalMax = 0.0f;
    // Two special-skill requests, each (request, busy); the player's skill
    // handling clears them: the first starts the skill, the second ends it.
    uint8_t mSkillStart[2] = {};
    uint8_t mSkillEnd[2] = {};
};

class cPlStatusControl {
public:
    virtual ~cPlStatusControl() = default;
    // A fresh status of the holder's own, between areas, replaces the old one.
    void createStatus(uint8_t kind, float vital, float vitalMax) {
        mOwnStatus = std::make_shared<cPlStatusBase>();
        mOwnStatus->mVital = vital;
        mOwnStatus->mVitalMax = vitalMax;
        mStatus = mOwnStatus.get();
        mKind = kind;
    }

    // Current over maximum vital; 1 without a status, 0 for a zero maximum.
    float getVitalRate() const {
        if (!mStatus) return 1.0f;
        return mStatus->mVitalMax > 0.0f ? mStatus->mVital / mStatus->mVitalMax : 0.0f;
    }

    uint8_t mKind = 0;
    // Not owned unless made by createStatus: the player keeps its own and
    // clears this when it goes.
    cPlStatusBase* mStatus = nullptr;
    std::shared_ptr<cPlStatusBase> mOwnStatus;
};

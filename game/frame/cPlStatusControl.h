#pragma once
// The game manager's holder of the player status, from boot to shutdown. The
// stage makes a fresh status at each start and retry; readers ask the
// control, which answers neutrally (0, 1 for the vital rate, false, -1)
// while there is no status:
//
//     control.createStatus(0, 120.0f, 120.0f);  // a new cPlStatusVorav owns it
//     control.setViewDetached(0);              // the view follows it
//     control.getVitalRate();                  // 1.0
//
// The vital readers go through the weak view, which stays empty while
// detached and after the status has gone; everything else through the owning
// pointer. A replaced status lives on for whoever still holds it.
//
// The status's energies belong to cPlStatusVorav in game/work, so the
// operations that make it or read its energies are defined there, beside it:
// only code at game/work or above calls them.

#include "engine/core/QorSharedPointer.h"
#include "game/frame/cPlStatusBase.h"

#include <cstdint>

class cPlStatusControl {
public:
    cPlStatusControl() = default;
    cPlStatusControl(const cPlStatusControl&) = delete;
    cPlStatusControl& operator=(const cPlStatusControl&) = delete;
    virtual ~cPlStatusControl();

    // Replaces the owned status by a new cPlStatusVorav initialised with the
    // two values; the view is left as it is.
    void createStatus(uint8_t viewDetached, float vitalMax, float vital);
    // Detached: the view empties; else it points at the owned status.
    void setViewDetached(uint8_t detached);
    void update(float frames);

    float getVital() const;
    float getVitalMax() const;
    // Vital over maximum; 1 without a status or a positive maximum.
    float getVitalRate() const;
    bool isDefeated() const;
    void setVitalAndMax(float value);
    void setVitalMax(float value);
    void requestLockOnRelease();

    // The energies (game/work).
    bool isBlitzDraining() const;
    bool isBlitzEmptyUse() const;
    bool isBlitzEmptied() const;
    bool isBlitzUnlimited() const;
    float getBlitzEnergy() const;
    float getBlitzEnergyMax() const;
    void setExWeaponNo(int32_t index);
    int32_t getExWeaponNo() const;
    // Weapons of 7 or more give 0.
    float getExWeaponEnergy(uint32_t weapon) const;
    float getExWeaponEnergyMax(uint32_t weapon) const;
    float getExWeaponEnergyRate(uint32_t weapon) const;
    // The weapon's entry holds at least the cost of its cost kind.
    bool canUseExWeapon(uint32_t weapon) const;
    bool isPartnerPresent() const;
    bool isHealBusy() const;
    bool isSPSkillBusy() const;
    void requestHeal();
    void requestSPSkill();
    // The skill may start now and its gauge is full.
    bool canStartSPSkill() const;
    float getSkillEnergyRate() const;

    cPlStatusBase* getStatus() const { return mStatus.get(); }

    uint8_t mViewDetached = 0;
    QorTWeakPointer<cPlStatusBase> mView;
    cPlStatusBase::SPtr mStatus;
};

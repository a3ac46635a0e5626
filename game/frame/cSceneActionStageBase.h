#pragma once
// The action stage as the works see it: a scene with the cockpit HUD, found
// through the class descriptors, and the player's vital refill after a level
// up. The stage itself (cSceneActionStage) stands on the works and the HUD,
// so it derives from this; the cockpit and the works live above the scenes,
// so their libraries install the operations the stage forwards to them.

#include "engine/core/QorDTI.h"
#include "game/frame/cScene.h"

#include <cstdint>

class cHudzQCokCtrl;

class cSceneActionStageBase : public cScene {
    OZ_DECLARE_SCENE_DTI(cSceneActionStageBase)

public:
    explicit cSceneActionStageBase(cApplication* application = nullptr, cSceneManager* manager = nullptr,
                                   QorWndView* windowView = nullptr)
        : cScene(application, manager, windowView) {}

    // What the stage asks of its cockpit; each may be null.
    struct CokCtrlOps {
        void (*playIndicatorAction)(cHudzQCokCtrl& ctrl, int32_t type) = nullptr;
        void (*playNavi)(cHudzQCokCtrl& ctrl, const char* name) = nullptr;
        void (*refreshAll)(cHudzQCokCtrl& ctrl) = nullptr;
        void (*setHiddenFlag)(cHudzQCokCtrl& ctrl, uint8_t flag) = nullptr;
        void (*stopNaviVoice)(cHudzQCokCtrl& ctrl) = nullptr;
    };
    static CokCtrlOps sCokCtrlOps;
    // Refills the player work's current gauge when it has vital left.
    static void (*sRecoverPlVital)();

    // The index of the area being played, and the result code of its event's
    // delivery info (3 without one); the stage answers from its own records.
    virtual uint8_t getAreaIndex() const { return 0; }
    virtual uint8_t getResultCode() const { return 3; }

    // The running scene when it is an action stage (or derives from one).
    static cSceneActionStageBase* getCurrent();
    // The running action stage's cockpit, or null.
    static cHudzQCokCtrl* getCurrentCokCtrl();

    // Services the player asks of the running stage; nothing here.
    virtual void snapCameraToPlayer(QorWorkBase* /*work*/) {}
    virtual void startBlinkDarken() {}
    virtual void stopBlinkDarken() {}
    virtual void replayCokAccel() {}
    virtual void startCokAccel(float /*angle*/, int32_t /*direction*/) {}
    virtual void tiltCokAccel(float /*angle*/) {}
    virtual void stopCokNaviVoice() {}
    // The event's scene pause: holds (or releases) the camera, the stage's
    // standing task roots and the map and sets (or clears) the pause bit,
    // while the event system runs on; nothing here.
    virtual void holdForEvent(bool /*held*/) {}
    // The cockpit panels shown or hidden at the quick slide; nothing here.
    virtual void showCokHud() {}
    virtual void hideCokHud() {}

    // Stage filter bits and the screen filters they switch: bit 0 filter 6
    // (only ever cleared here), bit 2 the begin banner's filter 0, bit 3 the
    // end and continue banners'. Setting a set bit or clearing a clear one
    // changes nothing.
    static constexpr int32_t kFilterOfBit[6] = {6, 1, 0, 0, 2, 1};
    void setFilterBit(uint32_t bit);
    void clearFilterBit(uint32_t bit);
    bool hasFilterBit(uint32_t bit) const { return bit < 32 && (mFilterBits >> bit & 1u); }

    // On the next frame, refills the player's vital; started in order 0.
    CO_FUNC_PROTO(coRecoverPlVital, );

    // Not owned: a task of the stage.
    cHudzQCokCtrl* mCokCtrl = nullptr;
    uint32_t mFilterBits = 0;
};

#pragma once
// The game's one way to its sound: the application creates the manager and
// keeps it. The manager loads the game's sound archives, sets the master
// level and owns one controller of each kind (effects, music, ambience) as
// child tasks, stepped in the order they were attached:
//
//   manager->initialize();                 // effects, generic music, ambience
//   manager->setBGMController(&cOZR2SoundBGMController::sMyDTI);
//   // next walk: the generic music controller ends, the children step
//   // effects, ambience, game music
//
// The controller links are weak: a controller that ends (a replaced one, or
// the generic music controller, which lives one step) is simply gone.

#include "engine/core/QorSharedPointer.h"
#include "engine/runtime/QorTask.h"
#include "game/sound/cSoundControllerBase.h"

#include <cstdint>

class QorDTI;
class cApplication;
class cOZR2SoundBGMController;
class cSoundAMBController;

class cSoundManager : public QorTask {
    QOR_DECLARE_DTI(cSoundManager)
    // Add-on archive bits, lowest first.
    static constexpr uint32_t kAddonArchiveCount = 5;
    static const char* const kAddonArchives[kAddonArchiveCount];

    explicit cSoundManager(cApplication* application = nullptr);
    // Stops every sound first.
    ~cSoundManager() override;

    cApplication* getApplication() const { return mApplication; }

    // Loads the three base archives through the storage names, sets the
    // master level and creates the three generic controllers.
    void initialize();
    // Ends the controller of that kind (it leaves at its next update) and
    // attaches a new one of the descriptor's class as the last child. A
    // descriptor that makes no controller leaves the kind without one.
    void setSEController(const QorDTI* dti);
    void setBGMController(const QorDTI* dti);
    void setAMBController(const QorDTI* dti);
    // Loads, under their own names, the add-on archives not loaded yet.
    void loadAddonArchives();
    // Every player of the engine, the music channels at once, the ambience
    // over 6 frames.
    void stopAll();
    bool main(QorContext& coContext, Stack& coStack) override;

    cSoundControllerBase* getSEController() const { return mSEController.get(); }
    cSoundControllerBase* getBGMControllerTask() const { return mBGMController.get(); }
    cSoundControllerBase* getAMBControllerTask() const { return mAMBController.get(); }
    // Bits 0x02 to 0x20, one per add-on archive loaded.
    uint32_t getLoadedAddonArchives() const { return mLoadedAddonArchives; }

    // The music or ambience controller when it is of the game's class (or
    // derives from it); null otherwise, also for a null manager.
    static cOZR2SoundBGMController* getBGMController(cSoundManager* manager);
    static cSoundAMBController* getAMBController(cSoundManager* manager);

private:
    void replaceController(QorTWeakPointer<cSoundControllerBase>& slot, const QorDTI* dti);

    cApplication* mApplication;
    QorTWeakPointer<cSoundControllerBase> mSEController;
    QorTWeakPointer<cSoundControllerBase> mBGMController;
    QorTWeakPointer<cSoundControllerBase> mAMBController;
    uint32_t mLoadedAddonArchives = 0;
};

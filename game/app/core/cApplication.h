#pragma once
// The game application as the game's objects reach it: its random generator
// (xorshift128), its logical buttons, its sound manager and the scene that
// runs. It is the engine's current game application once booted.

#include "engine/core/QorRand.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/runtime/QorGameApplication.h"

#include <cstdint>
#include <memory>

class cScene;
class cSoundManager;

class cApplication : public QorGameApplication {
public:
    // Creates and initialises the sound manager with the game's music
    // controller, and links the sound side back to the current application.
    cApplication();
    ~cApplication() override;

    bool isButtonOn(int32_t buttonId) override;
    bool isButtonTriggered(int32_t buttonId) override;
    // Went down this frame or repeats while held.
    virtual bool isButtonRepeated(int32_t buttonId);
    void restartGame() override;
    void endUpdate() override;

    // The next value of the generator; modulo n when n is not 0.
    uint32_t randInt(uint32_t n = 0);
    // a + u × (b − a), u in [0, 1) from the generator; b when b − a ≤ 0.
    float randFloat(float a, float b);

    // Null before the first scene runs and after it has gone.
    cScene* getCurrentScene() const;
    void setCurrentScene(cScene* scene);
    cSoundManager* getSoundManager() const { return mSoundManager.get(); }
    void setSoundManager(cSoundManager* manager);

    QorRand mRand;

private:
    QorTWeakPointer<cScene> mCurrentScene;
    QorTSharedPointer<cSoundManager> mSoundManager;
};

// The running application, held while the caller uses it; null before boot.
std::shared_ptr<cApplication> getCurrentApplication();
// The running application's running scene, or null.
cScene* getCurrentScene();

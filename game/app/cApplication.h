#pragma once
// The game application (least form): it owns the sound manager and the
// game's xorshift128 random generator, and is the current application from
// its construction on.

#include "engine/core/QorSharedPointer.h"

#include <cstdint>

class cSoundManager;

class cApplication : public QorTSharedInstance<cApplication> {
public:
    // Creates and initialises the sound manager with the game's music
    // controller, and becomes the current application.
    cApplication();
    ~cApplication() override;
    cApplication(const cApplication&) = delete;
    cApplication& operator=(const cApplication&) = delete;

    cSoundManager* getSoundManager() const;
    // The next value modulo n; the value itself for n = 0.
    uint32_t randInt(uint32_t n);

private:
    uint32_t nextRandom();

    QorTSharedPointer<cSoundManager> mSoundManager;
    uint32_t mRandom[4] = {123456789u, 362436069u, 521288629u, 88675123u};
};

// Null when there is none.
cApplication* getCurrentApplication();

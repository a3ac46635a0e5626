#pragma once
// What the engine's frame asks of the game's application: its logical
// buttons, the restart of the game flow and its end-of-update step. The game
// application implements it and makes itself current once booted.

#include <cstdint>
#include <memory>

class QorGameApplication {
public:
    virtual ~QorGameApplication();

    // Held / went down this frame; false for ids of 50 or more and while none
    // of the application's windows has the focus.
    virtual bool isButtonOn(int32_t buttonId) = 0;
    virtual bool isButtonTriggered(int32_t buttonId) = 0;
    // Ends the running scene managers, starts the flow again from the boot
    // scene and enables the input engine again.
    virtual void restartGame() = 0;
    // Runs once at the end of every application update.
    virtual void endUpdate() = 0;

    // The running application; null before the game boots and once it has
    // gone. The record holds it weakly: its owner keeps it alive.
    static std::shared_ptr<QorGameApplication> getCurrent();
    static void setCurrent(std::shared_ptr<QorGameApplication> application);
};

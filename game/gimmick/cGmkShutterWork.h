#pragma once
// The base of the gimmicks that events open and close (the gate). Events find
// a shutter by its identifier and ask it to open, close or report whether it
// stands still; a skipped event finishes every registered shutter's movement
// at once. Every operation is empty or constant here: the concrete shutter
// answers them.

#include "game/gimmick/cGmkWork.h"

#include <cstddef>

class cGmkShutterWork : public cGmkWork {
    GMK_DECLARE_DTI(cGmkShutterWork)

    // An open or close request.
    struct Request {
        // 1: the end state at once, with no movement.
        uint8_t immediate = 0;
    };

    // Outside the gimmick group.
    cGmkShutterWork() = default;
    // Joins the gimmick group.
    cGmkShutterWork(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag);
    ~cGmkShutterWork() override;

    // The shutter darkens and brightens with the electric blink.
    void setBlinkColor(const QorColor& color) override;
    virtual int32_t getShutterId();
    virtual void requestOpen(const Request& request);
    virtual void requestClose(const Request& request);
    // Fully open or fully closed.
    virtual bool isStill();
    virtual bool checkFlag();
    // Finishes a running movement at once.
    virtual void skipMove();

    // A concrete shutter registers once, from its main coroutine; registering
    // again keeps its place. The registry holds weak links in registration
    // order: a shutter that ends leaves a dead entry until the next walk.
    static void registerShutter(cGmkShutterWork* work);
    // skipMove on every live shutter, each held for its call; dead entries go.
    static void skipAll();
    // The action stage empties the registry when it goes.
    static void clearRegistry();
    static size_t getRegistryEntryCount();
    // The first shutter of the gimmick group with the identifier; the registry
    // is not asked. Null when there is none.
    static cGmkShutterWork* findById(int32_t id);
};

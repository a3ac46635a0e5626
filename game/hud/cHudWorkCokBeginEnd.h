#pragma once
// The stage banners that open and close a phase of play: the begin banner
// (type 0 "START", type 1 "READY"), the end banner (type 2) and the continue
// banner (type 3). An event makes one, opens it once, and ends it when it is
// no longer opening; the banner never ends by itself:
//
//     QorTSharedPointer<cHudWorkCokBeginEnd> banner = createCokBeginEndHud(0);
//     banner->open();
//     while (banner->isOpening()) ...       // one test per frame
//     banner->end();
//
// For now a banner shows nothing: its opening action only lasts as long as
// the banner's animations will (sOpenFrames of each class, in frames of the
// banner's own time, which slow motion does not stretch).

#include "game/hud/cHudWork.h"

#include <cstdint>

class cHudWorkCokBeginEnd : public cHudWork {
public:
    using SPtr = QorTSharedPointer<cHudWorkCokBeginEnd>;

    // Ends the running opening action and starts a new one.
    virtual void open() = 0;
    // From open until the opening action has run its last step.
    virtual bool isOpening() const = 0;

protected:
    // The type is the first creation value; the others are 0.
    cHudWorkCokBeginEnd(int32_t type, int32_t b, int32_t c, int32_t d);
    ~cHudWorkCokBeginEnd() override;

    // The opening action's record, kept from open on.
    QorCoArgs::SPtr mOpenAction;
};

// Types 0 ("START") and 1 ("READY").
class cHudWorkCokBegin : public cHudWorkCokBeginEnd {
    WORK_DECLARE_DTI(cHudWorkCokBegin)
    static float sOpenFrames;

    cHudWorkCokBegin() : cHudWorkCokBegin(0, 0, 0, 0) {}
    cHudWorkCokBegin(int32_t type, int32_t b, int32_t c, int32_t d) : cHudWorkCokBeginEnd(type, b, c, d) {}
    void open() override;
    bool isOpening() const override;
    CO_FUNC_PROTO(coActionOpen, );
};

// Type 2: "CLEAR".
class cHudWorkCokEnd : public cHudWorkCokBeginEnd {
    WORK_DECLARE_DTI(cHudWorkCokEnd)
    static float sOpenFrames;

    cHudWorkCokEnd() : cHudWorkCokEnd(2, 0, 0, 0) {}
    cHudWorkCokEnd(int32_t type, int32_t b, int32_t c, int32_t d) : cHudWorkCokBeginEnd(type, b, c, d) {}
    void open() override;
    bool isOpening() const override;
    CO_FUNC_PROTO(coActionOpen, );
};

// Type 3: the continue sweep.
class cHudWorkCokContinue : public cHudWorkCokBeginEnd {
    WORK_DECLARE_DTI(cHudWorkCokContinue)
    static float sOpenFrames;

    cHudWorkCokContinue() : cHudWorkCokContinue(3, 0, 0, 0) {}
    cHudWorkCokContinue(int32_t type, int32_t b, int32_t c, int32_t d) : cHudWorkCokBeginEnd(type, b, c, d) {}
    void open() override;
    bool isOpening() const override;
    CO_FUNC_PROTO(coActionOpen, );
};

// The banner of the type on HUD layer 19 of the current scene context; null
// for a type above 3.
cHudWorkCokBeginEnd::SPtr createCokBeginEndHud(uint8_t type);

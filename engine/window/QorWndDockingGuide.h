#pragma once
// The docking guide: drawn over a docking target while a dockable frame is
// dragged, it shows five drop icons at fixed distances from the target's
// centre and a preview of the area the zone under the pointer would take.
// It never takes mouse input. The window engine keeps one, hidden until a
// drag shows it (QorSWndEng::showDockingGuide).

#include "engine/window/QorWnd.h"

#include <cstdint>

class QorWndDockingGuide : public QorWnd {
public:
    // Where a dropped frame goes: nowhere, into the target's tab, or beside
    // the target (left, right, below, above).
    enum Zone : int32_t { kZoneNone, kZoneCentre, kZoneLeft, kZoneRight, kZoneBottom, kZoneTop };

    // Adds the guide's own handler and draws it.
    explicit QorWndDockingGuide(QorWnd* parent);
    ~QorWndDockingGuide() override;

    // The zone of the pointer offset from the guide's centre; bounds count as inside.
    int32_t getDropZone() const;

    // The pointer relative to the guide's centre.
    float mMouseOffset[3] = {};
};

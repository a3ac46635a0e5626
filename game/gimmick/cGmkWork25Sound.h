#pragma once
// One ambient loop for a stage's rectangular sound areas: loud while the
// camera is inside or near an area that is switched on, fading with the
// distance beyond the areas' edges, panned toward the side the areas lie
// on; it starts when the first area comes in reach and fades out when none
// is. Its owner (the stage event of the areas) makes it, attaches the area
// table, hangs it under a task root and makes it the current positional
// sound, through which other gimmicks switch single areas:
//
//     QorTSharedPointer<cGmkWork25Sound> sound(new cGmkWork25Sound(0, 0, 0, 0, 0));
//     sound->attachAreas();
//     cGmkWork25Sound::setCurrent(sound.get());
//     ...
//     if (auto current = cGmkWork25Sound::getCurrent())   // a machine starts
//         current->setAreaSwitch(current->findArea(x, y), 1);
//
// It has no picture and no hit, and answers cGmkWork's descriptor.

#include "engine/core/QorSharedPointer.h"
#include "game/gimmick/cGmkWork.h"

#include <cstdint>
#include <vector>

class cGmkWork25Sound : public cGmkWork {
public:
    // Centre and size in map units; the edges count as inside.
    struct AreaRect {
        float centreX = 0.0f;
        float centreY = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
        bool contains(float x, float y) const;
    };
    using AreaTable = std::vector<AreaRect>;

    static constexpr uint64_t kAmbientSound = 0x800056EC48DAull;
    static constexpr float kStopFade = 30.0f;
    static constexpr float kDestroyFade = 6.0f;
    // Distance beyond an area's half width at which its pan is full.
    static constexpr float kPanDistance = 320.0f;

    // The one area table every owner uses, kept with the stage-05 event;
    // the event library installs it at start-up. Null: nothing to attach.
    static const AreaTable* sAreaTable;

    // The five creation values are not read. Attenuation from the shared
    // sound-attenuation table (its defaults when the table is missing).
    cGmkWork25Sound(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag);
    ~cGmkWork25Sound() override;

    // Every frame: the area update; never ends by itself.
    bool main(QorContext& coContext, Stack& coStack) override;

    // Points at the installed table; switches follow its length, new ones on.
    void attachAreas();
    // The first area containing the point, or -1 (also without a table).
    int32_t findArea(float x, float y) const;
    // Not 0: the area counts. An index outside the switches does nothing.
    void setAreaSwitch(int32_t index, uint8_t value);
    uint8_t getAreaSwitch(int32_t index) const;

    // The process-wide current positional sound, held weakly: null clears it.
    static void setCurrent(cGmkWork25Sound* sound);
    static QorTSharedPointer<cGmkWork25Sound> getCurrent();

    // One frame of the volume and pan from the camera; exposed for tests.
    void updateAreas();

    PlayerHandle mSound;
    const AreaTable* mAreas = nullptr;
    std::vector<uint8_t> mAreaSwitches;
};

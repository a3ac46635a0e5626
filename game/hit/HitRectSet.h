#pragma once
// A party's two rectangle lists and the sprite that shows them in the
// hit-rectangle debug display.

#include "engine/graphics/QorSOSprite.h"
#include "game/hit/HitRect.h"
#include "game/hit/QorSHitEng.h"

#include <vector>

class QorObjParams;

// The hit display's switches: the attack-rectangle display (1) and the
// defence-rectangle display (2), the same switches the object sequences show
// their pattern rectangles by.
bool isHitDisplayOn();
bool isHitDisplayOn1();
bool isHitDisplayOn2();
void setHitDisplay(bool on);

class HitRectSet {
public:
    // The debug bars' draw priority: just before the front.
    static constexpr uint32_t kDebugPriority = 0xFFFFFFFEu;

    HitRectSet();
    ~HitRectSet();
    HitRectSet(const HitRectSet&) = delete;
    HitRectSet& operator=(const HitRectSet&) = delete;

    // Gives the record one attack body for a non-empty attack list and one
    // defence body for a non-empty defence list, placed by `node`; the bodies
    // reference this set's rectangles and compute their transform when judged.
    void apply(QorSHitEng::QorHitParams& record, QorObjParams* node);
    // With the hit display on and a current draw list, shows the rectangles
    // under `node`: attack rectangles framed in red, defence rectangles in
    // green. Otherwise takes the sprite out of its draw list.
    void updateDebugDisplay(QorObjParams* node);

    // Four one-unit bars framing each rectangle: left, right, top, bottom edge.
    static void appendBars(std::vector<QorSOSprite::QuadDesc>& quads, const HitRectList& list,
                           const QorSOSprite::PixelRect* region, const float color[4]);

    HitRectList mAttack;
    HitRectList mDefense;
    QorSOSprite::SPtr mDebugSprite;
};

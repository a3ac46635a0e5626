#pragma once
// A party's two rectangle lists and the sprite that shows them in the
// hit-rectangle debug display.

#include "engine/graphics/QorSOSprite.h"
#include "game/hit/HitRect.h"
#include "game/hit/QorSHitEng.h"

class QorObjParams;

class HitRectSet {
public:
    HitRectSet();
    ~HitRectSet();
    HitRectSet(const HitRectSet&) = delete;
    HitRectSet& operator=(const HitRectSet&) = delete;

    // Gives the record one attack body for a non-empty attack list and one
    // defence body for a non-empty defence list, placed by `node`; the bodies
    // reference this set's rectangles and compute their transform when judged.
    void apply(QorSHitEng::QorHitParams& record, QorObjParams* node);

    HitRectList mAttack;
    HitRectList mDefense;
    QorSOSprite::SPtr mDebugSprite;
};

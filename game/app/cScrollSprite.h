#pragma once
// Puts the picture of the far-scroll pass into the world: one sprite in the
// current scene's draw list whose texture is that pass's render target,
// sampled with point filtering so it keeps hard pixel edges when drawn
// larger. The sprite hangs under this task's parameter block, so it follows
// the task (and the scene above it) in transform, colour and visibility.

#include "engine/graphics/QorSOSprite.h"
#include "engine/runtime/QorObjParams.h"
#include "game/work/cOz3Task.h"

class cScrollSprite : public cOz3Task, public QorObjParams {
public:
    using SPtr = QorTSharedPointer<cScrollSprite>;

    // Without a rendering info or a bound far-scroll target the sprite has no
    // texture; without a scene context it is in no draw list.
    cScrollSprite();
    // Takes the sprite out of its draw list at once.
    ~cScrollSprite() override;

    QorSOSprite* getSprite() const { return mSprite.get(); }

private:
    QorSOSprite::SPtr mSprite;
};

#pragma once
// The cockpit's blitz gauge. It draws nothing yet; the stage places it over
// the player every frame.

#include "engine/runtime/QorObjParams.h"

class cHudzQCokBlitz : public QorObjParams {};

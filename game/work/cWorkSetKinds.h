#pragma once
// The game's set kinds: for each kind code of the placement data, the task
// root, the resources, the work class that is created and the radius. The
// game hands the table to the set engine at start-up.

#include "engine/scene/QorSSetEng.h"

#include <span>

std::span<const QorSSetEng::QorKind> getWorkSetKinds();

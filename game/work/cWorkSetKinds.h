#pragma once
// The game's kind table: for each kind code of the placement data and of the
// event command BOOT_WORK, the task root, the resources, the factory and the
// radius. The game hands the table to the set engine at start-up; the event
// system searches it from its first row. Every row's factory builds its class
// from the creation values i1 to i4, keeps i5 as the node tag and puts the
// work at the point (its position and origin position); a class not linked
// into the program gives null.

#include "engine/scene/QorSSetEng.h"

#include <span>

std::span<const QorSSetEng::QorKind> getWorkSetKinds();
// The first row of the kind code, or null.
const QorSSetEng::QorKind* findWorkSetKind(uint32_t code);

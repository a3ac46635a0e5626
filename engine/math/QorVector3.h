#pragma once
// The engine's three-float vector lives with the other vector value types.
#include "engine/math/QorVector.h"

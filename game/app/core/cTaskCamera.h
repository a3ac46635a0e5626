#pragma once
// The camera task a scene keeps.

#include "engine/math/Vector.h"
#include "engine/runtime/QorTask.h"

class cTaskCamera : public QorTask {
public:
    math::Vector3 mPos{};
};

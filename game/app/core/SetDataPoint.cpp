#include "game/app/core/SetDataPoint.h"

#include "engine/resource/QorResSetData.h"
#include "engine/runtime/scene/QorSSetEng.h"

bool findSetDataPoint(math::Vector3& position, uint8_t& facing, const char* name) {
    position = {};
    facing = 0;
    const QorSSetEng* engine = QorSSetEng::getInstance();
    const QorResSetData* data = engine ? engine->getSetData() : nullptr;
    const auto point = data && name ? data->findByName(name) : std::nullopt;
    if (!point) return false;
    position = {point->x, point->y, 0.0f};
    facing = point->direction < 0.0f ? 1 : 0;
    return true;
}

#include "game/frame/SetDataPoint.h"

#include "engine/resource/QorResSetData.h"
#include "engine/scene/QorSSetEng.h"

#include <cstdio>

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

void collectLiftPath(int32_t number, std::vector<math::Vector3>& points) {
    const QorSSetEng* engine = QorSSetEng::getInstance();
    const QorResSetData* data = engine ? engine->getSetData() : nullptr;
    if (!data) return;
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "Lift_%02d_", int(number));
    points.clear();
    for (int n = 0;; ++n) {
        char name[48];
        std::snprintf(name, sizeof name, "%s%02d", prefix, n);
        const auto point = data->findByName(name);
        if (!point) break;
        points.push_back({point->x, point->y, 0.0f});
    }
    points.shrink_to_fit();
}

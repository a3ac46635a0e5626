#include "game/frame/cSceneParams.h"

std::shared_ptr<cSceneActionStageParams> cSceneActionStageParams::copyForRetry() const {
    auto copy = std::make_shared<cSceneActionStageParams>();
    copy->mAreaIndex = mAreaIndex;
    copy->mPlayerKind = mPlayerKind;
    copy->mStartKind = mStartKind;
    return copy;
}

namespace {

// The record as the wanted kind, or the defaults given.
template <class T> T readOr(const cSceneParams* record, const T& defaults) {
    const auto* own = dynamic_cast<const T*>(record);
    return own ? *own : defaults;
}

template <class T> T withDebugTop(T record) {
    record.mDebugTop = 1;
    return record;
}

} // namespace

cSceneBaseMenuParams cSceneBaseMenuParams::from(const cSceneParams* record) {
    return readOr(record, withDebugTop(cSceneBaseMenuParams(3)));
}

cSceneResultParams cSceneResultParams::from(const cSceneParams* record) {
    return readOr(record, withDebugTop(cSceneResultParams(0, 3)));
}

cSceneTitleParams cSceneTitleParams::from(const cSceneParams* record) {
    return readOr(record, withDebugTop(cSceneTitleParams()));
}

cSceneLogoParams cSceneLogoParams::from(const cSceneParams* record) {
    return readOr(record, withDebugTop(cSceneLogoParams()));
}

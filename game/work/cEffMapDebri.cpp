#include "game/work/cEffMapDebri.h"

#include "engine/scene/QorSSceneContext.h"

namespace {

constexpr int32_t kDebrisRoot = 9;

// The cell control sits below the works: it reaches the debris through hooks.
[[maybe_unused]] const bool kHooksInstalled = [] {
    cScrollCellControl::sCreateDebris = [](const cScrollCellControl::Debris& debris) -> QorTask* {
        return cEffMapDebri::create(debris);
    };
    cScrollCellControl::sPlayDebrisSe = [](QorTask* debris, uint64_t soundId,
                                           cScrollCellControl::PlayerHandle& out) {
        if (auto* work = dynamic_cast<cWork*>(debris)) work->playSe(out, soundId, 0.0f, 128, true);
    };
    return true;
}();

} // namespace

WORK_DEFINE_DTI(cEffMapDebri, cActWork)

cEffMapDebri::~cEffMapDebri() = default;

cEffMapDebri* cEffMapDebri::create(const cScrollCellControl::Debris& debris) {
    const QorSSceneContext* engine = QorSSceneContext::getInstance();
    const QorSSceneContext::QorContext* context = engine ? engine->getContext() : nullptr;
    if (!context || !context->getTaskRoot(kDebrisRoot)) return nullptr;
    auto* work = new cEffMapDebri();
    work->mDebris = debris;
    work->mTween.setChannel(QorTween::kPositionX, debris.position.x);
    work->mTween.setChannel(QorTween::kPositionY, debris.position.y);
    work->mTween.setChannel(QorTween::kPositionZ, debris.position.z);
    work->mTween.commitPosition();
    work->mPrevPos = debris.position;
    QorWorkBase::setLayer(work, kDebrisRoot);
    return work;
}

bool cEffMapDebri::main(QorContext&, Stack&) {
    end();
    return false;
}

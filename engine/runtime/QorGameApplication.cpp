#include "engine/runtime/QorGameApplication.h"

namespace {
// Weak: the game's own objects keep the application alive, never this record.
std::weak_ptr<QorGameApplication>& current() {
    static std::weak_ptr<QorGameApplication> application;
    return application;
}
} // namespace

QorGameApplication::~QorGameApplication() = default;

std::shared_ptr<QorGameApplication> QorGameApplication::getCurrent() {
    return current().lock();
}

void QorGameApplication::setCurrent(std::shared_ptr<QorGameApplication> application) {
    current() = std::move(application);
}

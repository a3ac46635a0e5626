#include "engine/runtime/QorGameApplication.h"

namespace {
std::shared_ptr<QorGameApplication>& current() {
    static std::shared_ptr<QorGameApplication> application;
    return application;
}
} // namespace

QorGameApplication::~QorGameApplication() = default;

std::shared_ptr<QorGameApplication> QorGameApplication::getCurrent() {
    return current();
}

void QorGameApplication::setCurrent(std::shared_ptr<QorGameApplication> application) {
    current() = std::move(application);
}

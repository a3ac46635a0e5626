#include "engine/resource/QorResUpdater.h"

#include "engine/runtime/QorSApplication.h"

#include <thread>

QorResUpdater::QorResUpdater() = default;
QorResUpdater::~QorResUpdater() = default;

CO_FUNC(QorResUpdater, main) {
    CO_BEGIN(main);
    CO_END;
}

void QorResUpdater::stepToEnd() {
    while (!update()) std::this_thread::yield();
}

void QorResUpdater::start(bool async) {
    QorSApplication* app = QorSApplication::getInstance();
    if (async && app && app->rootTask)
        app->addTask(this);
    else
        stepToEnd();
}

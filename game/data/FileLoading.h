#pragma once
// The scenes' two ways of using the file engine: waiting for it and handing it
// a container to load. Both do nothing harmful without a file engine.

#include "engine/resource/QorSFileEng.h"

// True while the file engine, when there is one, is loading.
bool isFileEngineLoading();
// Queues the container and starts loading the queue in the background;
// nothing without a file engine.
void queueAndLoad(QorSFileEng::QorResContainer* container);

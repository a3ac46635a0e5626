#include "game/data/FileLoading.h"

bool isFileEngineLoading() {
    const QorSFileEng* files = QorSFileEng::getInstance();
    return files && files->isLoading();
}

void queueAndLoad(QorSFileEng::QorResContainer* container) {
    if (QorSFileEng* files = QorSFileEng::getInstance()) {
        files->queueContainer(container);
        files->loadQueued(true);
    }
}

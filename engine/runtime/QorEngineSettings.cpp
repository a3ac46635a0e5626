#include "engine/runtime/QorEngineSettings.h"

void QorEngineSettings::reset() {
    *this = QorEngineSettings{};
    for (int i = 0; i < 16; ++i) achievementNames[i] = "NEW_ACHIEVEMENT_1_" + std::to_string(i);
}

QorEngineSettings& getEngineSettings() {
    static QorEngineSettings settings = [] {
        QorEngineSettings s;
        s.reset();
        return s;
    }();
    return settings;
}

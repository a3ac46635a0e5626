#include "engine/graphics/QorDisplaySettings.h"

#include "engine/runtime/QorEngineSettings.h"
#include "engine/runtime/QorSFrameWindow.h"

QorDisplaySettings readEngineDisplaySettings() {
    const QorEngineSettings& s = getEngineSettings();
    QorDisplaySettings d;
    d.width = s.screenWidth;
    d.height = s.screenHeight;
    d.unread = s.frameRate;
    d.flags = s.displayFlags;
    return d;
}

platform::Window* getFrameWindowHandle() {
    QorSFrameWindow* frame = QorSFrameWindow::getInstance();
    return frame ? frame->getWindowHandle() : nullptr;
}

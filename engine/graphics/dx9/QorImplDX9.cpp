#include "engine/graphics/dx9/QorImplDX9.h"

#include "engine/platform/Platform.h"
#include "engine/runtime/QorEngineMain.h"

QorImplDX9::QorImplDX9() : mScreenshot(getCommandLine().screenshot) {
    mBackend.setKeepPresentedFrame(!mScreenshot.empty());
}

QorImplDX9::~QorImplDX9() {
    if (mScreenshot.empty() || mBackend.hasFailed()) return;
    std::string error;
    if (mBackend.writeScreenshot(mScreenshot, error))
        platform::debugPrint("screenshot written to %s\n", mScreenshot.c_str());
    else
        platform::showErrorBox(kWindowTitle, ("The screenshot was not written: " + error).c_str());
}

void QorImplDX9::runCommand(QorGraCmd::Cmd& cmd) {
    switch (cmd.mCode) {
    case 0:
        mBackend.init();
        break;
    case 1:
        mBackend.beginScene();
        break;
    case 2:
        mBackend.endScene();
        break;
    case 4:
        mBackend.flip();
        break;
    default:
        break;
    }
}

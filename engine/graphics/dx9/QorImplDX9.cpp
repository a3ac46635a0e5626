#include "engine/graphics/dx9/QorImplDX9.h"

#include "engine/graphics/QorSGraEngHandle.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/QorEngineMain.h"

#include <array>
#include <utility>

namespace {

using G = QorSGraEng;

void runRecord(G::QorImpl& impl, QorGraCmd::Cmd& cmd) {
    static_cast<QorImplDX9&>(impl).runCommand(cmd);
}

template <size_t... I> constexpr auto handlerTable(std::index_sequence<I...>) {
    return std::array<G::QorImpl::CmdHandler, sizeof...(I)>{((void)I, runRecord)...};
}
constexpr auto kHandlers = handlerTable(std::make_index_sequence<G::kCmdCodeCount>());

// Handles keep no device objects on this back end yet.
const G::QorBackEnd kBackEnd =
    makeBackEnd<QorImplDX9, QorTNoDeviceHandleImpl<G::QorHandleIB::QorImpl, G::QorResIB>,
                QorTNoDeviceHandleImpl<G::QorHandleVB::QorImpl, G::QorResVB>, G::QorHandleShader::QorImpl,
                G::QorHandleSeparateShader::QorImpl,
                QorTNoDeviceHandleImpl<G::QorHandleTexture::QorImpl, G::QorResTexture>,
                QorTNoDeviceHandleImpl<G::QorHandleRTarget::QorImpl, G::QorResRTarget>>();

const bool kRegistered = [] {
    G::registerBackEnd(0, &kBackEnd);
    return true;
}();

} // namespace

bool QorImplDX9::execute() {
    return executeCmds(kHandlers.data());
}

QorImplDX9::QorImplDX9(QorSGraEng::QorCmdQueue* queue)
    : QorImpl(queue), mScreenshot(getCommandLine().screenshot) {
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

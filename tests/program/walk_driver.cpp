// Walks the game as a player starts it, on the program's own start-up:
//   walk-driver --data DIR [--user-dir DIR] [--frames N] [--verbose]
// Boots the engine headless with the game installed, exactly as the program
// does, and plays its frames with a scripted keyboard: Enter is tapped while
// the title runs (past its press-any-button screen, onto "new game" and the
// first file) and while the opening's talk window is up (a page on, never the
// skip), and at no other time: the area plays untouched. Logs every scene
// that comes to the top of the scene stack with the frame it came in:
//   scene NAME at frame N
// the story demo the base menu plays, once its talk window has gone:
//   demo LABEL shown for N frames, P pages
// and once the action stage runs its area's main loop, and again after the
// loop has run a while with no input:
//   stage running area A after N frames, player at X Y
//   area played N frames, player at X Y
// Exits 0 when the stage ran and kept running with the player placed within
// the frame limit, 1 otherwise.

#include "engine/core/QorThread.h"
#include "engine/core/QorTimer.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"
#include "engine/runtime/QorEngineMain.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/runtime/QorSFrameWindow.h"
#include "engine/runtime/QorSInputEng.h"
#include "engine/runtime/QorSWindowsInput.h"
#include "engine/main/QorEngineStart.h"
#include "engine/scene/QorSSceneContext.h"
#include "game/app/bootGame.h"
#include "game/app/cSceneActionStage.h"
#include "game/app/cSceneBaseMenu.h"
#include "game/frame/cApplication.h"
#include "game/frame/cSceneManager.h"
#include "game/text/cHudWorkTalk.h"
#include "game/work/cActWork.h"
#include "tests/program/DriverEngine.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr long kDefaultFrames = 3000;
constexpr int kEnter = 27;
// A tap every so many frames: a trigger needs the key up in the frame before.
constexpr long kTapInterval = 8;
// Frames the area's main loop must keep running, untouched.
constexpr long kPlayFrames = 120;

const char* topSceneName() {
    std::shared_ptr<cApplication> application = getCurrentApplication();
    cSceneManager* manager = application ? application->getSceneManager() : nullptr;
    if (!manager || manager->getEntries().empty()) return "none";
    const QorDTI* type = manager->getEntries().back().mClass;
    return type ? type->getName() : "unknown";
}

template <class T> T* topScene() {
    std::shared_ptr<cApplication> application = getCurrentApplication();
    cSceneManager* manager = application ? application->getSceneManager() : nullptr;
    if (!manager || manager->getEntries().empty()) return nullptr;
    return dynamic_cast<T*>(manager->getEntries().back().mScene.get());
}

// The talk window the base menu plays its story demo in, while it plays.
const cHudWorkTalk* demoTalk() {
    cSceneBaseMenu* menu = topScene<cSceneBaseMenu>();
    QorSSceneContext::QorTaskRoot* root =
        menu ? menu->mContext.getTaskRoot(cSceneBaseMenu::kHudTaskList) : nullptr;
    if (!root) return nullptr;
    for (const auto& child : root->getChildList())
        if (const auto* talk = dynamic_cast<const cHudWorkTalk*>(child.get())) return talk;
    return nullptr;
}

// How long the opening's talk window was up, and the pages its file gave.
struct Opening {
    long frames = 0;
    int32_t pages = -1;
    std::string file;
};

// The keyboard as the script holds it this frame; the input engine no longer
// reads the (absent) physical keyboard over it.
void holdKeys(bool enter) {
    QorSInputEng* input = QorSInputEng::getInstance();
    input->setDisabled(true);
    QorSInputEng::QorKeyState& keyboard = input->getKeyState(QorSInputEng::kKeyboardId);
    for (int code = 0; code < QorSInputEng::kKeyCount; ++code) keyboard.setKey(code, enter && code == kEnter);
}

bool walk(long frameLimit) {
    std::string last;
    Opening opening;
    long running = -1;
    bool ended = false;
    bool played = false;
    const long walked = runDriverFrames(frameLimit, [&](long frames) {
        const std::string name = topSceneName();
        if (name != last) {
            std::printf("scene %s at frame %ld\n", name.c_str(), frames);
            std::fflush(stdout);
            last = name;
        }
        if (const cHudWorkTalk* talk = demoTalk()) {
            ++opening.frames;
            if (talk->mTalkSeq && talk->mTalkSeq->mPlayer) {
                opening.pages = talk->mTalkSeq->mPlayer->mPageCount;
                opening.file = talk->mTalkSeq->mPlayer->mName.getText();
            }
        } else if (opening.frames > 0 && opening.pages >= 0) {
            std::printf("demo %s shown for %ld frames, %d pages\n", opening.file.c_str(), opening.frames,
                        int(opening.pages));
            opening.pages = -1;
        }
        if (cSceneActionStage* stage = topScene<cSceneActionStage>();
            stage && stage->mExit.mode == cSceneActionStage::kExitRunning && stage->mPlayer) {
            if (running < 0) {
                running = frames;
                const math::Vector3 player = stage->mPlayer->getPos();
                std::printf("stage running area %u after %ld frames, player at %.0f %.0f\n",
                            unsigned(stage->mAreaIndex), frames, double(player.x), double(player.y));
            } else if (frames - running == kPlayFrames) {
                const math::Vector3 player = stage->mPlayer->getPos();
                std::printf("area played %ld frames, player at %.0f %.0f\n", kPlayFrames, double(player.x),
                            double(player.y));
                played = ended = true;
                return false;
            }
        } else if (running >= 0) {
            std::printf("stage stopped running after %ld frames\n", frames - running);
            ended = true;
            return false;
        }
        holdKeys((name == "cSceneTitle" || demoTalk()) && frames % kTapInterval == 0);
        return true;
    });
    if (!ended) std::printf("walk ended in %s after %ld frames\n", last.c_str(), walked);
    return played;
}

} // namespace

int main(int argc, char** argv) {
    QorCommandLine& commandLine = getCommandLine();
    std::string error;
    if (!parseCommandLine(argc, argv, commandLine, error)) {
        std::fprintf(stderr, "walk-driver: %s\n", error.c_str());
        return 2;
    }
    DriverEngineOptions options;
    options.install = installGame;
    options.input = true;
    const bool walked = startDriverEngine(commandLine, options) &&
                        walk(commandLine.frames > 0 ? commandLine.frames : kDefaultFrames);
    stopDriverEngine();
    return walked ? 0 : 1;
}

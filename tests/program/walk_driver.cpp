// Walks the game as a player starts it, on the program's own start-up:
//   walk-driver --data DIR [--user-dir DIR] [--frames N] [--verbose] [--shots DIR]
// Boots the engine headless with the game installed, exactly as the program
// does, and plays its frames with a scripted keyboard: Enter is tapped while
// the title runs, once it has faded in (past its press-any-button screen, onto
// "new game" and the first file), and while the opening's or the area's talk
// window is up (a page on, never the skip), and at no other time: the area's
// start demo walks the player in by itself. Logs every scene that comes to
// the top of the scene stack with the frame it came in:
//   scene NAME at frame N
// the story demo the base menu plays and the area's talks, once their talk
// window has gone:
//   demo LABEL shown for N frames, P pages
//   area talk LABEL shown for N frames, P pages
// once the action stage runs its area's main loop, once the start demo waits
// for the special skill, and again after that has gone on a while untouched:
//   stage running area A after N frames, player at X Y
//   start demo watching the special skill after N frames, player at X Y
//   area played N frames, player at X Y
// With --shots DIR it writes what the program's window (its default size,
// 1024 x 768, the game's 16:9 picture letterboxed in it) shows of each scene
// once that scene has settled: logo.png once the logo has faded in, title.png
// once the title has faded in (Enter waits for that), menu.png once the
// opening's talk window is up with no fade running, and area.png after the
// area has played untouched.
// Exits 0 when the stage ran and kept running with the player placed within
// the frame limit and every picture was written, 1 otherwise.

#include "engine/core/QorThread.h"
#include "engine/core/QorTimer.h"
#include "engine/main/QorEngineStart.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"
#include "engine/runtime/QorEngineMain.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/runtime/QorSFrameWindow.h"
#include "engine/runtime/QorSInputEng.h"
#include "engine/runtime/QorSWindowsInput.h"
#include "engine/scene/QorSSceneContext.h"
#include "game/app/bootGame.h"
#include "game/app/cSceneActionStage.h"
#include "game/app/cSceneBaseMenu.h"
#include "game/event/base/cEvent.h"
#include "game/event/cEventManager.h"
#include "game/frame/cApplication.h"
#include "game/frame/cSceneManager.h"
#include "game/player/cPlWork00.h"
#include "game/text/cHudWorkTalk.h"
#include "game/work/cActWork.h"
#include "tests/program/DriverEngine.h"
#include "tests/program/DriverScenes.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr long kDefaultFrames = 3000;
// Frames the area's main loop must keep running, untouched.
constexpr long kPlayFrames = 120;

// How long the opening's talk window was up, and the pages its file gave.
struct Opening {
    long frames = 0;
    int32_t pages = -1;
    std::string file;
};

// The running scene's manager has no fade running; with `uncovered`, its
// mask is away too.
bool settled(bool uncovered) {
    std::shared_ptr<cApplication> application = getCurrentApplication();
    const cSceneManager* manager = application ? application->getSceneManager() : nullptr;
    return manager && !manager->isFading() && !(uncovered && manager->isFadedOut());
}

// The pictures of the settled scenes, each written once.
struct Shots {
    std::string folder;
    bool logo = false;
    bool title = false;
    bool menu = false;
    bool area = false;
    bool written = true;

    void take(bool& taken, const char* name) {
        if (taken) return;
        taken = true;
        written = writeDriverShot(folder, name) && written;
    }
};

// The talk window (the opening's or the area's) as it was last seen.
void watchTalk(const cHudWorkTalk* talk, Opening& seen, const char* what) {
    if (talk) {
        ++seen.frames;
        if (talk->mTalkSeq && talk->mTalkSeq->mPlayer) {
            seen.pages = talk->mTalkSeq->mPlayer->mPageCount;
            seen.file = talk->mTalkSeq->mPlayer->mName.getText();
        }
    } else if (seen.frames > 0 && seen.pages >= 0) {
        std::printf("%s %s shown for %ld frames, %d pages\n", what, seen.file.c_str(), seen.frames,
                    int(seen.pages));
        seen = {};
    }
}

// The area's event waits for the player to use the special skill: its start
// demo has walked the player in and said its first talk.
bool demoWatching(cSceneActionStage& stage) {
    const cEvent* event = stage.mEventManager ? stage.mEventManager->getEvent() : nullptr;
    return event && event->watchesSPSkill();
}

bool walk(long frameLimit, Shots& shots) {
    std::string last;
    Opening opening;
    Opening areaTalk;
    long running = -1;
    long watching = -1;
    bool ended = false;
    bool played = false;
    long now = 0;
    // Software rasterising is most of the walk's time: only the frames the
    // shots below take are drawn, known once a frame's updates are done.
    drawDriverFramesWhen([&] {
        const std::string name = topSceneName();
        if (name == "cSceneLogo" && !shots.logo) return settled(true);
        if (name == "cSceneTitle" && !shots.title) return settled(true);
        if (name == "cSceneBaseMenu" && !shots.menu) return demoTalk() != nullptr && settled(false);
        return watching >= 0 && now + 1 - watching == kPlayFrames;
    });
    const long walked = runDriverFrames(frameLimit, [&](long frames) {
        now = frames;
        const std::string name = topSceneName();
        if (name != last) {
            std::printf("scene %s at frame %ld\n", name.c_str(), frames);
            std::fflush(stdout);
            last = name;
        }
        watchTalk(demoTalk(), opening, "demo");
        watchTalk(stageTalk(), areaTalk, "area talk");
        if (cSceneActionStage* stage = runningStage()) {
            if (running < 0) {
                running = frames;
                const math::Vector3 player = stage->mPlayer->getPos();
                std::printf("stage running area %u after %ld frames, player at %.0f %.0f\n",
                            unsigned(stage->mAreaIndex), frames, double(player.x), double(player.y));
            } else if (watching < 0 && demoWatching(*stage)) {
                watching = frames;
                const math::Vector3 player = stage->mPlayer->getPos();
                std::printf("start demo watching the special skill after %ld frames, player at %.0f %.0f\n",
                            frames - running, double(player.x), double(player.y));
            } else if (watching >= 0 && frames - watching == kPlayFrames - 1) {
                // The player's standing loop started while the stage loaded,
                // as many frames before as the loading took: it starts again
                // for the drawn frame.
                if (auto* player = dynamic_cast<cPlWork00*>(stage->mPlayer.get()); player && player->mObjSeq.mSeq)
                    if (QorObjSeq::QorPlayer* motion = player->mObjSeq.mSeq->getPlayer()) motion->seek(0.0f);
            } else if (watching >= 0 && frames - watching == kPlayFrames) {
                shots.take(shots.area, "area.png");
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
        // The step comes before the frame is drawn: the last presented frame
        // shows the state read here. The opening plays on the screen its base
        // menu faded out.
        if (name == "cSceneLogo" && settled(true)) shots.take(shots.logo, "logo.png");
        if (name == "cSceneTitle" && settled(true)) shots.take(shots.title, "title.png");
        if (name == "cSceneBaseMenu" && demoTalk() && settled(false)) shots.take(shots.menu, "menu.png");
        // Once the stage runs, the taps count from its first frame: what follows
        // does not depend on how many frames the loading took.
        holdScriptedKeys(running >= 0 ? frames - running : frames, shots.title);
        return true;
    });
    drawDriverFramesWhen(nullptr);
    if (!ended) std::printf("walk ended in %s after %ld frames\n", last.c_str(), walked);
    const bool seen = shots.logo && shots.title && shots.menu;
    if (!shots.folder.empty() && !seen) std::printf("a settled logo, title or menu was not seen\n");
    return played && shots.written && (shots.folder.empty() || seen);
}

} // namespace

int main(int argc, char** argv) {
    // The driver's own option goes before the engine reads the rest.
    Shots shots;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--shots") == 0 && i + 1 < argc) {
            shots.folder = argv[++i];
            continue;
        }
        args.push_back(argv[i]);
    }
    QorCommandLine& commandLine = getCommandLine();
    std::string error;
    if (!parseCommandLine(int(args.size()), args.data(), commandLine, error)) {
        std::fprintf(stderr, "walk-driver: %s\n", error.c_str());
        return 2;
    }
    DriverEngineOptions options;
    options.install = installGame;
    options.input = true;
    bool walked = startDriverEngine(commandLine, options);
    if (walked) {
        if (!shots.folder.empty()) keepPresentedFrames();
        // The walk's steps are fixed: frames need not wait for their time.
        driverFramesPaced() = false;
        walked = walk(commandLine.frames > 0 ? commandLine.frames : kDefaultFrames, shots);
    }
    stopDriverEngine();
    return walked ? 0 : 1;
}

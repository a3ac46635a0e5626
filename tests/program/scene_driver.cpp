// Drives the engine over the sample data tree, in place of the game's own
// start-up, which does not load anything yet:
//   scene-driver --data DIR [--user-dir DIR] [--frames N] [--screenshot FILE.png] [--verbose]
// Starts the engine headless, hands the file engine the program's file table
// and the package name, loads the folder "Showcase" asynchronously and logs
// every resource delivered, one line each:
//   resource KEY KIND ready|failed NAME [bytes HEX]
// Then plays the card's sequence in the root view, under a red toolkit window
// in the top-left corner with a push button, a checked check box and a label
// below it, a framed window with its shadow at the top right, and a caution
// box asking yes or no over everything (moved down off the card), for a few
// frames; the last one is the screenshot. Exits 0 when
// every file arrived ready, 1 otherwise.

#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorThread.h"
#include "engine/core/QorTimer.h"
#include "engine/core/objseq/QorObjSeq.h"
#include "engine/core/objseq/QorResObjSeq.h"
#include "engine/graphics/QorResBMPFont.h"
#include "engine/graphics/QorResSSBP.h"
#include "engine/graphics/QorSGraEng.h"
#include "engine/graphics/QorScroll.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"
#include "engine/resource/QorResBin.h"
#include "engine/resource/QorResContainer.h"
#include "engine/resource/QorResSetData.h"
#include "engine/resource/QorSFileEng.h"
#include "engine/resource/tFileTableWin.h"
#include "engine/runtime/QorEngineMain.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/runtime/QorSFrameWindow.h"
#include "engine/runtime/QorSInputEng.h"
#include "engine/runtime/QorSWindowsInput.h"
#include "engine/runtime/QorTask.h"
#include "engine/runtime/main/QorEngineStart.h"
#include "engine/runtime/scene/QorSceneObjSeq.h"
#include "engine/window/QorMessageBox.h"
#include "engine/window/QorSWndEng.h"
#include "engine/window/QorWnd.h"
#include "engine/window/QorWndButton.h"
#include "engine/window/QorWndCheckBox.h"
#include "engine/window/QorWndFrame.h"
#include "engine/window/QorWndLabel.h"
#include "engine/window/QorWndView.h"
#include "tools/SampleData.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

// Without --frames the load gets ten seconds of frames.
constexpr long kDefaultFrames = 600;
// Frames the card plays before the driver stops.
constexpr long kCardFrames = 3;

struct Names {
    std::map<uint32_t, std::string> nodes; // key -> tree path
    std::map<uint32_t, std::string> kinds; // kind -> extension
};

Names sampleNames() {
    Names names;
    for (const tools::SampleNode& node : tools::makeSampleTree()) {
        names.nodes[calcNameHash(node.name.c_str())] = node.name;
        const size_t dot = node.name.find_last_of('.');
        if (node.isFile && dot != std::string::npos) {
            const std::string extension = node.name.substr(dot + 1);
            names.kinds[calcNameHash(extension.c_str())] = extension;
        }
    }
    return names;
}

std::string hexOf(const QorSharedBuffer& buffer) {
    std::string text;
    char digits[4];
    for (uint32_t i = 0; i < buffer.getSize(); ++i) {
        std::snprintf(digits, sizeof digits, "%02x", buffer.getData()[i]);
        text += digits;
    }
    return text;
}

// A resource whose loader failed is ready but holds nothing.
bool logResource(const QorRes& res, const tFileTableWin& table, const Names& names) {
    const uint32_t key = res.getKey();
    const tFileTableWin::QorRecord record = table.getByLabelHash(key);
    const uint32_t kind = record ? record.getKind() : 0;
    const auto kindName = names.kinds.find(kind);
    const auto nodeName = names.nodes.find(key);

    bool ready = res.isReady();
    std::string extra;
    if (const auto* bin = dynamic_cast<const QorResBin*>(&res)) {
        ready = ready && bin->getData();
        if (ready) extra = " bytes " + hexOf(*bin->getData());
    } else if (const auto* sequence = dynamic_cast<const QorResObjSeq*>(&res)) {
        ready = ready && sequence->getSequenceData();
    } else if (const auto* font = dynamic_cast<const QorResBMPFont*>(&res)) {
        ready = ready && font->getData();
    } else if (const auto* scroll = dynamic_cast<const QorResScroll*>(&res)) {
        ready = ready && scroll->mMapData && scroll->mTextureSet;
    } else if (const auto* set = dynamic_cast<const QorResSetData*>(&res)) {
        ready = ready && set->getData();
    } else if (const auto* animation = dynamic_cast<const QorResSSBPI*>(&res)) {
        ready = ready && animation->getSSBP();
    }
    char kindText[16];
    std::snprintf(kindText, sizeof kindText, "%08x", kind);
    std::printf("resource %08x %s %s %s%s\n", key,
                kindName != names.kinds.end() ? kindName->second.c_str() : kindText,
                ready ? "ready" : "failed", nodeName != names.nodes.end() ? nodeName->second.c_str() : "?",
                extra.c_str());
    std::fflush(stdout);
    return ready;
}

// Frames until the container has every file, logging each as it arrives.
// False when a file failed or the frames ran out first.
// The container keeps the resources alive for the caller.
bool loadShowcase(long frameLimit, QorSFileEng::QorResContainer::SPtr& showcase) {
    QorSFileEng* files = QorSFileEng::getInstance();
    const tFileTableWin& table = tFileTableWin::program();
    if (!table.isBound()) {
        std::printf("the program's file table is empty\n");
        return false;
    }
    files->setFileTable(&table);
    files->setPackageName(tools::kSamplePackageName);

    showcase = new QorSFileEng::QorResContainer();
    showcase->addKey(calcNameHash("Showcase"));
    files->queueContainer(showcase.get());
    files->loadQueued(true);

    const Names names = sampleNames();
    QorSFrameWindow* frameWindow = QorSFrameWindow::getInstance();
    QorSApplication* app = QorSApplication::getInstance();
    QorTimer timer;
    size_t logged = 0;
    bool allReady = true;
    long frames = 0;
    int exitCode = 0;
    while (frames < frameLimit && !frameWindow->pumpMessages(exitCode)) {
        if (!takeFrameDecision(*app, timer)) {
            platform::yieldThread();
            continue;
        }
        frameWindow->getImplementation()->frame(app);
        ++frames;
        const auto& resources = showcase->getResources();
        auto it = resources.begin();
        std::advance(it, logged);
        for (; it != resources.end(); ++it, ++logged) allReady = logResource(**it, table, names) && allReady;
        if (!files->isLoading() && showcase->isLoaded()) break;
    }
    const bool done = !files->isLoading() && showcase->isLoaded();
    if (done)
        std::printf("showcase loaded: %zu resources after %ld frames\n", logged, frames);
    else
        std::printf("showcase not loaded after %ld frames\n", frames);
    return done && allReady && logged > 0;
}

// A toolkit window with a plain red face in the picture's top-left corner.
void addRedWindow() {
    auto* window = new QorWnd(nullptr); // the window tree owns it
    window->mFaceName = "QorWndPartsFace";
    const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    std::memcpy(window->mFaceColor, red, sizeof red);
    window->setSize(200.0f, 100.0f);
    window->setHorizontalAlign(QorWnd::kAlignLow, 0.0f);
    window->setVerticalAlign(QorWnd::kAlignHigh, 0.0f);
}

// Builds a few controls below the red window on its first step: their
// captions upload glyphs, which reach the graphics engine only while a frame records.
class ControlsTask : public QorTask {
public:
    bool update() override {
        if (!mBuilt) {
            mBuilt = true;
            auto* button = new QorWndButton(nullptr, "Start"); // the window tree owns the controls
            button->setSize(120.0f, 40.0f);
            button->setHorizontalAlign(QorWnd::kAlignLow, 20.0f);
            button->setVerticalAlign(QorWnd::kAlignHigh, 120.0f);
            auto* box = new QorWndCheckBox(nullptr, "Sound");
            box->mChecked = true;
            box->forEachHandler([box](QorWnd::QorHandler& h) { h.onResize(box); });
            box->setHorizontalAlign(QorWnd::kAlignLow, 20.0f);
            box->setVerticalAlign(QorWnd::kAlignHigh, 180.0f);
            auto* label = new QorWndLabel(nullptr, "Label text", 0);
            label->setHorizontalAlign(QorWnd::kAlignLow, 20.0f);
            label->setVerticalAlign(QorWnd::kAlignHigh, 240.0f);
            auto* frame = new QorWndFrame(nullptr, "Framed window", true);
            frame->setRect(250.0f, 170.0f, 360.0f, 220.0f);
            // "Continue?" with "いいえ" and "はい"
            QorMessageBox(QorMessageBox::kCaution, QorMessageBox::kNoYes, "Caution",
                          "\xE7\xB6\x9A\xE3\x81\x91\xE3\x81\xBE\xE3\x81\x99\xE3\x81\x8B\xEF\xBC\x9F");
            for (QorWnd* w = QorSWndEng::getInstance()->getRootView()->getFirstChild(); w;
                 w = w->getNextSibling())
                if (auto* box = dynamic_cast<QorWndFrame*>(w->getFirstChild()); box && w->mStayOnTop)
                    box->setPosition(0.0f, -230.0f);
        }
        return QorTask::update();
    }

private:
    bool mBuilt = false;
};

// Plays the card in the root view's graph for a few frames.
bool showCard() {
    QorWndView* view = QorSWndEng::getInstance()->getRootView();
    if (!view || !view->getPassContext()) {
        std::printf("no root view to draw into\n");
        return false;
    }
    addRedWindow();
    QorObjSeq::SPtr card = createObjSeq(calcNameHash("Showcase/Card.osb"), nullptr, 0);
    card->setDrawList(view->getSceneGraph());
    if (!card->playSequence(1)) {
        std::printf("the card does not play\n");
        return false;
    }
    QorSFrameWindow* frameWindow = QorSFrameWindow::getInstance();
    QorSApplication* app = QorSApplication::getInstance();
    QorTSharedPointer<ControlsTask> controls(new ControlsTask);
    app->addTask(controls.get());
    QorTimer timer;
    long frames = 0;
    int exitCode = 0;
    while (frames < kCardFrames && !frameWindow->pumpMessages(exitCode)) {
        if (!takeFrameDecision(*app, timer)) {
            platform::yieldThread();
            continue;
        }
        card->update();
        frameWindow->getImplementation()->frame(app);
        ++frames;
    }
    controls->end();
    std::printf("card shown for %ld frames\n", frames);
    return frames == kCardFrames;
}

} // namespace

int main(int argc, char** argv) {
    QorCommandLine& commandLine = getCommandLine();
    std::string error;
    if (!parseCommandLine(argc, argv, commandLine, error)) {
        std::fprintf(stderr, "scene-driver: %s\n", error.c_str());
        return 2;
    }
    commandLine.headless = true;
    platform::setVerbose(commandLine.verbose);
    if (!commandLine.userFolder.empty()) platform::setUserFolderOverride(commandLine.userFolder);
    getEngineSettings().reset();
    installEngineHooks();
    platform::installFatalSignalHandlers();
    setupFolders();
    createEngineSingletons();

    int exitCode = 1;
    QorSFrameWindow* frameWindow = QorSFrameWindow::getInstance();
    if (frameWindow->registerWindowClass() && frameWindow->createWindow()) {
        QorSWindowsInput::setup(*QorSInputEng::getInstance());
        startEngine();
        QorSFileEng::QorResContainer::SPtr showcase;
        const long frames = commandLine.frames > 0 ? commandLine.frames : kDefaultFrames;
        exitCode = loadShowcase(frames, showcase) && showCard() ? 0 : 1;
    }

    destroyEngineSingletons();
    QorThread::waitForAllThreads();
    platform::shutdownVideo();
    return exitCode;
}

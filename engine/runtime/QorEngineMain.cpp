#include "engine/runtime/QorEngineMain.h"

#include "engine/core/QorTimer.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/runtime/QorSFrameWindow.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
std::string gExecutableFolder;
std::string gDataRoot;
std::vector<std::string> gDataSearched;
bool gDataRootFound = false;
std::atomic<bool> gDataMissingReported{false};
std::atomic<bool> gRunFailed{false};

} // namespace

QorCommandLine& getCommandLine() {
    static QorCommandLine commandLine;
    return commandLine;
}

QorEngineHooks& getEngineHooks() {
    static QorEngineHooks hooks;
    return hooks;
}

const char* commandLineUsage() {
    return "usage: orvanta-zephrin-2 [--data DIR] [--user-dir DIR] [--headless] [--frames N]\n"
           "                         [--screenshot FILE.png] [--verbose] [--help]\n"
           "  --data DIR             the game data (default: Data in the working folder,\n"
           "                         else Data beside the program)\n"
           "  --user-dir DIR         keep configuration, placement, saves and achievements here\n"
           "  --headless             no window on screen\n"
           "  --frames N             close after N frames (1 to 2147483647)\n"
           "  --screenshot FILE.png  write the last presented frame\n"
           "  --verbose              debug output on standard error\n"
           "  --help                 this text\n";
}

bool parseCommandLine(int argc, const char* const* argv, QorCommandLine& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string& target) {
            if (i + 1 >= argc) {
                error = "missing value after " + arg;
                return false;
            }
            if (argv[i + 1][0] == 0) {
                error = arg + " needs a value that is not empty";
                return false;
            }
            target = argv[++i];
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            out.help = true;
            return true;
        } else if (arg == "--data") {
            if (!value(out.dataFolder)) return false;
        } else if (arg == "--user-dir") {
            if (!value(out.userFolder)) return false;
        } else if (arg == "--screenshot") {
            if (!value(out.screenshot)) return false;
        } else if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--verbose") {
            out.verbose = true;
        } else if (arg == "--frames") {
            std::string text;
            if (!value(text)) return false;
            // Digits only, and few enough of them to leave no room for overflow.
            bool number = text.size() <= 10 && text.find_first_not_of("0123456789") == std::string::npos;
            long long n = number ? std::stoll(text) : 0;
            if (n < 1 || n > kMaxFrames) {
                error = "--frames takes a whole number from 1 to " + std::to_string(kMaxFrames) + ", not '" +
                        text + "'";
                return false;
            }
            out.frames = static_cast<long>(n);
        } else {
            error = "unknown option '" + arg + "'";
            return false;
        }
    }
    return true;
}

void markRunFailed() {
    gRunFailed.store(true);
}
bool hasRunFailed() {
    return gRunFailed.load();
}

const char* getDataRoot() {
    return gDataRoot.c_str();
}
const char* getExecutableFolder() {
    return gExecutableFolder.c_str();
}

bool isDataRootFound() {
    return gDataRootFound;
}

std::string describeDataSearch() {
    std::string text;
    for (const std::string& folder : gDataSearched) {
        if (!text.empty()) text += ", ";
        text += folder;
        if (!platform::pathExists(folder))
            text += " (missing)";
        else if (!platform::isFolder(folder))
            text += " (not a folder)";
    }
    return text;
}

const char* needDataRoot() {
    if (!gDataRootFound && !gDataSearched.empty() && !gDataMissingReported.exchange(true)) {
        platform::showErrorBox(
            kWindowTitle, ("The game data was not found. Folders searched: " + describeDataSearch()).c_str());
        markRunFailed();
    }
    return gDataRoot.c_str();
}

void setupFolders() {
    const QorEngineSettings& s = getEngineSettings();
    std::string exe = platform::executablePath();
    size_t slash = exe.find_last_of('/');
    gExecutableFolder = slash == std::string::npos ? std::string() : exe.substr(0, slash);
    const QorCommandLine& cl = getCommandLine();
    gDataSearched.clear();
    gDataMissingReported.store(false);
    if (!cl.dataFolder.empty()) {
        gDataRoot = cl.dataFolder;
        gDataSearched.push_back(gDataRoot);
    } else {
        // A file that happens to carry the folder's name is not the data.
        std::string inWorking = platform::currentFolder() + "/" + s.dataFolderName;
        gDataSearched.push_back(inWorking);
        if (platform::isFolder(inWorking)) {
            gDataRoot = inWorking;
        } else {
            gDataRoot = gExecutableFolder + "/" + s.dataFolderName;
            gDataSearched.push_back(gDataRoot);
        }
    }
    gDataRootFound = platform::isFolder(gDataRoot);
}

namespace {
float frameInterval(const QorSApplication& app) {
    return app.fixedStep ? app.speed / 60.0f : app.frameInterval;
}
} // namespace

bool takeFrameDecision(QorSApplication& app, QorTimer& frameTimer) {
    float interval = frameInterval(app);
    float elapsed = frameTimer.getElapsed();
    if (!(elapsed >= interval)) return false;
    if (!app.fixedStep) {
        if (app.roundToFrames) elapsed = std::round(elapsed / interval) * interval;
        app.speed = elapsed / (1.0f / 60.0f);
    }
    frameTimer.restart();
    return true;
}

float secondsToNextFrame(const QorSApplication& app, const QorTimer& frameTimer) {
    return frameInterval(app) - frameTimer.getElapsed();
}

void restUntilNextFrame(const QorSApplication& app, const QorTimer& frameTimer) {
    if (QorSFrameWindow* window = QorSFrameWindow::getInstance())
        window->waitForMessage(secondsToNextFrame(app, frameTimer));
    platform::yieldThread();
}

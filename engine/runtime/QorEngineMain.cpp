#include "engine/runtime/QorEngineMain.h"

#include "engine/core/QorTimer.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/runtime/QorSApplication.h"

#include <cmath>
#include <cstdlib>

namespace {
std::string gExecutableFolder;
std::string gDataRoot;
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
           "                         [--screenshot FILE.png] [--verbose]\n";
}

bool parseCommandLine(int argc, const char* const* argv, QorCommandLine& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string& target) {
            if (i + 1 >= argc) {
                error = "missing value after " + arg;
                return false;
            }
            target = argv[++i];
            return true;
        };
        if (arg == "--data") {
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
            char* end = nullptr;
            long n = std::strtol(text.c_str(), &end, 10);
            if (text.empty() || *end != 0 || n < 0) {
                error = "--frames needs a whole number of frames, not '" + text + "'";
                return false;
            }
            out.frames = n;
        } else {
            error = "unknown option '" + arg + "'";
            return false;
        }
    }
    return true;
}

const char* getDataRoot() {
    return gDataRoot.c_str();
}
const char* getExecutableFolder() {
    return gExecutableFolder.c_str();
}

void setupFolders() {
    const QorEngineSettings& s = getEngineSettings();
    std::string exe = platform::executablePath();
    size_t slash = exe.find_last_of('/');
    gExecutableFolder = slash == std::string::npos ? std::string() : exe.substr(0, slash);
    const QorCommandLine& cl = getCommandLine();
    if (!cl.dataFolder.empty()) {
        gDataRoot = cl.dataFolder;
        return;
    }
    std::string inWorking = platform::currentFolder() + "/" + s.dataFolderName;
    gDataRoot = platform::pathExists(inWorking) ? inWorking : gExecutableFolder + "/" + s.dataFolderName;
}

bool takeFrameDecision(QorSApplication& app, QorTimer& frameTimer) {
    float interval = app.fixedStep ? app.speed / 60.0f : app.frameInterval;
    float elapsed = frameTimer.getElapsed();
    if (!(elapsed >= interval)) return false;
    if (!app.fixedStep) {
        if (app.roundToFrames) elapsed = std::round(elapsed / interval) * interval;
        app.speed = elapsed / (1.0f / 60.0f);
    }
    frameTimer.restart();
    return true;
}

#pragma once
// What the engine start shares with the layers below it: the command line,
// the folders, the hooks the other parts supply, and the frame decision. The
// start itself (singletons, window, message loop, shutdown) is in
// engine/main/QorEngineStart.h.

#include <string>

inline constexpr const char* kWindowTitle = "Orvanta Zephrin 2";

// Options of the command line (see README): they serve tests and scripting and
// leave the game itself unchanged.
struct QorCommandLine {
    std::string dataFolder; // --data DIR: the data root
    std::string userFolder; // --user-dir DIR: configuration and saves
    std::string screenshot; // --screenshot FILE.png
    bool headless = false;  // --headless
    bool verbose = false;   // --verbose
    bool help = false;      // --help: print the usage and run nothing
    long frames = 0;        // --frames N: close after N frames (0 runs until closed)
};

// The largest --frames: about a year at 60 frames a second.
inline constexpr long kMaxFrames = 2147483647;

QorCommandLine& getCommandLine();
// Parses argv; false with a message for an unknown option or a bad value.
bool parseCommandLine(int argc, const char* const* argv, QorCommandLine& out, std::string& error);
const char* commandLineUsage();

// Marks the run as failed (a requested file not written, the game's data not
// found): the program still shuts down normally but ends with status 1.
void markRunFailed();
bool hasRunFailed();

// Services the engine start calls into that other parts of the engine and the
// game supply; an unset hook does nothing. The game sets its hooks before the
// engine starts: its singletons (created in the engine's list, after the
// application) and its boot (its singletons and application, once the first
// scene has begun).
class QorObjParams;
struct QorHitContext;

struct QorEngineHooks {
    void (*setupRenderersFn)() = nullptr;
    void (*setupWindowEngineFn)() = nullptr;
    void (*destroyDataDecryptionKeyFn)() = nullptr;
    void (*createGameSingletonsFn)() = nullptr;
    void (*bootGameFn)() = nullptr;
    // Points the game's hit engine at the current scene's hit record.
    void (*setHitContextFn)(QorHitContext*) = nullptr;
    // The window toolkit's step of each frame; set once its engine has started.
    void (*updateWindowsFn)() = nullptr;
    // Makes the hit record a scene context holds, its transform walks
    // stopping at the given node, and hands back how to destroy it.
    QorHitContext* (*createHitContextFn)(QorObjParams* stopNode, void (**destroy)(QorHitContext*)) = nullptr;
    // The sound engine's step of each frame; set while the sound engine lives.
    void (*updateSoundFn)() = nullptr;
    // Moves the stop node of a hit record (a scene changed its view block).
    void (*setHitStopNodeFn)(QorHitContext*, QorObjParams* stopNode) = nullptr;
    // Asked when the user asks to close the main window: false keeps it open
    // (the game asks the user first and closes it itself).
    bool (*queryCloseFn)() = nullptr;

    void setupRenderers() const { call(setupRenderersFn); }
    void setupWindowEngine() const { call(setupWindowEngineFn); }
    void destroyDataDecryptionKey() const { call(destroyDataDecryptionKeyFn); }
    void createGameSingletons() const { call(createGameSingletonsFn); }
    void bootGame() const { call(bootGameFn); }
    void updateWindows() const { call(updateWindowsFn); }
    void updateSound() const { call(updateSoundFn); }
    void setHitContext(QorHitContext* context) const {
        if (setHitContextFn) setHitContextFn(context);
    }
    void setHitStopNode(QorHitContext* context, QorObjParams* stopNode) const {
        if (setHitStopNodeFn && context) setHitStopNodeFn(context, stopNode);
    }
    // True without the hook.
    bool queryClose() const { return !queryCloseFn || queryCloseFn(); }
    // Null without the hook.
    QorHitContext* createHitContext(QorObjParams* stopNode, void (**destroy)(QorHitContext*)) const {
        return createHitContextFn ? createHitContextFn(stopNode, destroy) : nullptr;
    }

private:
    static void call(void (*fn)()) {
        if (fn) fn();
    }
};

QorEngineHooks& getEngineHooks();

// Works out the executable folder and the data root from the working folder.
void setupFolders();

class QorSApplication;
class QorTimer;
// The main loop's frame decision: true when the frame interval has passed on
// the frame timer. A due frame restarts the timer and, in variable-step mode,
// sets the application's speed from the time measured.
bool takeFrameDecision(QorSApplication& application, QorTimer& frameTimer);
// Seconds until the frame decision finds the next frame due on the frame
// timer: zero or less when it is due or late.
float secondsToNextFrame(const QorSApplication& application, const QorTimer& frameTimer);
// The main loop's rest when no frame is due: waits on the frame window until a
// message arrives or shortly before the next frame is due (a late frame does
// not wait), then gives up the rest of the time slice.
void restUntilNextFrame(const QorSApplication& application, const QorTimer& frameTimer);

const char* getDataRoot();
const char* getExecutableFolder();
// Whether the data root is an existing folder, and every folder searched for it
// with what was found there, for messages.
bool isDataRootFound();
std::string describeDataSearch();
// The data root for code about to read game data: when it was not found, the
// first call reports it (naming every folder searched) and marks the run failed.
const char* needDataRoot();

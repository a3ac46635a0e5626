#pragma once
// The event system: one task, reached through a process-wide current task,
// that runs an event's script as lists of command records (EvCMD.h). It
// reads the event list and event data files once when it starts, takes a
// list prepared in code or loaded by name, decides by priority whether the
// list starts, waits or runs beside the running one, and plays it one
// command after another:
//
//   addEventSteps({makeEvCMD_FADE_IN(30.0f, 0), makeEvCMD_WAIT_FADE()}, true);
//   submitEventSteps();                // idle: starts as the main list
//   while (isEventRunning()) ...       // an event polls until it has ended
//
// A submission while a main list runs is weighed against the running and
// the queued list: equal or higher priority queues it and skips the running
// list (its waits end at once) so that the queued one follows; lower priority
// runs it nested at once, beside the main list, or drops it. A command that
// does not wait costs no frame, so a list of them runs whole in one frame.
//
// A main list first loads what its commands will need (the JSON texts that
// TEXT_SET_JSON names, the resource containers of the works BOOT_WORK makes)
// into resource level 2, which it holds until it ends; its first command runs
// once the load has ended. Works booted by BOOT_WORK are kept weakly under
// numbers of the event's own, so later commands and later lists find them.
//
// Coroutine groups, run in this order every frame: 0 reading the files,
// 1 loading resources, 2 the lists (main and nested), 3 the skip button,
// 4 a skip in progress.

#include "engine/core/QorString.h"
#include "engine/resource/QorSFileEng.h"
#include "engine/runtime/QorObjParams.h"
#include "game/event/system/EventCommandTable.h"
#include "game/work/cOz3Task.h"

#include <cstdint>
#include <map>
#include <span>
#include <vector>

class QorJSONValue;
class QorResObjSeq;
class QorResSSBPI;
class QorWorkBase;
class cTextObject;
class cWork;

class cEventSystemTask : public cOz3Task, public QorObjParams {
    QOR_DECLARE_DTI(cEventSystemTask)
    using SPtr = QorTSharedPointer<cEventSystemTask>;
    static constexpr int32_t kTaskRoot = 1;

    // The command record (EvCMD.h) and every command's argument record, one
    // type per command over one layout (EventCommandArgs.h).
    struct EvCMD;
    template <int32_t Code> struct QorCoArgsCommand;
#define OZ_EVENT_COMMAND_ARGS(code, name) using QorCoArgsco_##name = QorCoArgsCommand<code>;
    OZ_EVENT_COMMANDS(OZ_EVENT_COMMAND_ARGS)
#undef OZ_EVENT_COMMAND_ARGS
    // The dispatcher's own record; no command has code 0.
    using QorCoArgsco_runCmd = QorCoArgsCommand<0>;

    // An entry of the event list file.
    struct EventListEntry {
        QorString mName;
        // Kept with the entry and copied into the cached data; nothing reads them.
        int32_t mValue0 = 0;
        int32_t mValue1 = 0;
        int32_t mValue2 = 0;
    };
    // One event's commands as cached.
    struct EventData {
        // Named by the name the event was loaded under.
        EventListEntry mEntry;
        // In file order.
        std::vector<EvCMD> mCommands;
    };

    // What goes with a submitted list. The four flag bytes read as one
    // little-endian word, 0x01000101 by default.
    struct StepRequest {
        // Orders competing lists; a negative one never becomes the main list.
        int32_t priority = 100;
        // Kept with the request; nothing reads it.
        int32_t mode = 4;
        uint8_t preloadResources = 1;
        // Timed (1) or button (0) text waits.
        uint8_t textFlag = 1;
        // The player may skip the list (once).
        uint8_t skipEnabled = 0;
        // A list that can neither start nor be queued runs nested instead of
        // being dropped.
        uint8_t runNestedWhenBusy = 1;
    };

    // Names of resources to load, by name hash: JSON texts (read from
    // "<name>.bin"), and the others: resource containers ("#" followed by the
    // name of the resource requested), object sequences (extension osb) and
    // sprite-animation instances (extension ssbpi), letter case ignored.
    struct ResourceNameSet {
        std::map<uint32_t, QorString> json;
        std::map<uint32_t, QorString> others;
    };
    // Loaded resources, by name hash (a container under its name with '#').
    struct ResourceLevel {
        std::map<uint32_t, QorTSharedPointer<QorJSONValue>> json;
        std::map<uint32_t, QorTSharedPointer<QorResObjSeq>> objSeqs;
        std::map<uint32_t, QorTSharedPointer<QorResSSBPI>> spriteAnims;
        std::map<uint32_t, QorTSharedPointer<QorSFileEng::QorResContainer>> containers;
    };
    // Levels are searched from the highest; the event system loads into its
    // own, level 2, and keeps the others empty.
    static constexpr int32_t kLevelCount = 3;
    static constexpr int32_t kEventLevel = 2;

    struct BootRequest {
        // Ends a running task and starts a new one instead of keeping it.
        uint8_t replace = 0;
        QorWorkBase* player = nullptr;
        // The camera events move; without one they move the scene's.
        cTaskCamera* camera = nullptr;
    };

    // Bits of stateFlags.
    enum : uint32_t {
        kInitialised = 0x01,
        kIdle = 0x02,
        kLoading = 0x04,
        kSkipping = 0x08,
        kSkipRequested = 0x10,
        kReadingFiles = 0x20,
        kNestedRunning = 0x40,
    };
    // Coroutine groups.
    enum : uint32_t {
        kInitializeGroup = 0,
        kLoadGroup = 1,
        kStepGroup = 2,
        kCheckSkipGroup = 3,
        kSkipGroup = 4,
    };

    static constexpr uint32_t kEventListMagic = 0x4649BAB7;
    static constexpr uint32_t kEventDataMagic = 0x7C249EA3;
    static constexpr uint32_t kHeaderSize = 16;
    // Longest name or text a file record carries.
    static constexpr uint32_t kMaxNameLength = 62;

    // Idle, both requests the default, everything empty; not yet initialised.
    cEventSystemTask();
    ~cEventSystemTask() override;

    // Starts a task and makes it the current one, unless one is current and
    // the request does not replace it (that one is returned); a replaced task
    // ends at its next update. It goes under task root 1 of the current scene
    // context; without one it stays out of the tree and never initialises.
    static cEventSystemTask* boot(const BootRequest& request);
    static cEventSystemTask* getInstance();
    static bool hasInstance();
    // Takes a reference on the task and releases the previous one.
    static void setInstance(cEventSystemTask* task);
    static void clearInstance();

    // The block's world time scale times the application's speed.
    float getTimeScale() override;
    // The scene that was current when the last list started.
    cScene* getCurrentScene() override;
    cSceneManager* getSceneManager() override;
    // The event camera, else the scene's.
    cTaskCamera* getCamera() override;

    // Starts the prepared list (a copy of it) as told above; an empty one
    // does nothing.
    void submitSteps(const StepRequest& request);
    // A main list starts only while idle; a nested list starts at once.
    void startEventMain(const std::vector<EvCMD>& steps, bool nested);
    // Skips the running list: nothing while a skip is requested.
    void startSkipEvent();
    // After a skip (or its break) that left the screen dark when the event
    // had not: starts the scene manager's fade-in of kSkipFadeInFrames; false
    // when there is nothing to fade.
    static constexpr float kSkipFadeInFrames = 15.0f;
    bool startFadeInAfterSkip();
    // The work BOOT_WORK registered under the number, while it lives and is
    // a cWork.
    cWork* findWork(uint32_t workNo) const;
    // BOOT_WORK's kind code: word 1 shifted left by 16, OR word 2.
    static uint32_t getBootKindCode(const EvCMD& command);

    // Preloading. Adds what the list's commands will need to the set: every
    // resource of each BOOT_WORK's kind, and each TEXT_SET_JSON name that no
    // level holds; equal names fold. Nothing while a load runs.
    void collectResources(ResourceNameSet& set, const std::vector<EvCMD>& steps);
    // Loads the set into the level (0 to 2) one resource after another,
    // while loading is set; nothing while a load runs or for an empty set.
    // A JSON text that is missing, empty or does not parse stores nothing.
    void startLoadResource(int32_t level, const ResourceNameSet& set);
    // The JSON text loaded under the name in the highest level holding it.
    QorJSONValue* findJSONResource(const char* name) const;
    // Empties level 2, unless a load runs.
    void clearEventResources();

    // Commands that wait end at once.
    bool isFastForwarding() const {
        return (stateFlags & (kSkipping | kNestedRunning)) != 0;
    }

    // The event files. The list and data file names go through the
    // storage-path table and are read from the data root; only the magic of
    // a header is checked, and a file that ends inside a record keeps the
    // records before it.
    //
    //   event list "Event/_eventList.evlist": id u32, name length u32, the
    //     name's bytes (lengths 1 to 62 only), three i32 values; a record
    //     without a name is read and not kept
    //   event data "Event/<name>.evdata": code i32, words 0-10, text length
    //     u32, the text's bytes (lengths 1 to 62 only)
    //
    // Reads the list file into eventList and eventIdByName (the caller
    // empties them first); true when the file opened and its magic matched.
    bool readEventList();
    // Appends the event's records to `out`; nothing on failure.
    static bool readEventData(const char* name, std::vector<EvCMD>& out);
    // The event's commands through the cache: a cached event is copied out
    // without touching its file; otherwise the file is read and, when that
    // succeeds, cached under the name's hash with `entry` (or an empty entry)
    // named `name`. `out` (when given) receives the commands; a failed read
    // leaves it and the cache unchanged. False for a null name.
    bool loadEventData(const char* name, std::vector<EvCMD>* out = nullptr,
                       const EventListEntry* entry = nullptr);
    // The start-up read: empties the list, reads it, then caches every listed
    // event in ascending id order.
    void readEventFiles();
    // The same readers over a file's bytes.
    static bool parseEventList(std::span<const uint8_t> bytes, std::map<uint32_t, EventListEntry>& list,
                               std::map<uint32_t, uint32_t>& idByName);
    static bool parseEventData(std::span<const uint8_t> bytes, std::vector<EvCMD>& out);
    // "Event/_eventList.evlist", "Event/<name>.evdata".
    static QorString getEventListFileName();
    static QorString getEventDataFileName(const char* name);
    // ACTION_WORK's action word as it arrives from a file: 0 to 5 index the
    // fixed action names and become their name hashes; other values are
    // taken to be hashes already.
    static uint32_t resolveActionId(uint32_t word);

    CO_FUNC_PROTO(co_initialize, );
    struct QorCoArgsco_loadResource;
    bool co_loadResource(QorContext& coContext, Stack& coStack);
    struct QorCoArgsco_eventMain;
    bool co_eventMain(QorContext& coContext, Stack& coStack);
    // Runs one record's command as a nested call; a code that is no command
    // ends at once.
    bool co_runCmd(QorContext& coContext, Stack& coStack);
    CO_FUNC_PROTO(co_checkSkip, );
    CO_FUNC_PROTO(co_skipEvent, );
#define OZ_EVENT_COMMAND_BODY(code, name) bool co_##name(QorContext& coContext, Stack& coStack);
    OZ_EVENT_COMMANDS(OZ_EVENT_COMMAND_BODY)
#undef OZ_EVENT_COMMAND_BODY

    // Emptied at initialisation and by each load on demand.
    ResourceNameSet pendingResources;
    ResourceLevel resourceLevels[kLevelCount];
    QorTWeakPointer<QorWorkBase> playerLink;
    QorTWeakPointer<cTaskCamera> cameraLink;
    // The list being prepared for submission.
    std::vector<EvCMD> preparedSteps;
    StepRequest runningRequest;
    StepRequest queuedRequest;
    uint32_t stateFlags = kIdle;
    QorTWeakPointer<cScene> sceneLink;
    std::vector<EvCMD> runningSteps;
    uint32_t runningCount = 0;
    // Main list only.
    uint32_t runningIndex = 0;
    // Waits for the running list to end.
    std::vector<EvCMD> queuedSteps;
    // Works booted by the event, under numbers of its own. The entry of a
    // work that has gone stays until it is removed; its number reads as free.
    std::map<uint32_t, QorTWeakPointer<QorWorkBase>> workTable;
    // By the name hash of the name each event was loaded under.
    std::map<uint32_t, EventData> eventDataCache;
    // By id.
    std::map<uint32_t, EventListEntry> eventList;
    // Name hash to id.
    std::map<uint32_t, uint32_t> eventIdByName;
    QorTSharedPointer<QorJSONValue> jsonValue;
    // Made when a main list starts, ended when it ends.
    QorTSharedPointer<cTextObject> eventText;
    QorString talkFileName;
    QorString talkLabel;
    int32_t talkNumber = 0;
    // Flags 0 to 31; the stage reads bits 0 to 2 as cEvent's flag word.
    uint32_t eventFlags = 0;
    // The event itself left the screen faded out.
    uint8_t fadedOut = 0;

private:
    // The common start of every list: the scene, the debug scene, fadedOut.
    void beginList();
    // The common end: for the main list the text, the JSON value, idle,
    // resource level 2 and the skip check; for every list nestedRunning.
    void endList(bool nested);
    void createEventText();
    // SKIP_BREAK: closes at once the open gates near the current scene's camera.
    void closeGatesAfterSkip();
    // The queued list becomes the main list; the queue empties.
    void startQueuedList();
};

// The current task's operations; each does nothing (or answers false or
// null) without one.
// Ends the current task and drops it.
void endEventSystem();
// The current task has read its files.
bool isEventSystemReady();
// A task exists and a main list runs (from its submission to its end).
bool isEventRunning();
// The tree walk passes over the task and its subtree while paused.
void setEventSystemPaused(bool paused);
void clearEventSteps();
void addEventSteps(const std::vector<cEventSystemTask::EvCMD>& steps, bool clearFirst);
// Empties the prepared list and fills it with the named event's commands;
// false, leaving it empty, without its data.
bool loadEventSteps(const char* name);
// Through the event list; false for an id it does not hold.
bool loadEventStepsById(uint32_t id);
void submitEventSteps();
void submitEventStepsWith(const cEventSystemTask::StepRequest& request);
// Loads a listed event, then submits: an unlisted id submits what is
// prepared already.
void loadAndSubmitEventSteps(const cEventSystemTask::StepRequest& request, uint32_t id);
// Flag numbers outside 0 to 31 are ignored and test false.
void setEventFlag(int32_t number);
void clearEventFlag(int32_t number);
bool isEventFlagSet(int32_t number);
// The work an event booted under the name hash of "Bs12", while it lives.
cWork* findBs12Work();

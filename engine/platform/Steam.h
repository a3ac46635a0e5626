#pragma once
// A local stand-in for the Steam client: start-up, callbacks by id, shutdown.
// Callbacks run on the thread that calls runCallbacks, in the order posted.

#include <cstddef>
#include <functional>
#include <string>

namespace platform::steam {

using Callback = std::function<void(const void* data)>;

bool init();
void shutdown();
bool isRunning();
void runCallbacks();

// Returns a handle for unregisterCallback (never 0).
int registerCallback(int callbackId, Callback callback);
void unregisterCallback(int handle);

// Queues a callback; it is delivered by the next runCallbacks. The data is copied.
void postCallback(int callbackId, const void* data, size_t size);

// Stats request (the stand-in answers with callback 1101 on the next run).
bool requestCurrentStats();

// The game language the client reports: the OZ_STEAM_LANGUAGE environment
// variable. False while the client is not running or the variable is unset,
// so callers fall back to the system locale.
bool currentGameLanguage(std::string& name);

// User stats: achievements by API name, read from the user's data folder when
// the client starts and written there (atomically) by storeStats. Each call
// fails while the client is not running; setAchievement also refuses an empty
// name or one with a line break.
bool getAchievement(const char* name, bool& achieved);
bool setAchievement(const char* name);
bool storeStats();
// The file that holds the achieved names, one a line.
std::string statsFilePath();

} // namespace platform::steam

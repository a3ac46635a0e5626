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

} // namespace platform::steam

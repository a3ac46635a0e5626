#include "engine/platform/Steam.h"

#include "engine/platform/Platform.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace platform::steam {

namespace {
struct Registered {
    int id;
    Callback callback;
};
struct Posted {
    int id;
    std::string data;
};
std::mutex gMutex;
std::map<int, Registered> gCallbacks;
std::vector<Posted> gQueue;
int gNextHandle = 1;
bool gRunning = false;
std::set<std::string> gAchieved;

// Any line is a name: an unreadable or foreign file only yields names nobody asks for.
void loadStats() {
    gAchieved.clear();
    std::string text;
    if (!readFile(statsFilePath(), text)) return;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) gAchieved.insert(line);
        start = end + 1;
    }
}
} // namespace

bool init() {
    std::lock_guard lock(gMutex);
    if (!gRunning) loadStats();
    gRunning = true;
    return true;
}

void shutdown() {
    std::lock_guard lock(gMutex);
    gRunning = false;
    gQueue.clear();
    gAchieved.clear();
}

bool isRunning() {
    std::lock_guard lock(gMutex);
    return gRunning;
}

void runCallbacks() {
    std::vector<Posted> queue;
    {
        std::lock_guard lock(gMutex);
        if (!gRunning) return;
        queue.swap(gQueue);
    }
    for (const Posted& p : queue) {
        std::vector<Callback> targets;
        {
            std::lock_guard lock(gMutex);
            for (auto& [handle, reg] : gCallbacks)
                if (reg.id == p.id) targets.push_back(reg.callback);
        }
        for (auto& cb : targets) cb(p.data.data());
    }
}

int registerCallback(int callbackId, Callback callback) {
    std::lock_guard lock(gMutex);
    int handle = gNextHandle++;
    gCallbacks[handle] = Registered{callbackId, std::move(callback)};
    return handle;
}

void unregisterCallback(int handle) {
    std::lock_guard lock(gMutex);
    gCallbacks.erase(handle);
}

void postCallback(int callbackId, const void* data, size_t size) {
    std::lock_guard lock(gMutex);
    gQueue.push_back({callbackId, std::string(static_cast<const char*>(data), size)});
}

bool requestCurrentStats() {
    // UserStatsReceived_t: game id (64-bit), result (32-bit, 1 = OK), user id (64-bit).
    struct {
        uint64_t gameId = 0;
        int32_t result = 1;
        uint64_t userId = 0;
    } stats;
    if (!isRunning()) return false;
    postCallback(1101, &stats, sizeof(stats));
    return true;
}

bool currentGameLanguage(std::string& name) {
    if (!isRunning()) return false;
    const char* env = std::getenv("OZ_STEAM_LANGUAGE");
    if (!env) return false;
    name = env;
    return true;
}

std::string statsFilePath() {
    return userDataFolder() + "/achievements.txt";
}

bool getAchievement(const char* name, bool& achieved) {
    std::lock_guard lock(gMutex);
    if (!gRunning || !name) return false;
    achieved = gAchieved.count(name) != 0;
    return true;
}

bool setAchievement(const char* name) {
    std::lock_guard lock(gMutex);
    if (!gRunning || !name || !*name || std::strpbrk(name, "\r\n")) return false;
    gAchieved.insert(name);
    return true;
}

bool storeStats() {
    std::string text;
    {
        std::lock_guard lock(gMutex);
        if (!gRunning) return false;
        for (const std::string& name : gAchieved) text += name + "\n";
    }
    const std::string folder = userDataFolder();
    return makeFolders(folder) && writeFileAtomic(statsFilePath(), text);
}

} // namespace platform::steam

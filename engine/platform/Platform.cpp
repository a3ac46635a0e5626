#include "engine/platform/Platform.h"

#include <SDL.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {
std::string gUserFolder;
bool gVerbose = false;
CounterFunc gCounterOverride = nullptr;

extern "C" void onFatalSignal(int) {
    _exit(1);
}

std::string envFolder(const char* var, const char* fallbackUnderHome) {
    const char* value = std::getenv(var);
    if (value && *value) return value;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/" + fallbackUnderHome;
}
} // namespace

std::string executablePath() {
    char buffer[4096];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (n <= 0) return {};
    return std::string(buffer, static_cast<size_t>(n));
}

std::string currentFolder() {
    char buffer[4096];
    if (!getcwd(buffer, sizeof(buffer))) return {};
    return buffer;
}

bool pathExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

bool isFolder(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool makeFolders(const std::string& path) {
    if (path.empty()) return false;
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        pos = path.find('/', pos + 1);
        partial = path.substr(0, pos);
        if (partial.empty()) continue;
        if (mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void installFatalSignalHandlers() {
    for (int sig : {SIGABRT, SIGILL, SIGSEGV, SIGFPE}) std::signal(sig, onFatalSignal);
}

void yieldThread() {
    std::this_thread::yield();
}

void setThreadPriority(int priority) {
    // Niceness is per thread on Linux. Each step is five levels from the main
    // thread's, which a new thread would otherwise inherit from its creator.
    errno = 0;
    int base = getpriority(PRIO_PROCESS, static_cast<id_t>(getpid()));
    if (errno != 0) base = 0;
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), base - 5 * priority);
}

bool counterFrequency(int64_t& ticksPerSecond) {
    ticksPerSecond = 1000000000;
    return true;
}

int64_t counterValue() {
    if (gCounterOverride) return gCounterOverride();
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

uint32_t milliseconds() {
    if (gCounterOverride) return static_cast<uint32_t>(gCounterOverride() / 1000000);
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000);
}

void setCounterOverride(CounterFunc func) {
    gCounterOverride = func;
}

void showErrorBox(const char* caption, const char* text) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr);
}

std::string lastErrorText() {
    const char* sdl = SDL_GetError();
    if (sdl && *sdl) return sdl;
    return std::strerror(errno);
}

void setUserFolderOverride(const std::string& folder) {
    gUserFolder = folder;
}

std::string configFolder() {
    if (!gUserFolder.empty()) return gUserFolder;
    return envFolder("XDG_CONFIG_HOME", ".config") + "/orvanta-zephrin-2";
}

std::string userDataFolder() {
    if (!gUserFolder.empty()) return gUserFolder;
    return envFolder("XDG_DATA_HOME", ".local/share") + "/orvanta-zephrin-2";
}

namespace {
// A write that fails part-way removes its temporary file; errno keeps the cause.
bool failWrite(int fd, const std::string& temp) {
    int cause = errno;
    if (fd >= 0) close(fd);
    unlink(temp.c_str());
    errno = cause;
    return false;
}

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}
} // namespace

bool writeFileAtomic(const std::string& path, std::string_view bytes) {
    // A name of its own for every write: two writers of one file never share a
    // temporary file, and one left by a killed process is never reused.
    static std::atomic<uint32_t> sequence{0};
    std::string temp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temp = path + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(sequence.fetch_add(1));
        fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return failWrite(fd, temp);
        }
        done += static_cast<size_t>(n);
    }
    if (fsync(fd) != 0) return failWrite(fd, temp);
    if (close(fd) != 0) return failWrite(-1, temp);
    if (rename(temp.c_str(), path.c_str()) != 0) return failWrite(-1, temp);
    // The rename itself lasts only once the folder is on disk. The file is
    // written either way: a folder that cannot be flushed is only told.
    const std::string folderPath = folderOf(path);
    int folder = open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0 || (fsync(folder) != 0 && errno != EINVAL))
        std::fprintf(stderr, "orvanta-zephrin-2: %s could not be flushed after writing %s (%s)\n",
                     folderPath.c_str(), path.c_str(), std::strerror(errno));
    if (folder >= 0) close(folder);
    return true;
}

bool readFile(const std::string& path, std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    bytes.clear();
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof(buffer), f)) > 0) bytes.append(buffer, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

namespace {
// Moves the file to `to` unless something is there already (EEXIST then).
bool moveWithoutReplacing(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL) return false;
    // A file system without the no-replace form: look first, then move.
    if (pathExists(to)) {
        errno = EEXIST;
        return false;
    }
    return rename(from.c_str(), to.c_str()) == 0;
}
} // namespace

bool setAsideBadFile(const std::string& path, const char* why) {
    // Never over an earlier refused file: the first free name is taken.
    constexpr int kMostAside = 1000;
    for (int n = 1; n <= kMostAside; ++n) {
        const std::string aside = n == 1 ? path + ".bad" : path + "-" + std::to_string(n) + ".bad";
        if (moveWithoutReplacing(path, aside)) {
            std::fprintf(stderr,
                         "orvanta-zephrin-2: %s could not be used (%s); it was moved to %s and the data in "
                         "memory is kept\n",
                         path.c_str(), why, aside.c_str());
            return true;
        }
        if (errno != EEXIST) break;
    }
    std::fprintf(
        stderr,
        "orvanta-zephrin-2: %s could not be used (%s) nor moved aside (%s); the data in memory is kept\n",
        path.c_str(), why, std::strerror(errno));
    return false;
}

bool isVerbose() {
    return gVerbose;
}
void setVerbose(bool verbose) {
    gVerbose = verbose;
}

void debugPrint(const char* format, ...) {
    if (!gVerbose) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
}

} // namespace platform

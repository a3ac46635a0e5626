#pragma once
// Process-level services of the host system: folders, clocks, signals, error
// boxes and the user's folders.

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Full path of the running executable ("/proc/self/exe"); empty when unknown.
std::string executablePath();
std::string currentFolder();
bool pathExists(const std::string& path);
bool isFolder(const std::string& path);
bool makeFolders(const std::string& path);

// Ends the process with _exit(1) on SIGABRT, SIGILL, SIGSEGV and SIGFPE: exit
// handlers are not async-signal-safe, so they deliberately do not run.
void installFatalSignalHandlers();

// Gives up the rest of the time slice (a zero-length sleep).
void yieldThread();
// Best effort: gives the calling thread a priority from -2 (lowest) to 2
// (highest) as its niceness; a raise the process may not make is ignored.
void setThreadPriority(int priority);

// Monotonic high-resolution counter. counterFrequency returns false when no
// such counter exists; the engine then falls back to milliseconds().
bool counterFrequency(int64_t& ticksPerSecond);
int64_t counterValue();
uint32_t milliseconds();

// Test hook: replaces the counter (frequency 1e9) while set; null restores it.
using CounterFunc = int64_t (*)();
void setCounterOverride(CounterFunc func);

// A modal error box when a display exists; always also written to stderr.
void showErrorBox(const char* caption, const char* text);
// The system's text for the calling thread's last error (errno).
std::string lastErrorText();

// Where the user's configuration and saves go (XDG folders, or one folder set
// with --user-dir). Neither is created here.
void setUserFolderOverride(const std::string& folder);
std::string configFolder();
std::string userDataFolder();

// The one way the program writes a file: a new temporary file in the same
// folder, written and flushed to disk, renamed over the old one, then the
// folder flushed. A crash at any moment leaves the old file or the new one,
// never a mix. On failure nothing is left behind and errno says why. Once
// renamed the file counts as written: a folder flush failing after that is
// only reported on stderr.
bool writeFileAtomic(const std::string& path, std::string_view bytes);
bool readFile(const std::string& path, std::string& bytes);
// Moves a stored file that failed its checks aside to "<path>.bad", or to
// "<path>-2.bad", "<path>-3.bad" and so on when that is taken, so that neither
// the next save nor a later refusal overwrites what the user had, and says so
// once on stderr. The caller keeps the data it has in memory. False when it
// could not be moved.
bool setAsideBadFile(const std::string& path, const char* why);

bool isVerbose();
void setVerbose(bool verbose);
// Debug output, shown with --verbose.
void debugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace platform

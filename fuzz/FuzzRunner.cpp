// Runs a fuzz target's entry point once over every file of the folders (and
// files) named on the command line, in name order. Without libFuzzer this is
// how the targets are built and run: over their seeds and every input that
// once made them fail. No inputs at all is a failure, so a corpus that goes
// missing is noticed. "-timeout=N" (libFuzzer's spelling) fails the run when
// one input takes more than N seconds, naming it: an input that once hung a
// target fails fast instead of waiting for the test's own time limit.

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// The input being run, for the alarm handler.
const char* gCurrentInput = "";

void writeText(const char* text) {
    const ssize_t ignored = write(STDERR_FILENO, text, std::strlen(text));
    (void)ignored;
}

void onTimeout(int) {
    writeText("input over the time limit: ");
    writeText(gCurrentInput);
    writeText("\n");
    _exit(1);
}

} // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::vector<fs::path> inputs;
    unsigned timeout = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("-timeout=", 0) == 0) {
            timeout = unsigned(std::strtoul(argument.c_str() + 9, nullptr, 10));
            continue;
        }
        std::error_code error;
        if (fs::is_directory(argv[i], error)) {
            for (const fs::directory_entry& entry : fs::directory_iterator(argv[i], error))
                if (entry.is_regular_file()) inputs.push_back(entry.path());
        } else if (fs::is_regular_file(argv[i], error)) {
            inputs.emplace_back(argv[i]);
        }
    }
    std::sort(inputs.begin(), inputs.end());
    if (inputs.empty()) {
        std::fprintf(stderr, "no inputs\n");
        return 1;
    }
    if (timeout != 0) std::signal(SIGALRM, onTimeout);
    for (const fs::path& path : inputs) {
        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>()};
        if (!in.eof() && in.fail()) {
            std::fprintf(stderr, "cannot read %s\n", path.c_str());
            return 1;
        }
        gCurrentInput = path.c_str();
        alarm(timeout);
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        alarm(0);
    }
    std::printf("%zu inputs\n", inputs.size());
    return 0;
}

// Command lines split without a shell, and programs run to their end.

#include "engine/platform/Process.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

TEST(PlatformProcess, SplitsOnBlanksAndGroupsQuotedText) {
    struct Case {
        const char* text;
        std::vector<std::string> args;
    } cases[] = {
        {"", {}},
        {" \t ", {}},
        {"true", {"true"}},
        {"  cp  a\tb ", {"cp", "a", "b"}},
        {"echo \"two words\" x\"y z\"w", {"echo", "two words", "xy zw"}},
        {"a \"\" b", {"a", "", "b"}},
        {"say 'it' ; rm $HOME `x` \\n", {"say", "'it'", ";", "rm", "$HOME", "`x`", "\\n"}},
        {"open \"unterminated quote", {"open", "unterminated quote"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(platform::splitCommandLine(c.text), c.args);
    }
}

TEST(PlatformProcess, RunsTheProgramToItsEndAndRefusesMissingOnes) {
    const std::string folder = std::string(OZ_BINARY_DIR) + "/scratch/PlatformProcess";
    std::filesystem::create_directories(folder);
    const std::string marker = folder + "/done";
    std::filesystem::remove(marker);
    // The file exists as soon as the call returns: the call waited.
    EXPECT_TRUE(platform::runCommandLine("sh -c \"sleep 0.2; touch '" + marker + "'\""));
    EXPECT_TRUE(std::filesystem::exists(marker));

    // Files the engine holds open stay out of the program.
    const int inherited = fcntl(1, F_DUPFD, 50);
    ASSERT_GE(inherited, 50);
    std::filesystem::remove(marker);
    EXPECT_TRUE(platform::runCommandLine("sh -c \"test -e /proc/self/fd/" + std::to_string(inherited) +
                                         " || touch '" + marker + "'\""));
    close(inherited);
    EXPECT_TRUE(std::filesystem::exists(marker));

    EXPECT_FALSE(platform::runCommandLine("oz-no-such-program-here --flag"));
    EXPECT_FALSE(platform::runCommandLine("   "));
}

} // namespace

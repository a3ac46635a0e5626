// The script utilities as scripts call them: path parts, quote escaping, the
// logging calls and "shell" behind its developer setting.

#include "engine/script/bindings/QorOVKUtil.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/script/bindings/QorOVKString.h"
#include "tests/engine/script/bindings/OVKBoundCall.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class OVKUtil : public ::testing::Test {
protected:
    void SetUp() override { initOVKTypeSystem(); }
    void TearDown() override { getEngineSettings().scriptShellEnabled = false; }
    const QorOVKTypeInfo& type = QorOVKUtil::getOVKStaticTypeInfo();

    // One string function as a script calls it, into storage whose location
    // codes a script had changed.
    std::string callString(const char* name, const char* text) {
        QorOVKString arg;
        arg.set(text);
        QorOVKString result;
        result.set("stale");
        result.LOCATION_ABSOLUTE = 7;
        result.LOCATION_RESOURCE_COMMON = -1;
        callBound(type, nullptr, name, &result, {{"QorOVKString", &arg}});
        expectLocationMembers(
            QorOVKString::getOVKStaticTypeInfo(), &result,
            {{"LOCATION_ABSOLUTE", offsetof(QorOVKString, LOCATION_ABSOLUTE), 0},
             {"LOCATION_DOCUMENT", offsetof(QorOVKString, LOCATION_DOCUMENT), 1},
             {"LOCATION_RESOURCE", offsetof(QorOVKString, LOCATION_RESOURCE), 2},
             {"LOCATION_RESOURCE_COMMON", offsetof(QorOVKString, LOCATION_RESOURCE_COMMON), 3}});
        EXPECT_EQ(result.mText.getFlags(), QorString::kTextValid) << name;
        EXPECT_STREQ(arg.getStringRef(), text);
        return std::string(result.getStringRef(), result.size());
    }

    std::string scratch(const char* name) {
        const std::string folder = std::string(OZ_BINARY_DIR) + "/scratch/OVKUtil";
        std::filesystem::create_directories(folder);
        const std::string path = folder + "/" + name;
        std::filesystem::remove(path);
        return path;
    }

    void shell(const std::string& command) {
        std::string text = command;
        callBound(type, nullptr, "shell", nullptr, {{"sint8", text.data()}});
    }
};

TEST_F(OVKUtil, DeclaresSevenStaticFunctions) {
    expectBoundFunctions(type, {
                                   {"shell", {"sint8"}, "void", true},
                                   {"escapeString", {"QorOVKString"}, "QorOVKString", true},
                                   {"getPath", {"QorOVKString"}, "QorOVKString", true},
                                   {"getFileName", {"QorOVKString"}, "QorOVKString", true},
                                   {"getExt", {"QorOVKString"}, "QorOVKString", true},
                                   {"debugLog", {"sint8"}, "void", true},
                                   {"debugLogUInt32", {"uint32"}, "void", true},
                               });
    EXPECT_EQ(type.getSize(), 1u);
}

TEST_F(OVKUtil, PathPartsAndEscapedQuotes) {
    struct Case {
        const char* function;
        const char* text;
        const char* expected;
    } cases[] = {
        {"getPath", "a/b/c.txt", "a/b/"},
        {"getPath", "c.txt", ""},
        {"getPath", "C:file", "C:"},
        {"getFileName", "a/b/c.txt", "c.txt"},
        {"getFileName", "c.txt", "c.txt"},
        {"getFileName", "C:dir/", ""},
        {"getExt", "a/b/c.txt", "txt"},
        {"getExt", "a.b/c", ""},
        {"getExt", "archive.tar.gz", "gz"},
        {"getExt", "name.", ""},
        {"getExt", "noext", ""},
        {"getExt", "C:x.y:z", "y:z"},
        {"escapeString", "say \"hi\"", "say \\\"hi\\\""},
        {"escapeString", "\"", "\\\""},
        {"escapeString", "back\\slash 'and' \\n", "back\\slash 'and' \\n"},
        {"escapeString", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.function) + " " + c.text);
        EXPECT_EQ(callString(c.function, c.text), c.expected);
    }
}

TEST_F(OVKUtil, LoggingCallsDoNothing) {
    char text[] = "message";
    uint32_t value = 5;
    callBound(type, nullptr, "debugLog", nullptr, {{"sint8", text}});
    callBound(type, nullptr, "debugLogUInt32", nullptr, {{"uint32", &value}});
    EXPECT_STREQ(text, "message");
    EXPECT_EQ(value, 5u);
}

TEST_F(OVKUtil, ShellStartsNothingUnlessTheDeveloperSettingIsOn) {
    ASSERT_FALSE(getEngineSettings().scriptShellEnabled);
    const std::string marker = scratch("ran");
    const std::string command = "sh -c \"sleep 0.2; touch '" + marker + "'\"";
    shell(command);
    EXPECT_FALSE(std::filesystem::exists(marker));

    getEngineSettings().scriptShellEnabled = true;
    // Returns only once the program has ended.
    shell(command);
    EXPECT_TRUE(std::filesystem::exists(marker));
    shell("true");
    // A missing program and an empty line return quietly.
    shell("oz-no-such-program-here");
    shell("");
}

} // namespace

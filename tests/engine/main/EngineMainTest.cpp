#include "engine/runtime/QorEngineMain.h"
#include "engine/main/QorEngineStart.h"

#include "engine/platform/Platform.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/runtime/QorSingleton.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <filesystem>
#include <string>
#include <typeinfo>
#include <unistd.h>
#include <vector>

namespace {

std::string nameOf(QorSingletonBase* s) {
    int status = 0;
    char* n = abi::__cxa_demangle(typeid(*s).name(), nullptr, nullptr, &status);
    std::string out = n ? n : "";
    std::free(n);
    return out;
}

std::vector<std::string> gDestroyed;

class GameSingleton : public QorTSingleton<GameSingleton> {
public:
    ~GameSingleton() override { gDestroyed.push_back("GameSingleton"); }
};

// Stands in for the game's hit engine, which the game hands over through the hooks.
class HitEngineStandIn : public QorTSingleton<HitEngineStandIn> {};

} // namespace

TEST(EngineMain, SingletonsAreCreatedInOrderAndDestroyedInReverse) {
    getEngineSettings().reset();
    getEngineHooks().createGameSingletonsFn = [] { HitEngineStandIn::create(); };
    createEngineSingletons();
    getEngineHooks().createGameSingletonsFn = nullptr;
    std::vector<std::string> names;
    for (QorSingletonBase* s : QorSingletonBase::getList()) names.push_back(nameOf(s));
    const std::vector<std::string> expected = {"QorSFrameWindow",   "QorSGraEng",
                                               "QorSSceneGraphEng", "QorSResPool",
                                               "QorSFontEng",       "QorSSoundEng",
                                               "QorSWndEng",        "QorSInputEng",
                                               "QorSCursor",        "QorSClipboard",
                                               "QorSStorageEng",    "QorSPlatformUtility",
                                               "QorSApplication",   "(anonymous namespace)::HitEngineStandIn",
                                               "QorSScrollEng",     "QorSSetEng",
                                               "QorSSceneContext",  "QorSFileEng"};
    EXPECT_EQ(names, expected);

    // Creating again changes nothing; a game singleton joins the end of the list.
    createEngineSingletons();
    EXPECT_EQ(QorSingletonBase::getList().size(), expected.size());
    GameSingleton* game = GameSingleton::create();
    EXPECT_EQ(GameSingleton::create(), game);
    EXPECT_EQ(QorSingletonBase::getList().back(), game);

    std::vector<std::string> order;
    for (auto it = QorSingletonBase::getList().rbegin(); it != QorSingletonBase::getList().rend(); ++it)
        order.push_back(nameOf(*it));
    destroyEngineSingletons();
    EXPECT_TRUE(QorSingletonBase::getList().empty());
    EXPECT_EQ(GameSingleton::getInstance(), nullptr);
    ASSERT_EQ(gDestroyed.size(), 1u);
    EXPECT_NE(order.front().find("GameSingleton"), std::string::npos);
    EXPECT_EQ(order.back(), "QorSFrameWindow");
}

TEST(EngineMain, SettingsStartWithTheEngineValues) {
    QorEngineSettings& s = getEngineSettings();
    s.reset();
    EXPECT_EQ(s.screenWidth, 1920);
    EXPECT_EQ(s.screenHeight, 1080);
    EXPECT_EQ(s.frameRate, 60);
    EXPECT_EQ(s.displayFlags, 1u);
    EXPECT_EQ(s.engineOptions, 5u);
    EXPECT_EQ(s.displayMode, 2);
    EXPECT_EQ(s.dataFolderName, "Data");
    EXPECT_EQ(s.listSeparator, "|");
    EXPECT_EQ(s.platformName, "Win");
    EXPECT_TRUE(s.patchesEnabled);
    EXPECT_EQ(s.achievementNames[0], "NEW_ACHIEVEMENT_1_0");
    EXPECT_EQ(s.achievementNames[15], "NEW_ACHIEVEMENT_1_15");
    EXPECT_EQ(s.graphicsBackEnd, 0);
    EXPECT_EQ(s.padBackEnd, 1);
    EXPECT_FALSE(s.lockScreenSize);
}

TEST(EngineMain, DataRootPrefersTheWorkingFolder) {
    getEngineSettings().reset();
    getCommandLine() = QorCommandLine{};
    std::string saved = platform::currentFolder();
    std::string work = std::string(OZ_BINARY_DIR) + "/tests/engine/runtime/dataroot";
    ASSERT_TRUE(platform::makeFolders(work));
    ASSERT_EQ(chdir(work.c_str()), 0);

    std::filesystem::remove_all(work + "/Data");
    setupFolders();
    EXPECT_EQ(std::string(getDataRoot()), std::string(getExecutableFolder()) + "/Data");

    // A file of that name is not the data.
    ASSERT_TRUE(platform::writeFileAtomic(work + "/Data", "x"));
    setupFolders();
    EXPECT_EQ(std::string(getDataRoot()), std::string(getExecutableFolder()) + "/Data");
    EXPECT_FALSE(isDataRootFound());
    EXPECT_EQ(describeDataSearch(),
              work + "/Data (not a folder), " + getExecutableFolder() + "/Data (missing)");
    std::remove((work + "/Data").c_str());

    ASSERT_TRUE(platform::makeFolders(work + "/Data"));
    setupFolders();
    EXPECT_EQ(std::string(getDataRoot()), work + "/Data");
    EXPECT_TRUE(isDataRootFound());

    getCommandLine().dataFolder = "/somewhere/else";
    setupFolders();
    EXPECT_EQ(std::string(getDataRoot()), "/somewhere/else");
    EXPECT_EQ(describeDataSearch(), "/somewhere/else (missing)");
    getCommandLine() = QorCommandLine{};
    ASSERT_EQ(chdir(saved.c_str()), 0);
}

TEST(EngineMain, MissingDataIsReportedOnceWhenFirstNeeded) {
    getEngineSettings().reset();
    getCommandLine() = QorCommandLine{};
    getCommandLine().dataFolder = "/no/such/data";
    setupFolders();
    EXPECT_FALSE(hasRunFailed());
    ::testing::internal::CaptureStderr();
    EXPECT_STREQ(needDataRoot(), "/no/such/data");
    EXPECT_STREQ(needDataRoot(), "/no/such/data");
    std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(message, std::string(kWindowTitle) +
                           ": The game data was not found. Folders searched: /no/such/data (missing)\n");
    EXPECT_TRUE(hasRunFailed());
    getCommandLine() = QorCommandLine{};
}

TEST(EngineMain, CommandLine) {
    struct Case {
        std::vector<const char*> args;
        bool ok;
    };
    const Case cases[] = {
        {{"p", "--headless", "--frames", "120", "--user-dir", "/tmp/u", "--data", "D", "--verbose"}, true},
        {{"p", "--screenshot", "out.png"}, true},
        {{"p", "--frames"}, false},
        {{"p", "--frames", "12x"}, false},
        {{"p", "--frames", "-1"}, false},
        {{"p", "--frames", "0"}, false},
        {{"p", "--frames", "+5"}, false},
        {{"p", "--frames", " 5"}, false},
        {{"p", "--frames", "2147483647"}, true},
        {{"p", "--frames", "2147483648"}, false},
        {{"p", "--frames", "99999999999999999999"}, false},
        {{"p", "--data", ""}, false},
        {{"p", "--bogus"}, false},
        {{"p", "--help", "--bogus"}, true},
    };
    for (const Case& c : cases) {
        QorCommandLine cl;
        std::string error;
        EXPECT_EQ(parseCommandLine(static_cast<int>(c.args.size()), c.args.data(), cl, error), c.ok) << error;
    }
    QorCommandLine cl;
    std::string error;
    const char* args[] = {"p", "--headless", "--frames", "120", "--user-dir", "/tmp/u"};
    ASSERT_TRUE(parseCommandLine(6, args, cl, error));
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(cl.frames, 120);
    EXPECT_EQ(cl.userFolder, "/tmp/u");
    EXPECT_FALSE(cl.help);
    const char* help[] = {"p", "--verbose", "-h"};
    ASSERT_TRUE(parseCommandLine(3, help, cl, error));
    EXPECT_TRUE(cl.help);
}

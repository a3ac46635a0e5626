#include "game/data/cIniFile.h"
#include "game/data/KeyboardAssignment.h"
#include "tests/game/data/UserFolderFixture.h"

#include <algorithm>
#include <functional>
#include <string>

namespace {

class IniFile : public UserFolderTest {
protected:
    void writeConfig(const std::string& text) {
        ASSERT_TRUE(platform::writeFileAtomic(cIniFile::getPath(), text));
    }
    std::string readConfig() {
        std::string bytes;
        platform::readFile(cIniFile::getPath(), bytes);
        return bytes;
    }
};

} // namespace

TEST_F(IniFile, WithoutAFileTheDefaultsAreWrittenWhole) {
    { cIniFile ini; }
    const std::string bytes = readConfig();
    ASSERT_EQ(bytes.size(), 748u);
    EXPECT_EQ(bytes.back(), '\0');
    const std::string text = bytes.substr(0, 747);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 64);
    EXPECT_TRUE(text.starts_with("; --------------\n[CALIBRATION]\nDEVICE_ID = 16\nUP = 0\n"));
    EXPECT_NE(text.find("[KEYBOARD]\nUP = 30\nDOWN = 31\n"), std::string::npos);
    EXPECT_NE(text.find("STICK_R = 41\n\n; --------------\n[WINDOW]\nMODE = 0\nVSYNC = 1\n\n"),
              std::string::npos);
    EXPECT_TRUE(text.ends_with("; --------------\n[INTERFACE]\n\n"));
}

TEST_F(IniFile, ReadingTheWrittenFileReproducesEveryMember) {
    {
        cIniFile ini(0);
        ini.getCalibration()->mDeviceId = 3;
        for (int i = 0; i < cIniFile::kPadControlCount; ++i) ini.getCalibration()->mCodes[i] = 100 + i;
        for (int a = 0; a < kKeyboardActionCount; ++a) ini.getKeyboardAssignment()[a] = a + 1;
        ini.getScreenMode()[0] = 5;
        ini.getScreenMode()[1] = 0;
    }
    cIniFile ini;
    EXPECT_EQ(ini.getCalibration()->mDeviceId, 3);
    for (int i = 0; i < cIniFile::kPadControlCount; ++i) EXPECT_EQ(ini.getCalibration()->mCodes[i], 100 + i);
    for (int a = 0; a < kKeyboardActionCount; ++a) EXPECT_EQ(ini.getKeyboardAssignment()[a], a + 1);
    EXPECT_EQ(ini.getScreenMode()[0], 5);
    EXPECT_EQ(ini.getScreenMode()[1], 0);
}

TEST_F(IniFile, TheOtherPadSchemeHasItsOwnDefaults) {
    cIniFile ini(0);
    EXPECT_EQ(ini.getCalibration()->mCodes[0], 44);
    EXPECT_EQ(ini.getCalibration()->mCodes[6], 2);
    EXPECT_EQ(ini.getCalibration()->mCodes[23], 39);
}

TEST_F(IniFile, ReadsForgivingly) {
    cIniFile defaults;
    const struct {
        const char* name;
        std::string text;
        std::function<bool(cIniFile&)> holds;
    } cases[] = {
        {"lower-case section and colon", "[window]\nmode: 3\n",
         [](cIniFile& i) { return i.getScreenMode()[0] == 3; }},
        {"vsync other than 1", "[WINDOW]\nvsync = 2\n",
         [](cIniFile& i) { return i.getScreenMode()[1] == 0; }},
        {"mode takes the low byte", "[WINDOW]\nMODE = 257\n",
         [](cIniFile& i) { return i.getScreenMode()[0] == 1; }},
        {"mode 6 is 0", "[WINDOW]\nMODE = 4\nMODE = 6\n",
         [](cIniFile& i) { return i.getScreenMode()[0] == 0; }},
        {"blanks dropped", "[CALIBRATION]\n  Stick_L U = 1 2\n",
         [](cIniFile& i) { return i.getCalibration()->mCodes[16] == 12; }},
        {"minus dropped", "[CALIBRATION]\nDEVICE_ID = -1\n",
         [](cIniFile& i) { return i.getCalibration()->mDeviceId == 1; }},
        {"device id only under calibration", "[KEYBOARD]\nDEVICE_ID = 5\n",
         [](cIniFile& i) { return i.getCalibration()->mDeviceId == 16; }},
        {"before any section", "JUMP = 9\n", [](cIniFile& i) { return i.getKeyboardAssignment()[15] == 69; }},
        {"interface entries ignored", "[INTERFACE]\nJUMP = 9\n",
         [](cIniFile& i) { return i.getKeyboardAssignment()[15] == 69; }},
        {"keyboard entry", "[KEYBOARD]\nJUMP = 9\n",
         [](cIniFile& i) {
             return i.getKeyboardAssignment()[15] == 9 && i.getKeyboardAssignment()[14] == 10;
         }},
        {"no final line feed", "[KEYBOARD]\nJUMP = 9\nDASH = 7",
         [](cIniFile& i) {
             return i.getKeyboardAssignment()[15] == 9 && i.getKeyboardAssignment()[16] == 9;
         }},
        {"value before a comment applies", "[KEYBOARD]\nJUMP = 9 ; the old key\nDASH = 7\n",
         [](cIniFile& i) {
             return i.getKeyboardAssignment()[15] == 9 && i.getKeyboardAssignment()[16] == 7;
         }},
        {"commented line", "[KEYBOARD]\n; JUMP = 9\n",
         [](cIniFile& i) { return i.getKeyboardAssignment()[15] == 69; }},
        {"value wraps in 32 bits", "[KEYBOARD]\nJUMP = 4294967297\n",
         [](cIniFile& i) { return i.getKeyboardAssignment()[15] == 1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeConfig(c.text);
        cIniFile ini;
        EXPECT_TRUE(c.holds(ini));
        EXPECT_EQ(ini.getCalibration()->mCodes[0], defaults.getCalibration()->mCodes[0]);
    }
}

TEST_F(IniFile, AnOversizedFileIsSetAsideAndReplaced) {
    writeConfig(std::string(2 << 20, 'x'));
    cIniFile ini;
    EXPECT_TRUE(platform::pathExists(cIniFile::getPath() + ".bad"));
    EXPECT_EQ(readConfig().size(), 748u);
}

#include "game/data/cIniFile.h"

#include "engine/platform/Platform.h"
#include "game/data/KeyboardAssignment.h"

#include <cstdio>
#include <cstring>

namespace {

struct PadControl {
    const char* name;
    uint8_t schemeOne;
    uint8_t other;
};

constexpr PadControl kPadControls[cIniFile::kPadControlCount] = {
    {"UP", 0, 44},        {"DOWN", 1, 46},      {"LEFT", 2, 47},      {"RIGHT", 3, 45},
    {"A", 12, 0},         {"B", 13, 1},         {"X", 14, 2},         {"Y", 15, 3},
    {"L", 8, 4},          {"R", 9, 5},          {"LT", 16, 36},       {"RT", 17, 37},
    {"STICK_L", 6, 8},    {"STICK_R", 7, 9},    {"VIEW", 5, 6},       {"MENU", 4, 7},
    {"STICK_LU", 34, 34}, {"STICK_LD", 35, 35}, {"STICK_LL", 32, 32}, {"STICK_LR", 33, 33},
    {"STICK_RU", 38, 40}, {"STICK_RD", 39, 41}, {"STICK_RL", 36, 38}, {"STICK_RR", 37, 39},
};

enum Section { kNone, kCalibration, kKeyboard, kWindow, kInterface };
enum State { kKey, kSection, kValue };

// Names compare on at most this many characters, so a longer token need not be kept.
constexpr size_t kTokenLimit = 256;
// The file the program writes is under a kilobyte; anything this large is not ours.
constexpr long kFileLimit = 1 << 20;

const char kSeparator[] = "; --------------\n";

void appendSection(std::string& text, const char* name) {
    text += kSeparator;
    text += '[';
    text += name;
    text += "]\n";
}

void appendEntry(std::string& text, const char* name, int32_t value) {
    char line[64];
    std::snprintf(line, sizeof line, "%s = %d\n", name, static_cast<int>(value));
    text += line;
}

} // namespace

cIniFile::cIniFile(int32_t padCodeScheme) : mFileName("config.ini") {
    mCalibration.mDeviceId = 16;
    for (int i = 0; i < kPadControlCount; ++i) mCalibration.mCodes[i] = getDefaultPadCode(i, padCodeScheme);
    setDefaultKeyboardAssignment(mKeyboardAssignment);
    mScreen[0] = 0;
    mScreen[1] = 1;
    load();
}

cIniFile::~cIniFile() {
    save();
}

std::string cIniFile::getPath() {
    return platform::configFolder() + "/config.ini";
}

uint8_t cIniFile::getDefaultPadCode(int entry, int32_t padCodeScheme) {
    if (entry < 0 || entry >= kPadControlCount) return 0xFF;
    return padCodeScheme == 1 ? kPadControls[entry].schemeOne : kPadControls[entry].other;
}

const char* cIniFile::getPadControlName(int entry) {
    return entry >= 0 && entry < kPadControlCount ? kPadControls[entry].name : "";
}

void cIniFile::load() {
    const std::string path = getPath();
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        save();
        return;
    }
    std::string bytes;
    long length = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) length = std::ftell(file);
    bool ok = length >= 0 && length <= kFileLimit && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        bytes.resize(size_t(length));
        ok = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    }
    std::fclose(file);
    if (!ok) {
        // Keep what the user had for a look, and start again from the defaults.
        platform::setAsideBadFile(path, length > kFileLimit ? "too large for a configuration file"
                                                            : "it could not be read");
        save();
        return;
    }
    parse({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
}

bool cIniFile::save() const {
    const std::string text = format();
    if (!platform::makeFolders(platform::configFolder())) return false;
    // The terminating zero is part of the file.
    return platform::writeFileAtomic(getPath(), std::string_view(text.c_str(), text.size() + 1));
}

std::string cIniFile::format() const {
    std::string text;
    appendSection(text, "CALIBRATION");
    appendEntry(text, "DEVICE_ID", mCalibration.mDeviceId);
    for (int i = 0; i < kPadControlCount; ++i)
        appendEntry(text, kPadControls[i].name, mCalibration.mCodes[i]);
    appendSection(text, "KEYBOARD");
    for (int a = 0; a < kKeyboardActionCount; ++a)
        appendEntry(text, getKeyboardActionName(a), mKeyboardAssignment[a]);
    text += '\n';
    appendSection(text, "WINDOW");
    appendEntry(text, "MODE", mScreen[0]);
    appendEntry(text, "VSYNC", mScreen[1] != 0 ? 1 : 0);
    text += '\n';
    appendSection(text, "INTERFACE");
    text += '\n';
    return text;
}

void cIniFile::parse(std::span<const uint8_t> text) {
    bool comment = false;
    State state = kKey;
    int section = kNone;
    std::string token;
    uint32_t value = 0;
    for (uint8_t byte : text) {
        char c = static_cast<char>(byte);
        if (comment) {
            if (c == '\n') {
                comment = false;
                token.clear();
                value = 0;
            }
            continue;
        }
        if (c == ';') {
            comment = true;
            // A value before a comment counts; the comment then ends the line.
            if (state == kValue) {
                apply(token, value, section);
                state = kKey;
                token.clear();
            }
        }
        if (c == '\t' || c == '\r' || c == ' ') continue;
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        switch (state) {
        case kKey:
            if (c == '\n') {
                token.clear();
            } else if (c == '[') {
                token.clear();
                state = kSection;
            } else if (c == '=' || c == ':') {
                state = kValue;
                value = 0;
            } else if (token.size() < kTokenLimit) {
                token += c;
            }
            break;
        case kSection:
            if (c == '\n') {
                state = kKey;
                token.clear();
            } else if (c == ']') {
                section = token == "CALIBRATION" ? kCalibration
                          : token == "KEYBOARD"  ? kKeyboard
                          : token == "WINDOW"    ? kWindow
                          : token == "INTERFACE" ? kInterface
                                                 : kNone;
                state = kKey;
                token.clear();
            } else if (token.size() < kTokenLimit) {
                token += c;
            }
            break;
        case kValue:
            if (c >= '0' && c <= '9') {
                value = value * 10u + uint32_t(c - '0');
            } else if (c == '\n') {
                apply(token, value, section);
                state = kKey;
                token.clear();
            }
            break;
        }
    }
}

void cIniFile::apply(const std::string& token, uint32_t value, int section) {
    const int32_t signedValue = static_cast<int32_t>(value);
    switch (section) {
    case kCalibration:
        if (token == "DEVICE_ID") {
            mCalibration.mDeviceId = signedValue;
            return;
        }
        for (int i = 0; i < kPadControlCount; ++i)
            if (token == kPadControls[i].name) mCalibration.mCodes[i] = signedValue;
        return;
    case kKeyboard:
        for (int a = 0; a < kKeyboardActionCount; ++a)
            if (token == getKeyboardActionName(a)) mKeyboardAssignment[a] = signedValue;
        return;
    case kWindow:
        if (token == "MODE") {
            const uint8_t mode = static_cast<uint8_t>(value);
            mScreen[0] = mode < 6 ? mode : 0;
        } else if (token == "VSYNC") {
            mScreen[1] = value == 1 ? 1 : 0;
        }
        return;
    default:
        return;
    }
}

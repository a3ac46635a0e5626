#pragma once
// The machine's settings, kept apart from the saves in "config.ini" in the
// user's configuration folder: the pad calibration (which engine pad code
// stands for each named pad control), the keyboard assignment, the screen
// mode and the vertical-synchronisation switch.
//
// The file is text in four sections, "name = value" lines:
//
//   [CALIBRATION]        DEVICE_ID, then UP ... STICK_RR (24 pad controls)
//   [KEYBOARD]           UP ... STICK_R (26 keyboard actions)
//   [WINDOW]             MODE (0 full screen, 1-5 window sizes), VSYNC
//   [INTERFACE]          no entries
//
// Reading is forgiving: names are upper-cased and blanks dropped, ':' works
// as '=', a value keeps only its digits (-3 reads as 3), a line after ';' is
// a comment, unknown names are ignored and a last line without a line feed is
// not applied. What the file does not mention keeps its default.

#include <cstdint>
#include <span>
#include <string>

class cIniFile {
public:
    static constexpr int kPadControlCount = 24;

    // The device id followed by the calibrated code of each pad control.
    struct Calibration {
        int32_t mDeviceId;
        int32_t mCodes[kPadControlCount];
    };

    // Sets the defaults (the pad codes by the engine's pad code scheme, 1 as
    // the engine starts) and reads the file, writing a fresh one when there is none.
    explicit cIniFile(int32_t padCodeScheme = 1);
    // Writes the file.
    virtual ~cIniFile();
    cIniFile(const cIniFile&) = delete;
    cIniFile& operator=(const cIniFile&) = delete;

    // Reads the file over the members. A missing file is written from them;
    // an unreadable or oversized one is set aside first.
    void load();
    // Writes the whole file at once (the text and one zero byte); false when it could not.
    bool save() const;

    // Applies a file's text to the members.
    void parse(std::span<const uint8_t> text);
    // The file's text as written, without the closing zero byte.
    std::string format() const;
    // Where the file lives.
    static std::string getPath();

    Calibration* getCalibration() { return &mCalibration; }
    int32_t* getKeyboardAssignment() { return mKeyboardAssignment; }
    // The screen mode byte; the switch byte follows it.
    uint8_t* getScreenMode() { return mScreen; }

    static const char* getPadControlName(int entry);
    // The pad control's default code under the scheme (1, or any other); 0xFF past the table.
    static uint8_t getDefaultPadCode(int entry, int32_t padCodeScheme);

private:
    void apply(const std::string& token, uint32_t value, int section);

    std::string mFileName;
    Calibration mCalibration;
    int32_t mKeyboardAssignment[26];
    // Screen mode, then the vertical-synchronisation switch.
    uint8_t mScreen[2];
};

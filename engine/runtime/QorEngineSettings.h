#pragma once
// The one engine settings record, filled by the engine main function before any
// singleton exists.

#include <cstdint>
#include <string>

struct QorEngineSettings {
    uint16_t screenWidth = 1920;
    uint16_t screenHeight = 1080;
    uint8_t frameRate = 60;
    uint32_t displayFlags = 1;
    uint32_t engineOptions = 5;
    int32_t displayMode = 2;
    int16_t requestedClientWidth = 0;
    int16_t requestedClientHeight = 0;
    bool windowResizeRequested = false;
    std::string dataFolderName = "Data";
    std::string listSeparator = "|";
    std::string platformName = "Win";
    bool patchesEnabled = true;
    std::string achievementNames[16];
    int32_t graphicsBackEnd = 0;
    int32_t padBackEnd = 1;
    uint32_t windowStyleExtra = 0;
    bool lockScreenSize = false;
    // Developer setting, set only by code and never from data: lets task
    // scripts start programs through their "shell" utility.
    bool scriptShellEnabled = false;
    // The editor link, which only a developer creates: where its address
    // service and the editor PC listen.
    std::string editorAddressServiceHost = "127.0.0.1";
    uint16_t editorAddressServicePort = 4100;
    uint16_t editorPort = 25796;
    // Seconds a TCP connect to the editor PC may take.
    float editorConnectTimeout = 5.0f;

    // Sets every field to the values the engine starts with.
    void reset();
};

QorEngineSettings& getEngineSettings();

#pragma once
// The display-settings record the window and option code keep, as the
// back ends read it, and where they find the engine's copy and window.

#include <cstdint>

namespace platform {
class Window;
}

struct QorDisplaySettings {
    uint16_t width = 0;
    uint16_t height = 0;
    uint8_t unread = 0; // not read by the back ends
    uint8_t minRefreshRate = 0;
    uint32_t flags = 0; // bit 0 vertical sync, bit 1 full screen, bit 2 minimum refresh applies
};

// From the engine settings.
QorDisplaySettings readEngineDisplaySettings();
// The frame window's platform window, or null.
platform::Window* getFrameWindowHandle();

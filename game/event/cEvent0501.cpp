#include "game/event/cEvent0501.h"

// Centre x, centre y, width, height.
const cGmkWork25Sound::AreaTable cEvent0501::soundAreaRects = {
    {968.0f, 408.0f, 16.0f, 208.0f},   {2072.0f, 376.0f, 16.0f, 144.0f},  {1136.0f, 1040.0f, 16.0f, 96.0f},
    {2672.0f, 584.0f, 16.0f, 112.0f},  {3792.0f, 472.0f, 96.0f, 16.0f},   {5696.0f, 680.0f, 16.0f, 112.0f},
    {5632.0f, 352.0f, 640.0f, 16.0f},  {6128.0f, 1400.0f, 160.0f, 16.0f}, {6128.0f, 1768.0f, 160.0f, 16.0f},
    {7856.0f, 1096.0f, 96.0f, 16.0f},  {6904.0f, 2168.0f, 176.0f, 16.0f}, {7432.0f, 2248.0f, 560.0f, 16.0f},
};

namespace {

// The gimmicks lie below the events: the table reaches them through their hook.
[[maybe_unused]] const bool kSoundAreasInstalled = [] {
    cGmkWork25Sound::sAreaTable = &cEvent0501::soundAreaRects;
    return true;
}();

} // namespace

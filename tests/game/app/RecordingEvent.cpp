#include "tests/game/app/RecordingEvent.h"

EVENT_DEFINE_DTI(RecordingEvent, cEvent)

#pragma once
// What ACTION_WORK (and the player's demo command) hands a work through
// cWork::requestEventAction: the action id (the name hash of an action name
// such as "登場"), a parameter, argument words 3 to 10 bit for bit, and
// whether the event is being skipped.

#include "game/event/system/EvCMD.h"
#include "game/work/cWork.h"

using EventActionRequest = cWork::EventActionParams;

// From words 1 to 10 of the command.
EventActionRequest makeEventActionRequest(const cEventSystemTask::EvCMD& command, bool skipped);

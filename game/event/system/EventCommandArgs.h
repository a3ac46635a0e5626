#pragma once
// The argument record of each event command: the coroutine record base and
// the command's own copy of its record. One layout serves all 73 commands
// and the dispatcher; each still has a type of its own
// (cEventSystemTask::QorCoArgsco_WAIT_FRAME is QorCoArgsCommand<2>), since
// each command's coroutine is declared with its own record. A new record
// holds a cleared command (code 0, every word 0, an empty text); the
// dispatcher copies the running record in.

#include "game/event/system/EvCMD.h"

template <int32_t Code> struct cEventSystemTask::QorCoArgsCommand : QorTask::QorCoArgs {
    QorCoArgsCommand() = default;
    explicit QorCoArgsCommand(const EvCMD& command) : cmd(command) {}

    EvCMD cmd;
};

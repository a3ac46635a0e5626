// The work commands. BOOT_WORK makes a work of a kind of the kind table and
// keeps it under a number of the event's own; ACTION_WORK hands the work of a
// number an event action; REMOVE_WORK and REMOVE_ALL_WORK end works and
// forget their numbers. None of them waits.

#include "game/event/system/cEventSystemTask.h"

#include "game/event/system/EventActionRequest.h"
#include "game/event/system/EventCommandArgs.h"
#include "game/work/cWorkSetKinds.h"

EventActionRequest makeEventActionRequest(const cEventSystemTask::EvCMD& command, bool skipped) {
    EventActionRequest request;
    request.actionId = command.getWord(1);
    request.value = command.getWord(2);
    for (uint8_t i = 0; i < 8; ++i) request.args[i] = command.getInt(uint8_t(3 + i));
    request.flag = skipped ? 1 : 0;
    return request;
}

// Word 0 the number, words 1 and 2 the kind, words 3 to 5 the position,
// words 6 to 10 the factory's values i0 to i4 as truncated floats. A number
// whose work lives, a kind the table lacks and a class not linked boot
// nothing.
CO_FUNC(cEventSystemTask, co_BOOT_WORK) {
    struct QorCoLocalImpl : QorCoLocal {
        const QorSSetEng::QorKind* kind = nullptr;
    };
    CO_BEGIN(co_BOOT_WORK);
    {
        const EvCMD& command = coArgs.cmd;
        const uint32_t number = command.getWord(0);
        if (const auto entry = workTable.find(number); entry != workTable.end() && entry->second) CO_RETURN();
        coLocal.kind = findWorkSetKind(getBootKindCode(command));
        if (!coLocal.kind || !coLocal.kind->create) CO_RETURN();
        const math::Vector3 position{command.getFloat(3), command.getFloat(4), command.getFloat(5)};
        QorTSharedPointer<QorWorkBase> work(coLocal.kind->create(
            &position, command.getTruncated(6), command.getTruncated(7), command.getTruncated(8),
            command.getTruncated(9), command.getTruncated(10), 0));
        if (!work) CO_RETURN();
        QorWorkBase::setLayer(work.get(), coLocal.kind->rootIndex);
        workTable[number] = work.get();
    }
    CO_END;
}

// Word 0 the number; the request from words 1 to 10 and the skipping flag
// alone (a nested list's fast-forwarding does not count).
CO_FUNC(cEventSystemTask, co_ACTION_WORK) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_ACTION_WORK);
    if (cWork* work = findWork(coArgs.cmd.getWord(0)))
        work->requestEventAction(makeEventActionRequest(coArgs.cmd, (stateFlags & kSkipping) != 0));
    CO_END;
}

// Word 0 the number. The work ends at its next update without a destroy
// action; a number whose work has gone keeps its entry.
CO_FUNC(cEventSystemTask, co_REMOVE_WORK) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_REMOVE_WORK);
    if (cWork* work = findWork(coArgs.cmd.getWord(0))) {
        work->end();
        workTable.erase(coArgs.cmd.getWord(0));
    }
    CO_END;
}

// Ends every work of the table, whatever its class, and empties it.
CO_FUNC(cEventSystemTask, co_REMOVE_ALL_WORK) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(co_REMOVE_ALL_WORK);
    for (const auto& entry : workTable)
        if (QorWorkBase* work = entry.second.get()) work->end();
    workTable.clear();
    CO_END;
}

#pragma once
// What every area's stage event shares. A stage event derives from cEvent
// directly, has its descriptor under its class name (EVENT_DECLARE_DTI) and
// keeps its script in group 512: start and retry end the group and begin the
// class's coStart or coRetry there, stop only ends it. A class with a
// following area names it in its constructor (setAreaNo); its eventMain
// waits for the area's goal and hands the group to coAreaEnd, which runs
// eventCommonContinue, whose end raises the end flag the stage leaves on.
//
//   cEvent0201::cEvent0201(cEventDelivaryInfo* info) : cEvent(info) { setAreaNo(5); }
//   void cEvent0201::start() { restartStageScript(*this, &cEvent0201::coStart, new QorCoArgscoStart); }
//   void cEvent0201::stop() { stopCoroutines(kScriptGroup); }
//
//   CO_FUNC(cEvent0201, eventMain) {
//       CO_BEGIN(eventMain);
//       while (!isAreaCleared()) CO_SLEEP(0);
//       restartStageScript(*this, &cEvent0201::coAreaEnd, new QorCoArgscoAreaEnd);
//       CO_END;
//   }
//
// A skippable start demo runs in the cok group 528, tracked, so the stage
// sees the event busy and asks it to skip through endCok:
//
//   CO_FUNC(cEvent0101, coStart) {
//       CO_BEGIN(coStart);
//       beginStageCok(*this, &cEvent0101::coDemoStart, new QorCoArgscoDemoStart);
//       while (isStageCokRunning(*this)) CO_SLEEP(0);
//       handOver(nullptr);                        // eventMain takes the group
//       CO_CLEANUP;
//       clearLockBits();
//       CO_END;
//   }
//   bool cEvent0101::endCok() {
//       return skipStageCok<QorCoArgscoDemoStartSkip>(*this, &cEvent0101::coDemoStartSkip);
//   }
//
// The demo and its skip end with finishStageCok, which puts the begin banner
// in their place, so the start waits for the banner too.
//
// Command lists are built in one step as a fixed array of records (the
// makeEvCMD_ builders), copied into a list in the coroutine's locals and
// played with eventCommonPlayEvCMD:
//
//   const EvCMD steps[] = {makeEvCMD_FADE_IN(30.0f, 0), makeEvCMD_WAIT_FADE()};
//   setEvCMDList(coLocal.steps, steps);
//   CO_CALL(eventCommonPlayEvCMD, {&coLocal.steps});
//
// Named map positions are getSetDataPos's (EventUtility.h).

#include "game/event/base/cEvent.h"
#include "game/event/system/EvCMD.h"

#include <cstddef>
#include <vector>

template <class Event> using StageCoroutine = bool (Event::*)(QorTask::QorContext&, QorTask::Stack&);

// Ends every coroutine of group 512 (each with its clean-up step) and starts
// the coroutine there.
template <class Event>
void restartStageScript(Event& event, StageCoroutine<Event> coroutine, QorTask::QorCoArgs* args) {
    event.stopCoroutines(cEvent::kScriptGroup);
    event.startCoroutine(coroutine, args, cEvent::kScriptGroup);
}

// Ends every coroutine of the cok group and starts the coroutine there as
// the one the event waits for.
template <class Event>
void startStageCok(Event& event, StageCoroutine<Event> coroutine, QorTask::QorCoArgs* args) {
    const QorTask::QorCoArgs::SPtr record(args);
    event.stopCoroutines(cEvent::kCokGroup);
    event.startCoroutine(coroutine, args, cEvent::kCokGroup);
    event.trackCokProcess(args);
}

// The start demo's opening: lock bits, the triggering work's input lock, the
// camera on the work, cok phase 0, and the demo in the cok group.
void openStageCok(cEvent& event);
template <class Event>
void beginStageCok(Event& event, StageCoroutine<Event> demo, QorTask::QorCoArgs* args) {
    openStageCok(event);
    startStageCok(event, demo, args);
}

// True while the coroutine tracked under the cok group runs.
bool isStageCokRunning(const cEvent& event);

// A skip request's answer: true, with phase 1, when the tracked cok coroutine
// runs in phase 0; false, changing nothing, in phase 1 or 2; false, with
// phase -1, otherwise.
bool acceptStageCokSkip(cEvent& event);
template <class Args, class Event> bool skipStageCok(Event& event, StageCoroutine<Event> skip) {
    if (!acceptStageCokSkip(event)) return false;
    startStageCok(event, skip, new Args);
    return true;
}

// The end of the demo or its skip: phase 2 and the begin banner in the cok
// group (tracked) in place of the caller.
void finishStageCok(cEvent& event);

template <size_t N>
void setEvCMDList(std::vector<cEventSystemTask::EvCMD>& list, const cEventSystemTask::EvCMD (&records)[N]) {
    list.assign(records, records + N);
}

// The opening talk of an area played as a list: the cockpit off and the
// player held, the pause, the special skill and the play time blocked, a
// 30-frame fade-in, the talk (skippable), the begin banner, then all of it
// undone. Its last JOY_CTRL gives the input back.
void makeAreaTalkList(std::vector<cEventSystemTask::EvCMD>& list, const char* file, const char* label);

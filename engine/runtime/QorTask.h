#pragma once
// A task: the tree node whose update runs coroutines. A coroutine is a member
// function of the task's class, bool co...(QorContext&, Stack&), called again
// each frame; it keeps its resume point in its call frame and the variables
// that must survive a suspension in a reference-counted local record, so a
// suspended coroutine costs one frame and no stack.
//
// Each running chain of coroutine calls is a context. Contexts live in groups
// keyed by an unsigned integer; every update runs the groups in ascending key
// order, so the key orders work within a frame, and a group can be paused or
// stopped as a whole. Key 0 holds the task's main coroutine.
//
// Writing a coroutine (see the macros at the end of this header):
//
//   class cDoor : public QorTask {
//   public:
//       CO_FUNC_PROTO(coOpen, float speed = 1.0f; bool opened = false;);
//   };
//
//   CO_FUNC(cDoor, coOpen) {
//       struct QorCoLocalImpl : QorCoLocal { int frame = 0; };
//       CO_BEGIN(coOpen);
//       for (coLocal.frame = 0; coLocal.frame < 30; ++coLocal.frame) {
//           move(coArgs.speed);
//           CO_SLEEP(0);
//       }
//       coArgs.opened = true;
//       CO_CLEANUP;
//       stopSound();    // runs when the frame ends, however it ends
//       CO_END;
//   }
//
//   // elsewhere, in a coroutine of cDoor:
//   CO_CALL(coOpen, {.speed = 2.0f});
//   if (CO_CALL_ARGS(coOpen).opened) ...
//
// Rules the macros rely on: state that must survive a yield lives in coLocal
// (or coArgs); a body's locals declared with an initializer cannot span a
// yield (the compiler rejects the jump); a yield or call cannot stand inside a
// switch statement of the body; one yield or call per source line.

#include "engine/runtime/QorTaskNode.h"

#include <cassert>
#include <cstdint>
#include <list>
#include <map>
#include <type_traits>
#include <utility>

class QorTask : public QorTaskNode {
public:
    QOR_DECLARE_OVK_TYPE_INFO
    class QorContext;
    struct Stack;
    using CoFunc = bool (QorTask::*)(QorContext&, Stack&);

    // The argument record of one coroutine call; every coroutine has its own
    // record class deriving from it (QorCoArgs followed by the coroutine's
    // name). It doubles as the handle of the call: isEnd turns true when the
    // frame that ran it has gone.
    class QorCoArgs : public QorTSharedInstance<QorCoArgs> {
    public:
        using SPtr = QorTSharedPointer<QorCoArgs>;
        QOR_DECLARE_OVK_TYPE_INFO
        bool isEnd() const { return mIsEnd != 0; }
        uint8_t mIsEnd = 0;
    };
    // The record of main, so CO_BEGIN(main) finds it.
    using QorCoArgsmain = QorCoArgs;

    // Base of each body's own QorCoLocalImpl, the variables that survive a yield.
    class QorCoLocal : public QorTSharedInstance<QorCoLocal> {};
    // The local record of bodies that declare none of their own.
    struct QorCoLocalImpl : QorCoLocal {};

    // One call frame.
    struct Stack {
        Stack(QorContext* context, CoFunc func, QorCoArgs* args)
            : mContext(context), mFunc(func), mArgs(args) {}
        // Marks the record ended, then, while the task lives, gives a body
        // that has its local record the clean-up call (state -1).
        ~Stack();
        Stack(const Stack&) = delete;
        Stack& operator=(const Stack&) = delete;

        // The record of the last call this frame made, for reading its results.
        template <class A> A& callArgs() const { return static_cast<A&>(*mCallArgs); }

        QorContext* mContext;
        CoFunc mFunc;
        QorTSharedPointer<QorCoLocal> mLocal;
        QorTSharedPointer<QorCoArgs> mArgs;
        // 0 on first entry, -1 for the clean-up call, else a resume point.
        int32_t mState = 0;
        QorTSharedPointer<QorCoArgs> mCallArgs;
    };

    // A link of a group's ring of contexts; the group holds the ring's head.
    struct RingLink {
        RingLink() = default;
        RingLink(const RingLink&) = delete;
        RingLink& operator=(const RingLink&) = delete;
        RingLink* mRingPrev = this;
        RingLink* mRingNext = this;
    };

    // One running chain of coroutine calls; the last frame is the one that runs.
    class QorContext : public RingLink {
    public:
        explicit QorContext(QorTask* task);
        ~QorContext();
        QorContext(const QorContext&) = delete;
        QorContext& operator=(const QorContext&) = delete;

        // A new top frame in state 0; the body is not called.
        void pushStack(CoFunc func, QorCoArgs* args);
        // Destroys the top frame, if any; the frame below becomes the top.
        void popStack();
        // Skips the context in the next n updates (negative counts as 0).
        void sleep(int32_t frames) { mSleep = frames > 0 ? frames : 0; }

        bool hasFrames() const { return !mStackList.empty(); }
        size_t getFrameCount() const { return mStackList.size(); }

        static int32_t getLiveCount();

        QorTask* mTask;
        std::list<Stack> mStackList;
        int32_t mSleep = 0;
    };

    QorTask();
    ~QorTask() override;

    // Stops every coroutine.
    void onDetach() override;
    // Runs the coroutines once; true when the task has finished.
    bool update() override;
    // Called in the update in which the task finishes.
    virtual void onEnd();
    // The main coroutine, started by the constructor in group 0; this one
    // only yields.
    virtual bool main(QorContext& coContext, Stack& coStack);

    // Starts a coroutine on a new context of the group; the body first runs
    // when the update reaches the context. The frame takes a reference on args.
    void startCoroutine(CoFunc func, QorCoArgs* args, uint32_t key = 0, bool atFront = false);
    template <class T>
    void startCoroutine(bool (T::*func)(QorContext&, Stack&), QorCoArgs* args, uint32_t key = 0,
                        bool atFront = false) {
        assert(dynamic_cast<T*>(this) && "a coroutine runs on a task of its own class");
        startCoroutine(toCoFunc(func), args, key, atFront);
    }
    // Destroys every frame of every context of the group, top first, each with
    // its clean-up call; the emptied contexts leave at the group's next run.
    void stopCoroutines(uint32_t key);
    void stopAllCoroutines();
    // Does nothing for a key that was never used.
    void pauseCoroutines(uint32_t key, bool paused);
    // The task finishes at its next update; no coroutine runs then.
    void end() { mEnd = 1; }

    int32_t getContextCount() const { return mContextCount; }
    int32_t countCellBlocks() const;

    template <class T> static CoFunc toCoFunc(bool (T::*func)(QorContext&, Stack&)) {
        static_assert(std::is_base_of_v<QorTask, T>, "a coroutine is a member of a task class");
        return static_cast<CoFunc>(func);
    }

    // Starts the call behind CO_CALL_ASYNC unless the caller's frame has ended;
    // then the record comes back already ended.
    template <class T, class A>
    QorTSharedPointer<A> startCoroutineFrom(const QorCoArgs& caller, bool (T::*func)(QorContext&, Stack&),
                                            A* args, uint32_t key) {
        QorTSharedPointer<A> handle(args);
        if (caller.isEnd())
            args->mIsEnd = 1;
        else
            startCoroutine(func, args, key, false);
        return handle;
    }

    uint8_t mEnd = 0;

private:
    struct Group {
        RingLink mRing;
        uint8_t mPaused = 0;
    };
    union Cell {
        Cell() {}
        ~Cell() {}
        Cell* mNextFree;
        QorContext mContext;
    };
    static constexpr int kCellsPerBlock = 8;
    struct CellBlock {
        CellBlock* mPrev;
        Cell mCells[kCellsPerBlock];
    };

    Cell* takeCell();
    void removeContext(QorContext* context);
    static void destroyFrames(QorContext* context);

    CellBlock* mCellBlocks = nullptr;
    Cell* mFreeCells = nullptr;
    Cell* mNextCell = nullptr;
    Cell* mCellEnd = nullptr;
    std::map<uint32_t, Group> mGroups;
    int32_t mContextCount = 0;
};

// ---------------------------------------------------------------------------
// Coroutine macros. A body sees coContext and coStack (its parameters), and
// after CO_BEGIN coArgs (its typed argument record) and coLocal (its
// QorCoLocalImpl). Every yield and call first checks coArgs.isEnd(): once the
// frame has been destroyed during the body's own call (CO_RETURN, or a stop of
// its group from code it called), the body no longer touches frame or context.

// Declares a coroutine's argument record, with fields written as members
// ("int count = 0; float speed = 1;"). The record is built from an aggregate of
// the same fields, so callers may write {.speed = 2} or {3, 2.0f}.
#define CO_ARGS(name, ...)                                                                                   \
    struct QorCoFields##name {                                                                               \
        __VA_ARGS__                                                                                          \
    };                                                                                                       \
    struct QorCoArgs##name : QorTask::QorCoArgs, QorCoFields##name {                                         \
        QorCoArgs##name() = default;                                                                         \
        QorCoArgs##name(QorCoFields##name fields) : QorCoFields##name(std::move(fields)) {}                  \
    }

// In a class body: the record and the member function declaration.
#define CO_FUNC_PROTO(name, ...)                                                                             \
    CO_ARGS(name, __VA_ARGS__);                                                                              \
    bool name(QorTask::QorContext& coContext, QorTask::Stack& coStack)

// The head of a coroutine's definition.
#define CO_FUNC(Class, name)                                                                                 \
    bool Class::name([[maybe_unused]] QorTask::QorContext& coContext,                                        \
                     [[maybe_unused]] QorTask::Stack& coStack)

// Opens the body: takes the body's own references on its records for the
// whole call (the frame may die during it) and resumes where it left off.
#define CO_BEGIN(name)                                                                                       \
    QorTSharedPointer<QorCoArgs##name> coArgsRef(static_cast<QorCoArgs##name*>(coStack.mArgs.get()));        \
    if (coStack.mState == 0) coStack.mLocal = new QorCoLocalImpl();                                          \
    QorTSharedPointer<QorCoLocalImpl> coLocalRef(static_cast<QorCoLocalImpl*>(coStack.mLocal.get()));        \
    [[maybe_unused]] QorCoArgs##name& coArgs = *coArgsRef;                                                   \
    [[maybe_unused]] QorCoLocalImpl& coLocal = *coLocalRef;                                                  \
    switch (coStack.mState) {                                                                                \
    default:                                                                                                 \
        return false;                                                                                        \
    case 0:

// Yields; the body continues here in the (n + 1)-th update from now.
#define CO_SLEEP(n) CO_SLEEP_AT_(n, __LINE__)
#define CO_SLEEP_AT_(n, point)                                                                               \
    do {                                                                                                     \
        if (!coArgs.isEnd()) {                                                                               \
            coContext.sleep(n);                                                                              \
            coStack.mState = point;                                                                          \
        }                                                                                                    \
        return false;                                                                                        \
    case point:;                                                                                             \
    } while (false)

// Calls a coroutine of this task and waits for it: the callee starts at once,
// and when it returns the body continues here in the same update. The
// arguments build the callee's record (none, its fields' aggregate, or its
// own constructor's arguments); CO_CALL_ARGS(name) reads it afterwards.
#define CO_CALL(name, ...) CO_CALL_AT_(__LINE__, name, __VA_ARGS__)
#define CO_CALL_AT_(point, name, ...)                                                                        \
    do {                                                                                                     \
        if (!coArgs.isEnd()) {                                                                               \
            coStack.mState = point;                                                                          \
            coStack.mCallArgs = new QorCoArgs##name(__VA_ARGS__);                                            \
            coContext.pushStack(QorTask::toCoFunc(&std::remove_pointer_t<decltype(this)>::name),             \
                                coStack.mCallArgs.get());                                                    \
        }                                                                                                    \
        return true;                                                                                         \
    case point:;                                                                                             \
    } while (false)
#define CO_CALL_ARGS(name) (coStack.callArgs<QorCoArgs##name>())

// Starts a coroutine of this task on a new context at the back of the group
// `key` without waiting; evaluates to its record, whose isEnd tells when it
// has ended.
#define CO_CALL_ASYNC(name, key, ...)                                                                        \
    (this->startCoroutineFrom(coArgs, &std::remove_pointer_t<decltype(this)>::name,                          \
                              new QorCoArgs##name(__VA_ARGS__), (key)))

// Ends the body: its frame is destroyed now (with the clean-up call) and the
// caller, if any, continues in the same update.
#define CO_RETURN()                                                                                          \
    do {                                                                                                     \
        if (!coArgs.isEnd()) coContext.popStack();                                                           \
        return true;                                                                                         \
    } while (false)

// Starts the clean-up section: reached only by the clean-up call; running
// into it from the body returns.
#define CO_CLEANUP                                                                                           \
    CO_RETURN();                                                                                             \
    case -1:

// Closes the body; running off its end returns.
#define CO_END                                                                                               \
    }                                                                                                        \
    CO_RETURN()

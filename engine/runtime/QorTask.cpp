#include "engine/runtime/QorTask.h"

#include "engine/platform/Platform.h"

#include <atomic>
#include <cassert>
#include <exception>

namespace {

std::atomic<int32_t> gLiveContexts{0};

void unlinkFromRing(QorTask::RingLink* link) {
    link->mRingPrev->mRingNext = link->mRingNext;
    link->mRingNext->mRingPrev = link->mRingPrev;
    link->mRingPrev = link->mRingNext = link;
}

} // namespace

QorTask::Stack::~Stack() {
    if (mArgs) mArgs->mIsEnd = 1;
    if (mContext && mLocal && mContext->mTask->getRefCount() > 0) {
        mState = -1;
        (mContext->mTask->*mFunc)(*mContext, *this);
    }
    mArgs.reset();
    mLocal.reset();
}

QorTask::QorContext::QorContext(QorTask* task) : mTask(task) {
    ++gLiveContexts;
}

QorTask::QorContext::~QorContext() {
    --gLiveContexts;
}

int32_t QorTask::QorContext::getLiveCount() {
    return gLiveContexts.load();
}

void QorTask::QorContext::pushStack(CoFunc func, QorCoArgs* args) {
    mStackList.emplace_back(this, func, args);
}

void QorTask::QorContext::popStack() {
    if (mStackList.empty()) return;
    // Out of the list before it is destroyed: its clean-up call sees the
    // frame below as the top.
    std::list<Stack> popped;
    popped.splice(popped.begin(), mStackList, std::prev(mStackList.end()));
}

QorTask::QorTask() {
    startCoroutine(&QorTask::main, new QorCoArgs, 0, false);
}

QorTask::~QorTask() {
    for (auto& [key, group] : mGroups) {
        while (group.mRing.mRingNext != &group.mRing) {
            auto* context = static_cast<QorContext*>(group.mRing.mRingNext);
            destroyFrames(context);
            removeContext(context);
        }
    }
    mGroups.clear();
    while (mCellBlocks) {
        CellBlock* block = mCellBlocks;
        mCellBlocks = block->mPrev;
        delete block;
    }
}

// Bottom first, as the task dies: no clean-up calls, but every record ends.
void QorTask::destroyFrames(QorContext* context) {
    while (!context->mStackList.empty()) {
        std::list<Stack> popped;
        popped.splice(popped.begin(), context->mStackList, context->mStackList.begin());
    }
}

void QorTask::onDetach() {
    stopAllCoroutines();
}

void QorTask::onEnd() {}

bool QorTask::main(QorContext&, Stack&) {
    return false;
}

QorTask::Cell* QorTask::takeCell() {
    if (Cell* cell = mFreeCells) {
        mFreeCells = cell->mNextFree;
        return cell;
    }
    if (mNextCell == mCellEnd) {
        auto* block = new CellBlock;
        block->mPrev = mCellBlocks;
        mCellBlocks = block;
        mNextCell = block->mCells;
        mCellEnd = block->mCells + kCellsPerBlock;
    }
    return mNextCell++;
}

void QorTask::startCoroutine(CoFunc func, QorCoArgs* args, uint32_t key, bool atFront) {
    Cell* cell = takeCell();
    auto* context = new (&cell->mContext) QorContext(this);
    ++mContextCount;
    context->pushStack(func, args);
    RingLink& head = mGroups.try_emplace(key).first->second.mRing;
    RingLink* before = atFront ? head.mRingNext : &head;
    context->mRingNext = before;
    context->mRingPrev = before->mRingPrev;
    before->mRingPrev->mRingNext = context;
    before->mRingPrev = context;
}

void QorTask::removeContext(QorContext* context) {
    unlinkFromRing(context);
    context->~QorContext();
    auto* cell = reinterpret_cast<Cell*>(context);
    cell->mNextFree = mFreeCells;
    mFreeCells = cell;
    --mContextCount;
}

void QorTask::stopCoroutines(uint32_t key) {
    RingLink& head = mGroups.try_emplace(key).first->second.mRing;
    for (RingLink* link = head.mRingNext; link != &head; link = link->mRingNext) {
        auto* context = static_cast<QorContext*>(link);
        while (context->hasFrames()) context->popStack();
    }
}

void QorTask::stopAllCoroutines() {
    for (auto& entry : mGroups) stopCoroutines(entry.first);
}

void QorTask::pauseCoroutines(uint32_t key, bool paused) {
    auto found = mGroups.find(key);
    if (found != mGroups.end()) found->second.mPaused = paused ? 1 : 0;
}

bool QorTask::update() {
    if (mEnd) {
        onEnd();
        return true;
    }
    // Groups and contexts started during the loop are met when they land ahead of it.
    for (auto& entry : mGroups) {
        Group& group = entry.second;
        if (group.mPaused) continue;
        RingLink* link = group.mRing.mRingNext;
        while (link != &group.mRing) {
            auto* context = static_cast<QorContext*>(link);
            if (context->mSleep != 0) {
                --context->mSleep;
                link = context->mRingNext;
                continue;
            }
            try {
                while (context->hasFrames()) {
                    Stack& top = context->mStackList.back();
                    if (!(this->*top.mFunc)(*context, top)) break;
                }
            } catch (const std::exception& error) {
                // An error inside a coroutine ends its task through the clean-up path.
                const QorDTI* dti = getDTI();
                platform::debugPrint("%s: %s\n", dti && dti->getName() ? dti->getName() : "task",
                                     error.what());
                stopAllCoroutines();
                mEnd = 1;
                return false;
            }
            link = context->mRingNext;
            if (!context->hasFrames()) removeContext(context);
        }
    }
    if (mContextCount == 0) {
        onEnd();
        return true;
    }
    return false;
}

int32_t QorTask::countCellBlocks() const {
    int32_t count = 0;
    for (const CellBlock* block = mCellBlocks; block; block = block->mPrev) ++count;
    return count;
}

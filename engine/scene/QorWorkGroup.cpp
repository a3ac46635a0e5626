#include "engine/scene/QorWorkGroup.h"

QorWorkGroup::QorWorkGroupHandler::~QorWorkGroupHandler() {
    // A member destroyed without ever being detached leaves no stale entry.
    if (mGroup) mGroup->remove(mEntry);
}

void QorWorkGroup::QorWorkGroupHandler::onDetach(QorWorkBase*) {
    if (!mGroup) return;
    QorWorkGroup* group = mGroup;
    mGroup = nullptr;
    group->remove(mEntry);
}

QorWorkGroup::~QorWorkGroup() {
    for (Entry& entry : mWorkList) entry.mHandler->mGroup = nullptr;
}

void QorWorkGroup::add(QorWorkGroup* group, QorWorkBase* work) {
    group->mWorkList.push_back(Entry{work, nullptr});
    const WorkList::iterator entry = std::prev(group->mWorkList.end());
    auto* handler = new QorWorkGroupHandler(group, entry);
    entry->mHandler = handler;
    work->addHandler(handler);
}

void QorWorkGroup::remove(WorkList::iterator entry) {
    // Keep the cursor of a running walk off the erased entry.
    if (entry == mCursorNext) ++mCursorNext;
    if (entry == mCursor) mCursor = mWorkList.end();
    mWorkList.erase(entry);
}

void QorWorkGroup::begin() {
    mCursor = mWorkList.begin();
    mCursorNext = mCursor == mWorkList.end() ? mCursor : std::next(mCursor);
}

QorWorkBase* QorWorkGroup::current() const {
    return mCursor == mWorkList.end() ? nullptr : mCursor->mWork;
}

void QorWorkGroup::next() {
    mCursor = mCursorNext;
    if (mCursorNext != mWorkList.end()) ++mCursorNext;
}

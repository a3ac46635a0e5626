#pragma once
// A list of works with a walk cursor, embedded by the game in its own group
// objects. A work joins through add and leaves when it is detached from the
// task tree (or destroyed); the list holds no references. A walk is: begin;
// while current is not null: use it; next. The current member, or any other,
// may leave during the walk.

#include "engine/scene/QorWorkBase.h"

#include <cstddef>
#include <list>

class QorWorkGroup {
public:
    class QorWorkGroupHandler;
    struct Entry {
        QorWorkBase* mWork;
        QorWorkGroupHandler* mHandler;
    };
    using WorkList = std::list<Entry>;

    // Keeps its work's entry in the group; unlinks it when the work is
    // detached or the handler dies, whichever comes first.
    class QorWorkGroupHandler : public QorWorkBase::QorHandler {
    public:
        QorWorkGroupHandler(QorWorkGroup* group, WorkList::iterator entry) : mGroup(group), mEntry(entry) {}
        ~QorWorkGroupHandler() override;
        void onDetach(QorWorkBase* work) override;

        // Null once the work has left the group, or the group has gone.
        QorWorkGroup* mGroup;
        WorkList::iterator mEntry;
    };

    QorWorkGroup() = default;
    // Members stay alive; their handlers forget the group.
    ~QorWorkGroup();
    QorWorkGroup(const QorWorkGroup&) = delete;
    QorWorkGroup& operator=(const QorWorkGroup&) = delete;

    static void add(QorWorkGroup* group, QorWorkBase* work);

    void begin();
    QorWorkBase* current() const;
    void next();

    size_t getCount() const { return mWorkList.size(); }
    const WorkList& getWorkList() const { return mWorkList; }

private:
    void remove(WorkList::iterator entry);

    WorkList mWorkList;
    WorkList::iterator mCursor = mWorkList.end();
    WorkList::iterator mCursorNext = mWorkList.end();
};

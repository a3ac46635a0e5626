#pragma once
// An ordered array of script instances, a member type of script classes.
// Handlers hear of every insertion and erasure so that a view can follow the
// array. The class table names where element classes are looked up when
// elements are read; none means the default table.

#include "engine/core/QorListNode.h"
#include "engine/core/QorOVKDeclare.h"
#include "engine/core/QorSharedInstance.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/table/QorResTaskScriptScope.h"

#include <cstdint>
#include <vector>

class QorOVKInstanceArray {
public:
    QOR_DECLARE_OVK_TYPE_INFO

    using Element = QorTSharedPointer<QorResTaskScriptScope::QorTaskScript>;

    // Told of the array's changes; each call does nothing unless overridden.
    // A handler leaves the array's list when it is destroyed.
    class QorHandler : public QorListNode, public QorTSharedInstance<QorHandler> {
    public:
        using SPtr = QorTSharedPointer<QorHandler>;
        ~QorHandler() override;
        virtual void inserted(QorOVKInstanceArray& array, uint32_t index);
        virtual void willErase(QorOVKInstanceArray& array, uint32_t index);
        virtual void erased(QorOVKInstanceArray& array, uint32_t index);
    };

    QorOVKInstanceArray();
    // Drops every element and lets the handlers go.
    ~QorOVKInstanceArray();
    // A copy has the elements and class table but no handlers.
    QorOVKInstanceArray(const QorOVKInstanceArray& other);
    // The elements and the class table become the source's; each array keeps
    // its own handlers and none is told.
    QorOVKInstanceArray& operator=(const QorOVKInstanceArray& other);

    // Inserts before the element at the index, at the end past it; the value is
    // taken over (left null). The handlers hear the index asked for.
    void insert(uint32_t index, Element&& value);
    // Removes the element at the index; past the end nothing happens.
    void erase(uint32_t index);
    // Erases the first element until none is left, each erasure told.
    void clear();

    uint32_t size() const { return static_cast<uint32_t>(mElements.size()); }
    // A new reference to the element, or null past the end.
    Element get(uint32_t index) const;

    void setClassTable(QorResTaskScriptScope::QorClassTable* table) { mClassTable = table; }
    QorResTaskScriptScope::QorClassTable* getClassTable() const { return mClassTable; }
    // Links the handler first: the one added last is told first.
    void addHandler(QorHandler* handler);

private:
    std::vector<Element> mElements;
    QorListNode mHandlers;                                       // head of the ring of QorHandler
    QorResTaskScriptScope::QorClassTable* mClassTable = nullptr; // not owned
};

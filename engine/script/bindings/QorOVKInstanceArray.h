#pragma once
// An ordered array of script instances, a member type of script classes. The
// class table names where element classes are looked up when elements are
// read; none means the default table.

#include "engine/core/QorOVKDeclare.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/script/table/QorResTaskScriptScope.h"

#include <cstdint>
#include <vector>

class QorOVKInstanceArray {
public:
    QOR_DECLARE_OVK_TYPE_INFO

    using Element = QorTSharedPointer<QorResTaskScriptScope::QorTaskScript>;

    QorOVKInstanceArray();
    ~QorOVKInstanceArray();
    QorOVKInstanceArray(const QorOVKInstanceArray& other);
    // The elements and the class table become the source's.
    QorOVKInstanceArray& operator=(const QorOVKInstanceArray& other);

    uint32_t size() const { return static_cast<uint32_t>(mElements.size()); }
    // A new reference to the element, or null past the end.
    Element get(uint32_t index) const;

    void setClassTable(QorResTaskScriptScope::QorClassTable* table) { mClassTable = table; }
    QorResTaskScriptScope::QorClassTable* getClassTable() const { return mClassTable; }

private:
    std::vector<Element> mElements;
    QorResTaskScriptScope::QorClassTable* mClassTable = nullptr; // not owned
};

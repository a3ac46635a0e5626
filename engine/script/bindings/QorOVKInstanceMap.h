#pragma once
// An insertion-ordered map from text keys to script instances, a member type
// of script classes. Keys are told apart by their name hashes only. The class
// table names where element classes are looked up when elements are read;
// none means the default table.

#include "engine/core/QorOVKDeclare.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"
#include "engine/script/table/QorResTaskScriptScope.h"

#include <cstdint>
#include <list>

class QorOVKInstanceMap {
public:
    QOR_DECLARE_OVK_TYPE_INFO

    using Value = QorTSharedPointer<QorResTaskScriptScope::QorTaskScript>;
    struct Element {
        uint32_t mKeyHash = 0;
        QorString mKey;
        Value mValue;
    };

    QorOVKInstanceMap();
    ~QorOVKInstanceMap();
    QorOVKInstanceMap(const QorOVKInstanceMap& other);
    // The elements and the class table become the source's.
    QorOVKInstanceMap& operator=(const QorOVKInstanceMap& other);

    uint32_t size() const { return static_cast<uint32_t>(mElements.size()); }
    // A new reference to the value of the key, or null.
    Value find(const QorString& key) const;

    void setClassTable(QorResTaskScriptScope::QorClassTable* table) { mClassTable = table; }
    QorResTaskScriptScope::QorClassTable* getClassTable() const { return mClassTable; }

private:
    std::list<Element> mElements;
    QorResTaskScriptScope::QorClassTable* mClassTable = nullptr; // not owned
};

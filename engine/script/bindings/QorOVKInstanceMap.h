#pragma once
// An insertion-ordered map from text keys to script instances, a member type
// of script classes. Keys are told apart by their name hashes only. Handlers
// hear of every insertion and erasure so that a view can follow the map. The
// class table names where element classes are looked up when elements are
// read; none means the default table.

#include "engine/core/QorListNode.h"
#include "engine/core/QorOVKDeclare.h"
#include "engine/core/QorSharedInstance.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"
#include "engine/table/QorResTaskScriptScope.h"

#include <cstdint>
#include <list>
#include <unordered_map>

class QorOVKInstanceMap {
public:
    QOR_DECLARE_OVK_TYPE_INFO

    using Value = QorTSharedPointer<QorResTaskScriptScope::QorTaskScript>;
    struct Element {
        uint32_t mKeyHash = 0;
        QorString mKey;
        Value mValue;
    };
    using ElementList = std::list<Element>;

    // Told of the map's changes; each call does nothing unless overridden.
    // A handler leaves the map's list when it is destroyed.
    class QorHandler : public QorListNode, public QorTSharedInstance<QorHandler> {
    public:
        using SPtr = QorTSharedPointer<QorHandler>;
        ~QorHandler() override;
        virtual void inserted(QorOVKInstanceMap& map, const QorString& beforeKey, const QorString& key);
        virtual void willErase(QorOVKInstanceMap& map, const QorString& key);
        virtual void erased(QorOVKInstanceMap& map, const QorString& key);
    };

    // Walks the elements in insertion order, holding copies of the current key
    // and value; stepping onto the end keeps the last copies.
    class Iterator {
    public:
        Iterator(const ElementList& list, ElementList::const_iterator position);
        Iterator& operator++();
        bool operator==(const Iterator& other) const { return mPosition == other.mPosition; }
        const QorString& getKey() const { return mKey; }
        const Value& getValue() const { return mValue; }

    private:
        friend class QorOVKInstanceMap;
        void refresh();

        const ElementList* mList;
        ElementList::const_iterator mPosition;
        QorString mKey;
        Value mValue;
    };

    QorOVKInstanceMap();
    // Drops every element and lets the handlers go.
    ~QorOVKInstanceMap();
    // A copy has the elements and class table but no handlers.
    QorOVKInstanceMap(const QorOVKInstanceMap& other);
    // The elements and the class table become the source's, the index is
    // rebuilt over the copies; each map keeps its own handlers and none is told.
    QorOVKInstanceMap& operator=(const QorOVKInstanceMap& other);

    // A new reference to the value of the key, or null.
    Value find(const QorString& key) const;
    // Inserts before the element of beforeKey (at the end when there is none);
    // an element of the same key is erased first. The value is taken over.
    void insert(const QorString& beforeKey, const QorString& key, Value&& value);
    // Removes the element of the key; a missing key does nothing.
    void erase(const QorString& key);
    // Removes the element at the iterator; gives the one after it.
    Iterator erase(const Iterator& at);
    // Erases the first element until none is left, each erasure told.
    void clear();

    uint32_t size() const { return static_cast<uint32_t>(mElements.size()); }
    Iterator begin() const { return Iterator(mElements, mElements.begin()); }
    Iterator end() const { return Iterator(mElements, mElements.end()); }

    void setClassTable(QorResTaskScriptScope::QorClassTable* table) { mClassTable = table; }
    QorResTaskScriptScope::QorClassTable* getClassTable() const { return mClassTable; }
    // Links the handler first: the one added last is told first.
    void addHandler(QorHandler* handler);

private:
    // Tells, unlinks and drops the element; `key` is what the handlers hear.
    ElementList::iterator eraseElement(ElementList::iterator element, const QorString& key);
    void rebuildIndex();

    std::unordered_map<uint32_t, ElementList::iterator> mIndex;
    ElementList mElements;
    QorListNode mHandlers;                                       // head of the ring of QorHandler
    QorResTaskScriptScope::QorClassTable* mClassTable = nullptr; // not owned
};

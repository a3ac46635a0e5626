#include "engine/window/QorMemberTVItem.h"

#include "engine/core/QorNameHash.h"
#include "engine/core/QorOVKPrimitive.h"
#include "engine/core/QorOVKVariable.h"
#include "engine/core/QorXMLValue.h"
#include "engine/script/QorClass.h"
#include "engine/script/QorClassTable.h"
#include "engine/window/QorInspector.h"

using TaskScript = QorResTaskScriptScope::QorTaskScript;
using Row = TaskScript::QorMemberTVItem;
using Item = QorWndTreeView::QorItem;

namespace {

std::vector<QorString> splitList(const QorXMLValue& element, const char* name) {
    std::vector<QorString> items;
    const QorString& text = getLayoutText(element, name);
    if (!text.isEmpty()) text.split(items, ",");
    for (QorString& item : items)
        for (const char* blank : {"\r", "\n", "\t", " "}) item.replaceAll(blank, "");
    return items;
}

QorString numberText(int64_t number) {
    return QorString(number);
}

QorString indexedText(const QorString& text, int64_t index) {
    QorString out;
    out.format("%s[%lld]", text.getText(), static_cast<long long>(index));
    return out;
}

// Members of these types hold script objects.
bool holdsScriptObjects(const QorOVKTypeInfo* type) {
    const auto* cls = dynamic_cast<const QorResTaskScriptScope::QorClassBase*>(type);
    if (cls && cls->isTaskScriptClass()) return true;
    return type && (type->isKindOf(&QorOVKInstanceArray::getOVKStaticTypeInfo()) ||
                    type->isKindOf(&QorOVKInstanceMap::getOVKStaticTypeInfo()));
}

// The rows in display order, each with its subtree skipped.
template <class F> void forEachChild(Item* parent, F&& f) {
    Item* end = parent->getLastDescendant();
    if (end == parent) return;
    for (Item* child = parent->getThreadNext();;) {
        Item* last = child->getLastDescendant();
        f(child);
        if (last == end) break;
        child = last->getThreadNext();
    }
}

} // namespace

Row::QorMemberTVItem(QorWndTreeView* treeView, const QorString& label, const QorString& name)
    : QorItem(treeView, label, name), mObservers(std::make_unique<Observers>()) {}

Row::~QorMemberTVItem() {
    if (mObservers) {
        mObservers->second.reset();
        mObservers->first.reset();
        mObservers.reset();
    }
}

QorOVKTypeInfo* Row::typeOfElement(const TaskScript* element) {
    if (!element) return nullptr;
    if (QorResTaskScriptScope::QorClass* cls = element->getScriptClass()) return cls;
    return element->getOVKTypeInfo();
}

void Row::readClassLists(const QorXMLValue& property, const QorClassTable* table) {
    for (const QorString& name : splitList(property, "type")) {
        QorOVKTypeInfo* found = nullptr;
        if (table) {
            auto it = table->mTypes.find(name.getHash());
            if (it != table->mTypes.end()) found = it->second.get();
        }
        mClassList.push_back(found);
    }
    for (QorString& name : splitList(property, "elementName")) mClassDisplayNames.push_back(std::move(name));
    for (QorString& icon : splitList(property, "iconName")) mClassIcons.push_back(std::move(icon));
}

void Row::findElementLook(const QorOVKTypeInfo* elementClass, QorString& name, QorString& icon) const {
    name = elementClass ? elementClass->getName() : QorString();
    icon = kDefaultIcon;
    if (!elementClass) return;
    for (size_t k = 0; k < mClassList.size(); ++k) {
        if (!mClassList[k] || mClassList[k]->getNameHash() != elementClass->getNameHash()) continue;
        if (k < mClassDisplayNames.size()) name = mClassDisplayNames[k];
        if (k < mClassIcons.size()) icon = mClassIcons[k];
        return;
    }
}

void Row::finishElementItem(const QorString& icon) {
    mIconName = icon;
    mDraggable = 0;
    mLabelEditable = 0;
    updateLabel();
}

Row::SPtr Row::makeArrayElementItem(QorWndTreeView* tree, uint32_t index, TaskScript* element) const {
    QorOVKTypeInfo* type = typeOfElement(element);
    QorString name, icon;
    findElementLook(type, name, icon);
    SPtr row(new QorMemberTVItem(tree, indexedText(name, index), numberText(index)));
    row->mElementName = name;
    row->mPath = mPath;
    row->mPath.push_back({numberText(index), 0});
    row->mValuePtr = element;
    row->mValueType = type;
    row->finishElementItem(icon);
    return row;
}

Row::SPtr Row::makeMapElementItem(QorWndTreeView* tree, const QorString& key, TaskScript* element) const {
    QorOVKTypeInfo* type = typeOfElement(element);
    QorString name, icon;
    findElementLook(type, name, icon);
    SPtr row(new QorMemberTVItem(tree, key, key));
    row->mElementName = name;
    row->mPath = mPath;
    row->mPath.push_back({key, 0});
    row->mValuePtr = element;
    row->mValueType = type;
    row->finishElementItem(icon);
    return row;
}

Row* Row::insertArrayElementItem(QorWndTreeView* tree, const QorInspectorHandler::InsertArrayElement& event) {
    if (!tree) return nullptr;
    const QorString name =
        event.displayName ? QorString(event.displayName) : TaskScript::getOVKStaticTypeInfo().getName();
    const QorString nodeName = numberText(event.index);
    SPtr row(new QorMemberTVItem(tree, indexedText(name, event.index), nodeName));
    row->mElementName = name;
    row->mPath = mPath;
    row->mPath.push_back({nodeName, 0});
    row->mValuePtr = event.element;
    row->mValueType = typeOfElement(event.element);
    row->finishElementItem(event.icon);
    Item* before = findChild(nodeName);
    tree->moveItem(before ? before : this, row.get(), before ? 0 : 3);
    // Also when the row went last: an index past the end is reported as asked,
    // and the row must carry the position the element really took.
    renumberElementItems(tree);
    // A row a tree handler kept out goes with the holder.
    return row->getParent() ? row.get() : nullptr;
}

Row* Row::insertMapElementItem(QorWndTreeView* tree, const QorInspectorHandler::InsertMapElement& event) {
    if (!tree) return nullptr;
    SPtr row(new QorMemberTVItem(tree, event.key, event.key));
    row->mElementName = event.key;
    row->mPath = mPath;
    row->mPath.push_back({event.key, 0});
    row->mValuePtr = event.element;
    row->mValueType = typeOfElement(event.element);
    row->finishElementItem(event.icon);
    Item* before = event.positionKey.isEmpty() ? nullptr : findChild(event.positionKey);
    tree->moveItem(before ? before : this, row.get(), before ? 0 : 3);
    return row->getParent() ? row.get() : nullptr;
}

bool Row::eraseArrayElementItem(QorWndTreeView* tree, uint32_t index) {
    Item* row = findChild(numberText(index));
    if (!row || !tree) return false;
    tree->removeItem(row);
    renumberElementItems(tree);
    return true;
}

bool Row::eraseMapElementItem(QorWndTreeView* tree, const QorString& key) {
    Item* row = findChild(key);
    if (!row || !tree) return false;
    tree->removeItem(row);
    return true;
}

void Row::renumberElementItems(QorWndTreeView* tree) {
    const size_t step = mPath.size();
    int64_t position = 0;
    forEachChild(this, [&](Item* child) {
        auto* row = dynamic_cast<Row*>(child);
        if (!row) return;
        const QorString number = numberText(position);
        Item* last = row->getLastDescendant();
        for (Item* n = row;; n = n->getThreadNext()) {
            auto* below = dynamic_cast<Row*>(n);
            if (below && below->mPath.size() > step) below->mPath[step].mName = number;
            if (n == last) break;
        }
        row->setName(number);
        const QorString label = indexedText(row->mElementName, position);
        if (tree) {
            tree->setItemText(row, label);
        } else {
            row->mLabel = label;
            row->updateLabel();
        }
        ++position;
    });
}

Row* Row::addHeaderItems(QorWndTreeView* tree, Item* parent, const Path& ownerPath,
                         const QorString& memberName, const QorOVKVariable& member,
                         const QorXMLValue& property) {
    if (!tree || member.mCount <= 1 || !holdsScriptObjects(member.mTypeInfo)) return nullptr;
    const QorString& given = getLayoutText(property, "displayName");
    const QorString displayName = given.isEmpty() ? memberName : given;
    SPtr header(new QorMemberTVItem(tree, displayName, memberName));
    header->mValueType = &OVKVoid::getOVKStaticTypeInfo();
    header->mEnableAdd = isLayoutNotFalse(property, "enableAdd");
    header->mEnableRemove = isLayoutNotFalse(property, "enableRemove");
    header->mDeletable = 0;
    header->finishElementItem(QorString(kDefaultIcon));
    tree->moveItem(parent, header.get(), 3);
    for (uint32_t j = 0; j < member.mCount; ++j) {
        SPtr row(new QorMemberTVItem(tree, indexedText(displayName, j), indexedText(memberName, j)));
        row->mValuePtr = member.getElementAddress(j);
        row->mValueType = member.mTypeInfo;
        row->mPath = ownerPath;
        row->mPath.push_back({memberName, j});
        row->mDeletable = 0;
        row->finishElementItem(QorString(kDefaultIcon));
        tree->moveItem(header.get(), row.get(), 3);
    }
    return header.get();
}

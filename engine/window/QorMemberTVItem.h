#pragma once
// A row of the task-script inspector's member tree. A row stands for a member
// of an inspected object, an element of a member holding several script
// objects (under a header row for that member), an element of an instance
// array or an entry of an instance map. It keeps the value it shows, that
// value's type, its path from the inspected object, the classes that may be
// added to the container it shows, and the container's editing permissions.
//
// Rows are found again by their node names, so the rules that name them live
// here for the tree builder and the container handlers alike:
//
//     array row "list" (path list)                 map row "enemies" (path enemies)
//       "0"  label "Item[0]"  path list.0            "boss"  label "boss"  path enemies.boss
//       "1"  label "Item[1]"  path list.1
//     header row "child" (a member of two objects, label its display name)
//       "child[0]"  label "Child[0]"  path child[0]
//
// Element rows of an array are named by their position, so inserting before
// one or erasing one renumbers the rows after it (names, labels and the
// position step of every path below).

#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"
#include "engine/script/QorTaskScript.h"
#include "engine/script/bindings/QorOVKInstanceArray.h"
#include "engine/script/bindings/QorOVKInstanceMap.h"
#include "engine/table/QorResTaskScriptScope.h"
#include "engine/window/QorInspectorHandler.h"
#include "engine/window/QorWndTreeView.h"

#include <memory>
#include <utility>
#include <vector>

class QorOVKTypeInfo;
class QorXMLValue;
struct QorOVKVariable;

class QorResTaskScriptScope::QorTaskScript::QorMemberTVItem : public QorWndTreeView::QorItem {
public:
    using SPtr = QorTSharedPointer<QorMemberTVItem>;
    using Path = std::vector<MemberIndex>;
    // The row's observers of the container it shows: array first, map second.
    using Observers = std::pair<QorOVKInstanceArray::QorHandler::SPtr, QorOVKInstanceMap::QorHandler::SPtr>;

    // The icon of rows whose class names none.
    static constexpr const char* kDefaultIcon = "QorWndPartsFldOpen";
    // The label of a class-list entry that names no class.
    static constexpr const char* kUndefinedType = "Undefined type";

    // Not yet in the tree: the creator fills the fields, lays the row out and places it.
    QorMemberTVItem(QorWndTreeView* treeView, const QorString& label, const QorString& name);
    // Lets the observers go (the map's first), then the rest.
    ~QorMemberTVItem() override;

    // The class lists from a layout "property" entry: "type", "elementName"
    // and "iconName", each split at "," with every CR, LF, tab and space
    // removed; each type is looked up in the class table (null when absent).
    void readClassLists(const QorXMLValue& property, const QorClassTable* table);
    // The display name and icon of elements of the class: from its position
    // in the class lists, else its type name and the default icon.
    void findElementLook(const QorOVKTypeInfo* elementClass, QorString& name, QorString& icon) const;

    // The builder's rows for what this row's container holds; not yet placed.
    SPtr makeArrayElementItem(QorWndTreeView* tree, uint32_t index, QorTaskScript* element) const;
    SPtr makeMapElementItem(QorWndTreeView* tree, const QorString& key, QorTaskScript* element) const;
    // The container handlers' rows: made from the event, placed before the
    // child named like the new element (array, then renumbered) or before the
    // child named by the position key (map), else last. Returns the new row.
    QorMemberTVItem* insertArrayElementItem(QorWndTreeView* tree,
                                            const QorInspectorHandler::InsertArrayElement& event);
    QorMemberTVItem* insertMapElementItem(QorWndTreeView* tree,
                                          const QorInspectorHandler::InsertMapElement& event);
    // Removes the element's row (and renumbers an array's); a missing row changes nothing.
    bool eraseArrayElementItem(QorWndTreeView* tree, uint32_t index);
    bool eraseMapElementItem(QorWndTreeView* tree, const QorString& key);
    // Names child i (in display order) i, labels it with its element name and
    // i, and writes i into the position step of its path and its descendants'.
    void renumberElementItems(QorWndTreeView* tree);

    // For a member of script-class or list type holding more than one: a header
    // row (last child of the parent) with a row per element under it. The
    // layout entry (the shared empty value when the layout has none) gives the
    // display name and the permissions. Null, nothing made, otherwise.
    static QorMemberTVItem* addHeaderItems(QorWndTreeView* tree, QorWndTreeView::QorItem* parent,
                                           const Path& ownerPath, const QorString& memberName,
                                           const QorOVKVariable& member, const QorXMLValue& property);

    // The type a row shows for a script object: its script class, else its own.
    static QorOVKTypeInfo* typeOfElement(const QorTaskScript* element);

    std::unique_ptr<Observers> mObservers;
    void* mValuePtr = nullptr;
    QorOVKTypeInfo* mValueType = nullptr;
    std::vector<QorOVKTypeInfo*> mClassList;
    std::vector<QorString> mClassDisplayNames;
    std::vector<QorString> mClassIcons;
    Path mPath;
    QorString mElementName;
    bool mEnableAdd = true;
    bool mEnableRemove = true;

private:
    // Sets the icon, lays the row out and gives it the element rows' flags.
    void finishElementItem(const QorString& icon);
};

#pragma once
// The inspector's member tree and its lists. A row that shows an instance
// array or map gets a list handler: whoever changes the list (the user
// through the window, a script, the editor link), the handler reports it to
// the inspector window's handlers as InsertArrayElement, EraseArrayElement,
// ErasedArrayElement or their map counterparts, and the window's
// QorRootInstanceHandler adds or removes the element's row.
//
//     this                      the object the tree shows
//       enemies                 a map member: one row per element, by key
//         boss                  an element; its own lists below it
//       child                   a member of two objects: a group row
//         child[0], child[1]

#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"
#include "engine/script/QorTaskScript.h"
#include "engine/script/bindings/QorOVKInstanceArray.h"
#include "engine/script/bindings/QorOVKInstanceMap.h"
#include "engine/window/QorInspectorHandler.h"
#include "engine/window/QorMemberTVItem.h"
#include "engine/window/QorWnd.h"
#include "engine/window/QorWndTreeView.h"

#include <cstdint>

class QorXMLValue;

// What the array and map handlers both keep: the window told, the object the row belongs
// to, the row (weakly: events after its end carry an empty path) and the
// element infos by class name hash.
struct QorInspectorListLink {
    QorTWeakPointer<QorWnd> wnd;
    QorTWeakPointer<QorResTaskScriptScope::QorTaskScript> script;
    QorTWeakPointer<QorResTaskScriptScope::QorTaskScript::QorMemberTVItem> row;
    QorResTaskScriptScope::QorTaskScript::ElementInfoMap elementInfos;

    // The event's object and the row's path.
    void fillHeader(QorResTaskScriptScope::QorInspectorHandler::Header& header) const;
    // The element's icon and display name: its class's info, else the
    // default icon and no name.
    void findLook(const QorResTaskScriptScope::QorTaskScript* element, QorString& icon,
                  const char*& name) const;
};

class QorOVKInstanceArrayHandler : public QorOVKInstanceArray::QorHandler, public QorInspectorListLink {
public:
    ~QorOVKInstanceArrayHandler() override;
    void inserted(QorOVKInstanceArray& array, uint32_t index) override;
    void willErase(QorOVKInstanceArray& array, uint32_t index) override;
    void erased(QorOVKInstanceArray& array, uint32_t index) override;
};

class QorOVKInstanceMapHandler : public QorOVKInstanceMap::QorHandler, public QorInspectorListLink {
public:
    ~QorOVKInstanceMapHandler() override;
    void inserted(QorOVKInstanceMap& map, const QorString& beforeKey, const QorString& key) override;
    void willErase(QorOVKInstanceMap& map, const QorString& key) override;
    void erased(QorOVKInstanceMap& map, const QorString& key) override;
};

// Records the icon and display name a list handler shows for one class.
void setElementInfo(QorInspectorListLink& handler, uint32_t typeHash, const QorString& name,
                    const QorString& icon);

// The row holding the list an item belongs to: the item itself when it shows
// an instance array or map, else its parent when that one does; else null.
QorResTaskScriptScope::QorTaskScript::QorMemberTVItem* findListMemberItem(QorWndTreeView::QorItem* item);

// A member's "property" settings: its own child element, completed once with
// the attributes of its type's element; the type's element alone when the
// member has no child of its own; null when neither exists.
QorXMLValue* findPropertyElement(QorXMLValue* property, const QorString& memberName,
                                 const QorString& typeName);

#include "engine/window/QorInspectorTree.h"

#include "engine/core/QorNameHash.h"
#include "engine/core/QorOVKVariable.h"
#include "engine/core/QorSync.h"
#include "engine/core/QorVariant.h"
#include "engine/core/QorXMLValue.h"
#include "engine/script/QorClass.h"
#include "engine/script/QorClassTable.h"
#include "engine/window/QorInspector.h"
#include "engine/window/QorMessageBox.h"
#include "engine/window/QorSWndEng.h"
#include "engine/window/QorWndEdit.h"
#include "engine/window/QorWndPullDown.h"
#include "engine/window/QorWndScrollView.h"

#include <utility>
#include <vector>

using TaskScript = QorResTaskScriptScope::QorTaskScript;
using Row = TaskScript::QorMemberTVItem;
using Item = QorWndTreeView::QorItem;
using Handler = QorResTaskScriptScope::QorInspectorHandler;

namespace {

// Nesting of objects is followed this deep at most: a list may hold an
// object that holds the list again.
constexpr size_t kMaxTreeDepth = 64;

QorOVKInstanceArray* asArray(const Row* row) {
    return row ? QorOVKVariable::castTo<QorOVKInstanceArray>(row->mValueType, row->mValuePtr) : nullptr;
}

QorOVKInstanceMap* asMap(const Row* row) {
    return row ? QorOVKVariable::castTo<QorOVKInstanceMap>(row->mValueType, row->mValuePtr) : nullptr;
}

bool isList(const QorOVKTypeInfo* type) {
    return type && (type->isKindOf(&QorOVKInstanceArray::getOVKStaticTypeInfo()) ||
                    type->isKindOf(&QorOVKInstanceMap::getOVKStaticTypeInfo()));
}

QorResTaskScriptScope::QorClass* asScriptClass(QorOVKTypeInfo* type) {
    auto* cls = dynamic_cast<QorResTaskScriptScope::QorClass*>(type);
    return cls && cls->isTaskScriptClass() ? cls : nullptr;
}

TaskScript::ElementInfoMap makeElementInfos(const Row& row) {
    TaskScript::ElementInfoMap infos;
    for (size_t k = 0; k < row.mClassList.size(); ++k) {
        const QorOVKTypeInfo* type = row.mClassList[k];
        if (!type) {
            infos[0] = {QorString(Row::kUndefinedType), QorString(Row::kDefaultIcon)};
            continue;
        }
        infos[type->getNameHash()] = {
            k < row.mClassDisplayNames.size() ? row.mClassDisplayNames[k] : type->getName(),
            k < row.mClassIcons.size() ? row.mClassIcons[k] : QorString(Row::kDefaultIcon)};
    }
    return infos;
}

// The first selected row in display order, or null.
Item* selectedItem(QorWndTreeView* tree) {
    Item* root = tree->getRoot();
    for (Item* n = root->getThreadNext(); n != root; n = n->getThreadNext())
        if (n->isSelected()) return n;
    return nullptr;
}

std::vector<TaskScript::MemberIndex> withoutLast(std::vector<TaskScript::MemberIndex> path) {
    if (!path.empty()) path.pop_back();
    return path;
}

// Rows the builder makes for members: not dragged, not renamed, not removed.
Row::SPtr makeMemberItem(QorWndTreeView* tree, const QorString& label, const QorString& name) {
    Row::SPtr row(new Row(tree, label, name));
    row->mIconName = Row::kDefaultIcon;
    row->mDraggable = 0;
    row->mLabelEditable = 0;
    row->mDeletable = 0;
    return row;
}

} // namespace

// Handlers on the shown arrays and maps.

void QorInspectorListLink::fillHeader(Handler::Header& header) const {
    header.root = script.get();
    if (Row* shown = row.get()) header.path = shown->mPath;
}

void QorInspectorListLink::findLook(const TaskScript* element, QorString& icon, const char*& name) const {
    icon = Row::kDefaultIcon;
    name = nullptr;
    const QorOVKTypeInfo* type = Row::typeOfElement(element);
    if (!type) return;
    auto it = elementInfos.find(type->getNameHash());
    if (it == elementInfos.end()) return;
    icon = it->second.iconName;
    name = it->second.name.getText();
}

void setElementInfo(QorInspectorListLink& handler, uint32_t typeHash, const QorString& name,
                    const QorString& icon) {
    handler.elementInfos[typeHash] = {name, icon};
}

namespace {

// Raises the event, filled by `fill` after the header, while the window
// lives; the row is held for the call.
template <class Event, class Fill> void tell(const QorInspectorListLink& link, Fill fill) {
    QorWnd::SPtr to(link.wnd.get());
    if (!to) return;
    const Row::SPtr held(link.row.get());
    Event event;
    link.fillHeader(event);
    fill(event);
    Handler::raise(to.get(), event);
}

} // namespace

QorOVKInstanceArrayHandler::~QorOVKInstanceArrayHandler() = default;

void QorOVKInstanceArrayHandler::inserted(QorOVKInstanceArray& array, uint32_t index) {
    const QorOVKInstanceArray::Element element = array.get(index);
    tell<Handler::InsertArrayElement>(*this, [&](Handler::InsertArrayElement& e) {
        e.index = static_cast<int32_t>(index);
        e.element = element.get();
        findLook(e.element, e.icon, e.displayName);
    });
}

void QorOVKInstanceArrayHandler::willErase(QorOVKInstanceArray&, uint32_t index) {
    tell<Handler::EraseArrayElement>(*this, [&](auto& e) { e.index = static_cast<int32_t>(index); });
}

void QorOVKInstanceArrayHandler::erased(QorOVKInstanceArray&, uint32_t index) {
    tell<Handler::ErasedArrayElement>(*this, [&](auto& e) { e.index = static_cast<int32_t>(index); });
}

QorOVKInstanceMapHandler::~QorOVKInstanceMapHandler() = default;

void QorOVKInstanceMapHandler::inserted(QorOVKInstanceMap& map, const QorString& beforeKey,
                                        const QorString& key) {
    const QorOVKInstanceMap::Value element = map.find(key);
    tell<Handler::InsertMapElement>(*this, [&](Handler::InsertMapElement& e) {
        e.positionKey = beforeKey;
        e.key = key;
        e.element = element.get();
        findLook(e.element, e.icon, e.displayName);
    });
}

void QorOVKInstanceMapHandler::willErase(QorOVKInstanceMap&, const QorString& key) {
    tell<Handler::EraseMapElement>(*this, [&](auto& e) { e.key = key; });
}

void QorOVKInstanceMapHandler::erased(QorOVKInstanceMap&, const QorString& key) {
    tell<Handler::ErasedMapElement>(*this, [&](auto& e) { e.key = key; });
}

// Tree building.

Row* findListMemberItem(Item* item) {
    auto* row = dynamic_cast<Row*>(item);
    if (!row) return nullptr;
    if (isList(row->mValueType)) return row;
    auto* parent = dynamic_cast<Row*>(row->getParent());
    return parent && isList(parent->mValueType) ? parent : nullptr;
}

QorXMLValue* findPropertyElement(QorXMLValue* property, const QorString& memberName,
                                 const QorString& typeName) {
    if (!property) return nullptr;
    QorXMLValue* member = property->findChild(memberName);
    QorXMLValue* type = property->findChild(typeName);
    if (!member) return type;
    if (!type) return member;
    for (const auto& [hash, attribute] : type->getAttributes())
        if (!member->getAttributes().count(hash)) member->setAttribute(attribute.mName, attribute.mValue);
    return member;
}

TaskScript::ElementInfoMap* TaskScript::setupItem(QorWnd* wnd, QorWndTreeView*, TaskScript* script,
                                                  QorXMLValue* element, QorMemberTVItem* row) {
    if (!row) return nullptr;
    if (element && element != QorXMLValue::getNullValue())
        row->readClassLists(*element, script ? script->getClassTable() : nullptr);
    QorInspectorListLink* link = nullptr;
    if (QorOVKInstanceArray* array = asArray(row)) {
        QorTSharedPointer<QorOVKInstanceArrayHandler> handler(new QorOVKInstanceArrayHandler());
        row->mObservers->first = handler.get();
        array->addHandler(handler.get());
        link = handler.get();
    } else if (QorOVKInstanceMap* map = asMap(row)) {
        QorTSharedPointer<QorOVKInstanceMapHandler> handler(new QorOVKInstanceMapHandler());
        row->mObservers->second = handler.get();
        map->addHandler(handler.get());
        link = handler.get();
    } else {
        return nullptr;
    }
    link->wnd = wnd;
    link->script = script;
    link->row = row;
    link->elementInfos = makeElementInfos(*row);
    return &link->elementInfos;
}

void TaskScript::addMemberItems(QorWnd* wnd, QorWndTreeView* tree, QorMemberTVItem* parent, TaskScript* owner,
                                const std::vector<MemberIndex>& path) {
    if (!tree || !parent || path.size() > kMaxTreeDepth) return;
    // The layout that describes the parent row: the owner's, else the shown object's.
    TaskScript* described = owner                               ? owner
                            : asScriptClass(parent->mValueType) ? static_cast<TaskScript*>(parent->mValuePtr)
                                                                : nullptr;
    QorClass* layoutClass = described ? described->getScriptClass() : nullptr;
    if (layoutClass && layoutClass->mInspectorLayout) {
        QorXMLValue* element =
            findPropertyElement(layoutClass->mInspectorLayout->findChild("property"), parent->getName(),
                                parent->mValueType ? parent->mValueType->getName() : QorString());
        setupItem(wnd, tree, described, element, parent);
    }
    TaskScript* shown =
        asScriptClass(parent->mValueType) ? static_cast<TaskScript*>(parent->mValuePtr) : nullptr;

    if (QorOVKInstanceArray* array = asArray(parent)) {
        for (uint32_t i = 0; i < array->size(); ++i) {
            const QorOVKInstanceArray::Element element = array->get(i);
            QorMemberTVItem::SPtr item = parent->makeArrayElementItem(tree, i, element.get());
            tree->moveItem(parent, item.get(), 3);
            addMemberItems(wnd, tree, item.get(), shown, item->mPath);
        }
    } else if (QorOVKInstanceMap* map = asMap(parent)) {
        for (auto it = map->begin(); !(it == map->end()); ++it) {
            QorMemberTVItem::SPtr item = parent->makeMapElementItem(tree, it.getKey(), it.getValue().get());
            tree->moveItem(parent, item.get(), 3);
            addMemberItems(wnd, tree, item.get(), shown, item->mPath);
        }
    }
    if (!shown) return;

    QorClass* cls = shown->getScriptClass();
    QorXMLValue* property =
        cls && cls->mInspectorLayout ? cls->mInspectorLayout->findChild("property") : nullptr;
    if (!cls) return;
    for (const auto& [hash, variable] : shown->getMemberVarsByName()) {
        auto decl = cls->mMemberVariables.find(hash);
        if (decl == cls->mMemberVariables.end() || !variable) continue;
        const QorString& name = decl->second.mName;
        QorOVKTypeInfo* type = variable->mTypeInfo;
        if (!type) continue;
        QorClass* memberClass = asScriptClass(type);
        const QorString& typeName = type->getName();
        const bool listType = typeName == "QorOVKInstanceArray" || typeName == "QorOVKInstanceMap";
        if (!(memberClass && memberClass->mInspectorLayout) && !(listType && !(name == typeName))) continue;

        const QorXMLValue* description = findPropertyElement(property, name, typeName);
        const QorXMLValue& d = description ? *description : *QorXMLValue::getNullValue();
        const bool hidden = isLayoutTrue(d, "hidden");
        if (variable->mCount > 1) {
            QorMemberTVItem* group = QorMemberTVItem::addHeaderItems(tree, parent, path, name, *variable, d);
            if (!group) continue;
            if (hidden) tree->setItemHidden(group, true);
            for (const Item::SPtr& c : Item::ChildList(group->getChildList()))
                if (auto* row = dynamic_cast<QorMemberTVItem*>(c.get()))
                    addMemberItems(wnd, tree, row, shown, row->mPath);
            continue;
        }
        const QorString& given = getLayoutText(d, "displayName");
        QorMemberTVItem::SPtr item = makeMemberItem(tree, given.isEmpty() ? name : given, name);
        item->mValuePtr = variable->getElementAddress(0);
        item->mValueType = type;
        item->mPath = path;
        item->mPath.push_back({name, 0});
        item->mEnableAdd = isLayoutNotFalse(d, "enableAdd");
        item->mEnableRemove = isLayoutNotFalse(d, "enableRemove");
        item->updateLabel();
        tree->moveItem(parent, item.get(), 3);
        if (hidden) tree->setItemHidden(item.get(), true);
        addMemberItems(wnd, tree, item.get(), shown, item->mPath);
    }
}

// The inspector window's handler: rows follow the lists.

Row* QorRootInstanceHandler::findItemByPath(const std::vector<TaskScript::MemberIndex>& path) const {
    QorWndTreeView* tree = mTreeView.get();
    if (!tree) return nullptr;
    Item* item = tree->getRoot()->findChild("this");
    for (const auto& step : path) {
        if (!item) return nullptr;
        item = item->findChild(step.mName);
    }
    return dynamic_cast<Row*>(item);
}

namespace {

// The object whose layout fills a new element row: the list row's, else the element's.
TaskScript* fillOwner(const Row* list, const Row* row) {
    if (asScriptClass(list->mValueType)) return static_cast<TaskScript*>(list->mValuePtr);
    if (asScriptClass(row->mValueType)) return static_cast<TaskScript*>(row->mValuePtr);
    return nullptr;
}

} // namespace

void QorRootInstanceHandler::onInsertArrayElement(const InsertArrayElement& event) {
    Row* list = findItemByPath(event.path);
    if (!list) return;
    Row* row = list->insertArrayElementItem(mTreeView.get(), event);
    if (row && event.root)
        event.root->addMemberItems(mInspector, mTreeView.get(), row, fillOwner(list, row), row->mPath);
}

void QorRootInstanceHandler::onEraseArrayElement(const EraseArrayElement& event) {
    if (Row* list = findItemByPath(event.path)) list->eraseArrayElementItem(mTreeView.get(), event.index);
}

void QorRootInstanceHandler::onInsertMapElement(const InsertMapElement& event) {
    Row* list = findItemByPath(event.path);
    if (!list) return;
    Row* row = list->insertMapElementItem(mTreeView.get(), event);
    if (row && event.root)
        event.root->addMemberItems(mInspector, mTreeView.get(), row, fillOwner(list, row), row->mPath);
}

void QorRootInstanceHandler::onEraseMapElement(const EraseMapElement& event) {
    if (Row* list = findItemByPath(event.path)) list->eraseMapElementItem(mTreeView.get(), event.key);
}

// The tree's handler: selecting rows, adding and removing elements.

void QorTreeViewHandler::onKeyDown(QorWnd* wnd, const KeyEvent& event) {
    if (mKeyEdit && wnd == mKeyEdit->getContents() && event.keyCode == QorWndTreeView::kKeyEnter)
        addElement();
}

void QorTreeViewHandler::onItemMove(QorWnd*, QorWndTreeView::QorMoveInfo& info) {
    info.permission = true;
}

void QorTreeViewHandler::onItemRemoveSelected(QorWnd*, QorWndTreeView::QorRemoveSelectedInfo& info) {
    auto* item = dynamic_cast<Row*>(info.item);
    auto* list = item ? dynamic_cast<Row*>(item->getParent()) : nullptr;
    QorOVKInstanceArray* array = asArray(list);
    QorOVKInstanceMap* map = array ? nullptr : asMap(list);
    if (!list || !list->mEnableRemove || (!array && !map)) {
        info.permission = false;
        return;
    }
    const Row::SPtr held(item);
    QorWnd* inspector = mInspector.get();
    if (array) {
        Handler::WillEraseArrayElement event;
        event.root = mTaskScript;
        event.path = withoutLast(item->mPath);
        event.index = static_cast<int32_t>(item->getName().getInt());
        Handler::raise(inspector, event);
        array->erase(static_cast<uint32_t>(event.index));
    } else {
        Handler::WillEraseMapElement event;
        event.root = mTaskScript;
        event.path = withoutLast(item->mPath);
        event.key = item->getName();
        Handler::raise(inspector, event);
        map->erase(event.key);
    }
    if (QorWnd* panel = mCurrentPanel.get()) {
        QorScopedLock lock(&QorSWndEng::getLock());
        panel->detach(true);
    }
    mCurrentPanel = nullptr;
    info.permission = true;
}

void QorTreeViewHandler::onRemoveSelectedBegin(QorWnd*) {
    if (QorWnd* inspector = mInspector.get())
        inspector->forEachHandler([inspector](QorWnd::QorHandler& h) { h.onRemoveSelectedBegin(inspector); });
}

void QorTreeViewHandler::onRemoveSelectedEnd(QorWnd*) {
    if (QorWnd* inspector = mInspector.get())
        inspector->forEachHandler([inspector](QorWnd::QorHandler& h) { h.onRemoveSelectedEnd(inspector); });
}

void QorTreeViewHandler::onItemSelect(QorWnd*, const QorWndTreeView::QorSelectInfo& info) {
    auto* item = dynamic_cast<Row*>(info.item);
    if (!item) return;
    const Row::SPtr held(item);
    QorWnd* inspector = mInspector.get();
    if (mTaskScript) {
        if (QorWnd* panel = mCurrentPanel.get()) {
            QorScopedLock lock(&QorSWndEng::getLock());
            panel->detach(true);
        }
        mCurrentPanel = nullptr;
    }
    if (item->mValuePtr) {
        if (mClassPullDown) {
            Item* chosen = mClassPullDown->getSelectedItem();
            QorString remembered = chosen ? chosen->getName() : QorString();
            mClassPullDown->setSelectedItem(nullptr, true);
            mClassPullDown->clearItems();
            if (Row* list = findListMemberItem(item)) {
                for (size_t k = 0; k < list->mClassDisplayNames.size() && k < list->mClassList.size(); ++k) {
                    Item::SPtr offered = mClassPullDown->createItem(list->mClassDisplayNames[k]);
                    if (list->mClassList[k]) offered->setName(list->mClassList[k]->getName());
                    mClassPullDown->addItem(offered.get());
                    if (remembered.isEmpty()) remembered = offered->getName();
                }
            }
            if (!remembered.isEmpty()) mClassPullDown->selectByName(remembered, true);
        }
        const QorString& typeName = item->mValueType ? item->mValueType->getName() : QorString();
        if (mTaskScript && !(typeName == "QorOVKInstanceArray") && !(typeName == "QorOVKInstanceMap") &&
            asScriptClass(item->mValueType)) {
            QorWnd* panel = mTaskScript->createInspector(
                item->mPath, static_cast<TaskScript*>(item->mValuePtr), mTaskScript, inspector, QorVariant());
            if (panel && mScrollView) {
                panel->setParent(mScrollView->getContents());
                mScrollView->setContentSize(panel->getSize().width, panel->getSize().height);
            }
            mCurrentPanel = panel;
        }
    }
    Handler::SelectItem event;
    event.root = mTaskScript;
    event.path = item->mPath;
    event.valueType = item->mValueType;
    event.value = item->mValuePtr;
    Handler::raise(inspector, event);
}

void QorTreeViewHandler::onClick(QorWnd* wnd, uint32_t) {
    if (wnd && wnd->getTag() == "addElement") addElement();
}

void QorTreeViewHandler::addElement() {
    auto* selected = mTreeView ? dynamic_cast<Row*>(selectedItem(mTreeView)) : nullptr;
    Row* list = findListMemberItem(selected);
    if (!list || !list->mEnableAdd || !mClassPullDown || !mTaskScript) return;
    Item* chosen = mClassPullDown->getSelectedItem();
    if (!chosen || chosen->isEmptyItem()) return;
    QorTSharedPointer<TaskScript> element(
        createTaskScript(mTaskScript->getClassTable(), chosen->getName().getText()));
    if (!element) return;
    const QorString display = chosen->getLabel();
    const std::vector<TaskScript::MemberIndex> listPath =
        selected == list ? selected->mPath : withoutLast(selected->mPath);
    QorWnd* inspector = mInspector.get();
    if (QorOVKInstanceArray* array = asArray(list)) {
        const uint32_t index =
            selected == list ? array->size() : static_cast<uint32_t>(selected->getName().getInt());
        Handler::WillInsertArrayElement event;
        event.root = mTaskScript;
        event.path = listPath;
        event.index = static_cast<int32_t>(index);
        event.element = element.get();
        event.className = display.getText();
        Handler::raise(inspector, event);
        array->insert(index, std::move(element));
    } else if (QorOVKInstanceMap* map = asMap(list)) {
        const QorString key = mKeyEdit ? QorString(mKeyEdit->getText()) : QorString();
        if (key.isEmpty() || map->find(key)) {
            QorMessageBox box(QorMessageBox::kError, QorMessageBox::kOk, "エラー",
                              key.isEmpty() ? "要素名を入力してください。" : "要素名が重複しています。");
            return;
        }
        Handler::WillInsertMapElement event;
        event.root = mTaskScript;
        event.path = listPath;
        event.positionKey = selected == list ? QorString() : selected->getName();
        event.key = key;
        event.element = element.get();
        event.className = display.getText();
        Handler::raise(inspector, event);
        map->insert(event.positionKey, key, std::move(element));
    }
}

#pragma once
// The base of every window handler: one virtual operation per window event,
// each doing nothing unless a derived handler overrides it. Derived handlers
// may add operations after the last.

#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"
#include "engine/runtime/QorSInputEng.h"
#include "engine/window/QorWnd.h"
#include "engine/window/QorWndTreeView.h"

#include <cstdint>

class QorWndDockingTab;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

// Handlers are shared instances: every window list entry holds a reference,
// and the last release deletes the handler.
class QorWnd::QorHandler : public QorTSharedInstance<QorWnd::QorHandler> {
public:
    using SPtr = QorTSharedPointer<QorHandler>;
    using PointerEvent = QorSInputEng::PointerEvent;
    using TextEvent = QorSInputEng::TextEvent;
    using KeyEvent = QorSInputEng::KeyEvent;

    QorHandler();
    ~QorHandler() override;
    QorHandler(const QorHandler&) = delete;
    QorHandler& operator=(const QorHandler&) = delete;

    virtual void onHandlerAdded(QorWnd* wnd) {}
    virtual void onUpdate(QorWnd* wnd) {}
    virtual void onLayout(QorWnd* wnd) {}
    virtual void onReserved1(QorWnd* wnd) {}
    // Writes the window into found when the point lies inside it.
    virtual void hitTest(QorWnd* wnd, float x, float y, intptr_t spare, QorWnd*& found) {}

    // Pointer events; localPos is three floats: the event's position less the window's translation.
    virtual void onLButtonUp(QorWnd* wnd, const PointerEvent& event, const float* localPos) {}
    virtual void onLButtonDown(QorWnd* wnd, const PointerEvent& event, const float* localPos) {}
    virtual void onLButtonDoubleClick(QorWnd* wnd, const PointerEvent& event, const float* localPos) {}
    virtual void onLButtonDrag(QorWnd* wnd, const PointerEvent& event, const float* localPos) {}
    virtual void onMButtonUp(QorWnd* wnd, const PointerEvent& event, const float* localPos) {}
    virtual void onMButtonDown(QorWnd* wnd, const PointerEvent& event, const float* localPos) {}
    virtual void onMButtonDoubleClick(QorWnd* wnd, const PointerEvent& event, const float* localPos) {}
    virtual void onMButtonDrag(QorWnd* wnd, const PointerEvent& event, const float* localPos) {}
    virtual void onRButtonUp(QorWnd* wnd, const PointerEvent& event, const float* localPos) {}
    virtual void onRButtonDown(QorWnd* wnd, const PointerEvent& event, const float* localPos) {}
    virtual void onRButtonDoubleClick(QorWnd* wnd, const PointerEvent& event, const float* localPos) {}
    virtual void onRButtonDrag(QorWnd* wnd, const PointerEvent& event, const float* localPos) {}
    virtual void onMouseMove(QorWnd* wnd, const PointerEvent& event, const float* localPos) {}
    virtual void onMouseEnter(QorWnd* wnd, const PointerEvent& event, const float* localPos) {}
    virtual void onMouseLeave(QorWnd* wnd, const PointerEvent& event, const float* localPos) {}
    virtual void onMouseWheel(QorWnd* wnd, const PointerEvent& event, const float* localPos) {}
    virtual void onDragEnter(QorWnd* wnd, const PointerEvent& event, const float* localPos) {}
    virtual void onDragOver(QorWnd* wnd, const PointerEvent& event, const float* localPos) {}
    virtual void onDragLeave(QorWnd* wnd, const PointerEvent& event, const float* localPos) {}
    virtual void onDrop(QorWnd* wnd, const PointerEvent& event, const float* localPos) {}

    virtual void onResize(QorWnd* wnd) {}
    virtual void onDraw(QorWnd* wnd) {}
    virtual void onActivate(QorWnd* wnd) {}
    // answer arrives false; set it to take the keyboard focus.
    virtual void onFocusQuery(QorWnd* wnd, bool& answer) {}
    virtual void onFocusGained(QorWnd* wnd) {}
    virtual void onFocusLost(QorWnd* wnd) {}

    virtual void onTextComposition(QorWnd* wnd, const TextEvent& event) {}
    virtual void onTextCompositionEnd(QorWnd* wnd, const TextEvent& event) {}
    virtual void onTextInput(QorWnd* wnd, const TextEvent& event) {}
    virtual void onDeleteKey(QorWnd* wnd, const TextEvent& event) {}
    virtual void onBackspaceKey(QorWnd* wnd, const TextEvent& event) {}
    virtual void onEditInput(QorWnd* wnd, const TextEvent& event) {}
    virtual void onEditChanged(QorWnd* wnd, const TextEvent& event) {}
    virtual void onKeyDown(QorWnd* wnd, const KeyEvent& event) {}

    // Tree-view events; the asks carry a permission flag that a handler clears to refuse.
    virtual void onItemMove(QorWnd* wnd, QorWndTreeView::QorMoveInfo& info) {}
    virtual void onItemMoved(QorWnd* wnd, const QorWndTreeView::QorMoveInfo& info) {}
    virtual void onItemRemoveSelected(QorWnd* wnd, QorWndTreeView::QorRemoveSelectedInfo& info) {}
    virtual void onItemRemove(QorWnd* wnd, QorWndTreeView::QorRemoveInfo& info) {}
    virtual void onItemRemoved(QorWnd* wnd, const QorWndTreeView::QorRemoveInfo& info) {}
    virtual void onItemDrop(QorWnd* wnd, const QorWndTreeView::QorDropInfo& info) {}
    virtual void onRemoveSelectedBegin(QorWnd* wnd) {}
    virtual void onRemoveSelectedEnd(QorWnd* wnd) {}
    virtual void onItemSelect(QorWnd* wnd, const QorWndTreeView::QorSelectInfo& info) {}
    virtual void onItemExpand(QorWnd* wnd, const QorWndTreeView::QorExpandInfo& info) {}
    virtual void onItemDoubleClick(QorWnd* wnd, QorWndTreeView::QorItem* item) {}
    virtual void onItemSelectionChanged(QorWnd* wnd, const QorWndTreeView::QorSelectInfo& info) {}
    virtual void onItemEditBegin(QorWnd* wnd, QorWndTreeView::QorEditInfo& info) {}
    virtual void onItemEditEnd(QorWnd* wnd, QorWndTreeView::QorEditInfo& info) {}
    virtual void onItemEdited(QorWnd* wnd, const QorWndTreeView::QorEditInfo& info) {}

    virtual void onReserved2(QorWnd* wnd) {}
    virtual void onReserved3(QorWnd* wnd) {}
    virtual void onReserved4(QorWnd* wnd) {}
    virtual void onReserved5(QorWnd* wnd) {}
    virtual void onReserved6(QorWnd* wnd) {}
    virtual void onReserved7(QorWnd* wnd) {}
    virtual void onReserved8(QorWnd* wnd) {}
    virtual void onReserved9(QorWnd* wnd) {}
    virtual void onReserved10(QorWnd* wnd) {}
    virtual void onReserved11(QorWnd* wnd) {}
    virtual void onReserved12(QorWnd* wnd) {}
    virtual void onReserved13(QorWnd* wnd) {}
    virtual void onReserved14(QorWnd* wnd) {}
    virtual void onReserved15(QorWnd* wnd) {}
    virtual void onReserved16(QorWnd* wnd) {}

    virtual void onColorChanged(QorWnd* wnd) {}
    virtual void onColorEdit(QorWnd* wnd) {}
    virtual void onSelectionChanged(QorWnd* wnd, QorWndTreeView::QorItem* item) {}
    virtual void onScroll(QorWnd* wnd) {}
    virtual void onViewScroll(QorWnd* wnd) {}
    virtual void onDock(QorWnd* wnd, QorWndDockingTab* tab, QorWnd* window) {}
    virtual void onMenuItem(QorWnd* wnd, const QorWndTreeView::QorMenuItemInfo& info) {}
    virtual void onMenuItemShow(QorWnd* wnd, const QorWndTreeView::QorMenuItemShowInfo& info) {}
    virtual void onClick(QorWnd* wnd, uint32_t modifiers) {}
    virtual void onCheck(QorWnd* wnd) {}
    virtual void onRadioCheck(QorWnd* wnd) {}
    virtual void onValueChanged(QorWnd* wnd) {}
    // answer arrives false; the base consents, so a window closes unless a later handler refuses.
    virtual void onCloseQuery(QorWnd* wnd, bool& answer) { answer = true; }
    virtual void onWindowDetached(QorWnd* wnd) {}
    virtual void onCommand(QorWnd* wnd, QorString name, intptr_t argument) {}
};

#pragma GCC diagnostic pop

#pragma once
// How a script class's XML layout becomes windows and controls bound to its
// members, and the two handlers a whole window of them installs.
//
// A class's layout is an element tree: "settings" (split direction, popup
// frame), "property" (per member: tree texts and list settings) and, in
// document order, the controls of the panel, placed in rows:
//
//     <layout>
//       <settings><popup title="Enemy" footer="FooterClass"/></settings>
//       <label member="hp" index="0" width="100"/>  <div/>  <br/>
//       <alignment>right</alignment>  <label member="name"/>
//     </layout>
//
// QorTaskScript::createInspector builds the windows (see QorTaskScript.h).

#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"
#include "engine/script/QorTaskScript.h"
#include "engine/table/QorResTaskScriptScope.h"
#include "engine/window/QorInspectorHandler.h"
#include "engine/window/QorWnd.h"
#include "engine/window/QorWndHandlerBase.h"
#include "engine/window/QorWndTreeView.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class QorSOSprite;
class QorWndButton;
class QorWndCheckBox;
class QorWndEdit;
class QorWndLabel;
class QorWndPullDown;
class QorWndRadioButton;
class QorWndScrollView;
class QorWndSplitBar;
class QorWndTrackBar;
class QorWndTreeView;
class QorXMLValue;

// Reading a layout: an absent attribute reads as the empty
// text; the shared empty element is never changed by a read.
const QorString& getLayoutText(const QorXMLValue& element, const char* name);
// True only for exactly "true".
bool isLayoutTrue(const QorXMLValue& element, const char* name);
// False only for exactly "false".
bool isLayoutNotFalse(const QorXMLValue& element, const char* name);
// The float the text stands for (0 for text of another form); the fallback when absent.
float getLayoutNumber(const QorXMLValue& element, const char* name, float fallback = 0.0f);
// The text's integer as unsigned 32 bits.
uint32_t getLayoutInteger(const QorXMLValue& element, const char* name);

// A control's member: the element "index" names (count 1), else the whole
// variable from its first element; the variable holding it; and the
// control's path, the panel's path followed by the member's steps. "member"
// empty or "this" binds nothing; a path that leads nowhere binds the empty
// reference.
struct QorInspectorBinding {
    QorOVKVariable variable;
    QorOVKSharedVariable::SPtr holder;
    std::vector<QorResTaskScriptScope::QorTaskScript::MemberIndex> path;
};
QorInspectorBinding
bindInspectorControl(QorResTaskScriptScope::QorTaskScript* instance, const QorXMLValue& element,
                     const std::vector<QorResTaskScriptScope::QorTaskScript::MemberIndex>& path);

// The record of a label's update coroutine.
struct QorResTaskScriptScope::QorTaskScript::QorCoArgscoUpdateWndLabel : QorTask::QorCoArgs {
    QorTWeakPointer<QorWndLabel> control;
    QorTWeakPointer<QorOVKSharedVariable> owner;
    QorOVKVariable variable; // a copy
    bool hex = false;
};

// The records of the controls' update coroutines: the inspector window told,
// the control, the variable's holder and a copy of the variable, the path.
template <class Control> struct QorInspectorControlArgs : QorTask::QorCoArgs {
    QorTWeakPointer<QorWnd> inspector;
    QorTWeakPointer<Control> control;
    QorTWeakPointer<QorOVKSharedVariable> owner;
    QorOVKVariable variable;
    std::vector<QorResTaskScriptScope::QorTaskScript::MemberIndex> path;
};
struct QorResTaskScriptScope::QorTaskScript::QorCoArgscoUpdateWndEdit : QorInspectorControlArgs<QorWndEdit> {
};
struct QorResTaskScriptScope::QorTaskScript::QorCoArgscoUpdateWndTrackBar
    : QorInspectorControlArgs<QorWndTrackBar> {};
struct QorResTaskScriptScope::QorTaskScript::QorCoArgscoUpdateWndPullDown
    : QorInspectorControlArgs<QorWndPullDown> {};
struct QorResTaskScriptScope::QorTaskScript::QorCoArgscoUpdateWndCheckBox
    : QorInspectorControlArgs<QorWndCheckBox> {};

// The radio group's record: its control is the button whose value hashes
// lowest; a button is looked up by hashing its value's text.
struct QorResTaskScriptScope::QorTaskScript::QorCoArgscoUpdateWndRadioButton
    : QorInspectorControlArgs<QorWndRadioButton> {
    std::map<uint32_t, QorTWeakPointer<QorWndRadioButton>> buttonsByValue;
};

struct QorResTaskScriptScope::QorTaskScript::QorCoArgscoUpdateWndColorPicker
    : QorInspectorControlArgs<QorWndButton> {};

// A colour member's red, green, blue and alpha: the first four floats of a
// float32 variable of four or more elements, else the members "0" to "3" of
// the variable's JSON text (a missing one reads 0).
void readColorValue(const QorOVKVariable& variable, float color[4]);

// What the member controls' handlers share: writing a text into the member.
class QorInspectorControlHandler : public QorWnd::QorHandler {
public:
    ~QorInspectorControlHandler() override;

    // Nothing once the owner is gone. With `compare`, nothing when the text
    // equals the member's. With the task script alive: WillChangeValue when
    // announcing, the write, then the task script's value observers; without
    // it the member is written silently only with `writeWithoutTask`.
    void commitText(const QorString& text, bool announce, bool compare, bool writeWithoutTask);

    QorTWeakPointer<QorWnd> mInspector;
    std::vector<QorResTaskScriptScope::QorTaskScript::MemberIndex> mPath;
    QorTWeakPointer<QorResTaskScriptScope::QorTaskScript> mTask;
    QorTWeakPointer<QorOVKSharedVariable> mOwner;
    QorOVKVariable mVariable;
};

// A text of numeric form ("-", digits, one "."; empty included) outside the
// range becomes the bound, written from the float; others stay.
void clampInspectorNumber(QorString& text, float minimum, float maximum);

// On an edit box's text area: commits what was entered into the member.
class QorInspectorEditHandler : public QorInspectorControlHandler {
public:
    using SPtr = QorTSharedPointer<QorInspectorEditHandler>;
    ~QorInspectorEditHandler() override;

    void onFocusLost(QorWnd* wnd) override;
    // Return commits first; every key is then raised as KeyDown.
    void onKeyDown(QorWnd* wnd, const KeyEvent& event) override;

    // Unless the text equals the member's: WillChangeValue, the write, then
    // the task script's value observers. Nothing once the owner or the task
    // script is gone.
    void commitValue();
    void clampNumericText(QorString& text) const { clampInspectorNumber(text, mMinimum, mMaximum); }

    QorWndEdit* mEdit = nullptr; // an ancestor of the handler's window
    float mMinimum = -3.4028235e38f;
    float mMaximum = 3.4028235e38f;
};

// On a track bar: releasing a button over it or leaving it commits with
// WillChangeValue; every value change (a drag) commits without.
class QorInspectorTrackBarHandler : public QorInspectorControlHandler {
public:
    ~QorInspectorTrackBarHandler() override;
    void onLButtonUp(QorWnd* wnd, const PointerEvent& event, const float* localPos) override;
    void onMButtonUp(QorWnd* wnd, const PointerEvent& event, const float* localPos) override;
    void onRButtonUp(QorWnd* wnd, const PointerEvent& event, const float* localPos) override;
    void onFocusLost(QorWnd* wnd) override;
    void onValueChanged(QorWnd* wnd) override;
    // The bar's value as a float text (ten decimals), clamped; unchanged text writes nothing.
    void commitValue(bool announce);

    QorWndTrackBar* mTrackBar = nullptr; // holds this handler
    float mMinimum = -3.4028235e38f;
    float mMaximum = 3.4028235e38f;
};

// On a pull-down: the chosen item's name is written, always announced.
class QorInspectorPullDownHandler : public QorInspectorControlHandler {
public:
    ~QorInspectorPullDownHandler() override;
    void onSelectionChanged(QorWnd* wnd, QorWndTreeView::QorItem* item) override;
};

// On a push button: each press is raised as ButtonClicked while the task script lives.
class QorInspectorButtonHandler : public QorWnd::QorHandler {
public:
    ~QorInspectorButtonHandler() override;
    void onClick(QorWnd* wnd, uint32_t flags) override;

    QorTWeakPointer<QorWnd> mInspector;
    QorTWeakPointer<QorResTaskScriptScope::QorTaskScript> mTask;
    std::vector<QorResTaskScriptScope::QorTaskScript::MemberIndex> mPath;
};

// On each radio button: choosing it writes its value (never an empty one),
// always announced; the first button of a column takes the others along.
class QorInspectorRadioHandler : public QorInspectorControlHandler {
public:
    ~QorInspectorRadioHandler() override;
    void onLayout(QorWnd* wnd) override;
    void onRadioCheck(QorWnd* wnd) override;

    // Of the group; only compared with the handler's own button, which lives.
    QorWnd* mFirstButton = nullptr;
    // The group's buttons paired with their values, oldest first.
    std::vector<std::pair<QorTWeakPointer<QorWnd>, QorString>> mValues;
    bool mVertical = false;
};

// On a colour-picker button: a white outline, and a colour dialog on press
// that writes the member as the user drags and announces the change when
// the drag ends.
class QorInspectorColorButtonHandler : public QorInspectorControlHandler {
public:
    QorInspectorColorButtonHandler();
    ~QorInspectorColorButtonHandler() override;
    void onResize(QorWnd* wnd) override;
    void onDraw(QorWnd* wnd) override;
    void onClick(QorWnd* wnd, uint32_t flags) override;

    void captureColorBefore();
    void commitColor(bool final);

    QorTWeakPointer<QorWnd> mDialog;
    QorTSharedPointer<QorSOSprite> mOutline;
    float mColorBefore[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

// On a check box: its new state is written as 0 or 1, always announced.
class QorInspectorCheckBoxHandler : public QorInspectorControlHandler {
public:
    ~QorInspectorCheckBoxHandler() override;
    void onCheck(QorWnd* wnd) override;
};

// On the inspector window: keeps the windows the layout announced by id, and
// follows the member tree.
class QorRootInstanceHandler : public QorResTaskScriptScope::QorInspectorHandler {
public:
    using SPtr = QorTSharedPointer<QorRootInstanceHandler>;
    QorRootInstanceHandler(QorWnd* inspector, QorWndTreeView* treeView);
    ~QorRootInstanceHandler() override;

    // Registering an id again keeps only the newest window for it.
    void onAddWnd(const AddWnd& event) override;
    // The window of the id while it lives, else null.
    void onGetWnd(GetWnd& event) override;
    // The list's row gets a row for the new element, filled like the
    // builder's; an erased element's row goes. A path that names no row, or a
    // discarded tree, changes nothing.
    void onInsertArrayElement(const InsertArrayElement& event) override;
    void onEraseArrayElement(const EraseArrayElement& event) override;
    void onInsertMapElement(const InsertMapElement& event) override;
    void onEraseMapElement(const EraseMapElement& event) override;

    // From the "this" row down, the child named by each step; null when one is missing.
    QorResTaskScriptScope::QorTaskScript::QorMemberTVItem*
    findItemByPath(const std::vector<QorResTaskScriptScope::QorTaskScript::MemberIndex>& path) const;

    QorWnd* mInspector;
    // Null when the tree was discarded or has gone.
    QorTWeakPointer<QorWndTreeView> mTreeView;
    std::map<uint32_t, QorTWeakPointer<QorWnd>> mWindowsById;
};

// On the member tree, its element-key box and its add button.
class QorTreeViewHandler : public QorWnd::QorHandler {
public:
    using SPtr = QorTSharedPointer<QorTreeViewHandler>;
    ~QorTreeViewHandler() override;

    // Return in the element-key box adds, as the add button does.
    void onKeyDown(QorWnd* wnd, const KeyEvent& event) override;
    // Moves are never refused.
    void onItemMove(QorWnd* wnd, QorWndTreeView::QorMoveInfo& info) override;
    // Erases the element the row shows from its list, unless the list's row
    // forbids removing; the list's handler then takes the row away.
    void onItemRemoveSelected(QorWnd* wnd, QorWndTreeView::QorRemoveSelectedInfo& info) override;
    // Passed on to the inspector window's handlers.
    void onRemoveSelectedBegin(QorWnd* wnd) override;
    void onRemoveSelectedEnd(QorWnd* wnd) override;
    // Shows the item's panel and offers its list's classes, then raises SelectItem.
    void onItemSelect(QorWnd* wnd, const QorWndTreeView::QorSelectInfo& info) override;
    void onClick(QorWnd* wnd, uint32_t flags) override;

    // A new element of the class chosen in the pull-down for the selected
    // list: before the selected element, else at the end; a map's under the
    // key in the box, which must be new and not empty.
    void addElement();

    QorResTaskScriptScope::QorTaskScript* mTaskScript = nullptr;
    QorTWeakPointer<QorWnd> mInspector; // set when the window is complete
    // Windows that hold this handler, so they outlive it.
    QorWndTreeView* mTreeView = nullptr;
    QorWndSplitBar* mSplitBar = nullptr;
    QorWndScrollView* mScrollView = nullptr;
    // The panel the scroll view shows; replaced by selections.
    QorTWeakPointer<QorWnd> mCurrentPanel;
    QorWndEdit* mKeyEdit = nullptr;
    QorWndPullDown* mClassPullDown = nullptr;
};

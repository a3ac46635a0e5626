#include "engine/core/QorJSONValue.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorOVKTypeInfo.h"
#include "engine/core/QorXMLValue.h"
#include "engine/script/QorOVKSharedVariable.h"
#include "engine/window/QorInspector.h"
#include "engine/window/QorWndButton.h"
#include "engine/window/QorWndCheckBox.h"
#include "engine/window/QorWndEdit.h"
#include "engine/window/QorWndPullDown.h"
#include "engine/window/QorWndRadioButton.h"
#include "engine/window/QorWndTrackBar.h"

#include <algorithm>
#include <cmath>
#include <string_view>

using TaskScript = QorResTaskScriptScope::QorTaskScript;
using Handler = QorResTaskScriptScope::QorInspectorHandler;

namespace {

constexpr float kDefaultWidth = 150.0f;
constexpr float kDefaultHeight = 32.0f;
constexpr float kDefaultListHeight = 256.0f;
constexpr float kLowest = -3.4028235e38f;
constexpr float kHighest = 3.4028235e38f;
constexpr int32_t kReturnKey = 27;

// "-"? digits* ("." digits*)?: the form the range applies to.
bool hasNumericForm(const QorString& text) {
    const char* p = text.getText();
    const uint32_t n = text.getByteLength();
    uint32_t i = n > 0 && p[0] == '-' ? 1 : 0;
    bool dot = false;
    for (; i < n; ++i) {
        if (p[i] == '.' && !dot)
            dot = true;
        else if (p[i] < '0' || p[i] > '9')
            return false;
    }
    return true;
}

bool sameBytes(const QorString& a, const QorString& b) {
    return std::string_view(a.getText(), a.getByteLength()) ==
           std::string_view(b.getText(), b.getByteLength());
}

void defaultSize(float& width, float& height) {
    if (width == 0.0f) width = kDefaultWidth;
    if (height == 0.0f) height = kDefaultHeight;
}

// The number a text stands for, inside the bar's range.
float barNumber(const QorString& text, const QorWndTrackBar& bar) {
    const float number = text.getFloat();
    return number < bar.getMinimum() ? bar.getMinimum() : std::min(number, bar.getMaximum());
}

template <class Control>
void fillArgs(QorInspectorControlArgs<Control>& args, QorWnd* inspector, Control* control,
              QorOVKSharedVariable* owner, const QorOVKVariable& variable,
              const std::vector<TaskScript::MemberIndex>& path) {
    args.inspector = inspector;
    args.control = control;
    args.owner = owner;
    args.variable = variable;
    args.path = path;
}

void fillHandler(QorInspectorControlHandler& handler, QorWnd* inspector, TaskScript* task,
                 QorOVKSharedVariable* owner, const QorOVKVariable& variable,
                 const std::vector<TaskScript::MemberIndex>& path) {
    handler.mInspector = inspector;
    handler.mPath = path;
    handler.mTask = task;
    handler.mOwner = owner;
    handler.mVariable = variable;
}

// The step every member control's coroutine takes: the first entry refreshes
// the control and takes the snapshot; each step after, a member that differs
// from the snapshot refreshes the control, raises ChangeValue (while the
// inspector window lives) and becomes the snapshot. Losing either the control
// or its owner finishes the coroutine. A variable without an element shows nothing and
// never changes.
template <class Control> using Refresh = void (*)(const QorInspectorControlArgs<Control>&);

template <class Control, void (*RefreshControl)(Control*, const QorOVKVariable&)>
void refreshFromArgs(const QorInspectorControlArgs<Control>& args) {
    RefreshControl(args.control.get(), args.variable);
}

template <class Control>
bool updateControl(TaskScript* self, QorTask::QorContext& context, QorTask::Stack& stack, int32_t stepState,
                   Refresh<Control> refresh, bool wholeSnapshot) {
    struct Local : QorTask::QorCoLocal {
        QorOVKSharedVariable::SPtr snapshot;
    };
    if (stack.mState == -1) return true;
    if (stack.mState != 0 && stack.mState != stepState) return false;
    QorTSharedPointer<QorInspectorControlArgs<Control>> args(
        static_cast<QorInspectorControlArgs<Control>*>(stack.mArgs.get()));
    if (stack.mState == 0) stack.mLocal = new Local();
    QorTSharedPointer<Local> local(static_cast<Local*>(stack.mLocal.get()));
    const QorOVKVariable& variable = args->variable;
    if (stack.mState == 0 && args->owner) {
        refresh(*args);
        local->snapshot = wholeSnapshot ? cloneVariable(variable) : cloneFirstElement(variable);
    }
    if (!args->control || !args->owner) {
        if (!args->isEnd()) context.popStack();
        return true;
    }
    if (variable.getAddress() && local->snapshot && !variable.equals(*local->snapshot)) {
        refresh(*args);
        if (QorWnd* inspector = args->inspector.get()) {
            Handler::ChangeValue event;
            event.root = self;
            event.path = args->path;
            event.valueType = variable.mTypeInfo;
            event.previous = local->snapshot->getAddress();
            event.current = variable.getAddress();
            Handler::raise(inspector, event);
        }
        variable.mTypeInfo->copyValue(local->snapshot->getAddress(), variable.getAddress());
    }
    if (!args->isEnd()) {
        context.sleep(0);
        stack.mState = stepState;
    }
    return false;
}

} // namespace

void clampInspectorNumber(QorString& text, float minimum, float maximum) {
    if (!hasNumericForm(text)) return;
    const float value = text.getFloat();
    if (value < minimum)
        text = minimum;
    else if (value > maximum)
        text = maximum;
}

// Handlers.

QorInspectorControlHandler::~QorInspectorControlHandler() = default;

void QorInspectorControlHandler::commitText(const QorString& text, bool announce, bool compare,
                                            bool writeWithoutTask) {
    QorTSharedPointer<QorOVKSharedVariable> owner = mOwner.lock();
    if (!owner) return;
    if (compare) {
        QorString current;
        mVariable.toText(current);
        if (sameBytes(text, current)) return;
    }
    QorTSharedPointer<TaskScript> task(mTask.get());
    if (!task) {
        if (writeWithoutTask) mVariable.fromText(text);
        return;
    }
    if (announce) {
        // Kept alive while the handlers look at it.
        QorJSONValue::SPtr entered(new QorJSONValue(QorString(), text));
        Handler::WillChangeValue event;
        event.root = task.get();
        event.path = mPath;
        event.valueType = mVariable.mTypeInfo;
        event.value = mVariable.getAddress();
        event.newValue = entered.get();
        Handler::raise(mInspector.get(), event);
    }
    mVariable.fromText(text);
    task->notifyValueChange({task.get(), mPath, mVariable.mTypeInfo, mVariable.getAddress(), false});
}

QorInspectorEditHandler::~QorInspectorEditHandler() = default;

void QorInspectorEditHandler::commitValue() {
    if (!mOwner || !mTask || !mEdit) return;
    QorString text = mEdit->getText();
    clampNumericText(text);
    commitText(text, true, true, false);
}

void QorInspectorEditHandler::onFocusLost(QorWnd*) {
    commitValue();
}

void QorInspectorEditHandler::onKeyDown(QorWnd*, const KeyEvent& event) {
    if (event.keyCode == kReturnKey) commitValue();
    TaskScript* task = mTask.get();
    if (!task) return;
    Handler::KeyDown key;
    key.root = task;
    key.path = mPath;
    key.key = event;
    Handler::raise(mInspector.get(), key);
}

QorInspectorTrackBarHandler::~QorInspectorTrackBarHandler() = default;

void QorInspectorTrackBarHandler::commitValue(bool announce) {
    if (!mTask || !mTrackBar) return;
    QorString text(mTrackBar->getValue());
    clampInspectorNumber(text, mMinimum, mMaximum);
    commitText(text, announce, true, false);
}

void QorInspectorTrackBarHandler::onLButtonUp(QorWnd*, const PointerEvent&, const float*) {
    commitValue(true);
}

void QorInspectorTrackBarHandler::onMButtonUp(QorWnd*, const PointerEvent&, const float*) {
    commitValue(true);
}

void QorInspectorTrackBarHandler::onRButtonUp(QorWnd*, const PointerEvent&, const float*) {
    commitValue(true);
}

void QorInspectorTrackBarHandler::onFocusLost(QorWnd*) {
    commitValue(true);
}

void QorInspectorTrackBarHandler::onValueChanged(QorWnd*) {
    commitValue(false);
}

QorInspectorPullDownHandler::~QorInspectorPullDownHandler() = default;

void QorInspectorPullDownHandler::onSelectionChanged(QorWnd*, QorWndTreeView::QorItem* item) {
    if (item && !item->isEmptyItem()) commitText(item->getName(), true, false, true);
}

QorInspectorCheckBoxHandler::~QorInspectorCheckBoxHandler() = default;

void QorInspectorCheckBoxHandler::onCheck(QorWnd* wnd) {
    const auto* box = dynamic_cast<QorWndCheckBox*>(wnd);
    if (box) commitText(QorString(int64_t(box->mChecked ? 1 : 0)), true, false, true);
}

// Creators.

QorWndEdit* TaskScript::createInspectorEdit(QorWnd* inspector, QorWnd* parent, const QorXMLValue& element,
                                            float& width, float& height, QorOVKSharedVariable* owner,
                                            QorOVKVariable& variable, const std::vector<MemberIndex>& path) {
    defaultSize(width, height);
    const float minimum = getLayoutNumber(element, "minValue", kLowest);
    const float maximum = getLayoutNumber(element, "maxValue", kHighest);
    const bool scrollH = isLayoutTrue(element, "dispScrollBarH");
    const bool scrollV = isLayoutTrue(element, "dispScrollBarV");
    const bool multiline = isLayoutTrue(element, "multiline");
    const bool password = isLayoutTrue(element, "password");
    const float fitL = getLayoutNumber(element, "parentFitL", -1.0f);
    const float fitR = getLayoutNumber(element, "parentFitR", -1.0f);
    const float fitB = getLayoutNumber(element, "parentFitB", -1.0f);
    const float fitT = getLayoutNumber(element, "parentFitT", -1.0f);

    const int32_t mode = password    ? QorWndEdit::kPassword
                         : multiline ? QorWndEdit::kMultiLine
                                     : QorWndEdit::kSingleLine;
    auto* edit = new QorWndEdit(parent, mode, 0);
    if (fitL >= 0.0f && fitR >= 0.0f) {
        edit->setHorizontalMargins(std::floor(fitL), std::floor(fitR));
        edit->notifyUpdate();
    }
    if (fitB >= 0.0f && fitT >= 0.0f) {
        edit->setVerticalMargins(std::floor(fitB), std::floor(fitT));
        edit->notifyUpdate();
    }
    edit->enableSelectAllOnFocus();
    edit->setScrollBarsShown(scrollH, scrollV);

    auto* args = new QorCoArgscoUpdateWndEdit();
    fillArgs(*args, inspector, edit, owner, variable, path);
    startCoroutine(&TaskScript::coUpdateWndEdit, args, 0);

    QorInspectorEditHandler::SPtr handler(new QorInspectorEditHandler());
    fillHandler(*handler, inspector, this, owner, variable, path);
    handler->mEdit = edit;
    handler->mMinimum = minimum;
    handler->mMaximum = maximum;
    if (owner) {
        QorString text;
        variable.toText(text);
        handler->clampNumericText(text);
        edit->setText(text);
    }
    edit->getContents()->addHandler(handler.get());
    return edit;
}

QorWndTrackBar* TaskScript::createInspectorTrackBar(QorWnd* inspector, QorWnd* parent,
                                                    const QorXMLValue& element, float& width, float& height,
                                                    QorOVKSharedVariable* owner, QorOVKVariable& variable,
                                                    const std::vector<MemberIndex>& path) {
    defaultSize(width, height);
    const float minimum = getLayoutNumber(element, "minValue", kLowest);
    const float maximum = getLayoutNumber(element, "maxValue", kHighest);
    auto* bar = new QorWndTrackBar(parent, minimum, maximum);

    auto* args = new QorCoArgscoUpdateWndTrackBar();
    fillArgs(*args, inspector, bar, owner, variable, path);
    startCoroutine(&TaskScript::coUpdateWndTrackBar, args, 0);

    QorTSharedPointer<QorInspectorTrackBarHandler> handler(new QorInspectorTrackBarHandler());
    fillHandler(*handler, inspector, this, owner, variable, path);
    handler->mTrackBar = bar;
    handler->mMinimum = minimum;
    handler->mMaximum = maximum;
    if (owner) {
        QorString text;
        variable.toText(text);
        handler->mTrackBar = bar;
        clampInspectorNumber(text, minimum, maximum);
        bar->setValue(barNumber(text, *bar), true);
    }
    bar->addHandler(handler.get());
    return bar;
}

QorWndPullDown* TaskScript::createInspectorPullDown(QorWnd* inspector, QorWnd* parent,
                                                    const QorXMLValue& element, float& width, float& height,
                                                    QorOVKSharedVariable* owner, QorOVKVariable& variable,
                                                    const std::vector<MemberIndex>& path) {
    defaultSize(width, height);
    auto* pullDown = new QorWndPullDown(parent, getLayoutNumber(element, "maxHeight", kDefaultListHeight));
    for (const QorXMLValue* child = element.getThreadNext();
         child != element.getLastDescendant()->getThreadNext();
         child = child->getLastDescendant()->getThreadNext()) {
        if (!(child->getName() == "value")) continue;
        QorWndTreeView::QorItem::SPtr item = pullDown->createItem(child->getValue());
        item->setName(getLayoutText(*child, "value"));
        pullDown->addItem(item.get());
    }

    auto* args = new QorCoArgscoUpdateWndPullDown();
    fillArgs(*args, inspector, pullDown, owner, variable, path);
    startCoroutine(&TaskScript::coUpdateWndPullDown, args, 0);

    QorTSharedPointer<QorInspectorPullDownHandler> handler(new QorInspectorPullDownHandler());
    fillHandler(*handler, inspector, this, owner, variable, path);
    pullDown->addHandler(handler.get());
    return pullDown;
}

QorWndCheckBox* TaskScript::createInspectorCheckBox(QorWnd* inspector, QorWnd* parent,
                                                    const QorXMLValue& element, QorOVKSharedVariable* owner,
                                                    QorOVKVariable& variable,
                                                    const std::vector<MemberIndex>& path) {
    auto* box = new QorWndCheckBox(parent, element.getValue());

    auto* args = new QorCoArgscoUpdateWndCheckBox();
    fillArgs(*args, inspector, box, owner, variable, path);
    startCoroutine(&TaskScript::coUpdateWndCheckBox, args, 0);

    QorTSharedPointer<QorInspectorCheckBoxHandler> handler(new QorInspectorCheckBoxHandler());
    fillHandler(*handler, inspector, this, owner, variable, path);
    box->addHandler(handler.get());
    return box;
}

// Refreshing.

void TaskScript::refreshWndEdit(QorWndEdit* edit, const QorOVKVariable& variable) {
    if (!edit) return;
    QorString text;
    variable.toText(text);
    edit->setText(text);
}

void TaskScript::refreshWndTrackBar(QorWndTrackBar* trackBar, const QorOVKVariable& variable) {
    if (!trackBar) return;
    QorString text;
    variable.toText(text);
    // The inspector's own handler hears this and writes the bar's value back.
    trackBar->setValue(barNumber(text, *trackBar), true);
}

void TaskScript::refreshWndPullDown(QorWndPullDown* pullDown, const QorOVKVariable& variable) {
    if (!pullDown) return;
    QorString text;
    variable.toText(text);
    pullDown->selectByName(text, false);
}

void TaskScript::refreshWndCheckBox(QorWndCheckBox* checkBox, const QorOVKVariable& variable) {
    if (!checkBox) return;
    QorString text;
    variable.toText(text);
    checkBox->mChecked = text.getInt() != 0;
    // Redrawn; not a toggle, so nothing is committed.
    checkBox->forEachHandler([checkBox](QorWnd::QorHandler& h) { h.onResize(checkBox); });
}

// Coroutines.

bool TaskScript::coUpdateWndEdit(QorContext& coContext, Stack& coStack) {
    return updateControl<QorWndEdit>(this, coContext, coStack, 23,
                                     &refreshFromArgs<QorWndEdit, &refreshWndEdit>, false);
}

bool TaskScript::coUpdateWndTrackBar(QorContext& coContext, Stack& coStack) {
    return updateControl<QorWndTrackBar>(this, coContext, coStack, 25,
                                         &refreshFromArgs<QorWndTrackBar, &refreshWndTrackBar>, false);
}

bool TaskScript::coUpdateWndPullDown(QorContext& coContext, Stack& coStack) {
    return updateControl<QorWndPullDown>(this, coContext, coStack, 27,
                                         &refreshFromArgs<QorWndPullDown, &refreshWndPullDown>, false);
}

bool TaskScript::coUpdateWndCheckBox(QorContext& coContext, Stack& coStack) {
    return updateControl<QorWndCheckBox>(this, coContext, coStack, 29,
                                         &refreshFromArgs<QorWndCheckBox, &refreshWndCheckBox>, true);
}

namespace {

// Selects the button that carries the member's text; none keeps the selection.
void refreshRadioButtons(const QorInspectorControlArgs<QorWndRadioButton>& base) {
    const auto& args = static_cast<const TaskScript::QorCoArgscoUpdateWndRadioButton&>(base);
    QorString text;
    args.variable.toText(text);
    auto it = args.buttonsByValue.find(text.getHash());
    if (it != args.buttonsByValue.end())
        if (QorWndRadioButton* button = it->second.get()) button->select();
}

bool isChoosable(const QorString& value) {
    const uint32_t hash = value.getHash();
    return hash != 0 && hash != kNameHashSeed;
}

} // namespace

bool TaskScript::coUpdateWndRadioButton(QorContext& coContext, Stack& coStack) {
    return updateControl<QorWndRadioButton>(this, coContext, coStack, 31, &refreshRadioButtons, true);
}

// Push buttons.

QorInspectorButtonHandler::~QorInspectorButtonHandler() = default;

void QorInspectorButtonHandler::onClick(QorWnd* wnd, uint32_t flags) {
    TaskScript* task = mTask.get();
    if (!task || !wnd) return;
    Handler::ButtonClicked event;
    event.root = task;
    event.path = mPath;
    event.command = wnd->getTag();
    event.flags = flags;
    Handler::raise(mInspector.get(), event);
}

QorWndButton* TaskScript::createInspectorButton(QorWnd* inspector, QorWnd* parent, const QorXMLValue& element,
                                                TaskScript* task, float& width, float& height,
                                                const std::vector<MemberIndex>& path) {
    auto* button = new QorWndButton(parent, element.getValue());
    if (width != 0.0f) {
        button->setWidth(width);
    } else {
        button->fitWidthToCaption();
        width = button->getSize().width;
    }
    if (height == 0.0f) height = kDefaultHeight;
    button->setHeight(height);
    button->mTag = getLayoutText(element, "command");
    button->mIconName = getLayoutText(element, "image");
    button->updateFace();
    QorTSharedPointer<QorInspectorButtonHandler> handler(new QorInspectorButtonHandler());
    handler->mInspector = inspector;
    handler->mTask = task;
    handler->mPath = path;
    button->addHandler(handler.get());
    return button;
}

// Radio buttons.

QorInspectorRadioHandler::~QorInspectorRadioHandler() = default;

void QorInspectorRadioHandler::onLayout(QorWnd* wnd) {
    if (!mVertical || wnd != mFirstButton) return;
    for (const auto& [weak, value] : mValues) {
        QorWnd* button = weak.get();
        if (!button || button == mFirstButton) continue;
        button->mHorizontal.align = mFirstButton->getHorizontalAlign();
        button->mHorizontal.offset = mFirstButton->getHorizontalOffset();
        button->notifyUpdate();
    }
}

void QorInspectorRadioHandler::onRadioCheck(QorWnd* wnd) {
    for (const auto& [button, value] : mValues)
        if (button.get() == wnd && isChoosable(value)) {
            commitText(QorString(value), true, false, true);
            return;
        }
}

void TaskScript::createInspectorRadioButton(QorWnd* inspector, QorWnd* parent, const QorXMLValue& element,
                                            float& width, float& height, int32_t horizontalAlign, int32_t,
                                            float x, float y, QorOVKSharedVariable* owner,
                                            QorOVKVariable& variable, const std::vector<MemberIndex>& path,
                                            std::vector<QorWndRadioButton*>& placed) {
    const bool vertical = element.getAttributes().count(calcNameHash("vertical")) != 0;
    std::vector<std::pair<QorWnd*, QorString>> values;
    std::vector<QorWndRadioButton*> buttons;
    float sumWidth = 0.0f, sumHeight = 0.0f, maxWidth = 0.0f, maxHeight = 0.0f;
    for (const QorXMLValue* child = element.getThreadNext();
         child != element.getLastDescendant()->getThreadNext();
         child = child->getLastDescendant()->getThreadNext()) {
        if (!(child->getName() == "value")) continue;
        auto* button =
            new QorWndRadioButton(parent, child->getValue(), buttons.empty() ? nullptr : buttons.front());
        values.emplace_back(button, getLayoutText(*child, "value"));
        buttons.push_back(button);
        const float w = std::fabs(width) >= 1.1920929e-7f ? width : button->getSize().width;
        const float h = std::fabs(height) >= 1.1920929e-7f ? height : button->getSize().height;
        button->setHorizontalAlign(horizontalAlign, x);
        button->setVerticalAlign(QorWnd::kAlignHigh, y);
        button->setSize(w, h);
        sumWidth += w;
        sumHeight += h;
        maxWidth = std::max(maxWidth, w);
        maxHeight = std::max(maxHeight, h);
        if (vertical) {
            y += h;
        } else {
            x += w;
            placed.push_back(button);
        }
    }
    if (buttons.empty()) {
        width = height = 0.0f;
    } else if (vertical) {
        width = maxWidth;
        height = sumHeight;
        for (QorWndRadioButton* button : buttons) button->setWidth(maxWidth);
        placed.push_back(buttons.front());
    } else {
        width = sumWidth;
        height = maxHeight;
    }

    auto* args = new QorCoArgscoUpdateWndRadioButton();
    // In the order the buttons were made: of equal hashes the later wins.
    for (const auto& [button, value] : values)
        if (isChoosable(value))
            args->buttonsByValue[value.getHash()] = static_cast<QorWndRadioButton*>(button);
    QorWndRadioButton* tested =
        args->buttonsByValue.empty() ? nullptr : args->buttonsByValue.begin()->second.get();
    fillArgs(*args, inspector, tested, owner, variable, path);
    startCoroutine(&TaskScript::coUpdateWndRadioButton, args, 0);

    for (QorWndRadioButton* button : buttons) {
        QorTSharedPointer<QorInspectorRadioHandler> handler(new QorInspectorRadioHandler());
        fillHandler(*handler, inspector, this, owner, variable, path);
        handler->mFirstButton = buttons.front();
        for (const auto& [button, value] : values) handler->mValues.emplace_back(button, value);
        handler->mVertical = vertical;
        button->addHandler(handler.get());
    }
}

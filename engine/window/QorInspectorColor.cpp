#include "engine/core/QorJSONDecoder.h"
#include "engine/core/QorJSONValue.h"
#include "engine/core/QorOVKPrimitive.h"
#include "engine/core/QorOVKTypeInfo.h"
#include "engine/core/QorXMLValue.h"
#include "engine/graphics/QorSOSprite.h"
#include "engine/graphics/QorSceneGraph.h"
#include "engine/script/QorOVKSharedVariable.h"
#include "engine/window/QorInspector.h"
#include "engine/window/QorWndButton.h"
#include "engine/window/QorWndColorPicker.h"
#include "engine/window/QorWndColorPickerFrame.h"
#include "engine/window/QorWndQuads.h"

#include <cmath>

using TaskScript = QorResTaskScriptScope::QorTaskScript;
using Handler = QorResTaskScriptScope::QorInspectorHandler;

namespace {

constexpr float kColorDefaultHeight = 32.0f;
constexpr float kColorDefaultWidth = 32.0f;
constexpr int32_t kStepState = 33;

bool isArrayForm(const QorOVKVariable& variable) {
    return variable.mTypeInfo == &OVKFloat32::getOVKStaticTypeInfo() && variable.mCount >= 4 &&
           variable.mData;
}

float componentOf(const QorJSONValue* value) {
    if (!value) return 0.0f;
    return value->getValue().getFloat();
}

void showColor(QorWndButton* button, const float c[4]) {
    if (button) button->setColor({c[0], c[1], c[2], 1.0f});
}

// The path to component i of an array-form colour.
std::vector<TaskScript::MemberIndex> componentPath(std::vector<TaskScript::MemberIndex> path, uint32_t i) {
    if (!path.empty()) path.back().mIndex = i;
    return path;
}

QorJSONValue::SPtr colorObject(const float c[4]) {
    QorJSONValue::SPtr object(new QorJSONValue());
    const char* names[4] = {"0", "1", "2", "3"};
    for (int i = 0; i < 4; ++i) {
        QorJSONValue::SPtr member(new QorJSONValue(names[i], QorString(c[i])));
        object->addChild(member.get());
    }
    return object;
}

// The dialog's handler: the button follows the picker; the member is written
// on every change and announced when a change ends.
class QorColorPickerHandler : public QorWnd::QorHandler {
public:
    void onColorChanged(QorWnd* wnd) override {
        follow(wnd);
        QorTSharedPointer<QorInspectorColorButtonHandler> owner(mButtonHandler.get());
        if (!owner) return;
        if (!mInProgress) {
            owner->captureColorBefore();
            mInProgress = true;
        }
        owner->commitColor(false);
    }
    void onColorEdit(QorWnd* wnd) override {
        follow(wnd);
        QorTSharedPointer<QorInspectorColorButtonHandler> owner(mButtonHandler.get());
        // An end without a change since the last: the colour before is taken now.
        if (owner && !mInProgress) owner->captureColorBefore();
        if (owner) owner->commitColor(true);
        mInProgress = false;
    }
    void follow(QorWnd* wnd) {
        const auto* picker = dynamic_cast<QorWndColorPicker*>(wnd);
        if (picker) showColor(mButton.get(), picker->getColor());
    }

    QorTWeakPointer<QorInspectorColorButtonHandler> mButtonHandler;
    QorTWeakPointer<QorWndButton> mButton;
    bool mInProgress = false;
};

} // namespace

void readColorValue(const QorOVKVariable& variable, float color[4]) {
    if (isArrayForm(variable)) {
        const auto* floats = static_cast<const float*>(variable.mData);
        for (int i = 0; i < 4; ++i) color[i] = floats[i];
        return;
    }
    QorString text;
    variable.toText(text);
    QorJSONValue::SPtr root(new QorJSONValue());
    const bool parsed = QorJSONDecoder::parseText(*root, text.getText(), text.getByteLength());
    const char* names[4] = {"0", "1", "2", "3"};
    for (int i = 0; i < 4; ++i) color[i] = parsed ? componentOf(root->findChild(names[i])) : 0.0f;
}

QorInspectorColorButtonHandler::QorInspectorColorButtonHandler() : mOutline(new QorSOSprite()) {}

QorInspectorColorButtonHandler::~QorInspectorColorButtonHandler() = default;

void QorInspectorColorButtonHandler::onResize(QorWnd* wnd) {
    if (!wnd) return;
    mOutline->mParentParams = wnd;
    const float w = wnd->getSize().width, h = wnd->getSize().height;
    QorWndQuads quads;
    quads.add("QorWndPartsFace", 1.0f - w / 2.0f, 0.0f, 1.0f, h, QorWndQuads::kWhite);
    quads.add("QorWndPartsFace", w / 2.0f, 0.0f, 1.0f, h, QorWndQuads::kWhite);
    quads.add("QorWndPartsFace", 0.0f, 1.0f - h / 2.0f, w, 1.0f, QorWndQuads::kWhite);
    quads.add("QorWndPartsFace", 0.0f, h / 2.0f, w, 1.0f, QorWndQuads::kWhite);
    quads.applyTo(*mOutline);
}

void QorInspectorColorButtonHandler::onDraw(QorWnd* wnd) {
    if (QorSceneGraph* graph = wnd ? wnd->findSceneGraph() : nullptr)
        graph->addSOByPriority(mOutline.get(), static_cast<uint32_t>(wnd->getDrawPriority()));
}

void QorInspectorColorButtonHandler::onClick(QorWnd* wnd, uint32_t) {
    if (mDialog) return;
    auto* frame = new QorWndColorPickerFrame(nullptr, "カラー"); // the window tree owns it
    QorWndColorPicker* picker = frame->getPicker();
    QorTSharedPointer<QorColorPickerHandler> dialog(new QorColorPickerHandler());
    dialog->mButtonHandler = this;
    dialog->mButton = dynamic_cast<QorWndButton*>(wnd);
    picker->addHandler(dialog.get());
    mDialog = frame;
    float color[4];
    readColorValue(mVariable, color);
    picker->setColor(color[0], color[1], color[2], color[3]);
}

void QorInspectorColorButtonHandler::captureColorBefore() {
    if (mOwner && mDialog) readColorValue(mVariable, mColorBefore);
}

void QorInspectorColorButtonHandler::commitColor(bool final) {
    QorTSharedPointer<QorOVKSharedVariable> owner = mOwner.lock();
    auto* frame = dynamic_cast<QorWndColorPickerFrame*>(mDialog.get());
    if (!owner || !mVariable.mData || mVariable.mCount == 0 || !frame) return;
    const float* picked = frame->getPicker()->getColor();
    const float next[4] = {picked[0], picked[1], picked[2], picked[3]};
    TaskScript* task = mTask.get();
    QorWnd* inspector = mInspector.get();
    if (isArrayForm(mVariable)) {
        auto* floats = static_cast<float*>(mVariable.mData);
        Handler::BeginTransaction begin{task};
        Handler::raise(inspector, begin);
        for (uint32_t i = 0; i < 4; ++i) {
            const std::vector<TaskScript::MemberIndex> path = componentPath(mPath, i);
            if (task && final) {
                floats[i] = mColorBefore[i];
                QorJSONValue::SPtr entered(new QorJSONValue(QorString(), QorString(next[i])));
                Handler::WillChangeValue event;
                event.root = task;
                event.path = path;
                event.valueType = mVariable.mTypeInfo;
                event.value = &floats[i];
                event.newValue = entered.get();
                Handler::raise(inspector, event);
            }
            floats[i] = next[i];
            if (task) task->notifyValueChange({task, path, mVariable.mTypeInfo, &floats[i], false});
        }
        Handler::EndTransaction end{task};
        Handler::raise(inspector, end);
        return;
    }
    QorJSONValue::SPtr before = colorObject(mColorBefore);
    QorJSONValue::SPtr after = colorObject(next);
    if (task && final) {
        mVariable.mTypeInfo->readJSON(mVariable.mData, *before);
        Handler::WillChangeValue event;
        event.root = task;
        event.path = mPath;
        event.valueType = mVariable.mTypeInfo;
        event.value = mVariable.mData;
        event.newValue = after.get();
        Handler::raise(inspector, event);
    }
    mVariable.mTypeInfo->readJSON(mVariable.mData, *after);
    if (task) task->notifyValueChange({task, mPath, mVariable.mTypeInfo, mVariable.mData, !final});
}

QorWndButton* TaskScript::createInspectorColorPicker(QorWnd* inspector, QorWnd* parent,
                                                     const QorXMLValue& element, float& width, float& height,
                                                     QorOVKSharedVariable* owner, QorOVKVariable& variable,
                                                     const std::vector<MemberIndex>& path) {
    auto* button = new QorWndButton(parent, QorString());
    if (width == 0.0f || height == 0.0f) height = kColorDefaultHeight;
    button->setSize(width == 0.0f ? kColorDefaultWidth : width, height);
    button->mTag = getLayoutText(element, "command");

    auto* args = new QorCoArgscoUpdateWndColorPicker();
    args->inspector = inspector;
    args->control = button;
    args->owner = owner;
    args->variable = variable;
    args->path = path;
    startCoroutine(&TaskScript::coUpdateWndColorPicker, args, 0);

    QorTSharedPointer<QorInspectorColorButtonHandler> handler(new QorInspectorColorButtonHandler());
    handler->mInspector = inspector;
    handler->mTask = this;
    handler->mOwner = owner;
    handler->mVariable = variable;
    handler->mPath = path;
    button->addHandler(handler.get());
    handler->onResize(button);
    return button;
}

bool TaskScript::coUpdateWndColorPicker(QorContext& coContext, Stack& coStack) {
    struct Local : QorCoLocal {
        float shown[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        QorOVKSharedVariable::SPtr snapshot;
    };
    if (coStack.mState == -1) return true;
    if (coStack.mState != 0 && coStack.mState != kStepState) return false;
    QorTSharedPointer<QorCoArgscoUpdateWndColorPicker> args(
        static_cast<QorCoArgscoUpdateWndColorPicker*>(coStack.mArgs.get()));
    if (coStack.mState == 0) coStack.mLocal = new Local();
    QorTSharedPointer<Local> local(static_cast<Local*>(coStack.mLocal.get()));
    const QorOVKVariable& variable = args->variable;
    if (coStack.mState == 0 && args->control && args->owner) {
        readColorValue(variable, local->shown);
        showColor(args->control.get(), local->shown);
        local->snapshot = cloneFirstElement(variable);
    }
    if (!args->control || !args->owner) {
        if (!args->isEnd()) coContext.popStack();
        return true;
    }
    float c[4];
    readColorValue(variable, c);
    bool changed = false;
    for (int i = 0; i < 4; ++i) changed = changed || !(c[i] == local->shown[i]);
    if (changed) {
        showColor(args->control.get(), c);
        if (QorWnd* inspector = args->inspector.get()) {
            const bool array = isArrayForm(variable);
            for (uint32_t i = 0; i < (array ? 4u : 1u); ++i) {
                Handler::ChangeValue event;
                event.root = this;
                event.path = array ? componentPath(args->path, i) : args->path;
                event.valueType = variable.mTypeInfo;
                event.previous = local->snapshot && i == 0 ? local->snapshot->getAddress() : nullptr;
                event.current = array ? static_cast<float*>(variable.mData) + i : variable.mData;
                Handler::raise(inspector, event);
            }
        }
        for (int i = 0; i < 4; ++i) local->shown[i] = c[i];
        if (local->snapshot && variable.mData)
            variable.mTypeInfo->copyValue(local->snapshot->getAddress(), variable.mData);
    }
    if (!args->isEnd()) {
        coContext.sleep(0);
        coStack.mState = kStepState;
    }
    return false;
}

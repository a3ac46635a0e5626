#include "engine/window/QorInspector.h"

#include "engine/core/QorNameHash.h"
#include "engine/core/QorSync.h"
#include "engine/core/QorVariant.h"
#include "engine/core/QorXMLValue.h"
#include "engine/script/QorClass.h"
#include "engine/script/QorClassTable.h"
#include "engine/script/QorOVKSharedVariable.h"
#include "engine/window/QorMemberTVItem.h"
#include "engine/window/QorSWndEng.h"
#include "engine/window/QorWndButton.h"
#include "engine/window/QorWndCheckBox.h"
#include "engine/window/QorWndEdit.h"
#include "engine/window/QorWndFrame.h"
#include "engine/window/QorWndLabel.h"
#include "engine/window/QorWndPullDown.h"
#include "engine/window/QorWndRadioButton.h"
#include "engine/window/QorWndScrollView.h"
#include "engine/window/QorWndSplitBar.h"
#include "engine/window/QorWndTrackBar.h"
#include "engine/window/QorWndTreeView.h"

#include <algorithm>
#include <vector>

using TaskScript = QorResTaskScriptScope::QorTaskScript;
using Handler = QorResTaskScriptScope::QorInspectorHandler;

// Layout reading.

const QorString& getLayoutText(const QorXMLValue& element, const char* name) {
    static const QorString empty;
    const auto& attributes = element.getAttributes();
    auto it = attributes.find(calcNameHash(name));
    return it == attributes.end() ? empty : it->second.mValue;
}

bool isLayoutTrue(const QorXMLValue& element, const char* name) {
    return getLayoutText(element, name) == "true";
}

bool isLayoutNotFalse(const QorXMLValue& element, const char* name) {
    return !(getLayoutText(element, name) == "false");
}

float getLayoutNumber(const QorXMLValue& element, const char* name, float fallback) {
    const auto& attributes = element.getAttributes();
    auto it = attributes.find(calcNameHash(name));
    return it == attributes.end() ? fallback : it->second.mValue.getFloat();
}

uint32_t getLayoutInteger(const QorXMLValue& element, const char* name) {
    return static_cast<uint32_t>(getLayoutText(element, name).getInt());
}

QorInspectorBinding bindInspectorControl(TaskScript* instance, const QorXMLValue& element,
                                         const std::vector<TaskScript::MemberIndex>& path) {
    QorInspectorBinding b;
    b.path = path;
    const QorString& member = getLayoutText(element, "member");
    if (member.isEmpty() || member == "this") return b;
    const QorString& index = getLayoutText(element, "index");
    QorString text;
    text.format("%s[%u]", member.getText(), getLayoutInteger(element, "index"));
    uint32_t count = 0;
    b.variable = TaskScript::resolveMemberPath(instance, text, nullptr, &b.holder, &count);
    if (index.isEmpty()) {
        // The whole variable from its first element.
        const bool hasElement = b.variable.getAddress() != nullptr;
        b.variable.mCount = count;
        b.variable.mIndex = 0;
        if (!hasElement) b.variable.mData = nullptr;
    }
    std::vector<TaskScript::MemberIndex> steps;
    TaskScript::parseMemberPath(text, steps);
    b.path.insert(b.path.end(), steps.begin(), steps.end());
    return b;
}

// The handlers.

QorRootInstanceHandler::QorRootInstanceHandler(QorWnd* inspector, QorWndTreeView* treeView)
    : mInspector(inspector), mTreeView(treeView) {}

QorRootInstanceHandler::~QorRootInstanceHandler() = default;

void QorRootInstanceHandler::onAddWnd(const AddWnd& event) {
    mWindowsById[event.id] = event.wnd;
}

void QorRootInstanceHandler::onGetWnd(GetWnd& event) {
    auto it = mWindowsById.find(event.id);
    event.wnd = it == mWindowsById.end() ? nullptr : it->second.get();
}

QorTreeViewHandler::~QorTreeViewHandler() = default;

// Building.

namespace {

constexpr float kControlGap = 6.0f;
constexpr float kPlacedGap = 8.0f;
constexpr int32_t kScrollBackgroundColor = 1;

const QorXMLValue* findElement(const QorXMLValue* parent, const char* name) {
    return parent ? parent->findChild(name) : nullptr;
}

// The rows of one panel: a cursor that advances with gaps of 6, and the
// windows of the current row, which are spaced by 8 when the row ends.
struct RowFlow {
    float x = 0.0f;
    float y = 0.0f;
    float rowHeight = 0.0f;
    float width = 0.0f;
    int32_t alignment = QorWnd::kAlignLow;
    std::vector<QorWnd*> row;

    void endRow() {
        const float gap = kPlacedGap;
        float s = alignment == QorWnd::kAlignCentre ? -x / 2.0f : alignment == QorWnd::kAlignHigh ? x : 0.0f;
        for (QorWnd* w : row) {
            const float width = w->getSize().width;
            if (alignment == QorWnd::kAlignCentre) {
                w->setHorizontalAlign(alignment, s + width / 2.0f);
                s += width + gap;
            } else if (alignment == QorWnd::kAlignHigh) {
                w->setHorizontalAlign(alignment, s - width);
                s -= width + gap;
            } else {
                w->setHorizontalAlign(QorWnd::kAlignLow, s);
                s += width + gap;
            }
            w->notifyUpdate();
        }
        row.clear();
    }
    void newRow() {
        endRow();
        x = 0.0f;
        y += rowHeight + kControlGap;
        rowHeight = 0.0f;
    }
};

void destroyWindow(QorWnd* wnd) {
    if (!wnd) return;
    QorScopedLock lock(&QorSWndEng::getLock());
    wnd->detach(true);
}

} // namespace

QorWnd* TaskScript::createInspector(const std::vector<MemberIndex>& path, TaskScript* instance,
                                    TaskScript* owner, QorWnd* parent, const QorVariant& caption) {
    TaskScript* shown = instance ? instance : this;
    TaskScript* reported = owner ? owner : this;
    QorClass* cls = shown->getScriptClass();
    if (!cls || !cls->mInspectorLayout) return nullptr;
    const QorXMLValue& layout = *cls->mInspectorLayout;
    const bool topLevel = instance == nullptr;

    QorWnd::SPtr panel(new QorWnd(nullptr));
    QorWnd* inspector = parent;
    QorWndFrame* frame = nullptr;
    float footerHeight = 0.0f;
    QorWndScrollView* scrollView = nullptr;
    QorWndSplitBar* splitBar = nullptr;

    if (topLevel) {
        const QorXMLValue* settings = layout.findChild("settings");
        const QorXMLValue* direction = findElement(settings, "splitDirection");
        const bool treeAbove = direction && direction->getValue() == "h";
        if (const QorXMLValue* popup = findElement(settings, "popup")) {
            frame = new QorWndFrame(nullptr, getLayoutText(*popup, "title"), true);
            frame->getContents()->mCaptionIcon = getLayoutText(*popup, "icon");
            frame->getContents()->notifyUpdate();
            frame->mResizable = isLayoutTrue(*popup, "resize");
            const QorString& footerClass = getLayoutText(*popup, "footer");
            if (!footerClass.isEmpty()) {
                QorTSharedPointer<TaskScript> footer(
                    createTaskScript(getClassTable(), footerClass.getText()));
                QorWnd* footerWnd =
                    footer ? createInspector({}, footer.get(), this, frame, QorVariant()) : nullptr;
                if (footerWnd) {
                    footerWnd->setParent(frame->getClientView());
                    footerWnd->setHorizontalMargins(8.0f, 8.0f);
                    footerWnd->setVerticalAlign(QorWnd::kAlignLow, 8.0f);
                    footerHeight = footerWnd->getSize().height;
                }
            }
        }

        auto* treePane = new QorWnd(nullptr);
        auto* tree = new QorWndTreeView(treePane, 1, 0);
        tree->setHorizontalMargins(0.0f, 0.0f);
        tree->setVerticalMargins(0.0f, 58.0f);
        auto* keyEdit = new QorWndEdit(treePane, QorWndEdit::kSingleLine, 0);
        keyEdit->setHorizontalMargins(0.0f, 64.0f);
        keyEdit->setHeight(25.0f);
        keyEdit->setVerticalAlign(QorWnd::kAlignHigh, 0.0f);
        auto* addButton = new QorWndButton(treePane, "追加");
        addButton->mTag = "addElement";
        addButton->setHorizontalAlign(QorWnd::kAlignHigh, 0.0f);
        addButton->setVerticalAlign(QorWnd::kAlignHigh, 0.0f);
        addButton->setSize(60.0f, 25.0f);
        auto* pullDown = new QorWndPullDown(treePane, 500.0f);
        pullDown->setHorizontalMargins(0.0f, 0.0f);
        pullDown->setHeight(25.0f);
        pullDown->setVerticalAlign(QorWnd::kAlignHigh, 29.0f);

        scrollView = new QorWndScrollView(nullptr, true, true);
        splitBar = treeAbove ? new QorWndSplitBar(nullptr, scrollView, treePane, QorWndSplitBar::kHorizontal)
                             : new QorWndSplitBar(nullptr, treePane, scrollView, QorWndSplitBar::kVertical);

        QorTreeViewHandler::SPtr treeHandler(new QorTreeViewHandler());
        treeHandler->mTaskScript = shown;
        treeHandler->mTreeView = tree;
        treeHandler->mSplitBar = splitBar;
        treeHandler->mScrollView = scrollView;
        treeHandler->mCurrentPanel = panel.get();
        treeHandler->mKeyEdit = keyEdit;
        treeHandler->mClassPullDown = pullDown;
        tree->addHandler(treeHandler.get());
        keyEdit->getContents()->addHandler(treeHandler.get());
        addButton->addHandler(treeHandler.get());

        QorString rootText = "this";
        if (const QorXMLValue* self = findElement(layout.findChild("property"), "this"))
            if (!getLayoutText(*self, "displayName").isEmpty())
                rootText = getLayoutText(*self, "displayName");
        if (!caption.getValue().isEmpty()) rootText += QorString(" ") + caption.getValue();
        QorMemberTVItem::SPtr root(new QorMemberTVItem(tree, rootText, "this"));
        root->mValuePtr = shown;
        root->mValueType = cls;
        root->mIconName = QorMemberTVItem::kDefaultIcon;
        root->mDraggable = 0;
        root->mLabelEditable = 0;
        root->mDeletable = 0;
        root->updateLabel();
        tree->moveItem(nullptr, root.get(), 3);
        addMemberItems(frame ? static_cast<QorWnd*>(frame) : static_cast<QorWnd*>(splitBar), tree, root.get(),
                       shown, {});

        // The member tree needs more than its root row to be worth showing.
        if (tree->countShownRows() <= 1) {
            scrollView->setParent(nullptr);
            destroyWindow(splitBar);
            splitBar = nullptr;
            tree = nullptr;
        }
        scrollView->mContentAlignX = QorWnd::kAlignLow;
        scrollView->mContentAlignY = QorWnd::kAlignHigh;
        if (QorSWndEng* engine = QorSWndEng::getInstance()) {
            const float* c = engine->getThemeColor(kScrollBackgroundColor);
            scrollView->setBackgroundColor({c[0], c[1], c[2], c[3]});
        }
        panel->setParent(scrollView->getContents());

        inspector = frame      ? static_cast<QorWnd*>(frame)
                    : splitBar ? static_cast<QorWnd*>(splitBar)
                               : static_cast<QorWnd*>(scrollView);
        if (splitBar) treeHandler->mInspector = inspector;
        inspector->addHandler(new QorRootInstanceHandler(inspector, tree));
    }

    RowFlow flow;
    for (const QorXMLValue* child = layout.getThreadNext(); child != &layout;
         child = child->getLastDescendant()->getThreadNext()) {
        const QorString& name = child->getName();
        if (name == "settings" || name == "property") continue;
        const bool focus = isLayoutTrue(*child, "focus");
        float w = getLayoutNumber(*child, "width");
        float h = getLayoutNumber(*child, "height");
        QorInspectorBinding binding = bindInspectorControl(shown, *child, path);
        if (flow.x > 0.0f) flow.x += kControlGap;

        QorWnd* made = nullptr;
        if (name == "label") {
            made = createInspectorLabel(panel.get(), *child, w, h, binding.holder.get(), binding.variable);
        } else if (name == "edit") {
            made = createInspectorEdit(inspector, panel.get(), *child, w, h, binding.holder.get(),
                                       binding.variable, binding.path);
        } else if (name == "trackBar") {
            made = createInspectorTrackBar(inspector, panel.get(), *child, w, h, binding.holder.get(),
                                           binding.variable, binding.path);
        } else if (name == "pullDown") {
            made = createInspectorPullDown(inspector, panel.get(), *child, w, h, binding.holder.get(),
                                           binding.variable, binding.path);
        } else if (name == "checkBox") {
            made = createInspectorCheckBox(inspector, panel.get(), *child, binding.holder.get(),
                                           binding.variable, binding.path);
            w = made->getSize().width;
            h = made->getSize().height;
        } else if (name == "colorPicker") {
            made = createInspectorColorPicker(inspector, panel.get(), *child, w, h, binding.holder.get(),
                                              binding.variable, binding.path);
            // Only the height comes back; a picker without width keeps its own.
            if (w == 0.0f) w = made->getSize().width;
        } else if (name == "button") {
            made = createInspectorButton(inspector, panel.get(), *child, reported, w, h, binding.path);
        } else if (name == "radioButton") {
            std::vector<QorWndRadioButton*> placed;
            createInspectorRadioButton(inspector, panel.get(), *child, w, h, flow.alignment,
                                       QorWnd::kAlignHigh, flow.x, flow.y, binding.holder.get(),
                                       binding.variable, binding.path, placed);
            flow.row.insert(flow.row.end(), placed.begin(), placed.end());
        } else if (name == "div") {
            made = new QorWnd(panel.get());
            if (w == 0.0f) w = 32.0f;
            if (h == 0.0f) h = 32.0f;
            made->setWidth(w);
            made->setHeight(h);
        } else if (name == "br") {
            flow.newRow();
            continue;
        } else if (name == "alignment") {
            if (flow.x != 0.0f) flow.newRow();
            const QorString& text = child->getValue();
            if (text == "left")
                flow.alignment = QorWnd::kAlignLow;
            else if (text == "center")
                flow.alignment = QorWnd::kAlignCentre;
            else if (text == "right")
                flow.alignment = QorWnd::kAlignHigh;
            continue;
        } else if (name == "inspector") {
            void* element = binding.variable.getAddress();
            QorOVKTypeInfo* type = binding.variable.mTypeInfo;
            QorClassTable* table = shown->getClassTable();
            const auto* scriptClass = dynamic_cast<QorClassBase*>(type);
            const bool known = table && type && table->mTypes.count(type->getNameHash()) && scriptClass &&
                               scriptClass->isTaskScriptClass();
            QorWnd* nested = element && known
                                 ? createInspector(binding.path, static_cast<TaskScript*>(element), reported,
                                                   inspector, QorVariant())
                                 : nullptr;
            if (nested) {
                nested->setParent(panel.get());
                w = nested->getSize().width;
                h = nested->getSize().height;
                made = nested;
            } else {
                w = h = 0.0f;
            }
        }

        if (made) {
            made->setHorizontalAlign(flow.alignment, flow.x);
            made->setVerticalAlign(QorWnd::kAlignHigh, flow.y);
            made->setSize(w, h);
            if (focus)
                if (QorSWndEng* engine = QorSWndEng::getInstance()) engine->setFocus(made);
            Handler::AddWnd added{made, getLayoutText(*child, "id").getHash()};
            Handler::raise(inspector, added);
            flow.row.push_back(made);
        }
        flow.x += w;
        flow.width = std::max(flow.width, flow.x);
        flow.rowHeight = std::max(flow.rowHeight, h);
    }
    flow.endRow();
    const float height = flow.y + flow.rowHeight;
    panel->setSize(flow.width, height);

    QorWnd* result = panel.get();
    if (topLevel) {
        scrollView->setContentSize(flow.width, height);
        if (splitBar) {
            result = splitBar;
        } else {
            scrollView->clearHorizontalMargins();
            scrollView->clearVerticalMargins();
            scrollView->setSize(flow.width, height);
            result = scrollView;
        }
    }
    if (frame) {
        const QorWnd::QorSize size = result->getSize();
        frame->setSize(size.width + 44.0f, size.height + 96.0f);
        result->setParent(frame->getClientView());
        result->setHorizontalMargins(8.0f, 8.0f);
        result->setVerticalMargins(footerHeight + 8.0f, 8.0f);
        result = frame;
    }
    return result;
}

QorWndLabel* TaskScript::createInspectorLabel(QorWnd* parent, const QorXMLValue& element, float& width,
                                              float& height, QorOVKSharedVariable* owner,
                                              const QorOVKVariable& variable) {
    const QorString& alignment = getLayoutText(element, "alignment");
    const int32_t textAlign = alignment == "left" ? 0 : alignment == "right" ? 2 : 1;
    auto* label = new QorWndLabel(parent, element.getValue(), textAlign);
    if (owner) {
        auto* args = new QorCoArgscoUpdateWndLabel();
        args->control = label;
        args->owner = owner;
        args->variable = variable;
        args->hex = isLayoutTrue(element, "hex");
        startCoroutine(&TaskScript::coUpdateWndLabel, args, 0);
        // The hexadecimal form comes with the coroutine's first step.
        refreshWndLabel(label, variable, false);
    }
    if (width == 0.0f) width = label->getSize().width;
    if (height == 0.0f) height = label->getSize().height;
    return label;
}

void TaskScript::refreshWndLabel(QorWndLabel* label, const QorOVKVariable& variable, bool hex) {
    if (!label) return;
    QorString text;
    variable.toText(text);
    if (hex) {
        const uint32_t low = static_cast<uint32_t>(text.getInt());
        text.format("%08x", low);
    }
    label->setText(text, label->mHorizontalAlign, false);
}

CO_FUNC(QorResTaskScriptScope::QorTaskScript, coUpdateWndLabel) {
    struct QorCoLocalImpl : QorCoLocal {
        QorOVKSharedVariable::SPtr snapshot;
    };
    CO_BEGIN(coUpdateWndLabel);
    if (coArgs.owner) {
        refreshWndLabel(coArgs.control.get(), coArgs.variable, coArgs.hex);
        coLocal.snapshot = cloneVariable(coArgs.variable);
    }
    while (coArgs.control && coArgs.owner) {
        if (!coLocal.snapshot || !coArgs.variable.equals(*coLocal.snapshot)) {
            refreshWndLabel(coArgs.control.get(), coArgs.variable, coArgs.hex);
            if (coLocal.snapshot) {
                const uint32_t count = std::min(coArgs.variable.mCount, coLocal.snapshot->mCount);
                for (uint32_t i = 0; i < count; ++i) coLocal.snapshot->copyElement(i, i, coArgs.variable);
            }
        }
        CO_SLEEP_AT_(0, 21);
    }
    CO_CLEANUP;
    CO_END;
}

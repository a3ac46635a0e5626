// Shows a task-script inspector headless, built from a class's XML layout:
//   inspector-driver [--tree] --screenshot FILE.png
// An "Enemy" object (built by the project's script-build writer) is opened in
// an inspector window at the top-left corner of the picture. Without --tree
// its layout is a popup frame titled "Enemy" with rows of labels (captions and
// the members hp, speed and the flags in hexadecimal), an edit box on hp and
// a track bar on speed, an orange colour button and an Off/On radio group
// with On chosen, and a footer row; hp changes while the window is
// shown and its label and box follow. With --tree the
// layout splits the window into the member tree and the controls: the driver
// selects the list "parts", adds three elements through the add button,
// deletes the second through the tree's delete command and selects the new
// second element, whose panel then shows. It prints the tree's rows and exits
// 0 when they are as described.

#include "engine/core/QorNameHash.h"
#include "engine/core/QorOVKTypeRegistry.h"
#include "engine/core/QorThread.h"
#include "engine/core/QorTimer.h"
#include "engine/core/QorVariant.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"
#include "engine/runtime/QorEngineMain.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/runtime/QorSFrameWindow.h"
#include "engine/runtime/QorTask.h"
#include "engine/main/QorEngineStart.h"
#include "engine/script/QorClassTable.h"
#include "engine/script/QorResTaskScript.h"
#include "engine/script/QorScriptBuildLoader.h"
#include "engine/window/QorInspector.h"
#include "engine/window/QorInspectorTree.h"
#include "engine/window/QorSWndEng.h"
#include "engine/window/QorWndButton.h"
#include "engine/window/QorWndPullDown.h"
#include "engine/window/QorWndTreeView.h"
#include "tests/program/DriverEngine.h"
#include "tools/ScriptBuildWriter.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using TaskScript = QorResTaskScript::QorTaskScript;

constexpr long kFrames = 12;
constexpr const char* kEnemy = "Driver::Enemy";
constexpr const char* kPart = "Driver::Part";
constexpr const char* kFooter = "Driver::Footer";

tools::ScriptBuildVariable member(const char* owner, const char* type, const char* name, uint32_t index,
                                  uint32_t count = 1) {
    tools::ScriptBuildVariable v;
    v.typeHash = calcNameHash(type);
    v.owner = owner;
    v.qualifiedName = std::string(owner) + "::" + name;
    v.name = name;
    v.index = index;
    v.count = count;
    return v;
}

tools::ScriptBuildClass scriptClass(const char* name, std::vector<tools::ScriptBuildVariable> members,
                                    const std::string& layout) {
    tools::ScriptBuildClass cls;
    cls.name = name;
    cls.members = std::move(members);
    if (!layout.empty()) cls.layout = "<?xml version=\"1.0\"?><Inspector>" + layout + "</Inspector>";
    return cls;
}

const char* const kLabelsLayout = "<settings><popup title=\"Enemy\" footer=\"Driver::Footer\"/></settings>"
                                  "<label width=\"80\" alignment=\"left\">HP</label>"
                                  "<label member=\"hp\" width=\"60\" alignment=\"right\"/><br/>"
                                  "<label width=\"80\" alignment=\"left\">Speed</label>"
                                  "<label member=\"speed\" width=\"60\" alignment=\"right\"/><br/>"
                                  "<edit member=\"hp\" width=\"80\"/>"
                                  "<trackBar member=\"speed\" minValue=\"0\" maxValue=\"3\" width=\"100\" "
                                  "height=\"20\"/><br/>"
                                  "<colorPicker member=\"tint\" width=\"40\"/>"
                                  "<radioButton member=\"mode\"><value value=\"0\">Off</value>"
                                  "<value value=\"1\">On</value></radioButton><br/>"
                                  "<alignment>right</alignment>"
                                  "<label member=\"flags\" hex=\"true\"/><div width=\"20\" height=\"20\"/>";

const char* const kTreeLayout =
    "<property><parts type=\"Driver::Part\" elementName=\"Part\"/></property>"
    "<label width=\"80\" alignment=\"left\">HP</label><label member=\"hp\" width=\"60\"/>";

QorResTaskScript::QorClassTable* buildClasses(bool tree) {
    initOVKTypeSystem();
    tools::ScriptBuildModule module;
    module.classes.push_back(scriptClass(
        kPart, {member(kPart, "sint32", "size", 0)},
        "<label width=\"60\" alignment=\"left\">Size</label><label member=\"size\" width=\"40\"/>"));
    module.classes.push_back(scriptClass(kFooter, {}, "<label width=\"120\" height=\"30\">Footer</label>"));
    module.classes.push_back(
        scriptClass(kEnemy,
                    {member(kEnemy, "sint32", "hp", 0), member(kEnemy, "float32", "speed", 1),
                     member(kEnemy, "sint32", "flags", 2),
                     member(kEnemy, tree ? "QorOVKInstanceArray" : "sint32", "parts", 3),
                     member(kEnemy, "float32", "tint", 4, 4), member(kEnemy, "sint32", "mode", 5)},
                    tree ? kTreeLayout : kLabelsLayout));
    tools::ScriptBuild build;
    build.modules.push_back(module);
    QorResTaskScript::QorClassTable* table = getTaskScriptClassTable(calcNameHash("Driver"));
    return loadScriptBuild(tools::writeScriptBuild(build), *table) ? table : nullptr;
}

template <class T> T& memberOf(TaskScript& script, const char* name) {
    return *static_cast<T*>(script.findMemberVar(calcNameHash(name))->getElementAddress(0));
}

// Calls the step with its number from the task walk: captions upload their
// glyphs, which reach the graphics engine only while a frame records.
class StepTask : public QorTask {
public:
    explicit StepTask(std::function<void(long)> step) : mStep(std::move(step)) {}
    bool update() override {
        mStep(mSteps++);
        return QorTask::update();
    }
    std::function<void(long)> mStep;
    long mSteps = 0;
};

bool runFrames(long count, std::function<void(long)> step) {
    QorTSharedPointer<StepTask> task(new StepTask(std::move(step)));
    QorSApplication::getInstance()->addTask(task.get());
    const long frames = runDriverFrames(count, [](long) { return true; });
    task->end();
    return frames == count;
}

void placeTopLeft(QorWnd* wnd) {
    wnd->setHorizontalAlign(QorWnd::kAlignLow, 20.0f);
    wnd->setVerticalAlign(QorWnd::kAlignHigh, 20.0f);
}

bool showLabels(TaskScript& enemy) {
    memberOf<int32_t>(enemy, "hp") = 30;
    memberOf<float>(enemy, "speed") = 1.5f;
    memberOf<int32_t>(enemy, "flags") = 255;
    memberOf<int32_t>(enemy, "mode") = 1;
    float* tint = &memberOf<float>(enemy, "tint");
    tint[0] = 0.9f;
    tint[1] = 0.5f;
    tint[2] = 0.1f;
    tint[3] = 1.0f;
    QorWnd* inspector = nullptr;
    const bool ran = runFrames(kFrames, [&](long frame) {
        if (frame == 1) {
            inspector = enemy.createInspector({}, nullptr, nullptr, nullptr, QorVariant());
            if (inspector) placeTopLeft(inspector);
        }
        if (frame == 3) memberOf<int32_t>(enemy, "hp") = 42;
    });
    std::printf("inspector shown for %ld frames\n", kFrames);
    return ran && inspector;
}

std::string rowsOf(QorWndTreeView::QorItem* parent) {
    // In display order: the thread's, not the child list's.
    std::string out;
    QorWndTreeView::QorItem* end = parent->getLastDescendant();
    if (end == parent) return out;
    for (QorWndTreeView::QorItem* c = parent->getThreadNext();;) {
        out += std::string(out.empty() ? "" : " ") + c->getLabel().getText();
        QorWndTreeView::QorItem* last = c->getLastDescendant();
        if (last == end) break;
        c = last->getThreadNext();
    }
    return out;
}

// Opens the split inspector; its "parts" row, or null.
QorWndTreeView::QorItem* openTree(TaskScript& enemy, QorWndTreeView*& tree) {
    QorWnd* inspector = enemy.createInspector({}, nullptr, nullptr, nullptr, QorVariant());
    if (!inspector) return nullptr;
    placeTopLeft(inspector);
    inspector->setSize(600.0f, 300.0f);
    tree = nullptr;
    for (const auto& h : inspector->getHandlers())
        if (auto* root = dynamic_cast<QorRootInstanceHandler*>(h.get())) tree = root->mTreeView.get();
    QorWndTreeView::QorItem* self = tree ? tree->getRoot()->findChild("this") : nullptr;
    return self ? self->findChild("parts") : nullptr;
}

void clickAdd(QorWndTreeView* tree) {
    for (QorWnd* w = tree->getParentWnd()->getFirstChild(); w; w = w->getNextSibling())
        if (w->getTag() == "addElement")
            if (auto* add = dynamic_cast<QorWndButton*>(w)) add->click(0);
}

bool showTree(TaskScript& enemy) {
    memberOf<int32_t>(enemy, "hp") = 30;
    QorWndTreeView::QorItem* parts = nullptr;
    QorWndTreeView* tree = nullptr;
    const bool ran = runFrames(kFrames, [&](long frame) {
        if (frame == 1) parts = openTree(enemy, tree);
        if (frame != 3 || !parts) return;
        tree->setAllSelected(false);
        tree->setItemSelected(parts, true, true, false, nullptr, 0);
        for (int i = 0; i < 3; ++i) clickAdd(tree);
        tree->setAllSelected(false);
        tree->setItemSelected(parts->findChild("1"), true, true, false, nullptr, 0);
        tree->deleteSelectedItems(0);
        tree->setAllSelected(false);
        tree->setItemSelected(parts->findChild("1"), true, true, false, nullptr, 0);
    });
    if (!parts) return false;
    const std::string rows = rowsOf(parts);
    std::printf("parts: %s\n", rows.c_str());
    return ran && rows == "Part[0] Part[1]";
}

} // namespace

int main(int argc, char** argv) {
    const bool tree = argc > 1 && std::strcmp(argv[1], "--tree") == 0;
    if (tree) {
        argv[1] = argv[0];
        --argc;
        ++argv;
    }
    QorCommandLine& commandLine = getCommandLine();
    std::string error;
    if (!parseCommandLine(argc, argv, commandLine, error) || commandLine.screenshot.empty()) {
        std::fprintf(stderr, "inspector-driver: %s\n",
                     error.empty() ? "--screenshot FILE.png is needed" : error.c_str());
        return 2;
    }
    DriverEngineOptions options;
    options.screenWidth = 1024;
    options.screenHeight = 768;
    bool shown = false;
    if (startDriverEngine(commandLine, options)) {
        QorResTaskScript::QorClassTable* table = buildClasses(tree);
        QorTSharedPointer<TaskScript> enemy(table ? createTaskScript(table, kEnemy) : nullptr);
        if (enemy) {
            // The labels' coroutines run on the object, so it runs with the frames.
            QorSApplication::getInstance()->addTask(enemy.get());
            shown = tree ? showTree(*enemy) : showLabels(*enemy);
            enemy->end();
        }
    }
    stopDriverEngine();
    return shown ? 0 : 1;
}

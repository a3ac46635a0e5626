#pragma once
// What window-engine tests stand on: the scene-graph engines recording into
// a fresh command buffer, and a started window engine over them.

#include "engine/graphics/QorImplRecord.h"
#include "engine/window/QorSWndEng.h"
#include "engine/window/QorWnd.h"
#include "engine/window/QorWndHandlerBase.h"
#include "engine/window/QorWndView.h"

#include "tests/engine/graphics/SceneGraphEngines.h"

#include <string>
#include <vector>

class WindowEngines : public SceneGraphEngines {
protected:
    void SetUp() override {
        SceneGraphEngines::SetUp();
        mEngine->init();
        mWindows = QorSWndEng::create();
        mWindows->start();
        mRoot = mWindows->getRootView();
    }
    void TearDown() override {
        QorSWndEng::destroy();
        SceneGraphEngines::TearDown();
    }

    QorSGraEng::QorImplRecord::QorScopedSelect mRecording;
    QorSWndEng* mWindows = nullptr;
    QorWndView* mRoot = nullptr;
};

// Records what it hears, each line the tag's text and the operation.
class WndLog : public QorWnd::QorHandler {
public:
    explicit WndLog(std::vector<std::string>& log) : mLog(log) {}
    void onLayout(QorWnd* w) override { add(w, "layout"); }
    void onResize(QorWnd* w) override { add(w, "resize"); }
    void add(QorWnd* w, const char* what) { mLog.push_back(std::string(w->getTag().getText()) + " " + what); }
    std::vector<std::string>& mLog;
};

#pragma once
// What window-engine tests stand on: the scene-graph engines recording into
// a fresh command buffer, and a started window engine over them.

#include "engine/core/QorLittleEndian.h"
#include "engine/graphics/QorImplRecord.h"
#include "engine/graphics/QorSOSprite.h"
#include "engine/graphics/QorSceneGraph.h"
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

// One quad of a window sprite's geometry: centre, size, the top-left corner
// of its image in the parts texture, and the colour of its first corner.
struct SpriteQuad {
    float x, y, width, height;
    float u, v;
    float color[4];
};

// The sprite's quads, in order; none without geometry.
inline std::vector<SpriteQuad> quadsOf(const QorSOSprite& sprite) {
    std::vector<SpriteQuad> quads;
    const uint8_t* record = sprite.getMeshRecord();
    if (!record) return quads;
    const uint8_t* v = record + loadLE32(record + 8);
    const uint32_t corners = loadLE32(record + 16);
    auto at = [v](uint32_t corner, int field) { return loadLEF32(v + 36 * corner + 4 * field); };
    for (uint32_t q = 0; q + 3 < corners; q += 4) {
        // Corners: lower-left, upper-left, upper-right, lower-right.
        const float left = at(q, 0), bottom = at(q, 1), right = at(q + 2, 0), top = at(q + 2, 1);
        quads.push_back({(left + right) / 2.0f,
                         (bottom + top) / 2.0f,
                         right - left,
                         top - bottom,
                         at(q + 1, 3) * 512.0f - 1.0f,
                         at(q + 1, 4) * 512.0f - 1.0f,
                         {at(q, 5), at(q, 6), at(q, 7), at(q, 8)}});
    }
    return quads;
}

// Whether the graph's draw list of the priority holds the object.
inline bool drawListHolds(QorSceneGraph* graph, uint32_t priority, const void* object) {
    auto it = graph->getDrawLists().find(priority);
    if (it == graph->getDrawLists().end()) return false;
    for (auto* o = it->second->getNext(); o != it->second.get(); o = o->getNext())
        if (static_cast<const void*>(o) == object) return true;
    return false;
}

// Records what it hears, each line the tag's text and the operation.
class WndLog : public QorWnd::QorHandler {
public:
    explicit WndLog(std::vector<std::string>& log) : mLog(log) {}
    void onLayout(QorWnd* w) override { add(w, "layout"); }
    void onResize(QorWnd* w) override { add(w, "resize"); }
    void add(QorWnd* w, const char* what) { mLog.push_back(std::string(w->getTag().getText()) + " " + what); }
    std::vector<std::string>& mLog;
};

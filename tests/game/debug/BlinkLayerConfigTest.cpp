#include "engine/window/QorWndButton.h"
#include "engine/window/QorWndFrame.h"
#include "game/debug/WndBlinkLayerConfig.h"

#include "tests/engine/window/ControlEngines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using WndBlinkLayerConfig::cWndBlinkLayerConfig;

class BlinkLayerConfig : public ControlEngines {
protected:
    void SetUp() override {
        ControlEngines::SetUp();
        tool = cWndBlinkLayerConfig::create();
        frames();
    }
    void TearDown() override {
        tool.reset();
        ControlEngines::TearDown();
    }
    // A press of the tool's button with the tag, or of a stray window carrying it.
    void press(const std::string& tag) {
        for (int i = 0; i < cWndBlinkLayerConfig::kButtonCount; ++i)
            if (tool->getButton(i)->getTag() == tag.c_str())
                return static_cast<QorWndButton*>(tool->getButton(i))->click(0);
        QorWnd* other = new QorWnd(tool->getWindow()); // the tree owns it
        other->mTag = tag.c_str();
        tool->getWindow()->getHandlers().back()->onClick(other, 0);
    }

    cWndBlinkLayerConfig::SPtr tool;
};

TEST_F(BlinkLayerConfig, ButtonsRaiseRequestsThatAccumulate) {
    struct Case {
        std::vector<std::string> presses;
        uint32_t requests;
        uint32_t state;
    };
    const Case cases[] = {
        {{"プレビュー"}, 1, 1},
        {{"プレビュー", "プレビュー"}, 1 | 2, 0},
        {{"プレビュー", "プレビュー", "プレビュー"}, 1 | 2, 1},
        {{"反映", "反映"}, 4, 0},
        {{"読み込み", "書き出し", "削除", "追加", "preview", "反映 ", ""}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.presses.size());
        tool->mRequests = 0;
        tool->mState = 0;
        for (const std::string& tag : c.presses) press(tag);
        EXPECT_EQ(tool->mRequests, c.requests);
        EXPECT_EQ(tool->mState, c.state);
    }
    // A handler without a holder or a window does nothing.
    WndBlinkLayerConfig::cWndHandler orphan(nullptr);
    orphan.onClick(tool->getButton(2), 0);
    tool->getWindow()->getHandlers().back()->onClick(nullptr, 0);
    EXPECT_EQ(tool->mRequests, 0u);
}

TEST_F(BlinkLayerConfig, ClosingHidesAndDroppingTheHolderEndsTheWindows) {
    press("反映");
    QorWnd* window = tool->getWindow();
    EXPECT_FALSE(window->queryClose());
    EXPECT_FALSE(window->mVisible);
    frames();
    EXPECT_EQ(tool->getWindow(), window);
    EXPECT_EQ(tool->mRequests, cWndBlinkLayerConfig::kApply);

    QorTWeakPointer<QorWnd> windowRef(window), buttonRef(tool->getButton(5));
    tool.reset();
    frames(2);
    EXPECT_TRUE(windowRef.isNull());
    EXPECT_TRUE(buttonRef.isNull());
}

} // namespace

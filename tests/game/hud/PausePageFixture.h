#pragma once
// What the pause menu's page tests stand on: the HUD fixture with the sample
// texts, the pause menu's, the status page's and the ability page's layouts
// in the pool, the menu of the action stage (mode 0) in slot 0 of a normal
// game, and logical button b on keyboard code b + 1 alone.

#include "engine/objseq/QorObjSeq.h"
#include "game/frame/cApplication.h"
#include "game/hud/cHudWorkPauseMenu.h"
#include "game/text/cTaskTextSprite.h"
#include "tests/game/hud/HudFixture.h"

#include <algorithm>
#include <string>

class PausePageFixture : public HudFixture {
public:
    void SetUp() override {
        HudFixture::SetUp();
        useText();
        static const std::string layout = tools::makeSamplePauseMenuLayout();
        static const std::string background = tools::makeSampleBlackPictureWriter().file();
        static const std::string status = tools::makeSampleStatusLayout();
        static const std::string label = tools::makeSampleLevelLabel(tools::kSampleLevelLabelKey);
        static const std::string ability = tools::makeSampleAbilityLayout();
        static const std::string frame = tools::makeSampleAbilityFrame();
        addSequenceResource(cHudWorkPauseMenu::kLayoutResource, layout);
        addSequenceResource(cHudWorkPauseMenu::kBackgroundResource, background);
        addSequenceResource(tools::kSampleStatusLayoutKey, status);
        addSequenceResource(tools::kSampleLevelLabelKey, label);
        addSequenceResource(tools::kSampleAbilityLayoutKey, ability);
        addSequenceResource(tools::kSampleAbilityFrameKey, frame);
        mapButtonsToOwnKeys();
        save->setCurrentSlot(0);
        menu = addTopLevel(new cHudWorkPauseMenu(0, 0, 0, 0));
    }
    void TearDown() override {
        if (menu) menu->detach(false);
        menu.reset();
        HudFixture::TearDown();
    }

    // Pressed this frame; released.
    void press(int32_t button) { setKey(button, 0, 1); }
    void release(int32_t button) { setKey(button, 0, 0); }
    void setKey(int32_t button, uint8_t previous, uint8_t current) {
        keyboard().mPrevious[button + 1] = previous;
        keyboard().mCurrent[button + 1] = current;
    }
    // One frame with the buttons pressed in it, released after.
    void tap(std::initializer_list<int32_t> buttons) {
        for (const int32_t button : buttons) press(button);
        step();
        for (const int32_t button : buttons) release(button);
    }
    void tap(int32_t button) { tap({button}); }
    // The menu opened; its first frame passed and the held-button locks released.
    void openMenu() {
        menu->open(true);
        step(2);
    }
    std::string header() const { return menu->mHeader->mTexts.at(0).get()->mShownLabel.getText(); }
    static std::string shown(const cTaskTextSprite* text) { return text ? text->mShownText.getText() : "?"; }
    float layoutX(const QorObjSeq* seq) const { return seq->mLocalMatrix.getPosition().x; }

    QorTSharedPointer<cHudWorkPauseMenu> menu;
};

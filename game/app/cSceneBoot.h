#pragma once
// The first scene of every game flow: loads what the whole game shares into
// the application's container, the add-on sound banks (once a run) and the
// four fonts, creates the manager's fade mask and hands over to the logo.

#include "game/frame/cScene.h"

#include <array>
#include <cstdint>

class cSceneBoot : public cScene {
    OZ_DECLARE_SCENE_DTI(cSceneBoot)

public:
    // In load order: the two pass resources, the fade mask's picture, the
    // menus' shared pieces and the four fonts.
    static const std::array<uint32_t, 21> kResources;

    cSceneBoot(cSceneManager* manager, QorWndView* view);
    ~cSceneBoot() override;
    bool sceneMain(QorContext& coContext, Stack& coStack) override;

private:
    // The step after loading: banks, fonts, mask, then the logo.
    void finishBoot();
};

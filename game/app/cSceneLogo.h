#pragma once
// The maker's logo between boot and title: on a white backdrop the logo
// fades in from white, stays, fades out to white, and the title follows.
// Decide, Cancel or Menu cut the phases short.

#include "engine/core/QorSharedPointer.h"
#include "game/frame/cScene.h"

#include <cstdint>

class QorObjSeq;

class cSceneLogo : public cScene {
    OZ_DECLARE_SCENE_DTI(cSceneLogo)

public:
    struct Logo {
        uint32_t resourceId;
        // For Japanese; 0 uses resourceId.
        uint32_t resourceIdJa;
        uint32_t sequenceId;
        float fadeInFrames;
        float showFrames;
        float fadeOutFrames;
    };
    static const Logo& getLogo(uint32_t number);
    static constexpr uint32_t kLogoCount = 1;
    // The logo resource for a language index.
    static uint32_t chooseResource(const Logo& logo, int32_t language);

    cSceneLogo(cSceneManager* manager, QorWndView* view, const std::shared_ptr<cSceneParams>& params);
    ~cSceneLogo() override;
    bool sceneMain(QorContext& coContext, Stack& coStack) override;
    CO_FUNC_PROTO(logoDisp, uint8_t number = 0;);
    // Decide, Cancel or Menu went down this frame, unless input is blocked.
    bool isSkipTriggered();

    uint8_t mDebugTop = 1;

private:
    QorTSharedPointer<QorObjSeq> createBackdrop();
};

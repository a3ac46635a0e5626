#pragma once
// The first back end as the graphics engine sees it: one handler per command
// code runs the record against the device side (QorDX9Backend) and the
// handles' implementations (QorDX9Resources.h).

#include "engine/graphics/QorSGraEng.h"
#include "engine/graphics/dx9/QorDX9Backend.h"

#include <string>

class QorSGraEng::QorImplDX9 : public QorSGraEng::QorImpl {
public:
    explicit QorImplDX9(QorCmdQueue* queue);
    // Writes the last presented frame when the command line asked for one.
    ~QorImplDX9() override;

    // Runs on the main thread right after each hand-over; no render thread.
    void startRenderThread() override {}
    bool execute() override;
    int32_t getScreenWidth() override { return mBackend.getScreenWidth(); }
    int32_t getScreenHeight() override { return mBackend.getScreenHeight(); }
    float getRenderTime() override { return mBackend.getRenderTime(); }
    bool isHighRefreshRate() override { return mBackend.isHighRefreshRate(); }

    QorDX9Backend& backend() { return mBackend; }

private:
    QorDX9Backend mBackend;
    std::string mScreenshot;
};

#pragma once
// The first back end as the graphics engine sees it: runs each command record
// against the device side. Commands without a record type yet are left to the
// command set; their operations are on QorDX9Backend.

#include "engine/graphics/QorSGraEng.h"
#include "engine/graphics/dx9/QorDX9Backend.h"

#include <string>

class QorImplDX9 : public QorSGraEng::QorImpl {
public:
    explicit QorImplDX9(QorSGraEng::QorCmdQueue* queue);
    // Writes the last presented frame when the command line asked for one.
    ~QorImplDX9() override;

    // Runs on the main thread right after each hand-over; no render thread.
    void startRenderThread() override {}
    bool execute() override;
    int32_t getScreenWidth() override { return mBackend.getScreenWidth(); }
    int32_t getScreenHeight() override { return mBackend.getScreenHeight(); }
    float getRenderTime() override { return mBackend.getRenderTime(); }
    bool isHighRefreshRate() override { return mBackend.isHighRefreshRate(); }

    void runCommand(QorGraCmd::Cmd& cmd);
    QorDX9Backend& backend() { return mBackend; }

private:
    QorDX9Backend mBackend;
    std::string mScreenshot;
};

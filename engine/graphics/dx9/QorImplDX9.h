#pragma once
// The first back end as the graphics engine sees it: runs each command record
// against the device side. Commands without a record type yet are left to the
// command set; their operations are on QorDX9Backend.

#include "engine/graphics/QorSGraEng.h"
#include "engine/graphics/dx9/QorDX9Backend.h"

#include <string>

class QorImplDX9 : public QorSGraEng::QorImpl {
public:
    QorImplDX9();
    // Writes the last presented frame when the command line asked for one.
    ~QorImplDX9() override;

    void runCommand(QorGraCmd::Cmd& cmd) override;
    QorDX9Backend& backend() { return mBackend; }

private:
    QorDX9Backend mBackend;
    std::string mScreenshot;
};

#pragma once
// The game's logo inside another screen, in the layout of the current
// language (Japanese, Traditional Chinese, or the one every other language
// shares), built again when the language changes. The owner hangs it on one
// of its nodes, whose colour, visibility and time scale it takes over, and
// ends it with its end flag:
//
//     cHudWorkLogo* logo = new cHudWorkLogo(0, 233, 0, 0);   // priority 233
//     owner->addHudChild(logo);
//     logo->mParentParams = ownerLayout->findNode(calcNameHash("ロゴ"));

#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"
#include "game/hud/cHudWork.h"

#include <cstdint>

class cOZR2Suffix;

class cHudWorkLogo : public cHudWork {
    WORK_DECLARE_DTI(cHudWorkLogo)

    using SPtr = QorTSharedPointer<cHudWorkLogo>;
    static constexpr int32_t kDefaultPriority = 224;

    // Priority 224.
    cHudWorkLogo();
    // `b` is the logo's draw priority.
    cHudWorkLogo(int32_t a, int32_t b, int32_t c, int32_t d);
    ~cHudWorkLogo() override;

    // The logo layout of the language: 0x061BC508 Japanese, 0xCEEAB49C
    // Traditional Chinese, 0xD252A2A7 any other.
    static uint32_t getLogoLayout(int32_t language);

    void createLogoSeq();
    static void onLanguageChanged(cHudWorkLogo* logo);

    QorObjSeq* mLogoSeq = nullptr;
    QorString mSeqName{"main"};
    uint32_t mLogoLayoutId = 0;
    QorTWeakPointer<cOZR2Suffix> mSuffixLink;

private:
    void build();
};

#pragma once
// The two choices of the cockpit's skill menu, each an icon piece the menu
// creates hidden and drives only through four operations: open, close,
// highlight on and off. The special-skill icon also shows how full the
// menu's special-skill gauge is: a mask sequence stamps 101 into the stencil
// and slides down by (1 - gauge) x 118 units; the fill and the inner glow are
// drawn where it stamped, the shadow and the dim icon where it did not. A
// full gauge shows the MAX layer alone.
//
// The icons keep their inherit flags: they take time scale, colours and
// visibility from the menu's block. The animations act on a layout block
// under the icon's own.
//
// The menu has two layouts; in the hard one (hard-mode slots without the
// assist option) the special-skill icon grows in and out instead of
// sliding, and the healing icon is never shown.

#include "engine/core/QorString.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/runtime/QorObjParams.h"
#include "game/hud/cHudWork.h"

#include <cstdint>

class cHudWorkSkillMenu;

// Bit 3 of the current game slot's flag word; false without a save manager.
// Both are read anew on every call.
bool isAssistMode();
// A hard-mode slot (10 or more) without the assist option.
bool isHardSkillMenuLayout();

class cHudWorkSkillMenuIcon : public cHudWork {
public:
    // The menu's skill-icon layouts.
    static constexpr uint32_t kLayoutResource = 0x59B93FECu;

    cHudWorkSkillMenuIcon();
    ~cHudWorkSkillMenuIcon() override;

    // No standing behaviour: suspends every frame.
    bool main(QorContext& coContext, Stack& coStack) override;

    virtual void startActionOpen() = 0;
    virtual void startActionClose() = 0;
    virtual void playSelectOn() = 0;
    virtual void playSelectOff() = 0;

protected:
    // The slides of both icons over their layout block; `side` is the x
    // direction they come from and go to. The open waits, shows the block
    // and slides it in fading in; the close keeps full opacity for its first
    // half and ends with the block still shown, at 30 units on its side.
    CO_FUNC_PROTO(coSlideOpen, QorObjParams* layout = nullptr; float side = 1.0f;);
    CO_FUNC_PROTO(coSlideClose, QorObjParams* layout = nullptr; float side = 1.0f;);

    // One of the icon's layout sequences under `layout`, on the interface
    // drawing list, playing the animation; no shader set, inheritance as created.
    QorObjSeq* createIconLayout(QorObjParams* layout, uint32_t animation, const QorString& playerName);
};

class cHudWorkSPSkillMenuIcon : public cHudWorkSkillMenuIcon {
public:
    enum : uint32_t {
        kSeqMax,
        kSeqBack,
        kSeqMask,
        kSeqGauge,
        kSeqIconOn,
        kSeqIconOff,
        kSeqInnerGlow,
        kSeqShadow,
        kSeqFrame,
        kSeqCount
    };
    static constexpr int32_t kStencilReference = 101;
    // The mask's travel over the whole gauge.
    static constexpr float kGaugeTravel = 118.0f;
    // The display state: MAX layer, gauge layers, not decided yet.
    enum : uint8_t { kShowMax = 0, kShowGauge = 1, kShowUndecided = 2 };

    explicit cHudWorkSPSkillMenuIcon(cHudWorkSkillMenu* menu);
    ~cHudWorkSPSkillMenuIcon() override;

    // Follows the menu's gauge every frame, also while hidden.
    bool main(QorContext& coContext, Stack& coStack) override;

    void startActionOpen() override;
    void startActionClose() override;
    void playSelectOn() override;
    void playSelectOff() override;
    // The MAX layer alone, or the gauge layers without it.
    void showMaxLayer(bool max);

    CO_FUNC_PROTO(coActionOpen, );
    CO_FUNC_PROTO(coActionOpenHard, );
    CO_FUNC_PROTO(coActionClose, );
    CO_FUNC_PROTO(coActionCloseHard, );

    QorObjParams mLayout;
    QorObjSeq::SPtr mSequences[kSeqCount];
    QorString mPlayerName{"main"};
    cHudWorkSkillMenu* mMenu = nullptr;
    uint8_t mDisplayState = kShowUndecided;
};

class cHudWorkHealingSkillMenuIcon : public cHudWorkSkillMenuIcon {
public:
    cHudWorkHealingSkillMenuIcon();
    ~cHudWorkHealingSkillMenuIcon() override;

    // In the hard layout these do nothing.
    void startActionOpen() override;
    void startActionClose() override;
    void playSelectOn() override;
    void playSelectOff() override;

    CO_FUNC_PROTO(coActionOpen, );
    CO_FUNC_PROTO(coActionClose, );

    QorObjParams mLayout;
    QorObjSeq::SPtr mSequence;
    QorString mPlayerName{"main"};
};

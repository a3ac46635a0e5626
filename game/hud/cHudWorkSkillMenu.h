#pragma once
// The in-play menu in which the player chooses between the special skill and
// healing. It shows the two choice icons, a frame that slides to the chosen
// one, the two names and a background piece, and records one result; it never
// starts a skill itself. The owner opens it, polls isBusy until the choice is
// made, closes it and polls isBusy again until the close has ended:
//
//     menu->open();          // the selection runs from the first step
//     ...                    // while (menu->isBusy()) wait
//     menu->close();         // the result stays as the selection left it
//     ...                    // while (menu->isBusy()) wait
//     menu->getResult();     // kResultSPSkill, kResultHealing, kResultCancel
//
// The hard layout (isHardSkillMenuLayout) offers the special skill alone,
// preselected, and ignores the directions.

#include "engine/core/QorString.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/hud/cHudWork.h"

#include <cstdint>

class cHudWorkSkillMenuIcon;
class cHudWorkSPSkillMenuIcon;
class cHudWorkHealingSkillMenuIcon;
class cTaskTextSprite;

// The menu's background: two sequences on the drawing list createObjSeq
// gives, under the scene's block rather than the menu's, so that it does not
// follow the menu; the owner moves it with setBGPos.
class cHudWorkSkillMenuBG : public cHudWork {
public:
    cHudWorkSkillMenuBG();
    ~cHudWorkSkillMenuBG() override;

    void startActionOpen();
    void startActionClose();

    CO_FUNC_PROTO(coActionOpen, );
    CO_FUNC_PROTO(coActionClose, );

    QorObjSeq::SPtr mBackground[2];
    QorString mPlayerName{"main"};
};

class cHudWorkSkillMenu : public cHudWork {
    WORK_DECLARE_DTI(cHudWorkSkillMenu)
    using SPtr = QorTSharedPointer<cHudWorkSkillMenu>;

    static constexpr uint32_t kLayoutResource = 0x59B93FECu;
    static constexpr uint8_t kResultSPSkill = 0, kResultHealing = 1, kResultCancel = 2, kResultNone = 3;
    static constexpr int32_t kSelectNone = -1, kSelectSPSkill = 0, kSelectHealing = 1;
    // Logical buttons: confirm, cancel and the second cancel.
    static constexpr int32_t kButtonConfirm = 41, kButtonCancel = 42, kButtonCancel2 = 32;
    static constexpr uint64_t kSeOpen = 0x80008B3BA0C5ull, kSeClose = 0x800087F9E60Dull,
                              kSeCursor = 0x80003A38A5D6ull, kSeConfirm = 0x80004C1762A8ull,
                              kSeRefuse = 0x80009C020E5Eull, kSeCancel = 0x800059E98716ull;
    // The text style preset of both names.
    static constexpr uint8_t kTextStyle = 25;

    cHudWorkSkillMenu();
    ~cHudWorkSkillMenu() override;

    // Restarts the menu; the result is not reset.
    void open();
    // Ends the selection, leaving the result as it is.
    void close();
    // The selection (after open) or the close (after close) still runs.
    bool isBusy() const;
    uint8_t getResult() const { return mResult; }

    // Clamped to 0..1; the special-skill icon reads it every frame.
    void setSPGauge(float value);
    float getSPGauge() const { return mSPGauge; }
    void setSPSkillEnabled(bool enabled) { mSPSkillEnabled = enabled; }
    bool isSPSkillEnabled() const { return mSPSkillEnabled != 0; }
    void setHealingEnabled(bool enabled) { mHealingEnabled = enabled; }
    bool isHealingEnabled() const { return mHealingEnabled != 0; }
    // The background's own block; (0, 0, 0) leaves it the identity.
    void setBGPos(const math::Vector3& position);

    void startAttackSelectSkill(cHudWorkSkillMenuIcon* icon);
    void unselectIcon(cHudWorkSkillMenuIcon* icon);
    // By selection index; null for none.
    cHudWorkSkillMenuIcon* getIcon(int32_t index) const;

    CO_FUNC_PROTO(coActionOpen, );
    CO_FUNC_PROTO(coSubActionSelect, );
    CO_FUNC_PROTO(coAttackSelectSkill, cHudWorkSkillMenuIcon* icon = nullptr;);
    CO_FUNC_PROTO(coActionClose, );

    QorTSharedPointer<QorCoArgs> mHeldArgs;
    QorTSharedPointer<cHudWorkSPSkillMenuIcon> mSPIcon;
    QorTSharedPointer<cHudWorkHealingSkillMenuIcon> mHealingIcon;
    QorTSharedPointer<cHudWorkSkillMenuBG> mBG;
    float mSPGauge = 0.0f;
    QorObjSeq::SPtr mFrameSeq;
    QorObjSeq::SPtr mUpperNameSeq;
    QorObjSeq::SPtr mLowerNameSeq;
    QorString mPlayerName{"main"};
    QorTSharedPointer<cTaskTextSprite> mSkillText;
    QorTSharedPointer<cTaskTextSprite> mHealingText;
    uint8_t mResult = kResultNone;
    int32_t mSelection = kSelectNone;
    uint8_t mSPSkillEnabled = 0;
    uint8_t mHealingEnabled = 0;

private:
    void playMenuSe(uint64_t cue);
    // The name sequences' animations and the texts' node parents.
    void playNames(bool in);
};

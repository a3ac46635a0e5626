#pragma once
// The hub between missions. It loads the menu's resources, plays the story
// demo that is due and leaves for the chosen mission. A new game goes
// straight from the opening demo to the first mission:
//
//     base menu ── "OpningDemo" ──> push cSceneActionStage {area 0}
//
// The stage is found by class name, so the scene does not link against it.

#include "engine/core/QorString.h"
#include "engine/resource/QorSFileEng.h"
#include "game/app/core/cScene.h"
#include "game/effect/ScreenMask.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class cHudWorkTalk;

class cSceneBaseMenu : public cScene {
    OZ_DECLARE_SCENE_DTI(cSceneBaseMenu)

public:
    struct DemoParams {
        QorString file;
        QorString label;
        int32_t labelNo = 0;
        int32_t seenBit = 0;
    };
    // By the number of cleared missions.
    static const std::map<int32_t, DemoParams> sInterMissionDemoTbl;
    // By the ending kind.
    static const DemoParams sEpilogueDemoTbl[3];
    static constexpr int32_t kSkipButton = 49;
    static constexpr uint64_t kBaseMusic = 0x8000C2221026ull;

    cSceneBaseMenu(cSceneManager* manager, QorWndView* view, const std::shared_ptr<cSceneParams>& params);
    ~cSceneBaseMenu() override;

    bool isOpeningDemoNeeded() const;
    void changeSceneToTitle();

    bool sceneMain(QorContext& coContext, Stack& coStack) override;
    CO_FUNC_PROTO(coLoadRes, );
    CO_FUNC_PROTO(coPlayDemo, DemoParams demo; bool stopMusic = true;);
    CO_FUNC_PROTO(coEndingDemo, );

    using ContainerPtr = QorTSharedPointer<QorSFileEng::QorResContainer>;
    ContainerPtr mResContainer;
    std::vector<ContainerPtr> mResContainers;
    uint8_t mDebugTop = 1;
    uint8_t mSubMode = 3;
    int32_t mMissionNo = 0;

private:
    // The ids loaded together and the ones loaded one by one.
    void collectResIds(std::vector<uint32_t>& commonIds, std::vector<uint32_t>& singleIds) const;
    void startMission();
    // Lives, the reward greeting and the count of cleared missions.
    void setUpMenu();
    // The story demo the cleared count calls for, unless seen; null for none.
    const DemoParams* findDueDemo() const;

    ScreenMask::cInstance mBackdrop;
    QorTSharedPointer<cHudWorkTalk> mDemoTalk;
    float mDemoFadeTime = 0.0f;
    std::vector<uint32_t> mSingleIds;
    size_t mNextSingle = 0;
    int32_t mClearedCount = 0;
    float mWaitTimer = 0.0f;
    // The tables' rows live as long as the program.
    const DemoParams* mDueDemo = nullptr;
};

// The talk the base menu holds, by the slot's topics and story flags; a topic
// talk is marked heard in the story flags when chosen. `random` gives the
// application's next random number.
int32_t chooseTalkNumber(uint8_t* slot, const std::function<uint32_t()>& random);
// The level the menu shows the player at: 1 unless both first ability bits
// are set, at most 99.
uint32_t getBaseMenuPlayerLevel(const uint8_t* slot);

// Returns at once to the scene beneath it.
class cSceneUserCheck : public cScene {
    OZ_DECLARE_SCENE_DTI(cSceneUserCheck)

public:
    cSceneUserCheck(cSceneManager* manager, QorWndView* view, void* params);
    ~cSceneUserCheck() override;
    bool sceneMain(QorContext& coContext, Stack& coStack) override;

    void* mParams = nullptr;
    QorTSharedPointer<QorSFileEng::QorResContainer> mResContainer;
    QorTSharedPointer<QorTask> mWork;
};

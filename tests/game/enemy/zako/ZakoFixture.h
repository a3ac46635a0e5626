#pragma once
// Common enemies on a small stage: ground whose top is at y = 32 between two
// walls (their inner faces at x = 16 and x = 624), the hit system judging
// after every frame, the sample's enemy resources in the resource pool,
// task roots 7 and 9 for shells and effects, the parameter tables
// registered as at boot, a sound engine that holds every player it starts,
// and recorders of the sounds played and the debris scatters asked for,
// each with its frame.

#include "engine/core/QorDTI.h"
#include "engine/objseq/QorResObjSeq.h"
#include "engine/resource/QorSResPool.h"
#include "engine/scene/QorSSceneContext.h"
#include "game/app/GameParamTables.h"
#include "game/hit/OzrcHitSys.h"
#include "game/hit/QorSHitEng.h"
#include "game/sound/cSoundSEController.h"
#include "game/work/DefeatReward.h"
#include "game/work/cHitInfo.h"
#include "game/work/cHitParams.h"
#include "game/work/effect/cEffWork02.h"
#include "tests/game/enemy/EnemyFixture.h"
#include "tests/game/hit/TestChipMap.h"
#include "tests/game/work/HeldResources.h"
#include "tools/SampleData.h"

#include <memory>
#include <string>
#include <vector>

// The drop rows defeated enemies ask for, in order, recorded in place of the items.
struct ItemDropRecord {
    math::Vector3 position;
    uint32_t row = 0;
};
inline std::vector<ItemDropRecord>& itemDrops() {
    static std::vector<ItemDropRecord> drops;
    return drops;
}

struct ZakoFixture : EnemyFixture {
    static constexpr float kGround = 32.0f;
    static constexpr float kLeftWall = 16.0f;
    static constexpr float kRightWall = 624.0f;

    struct Sound {
        int frame;
        uint64_t code;
    };
    struct Scatter {
        int frame;
        cEffWork02::ScatterParams params;
    };

    void SetUp() override {
        EnemyFixture::SetUp();
        sRecorder = this;
        // The kind rows find their classes by name.
        QorDTI::buildTree();
        registerZkWork17Params();
        QorSResPool::create();
        load(tools::kSampleSpringerKey, tools::makeSampleSpringerWriter());
        load(tools::kSampleCommonDebrisKey, tools::makeSampleCommonDebrisWriter());
        QorSSceneContext::create()->makeCurrent(&context);
        for (int32_t root : kRoots) app->addTask(context.getTaskRoot(root));
        stage = std::make_unique<TestCollisionStage>(map.get());
        QorSHitEng::create()->setContext(&world);
        OzrcHitSys::create()->setHitInfo(info.get());
        cHitControl::create();
        startSound();
        cSoundSEController::sPlayObserver = [](const cSoundSEController::PlayParams& params) {
            sRecorder->sounds.push_back({sRecorder->frame, params.code});
        };
        cEffWork02::sScatterObserver = [](const cEffWork02::ScatterParams& params) {
            sRecorder->scatters.push_back({sRecorder->frame, params});
        };
        itemDrops().clear();
        sSavedDropHook = sDropDefeatItems;
        sDropDefeatItems = [](const math::Vector3& position, uint32_t row) {
            itemDrops().push_back({position, row});
        };
    }
    void TearDown() override {
        cEffWork02::sScatterObserver = nullptr;
        cSoundSEController::sPlayObserver = nullptr;
        for (int32_t root : kRoots) {
            context.getTaskRoot(root)->removeAllChildren();
            context.getTaskRoot(root)->detach(false);
        }
        app->rootTask->removeAllChildren();
        cHitControl::destroy();
        OzrcHitSys::destroy();
        QorSHitEng::destroy();
        stage.reset();
        QorSSceneContext::getInstance()->makeCurrent(nullptr);
        QorSSceneContext::destroy();
        resources.clear();
        QorSResPool::destroy();
        bank.reset();
        QorSSoundEng::destroy();
        sDropDefeatItems = sSavedDropHook;
        itemDrops().clear();
        sRecorder = nullptr;
        EnemyFixture::TearDown();
    }

    // One application frame, then the hit pass, as the action stage runs them.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            ++frame;
            app->update();
            cHitControl::getInstance()->update(1.0f);
        }
    }

    // The codes played in the frame, in order.
    std::vector<uint64_t> soundsIn(int at) const {
        std::vector<uint64_t> codes;
        for (const Sound& sound : sounds)
            if (sound.frame == at) codes.push_back(sound.code);
        return codes;
    }
    // The frames the code was played in.
    std::vector<int> framesOf(uint64_t code) const {
        std::vector<int> at;
        for (const Sound& sound : sounds)
            if (sound.code == code) at.push_back(sound.frame);
        return at;
    }

    QorObjSeq* sequenceOf(QorTaskNode* work) const {
        for (const auto& child : work->getChildList())
            if (auto* seq = dynamic_cast<QorObjSeq*>(child.get())) return seq;
        return nullptr;
    }

    QorSSceneContext::QorContext context;
    static constexpr int32_t kRoots[] = {7, 9};
    int frame = 0;
    std::vector<Sound> sounds;
    std::vector<Scatter> scatters;
    std::vector<QorResObjSeq::SPtr> resources;

private:
    void load(uint32_t key, const tools::ObjSeqFileWriter& writer) {
        resources.push_back(held_resources::loadObjSeq(key, writer));
    }
    // Every sound id of the sample's enemies as long tones that play on.
    void startSound() {
        bank = held_resources::startHeldSounds({std::begin(kHeldSounds), std::end(kHeldSounds)});
    }

    static constexpr uint64_t kHeldSounds[] = {0x8000455A7A58ull, 0x800098E47310ull};
    static inline ZakoFixture* sRecorder = nullptr;
    static inline void (*sSavedDropHook)(const math::Vector3&, uint32_t) = nullptr;
    const std::vector<std::string> kStage = {
        "........................................", //
        "#......................................#", //
        "#......................................#", //
        "########################################", //
        "########################################", //
    };
    QorTSharedPointer<TestChipMap> map{new TestChipMap(kStage, {"o"})};
    std::unique_ptr<TestCollisionStage> stage;
    QorHitContext world;
    QorTSharedPointer<cHitInfo> info{new cHitInfo()};
    QorSharedBuffer::SPtr bank;
};

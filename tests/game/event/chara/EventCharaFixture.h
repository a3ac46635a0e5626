#pragma once
// Event characters stepped by whole application frames: task roots 2 and 9
// of a current scene context in the frame, the sample's demo resource and
// black quad in the resource pool, a character class of the test's own
// with the demo's waiting, running and stopping motions and footsteps, and
// Heard<Chara>, which records any character's sounds.

#include "engine/core/QorNameHash.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/objseq/QorResObjSeq.h"
#include "engine/resource/QorSResPool.h"
#include "engine/scene/QorSSceneContext.h"
#include "engine/sound/QorSSoundEng.h"
#include "game/event/chara/cEventCharaBase.h"
#include "tests/game/enemy/EnemyFixture.h"
#include "tools/SampleData.h"

#include <bit>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Waits in "vez_待機", runs in "vez_走り" and, with stopping on, stops in
// "vez_停止"; footsteps every walk's step frames 29 and 50 (loop 12 to 54),
// recorded with the frame number the test keeps in sFrame.
class TestEventChara : public cEventCharaBase {
    GMK_DECLARE_DTI(TestEventChara)
    TestEventChara() = default;
    TestEventChara(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag)
        : cEventCharaBase(a, b, c, d, nodeTag) {}

    void createModel() override {
        mModel.mSeq = createObjSeq(tools::kSampleDemoBs13Key, nullptr, 0);
        mModel.mSeq->setDrawPriority(40);
    }
    bool hasStepSound() override { return true; }
    void playStepSound() override { steps.push_back(sFrame); }
    StepFrames getStepFrames() override { return {54.0f, 12.0f, 29.0f, 50.0f}; }
    uint32_t getActionMotion() override {
        if (mStatus == kStatusWait) return calcNameHash("vez_待機");
        if (mStatus != kStatusMove) return 0;
        if (mPhase == kPhaseStopping) return stopping ? calcNameHash("vez_停止") : 0;
        return calcNameHash("vez_走り");
    }

    bool stopping = false;
    std::vector<int> steps;
    static inline int sFrame = 0;
};

// A character that records its sounds with the frame they came in; on a
// sound engine they play as held tones, so their handles can be stopped.
template <class Chara> class Heard : public Chara {
public:
    using Chara::Chara;
    using Handle = cWork::PlayerHandle;
    void playSe(Handle& out, uint64_t cue, float, int32_t order, bool) override { hear(out, cue, order); }
    void playSePos(Handle& out, uint64_t cue, float, int32_t order, bool) override { hear(out, cue, order); }

    std::vector<std::pair<uint64_t, int>> sounds;
    std::vector<Handle> players;

private:
    void hear(Handle& out, uint64_t cue, int32_t order) {
        sounds.emplace_back(cue, TestEventChara::sFrame);
        if (QorSSoundEng* engine = QorSSoundEng::getInstance()) {
            engine->play(out, uint8_t(cue >> 32), uint8_t(cue >> 40), uint32_t(cue), 1.0f, 1.0f, 0.0f, order,
                         nullptr);
            players.push_back(out);
        }
    }
};

inline cWork::EventActionParams charaRequest(const char* name, float x = 0.0f, float y = 0.0f,
                                             float z = 0.0f) {
    cWork::EventActionParams params;
    params.actionId = calcNameHash(name);
    params.args[0] = std::bit_cast<int32_t>(x);
    params.args[1] = std::bit_cast<int32_t>(y);
    params.args[2] = std::bit_cast<int32_t>(z);
    return params;
}

struct EventCharaFixture : EnemyFixture {
    static constexpr float kStartX = 200.0f;
    static constexpr float kStartY = 100.0f;

    void SetUp() override {
        EnemyFixture::SetUp();
        QorDTI::buildTree();
        TestEventChara::sFrame = 0;
        QorSResPool::create();
        demo = load(tools::kSampleDemoBs13Key, tools::makeSampleDemoBs13Writer());
        black = load(0x40C8D10Eu, tools::makeSampleBlackPictureWriter());
        QorSSceneContext::create()->makeCurrent(&context);
        for (int32_t root : kRoots) app->addTask(context.getTaskRoot(root));
    }
    void TearDown() override {
        for (int32_t root : kRoots) {
            context.getTaskRoot(root)->removeAllChildren();
            context.getTaskRoot(root)->detach(false);
        }
        app->rootTask->removeAllChildren();
        QorSSceneContext::getInstance()->makeCurrent(nullptr);
        QorSSceneContext::destroy();
        demo.reset();
        black.reset();
        QorSResPool::destroy();
        EnemyFixture::TearDown();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            ++TestEventChara::sFrame;
            app->update();
        }
    }
    // Made as a kind row makes it, on layer 2 at the start point.
    QorTSharedPointer<TestEventChara> makeChara(int32_t b = 0) {
        QorTSharedPointer<TestEventChara> chara(
            QorDTI::castTo<TestEventChara>(TestEventChara::sMyDTI.createForPlacement(0, b, 0, 0, 0)));
        place(chara.get(), kStartX, kStartY);
        QorWorkBase::setLayer(chara.get(), 2);
        return chara;
    }
    static uint32_t shownMotion(const cEventCharaBase& chara) {
        return chara.mModel.mSeq ? chara.mModel.mSeq->getSequenceId() : 0;
    }

    QorSSceneContext::QorContext context;
    static constexpr int32_t kRoots[] = {2, 9};

private:
    static QorResObjSeq::SPtr load(uint32_t key, const tools::ObjSeqFileWriter& writer) {
        QorResObjSeq::SPtr resource(new QorResObjSeq(key));
        const std::string data = writer.sequence.sequenceData();
        const std::string geometry = writer.sequence.geometryData();
        EXPECT_EQ(
            resource->setSequenceData(reinterpret_cast<const uint8_t*>(data.data()), uint32_t(data.size())),
            nullptr);
        EXPECT_EQ(resource->setGeometry(reinterpret_cast<const uint8_t*>(geometry.data()),
                                        uint32_t(geometry.size())),
                  nullptr);
        return resource;
    }
    QorResObjSeq::SPtr demo;
    QorResObjSeq::SPtr black;
};

#include "game/work/effect/cEffShaderBase.h"
#include "engine/graphics/QorSSceneGraphEng.h"
#include "game/work/cObjSeq.h"
#include "tests/game/work/effect/EffectFixture.h"

#include <bit>
#include <string>
#include <vector>

namespace {

const uint32_t kBlockGlitch = calcNameHash("BlockGlitchFilter");
const uint32_t kBlockGlitchParam = calcNameHash("BLOCKGLITCH_PARAM");

// A filter as the family writes one: the block glitch's sequence at priority
// 168 with a step count as its first uniform word. Its set-up may take frames,
// to show that the filter waits for it; what runs is logged by frame.
class cEffShaderProbe : public cEffShaderBase {
    EFF_SHADER_DECLARE_DTI(cEffShaderProbe)

    bool coInitialize(QorContext& coContext, Stack& coStack) override;
    bool coMain(QorContext& coContext, Stack& coStack) override;

    void note(const char* what) { log.push_back(std::to_string(frame) + " " + what); }

    int32_t initFrames = 0;
    int32_t frame = 1;
    std::vector<std::string> log;
    QorObjSeq* sequence = nullptr;
};

EFF_SHADER_DEFINE_DTI(cEffShaderProbe, cEffShaderBase)

CO_FUNC(cEffShaderProbe, coInitialize) {
    struct QorCoLocalImpl : QorCoLocal {
        int32_t waited = 0;
    };
    CO_BEGIN(coInitialize);
    note("initialize");
    for (coLocal.waited = 0; coLocal.waited < initFrames; ++coLocal.waited) CO_SLEEP(0);
    note("initialized");
    CO_END;
}

CO_FUNC(cEffShaderProbe, coMain) {
    struct QorCoLocalImpl : QorCoLocal {
        cObjSeq seq;
        float steps = 0.0f;
    };
    CO_BEGIN(coMain);
    note("main");
    sequence = startFilterSequence(coLocal.seq, 168, kBlockGlitch);
    for (;;) {
        coLocal.steps += 1.0f;
        storeFilterUniform(coLocal.seq, kBlockGlitchParam, {coLocal.steps, 1.0f, 800.0f, 400.0f});
        CO_SLEEP(0);
    }
    CO_END;
}

struct ShaderEffectBase : EffectFixture {
    void SetUp() override {
        EffectFixture::SetUp();
        QorSSceneGraphEng::create();
        const tools::ObjSeqFileWriter writer = tools::makeSamplePassesWriter(false);
        const std::string data = writer.sequence.sequenceData();
        const std::string geometry = writer.sequence.geometryData();
        ASSERT_EQ(shaderResource->setSequenceData(reinterpret_cast<const uint8_t*>(data.data()),
                                                  uint32_t(data.size())),
                  nullptr);
        ASSERT_EQ(shaderResource->setGeometry(reinterpret_cast<const uint8_t*>(geometry.data()),
                                              uint32_t(geometry.size())),
                  nullptr);
        context.mDrawList = new QorSceneGraph;
    }
    void TearDown() override {
        EffectFixture::TearDown();
        QorSSceneGraphEng::destroy();
    }

    // The first word of the uniform on the sequence's node "Root"; -1 without one.
    static float firstWord(QorObjSeq* sequence, uint32_t uniform) {
        QorObjSeq::QorNode* node = sequence ? sequence->getMapNode(calcNameHash("Root")) : nullptr;
        const QorSceneGraph::QorUniformValueBlock* block =
            node ? node->mSprite->getUniformMap()->findBlock(uniform) : nullptr;
        return block ? std::bit_cast<float>(block->getValues()[0]) : -1.0f;
    }
    size_t drawnCount() const {
        size_t count = 0;
        for (const auto& [priority, head] : context.mDrawList->getDrawLists())
            for (const QorSceneGraph::QorSO* at = head->getNext(); at != head.get(); at = at->getNext())
                ++count;
        return count;
    }
};

TEST_F(ShaderEffectBase, TheDescriptorMakesFiltersWithTheDefaultFactoryOnly) {
    QorDTI::buildTree();
    const cWorkDTI* const dtis[] = {&cEffShaderBase::sMyDTI, &cEffShaderProbe::sMyDTI};
    for (const cWorkDTI* dti : dtis) {
        SCOPED_TRACE(dti->getName());
        EXPECT_EQ(QorDTI::findByName(dti->getName()), dti);
        EXPECT_EQ(dti->createWithArgs(1, 2, 3, 4), nullptr);
        QorTSharedPointer<cEffWork> made(QorDTI::castTo<cEffWork>(dti->create()));
        ASSERT_FALSE(made.isNull());
        EXPECT_EQ(made->getDTI(), dti);
        EXPECT_EQ(made->mCreateArg0, 0);
        EXPECT_EQ(made->mCreateArg3, 0);
    }
    EXPECT_STREQ(cEffShaderBase::sMyDTI.getName(), "cEffShaderBase");
    EXPECT_EQ(cEffShaderBase::sMyDTI.getParent(), &cEffWork::sMyDTI);
    EXPECT_EQ(cEffShaderBase::sMyDTI.getObjectSize(), sizeof(cEffWork));
    EXPECT_EQ(cEffShaderProbe::sMyDTI.getParent(), &cEffShaderBase::sMyDTI);
}

TEST_F(ShaderEffectBase, TheBaseDrawsNothingAndLivesUntilEnded) {
    QorTSharedPointer<cEffShaderBase> effect(new cEffShaderBase);
    effect->placeOnLayer(9);
    for (int32_t i = 0; i < 30; ++i) frame();
    EXPECT_EQ(effect->getParent(), context.getTaskRoot(9));
    EXPECT_TRUE(effect->getChildList().empty());
    EXPECT_EQ(drawnCount(), 0u);
    effect->end();
    frame();
    EXPECT_EQ(effect->getParent(), nullptr);
}

TEST_F(ShaderEffectBase, MainRunsTheSetUpToItsEndBeforeTheFilter) {
    struct Case {
        int32_t initFrames;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {0, {"1 initialize", "1 initialized", "1 main"}},
        {2, {"1 initialize", "3 initialized", "3 main"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.initFrames);
        QorTSharedPointer<cEffShaderProbe> effect(new cEffShaderProbe);
        effect->initFrames = c.initFrames;
        effect->placeOnLayer(9);
        for (effect->frame = 1; effect->frame <= 3; ++effect->frame) frame();
        EXPECT_EQ(effect->log, c.log);
        effect->end();
        frame();
    }
}

TEST_F(ShaderEffectBase, AFiltersSequenceAndFirstUniformsAppearInItsFirstFrame) {
    QorTSharedPointer<cEffShaderProbe> effect(new cEffShaderProbe);
    effect->placeOnLayer(9);
    frame();
    QorObjSeq* sequence = effect->sequence;
    ASSERT_NE(sequence, nullptr);
    EXPECT_EQ(sequence->getParent(), effect.get());
    EXPECT_EQ(sequence->mParentParams, effect.get());
    EXPECT_EQ(sequence->getResourceKey(), cEffWork::kShaderResource);
    EXPECT_EQ(sequence->getDrawPriority(), 168);
    EXPECT_EQ(sequence->getSequenceId(), kBlockGlitch);
    EXPECT_NE(sequence->getPlayer(), nullptr);
    EXPECT_EQ(firstWord(sequence, kBlockGlitchParam), 1.0f);
    EXPECT_EQ(drawnCount(), 1u) << "its node is drawn in the first frame";
    frame();
    EXPECT_EQ(firstWord(sequence, kBlockGlitchParam), 2.0f);
}

TEST_F(ShaderEffectBase, EndingTheEffectBetweenFramesEndsItsSequences) {
    QorTSharedPointer<cEffShaderProbe> effect(new cEffShaderProbe);
    effect->placeOnLayer(9);
    frame();
    frame();
    const QorTWeakPointer<QorObjSeq> sequence(effect->sequence);
    ASSERT_EQ(drawnCount(), 1u);
    const QorTWeakPointer<cEffShaderProbe> link(effect.get());
    effect->end();
    effect.reset();
    frame();
    EXPECT_TRUE(link.isNull()) << "detached and let go";
    EXPECT_TRUE(sequence.isNull());
    EXPECT_EQ(drawnCount(), 0u) << "no frame of the filter is drawn afterwards";
}

} // namespace

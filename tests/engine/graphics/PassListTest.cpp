#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "engine/graphics/QorImplRecord.h"
#include "engine/graphics/QorPassContext.h"
#include "engine/graphics/QorResRenderingPass.h"
#include "engine/graphics/QorSGraEngCmd.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/QorSOPassList.h"
#include "engine/graphics/QorSOSprite.h"
#include "engine/graphics/QorSSceneGraphEng.h"
#include "engine/graphics/QorSceneGraph.h"
#include "engine/graphics/QorShaderSet.h"
#include "engine/graphics/QorTextureSet.h"
#include "engine/resource/QorSResPool.h"
#include "engine/runtime/QorEngineSettings.h"

#include "tests/engine/graphics/SceneGraphEngines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

using G = QorSGraEng;
using PassContext = QorSceneGraph::QorPassContext;
using PassDesc = QorSceneGraph::QorPassDesc;
using PassList = QorSceneGraph::QorSOPassList;

// Counts what it is asked to draw, and for which pass.
class CountingRenderer : public QorSceneGraph::QorSORenderer {
public:
    explicit CountingRenderer(int32_t kind) : QorSORenderer(kind) {}
    void begin(PassContext*) override {}
    void draw(PassContext* pass, QorSceneGraph::QorSO* object) override { mDrawn.push_back({pass, object}); }
    void end(PassContext*) override {}
    std::vector<std::pair<PassContext*, QorSceneGraph::QorSO*>> mDrawn;
};

PassDesc desc(const char* name, uint32_t flags, uint32_t colorTarget = 0) {
    PassDesc d;
    storeUnaligned(d.mBytes + PassDesc::kNameHash, calcNameHash(name));
    storeUnaligned(d.mBytes + PassDesc::kFlags, flags);
    storeUnaligned(d.mBytes + 4, colorTarget);
    return d;
}

class PassListTest : public SceneGraphEngines {
protected:
    void SetUp() override {
        SceneGraphEngines::SetUp();
        mEngine->init();
    }
    // The records since the last call of mark().
    void mark() { mMark = allCodes().size(); }
    std::vector<uint32_t> codes() const {
        std::vector<uint32_t> out = allCodes();
        out.erase(out.begin(), out.begin() + long(mMark));
        return out;
    }
    std::vector<uint32_t> allCodes() const { return recordedCodes(*mGraphics); }
    G::QorResRTarget::SPtr makeTarget(int32_t width, int32_t height, uint32_t key) {
        G::QorResRTarget::SPtr target(new G::QorResRTarget);
        target->mWidth = width;
        target->mHeight = height;
        target->setManualHash(key);
        return target;
    }
    QorSceneGraph::QorResRenderingPass::SPtr makePass(const std::vector<PassDesc>& descs) {
        QorSceneGraph::QorResRenderingPass::SPtr pass(new QorSceneGraph::QorResRenderingPass("Passes"));
        std::vector<uint8_t> bytes(descs.size() * PassDesc::kSize);
        for (size_t i = 0; i < descs.size(); ++i)
            std::memcpy(bytes.data() + i * PassDesc::kSize, descs[i].mBytes, PassDesc::kSize);
        pass->setPasses(bytes.data(), PassDesc::kSize, uint32_t(descs.size()));
        return pass;
    }

    G::QorImplRecord::QorScopedSelect mRecording;
    size_t mMark = 0;
};

TEST_F(PassListTest, TheDefaultPassGivesOneDiffusePassIntoTheBackBuffer) {
    QorSceneGraph::SPtr graph(new QorSceneGraph);
    PassList::SPtr list(createSOPassList(mEngine->getDefaultRenderingPass(), nullptr, nullptr, graph.get()));
    EXPECT_EQ(list->getKind(), 1);
    ASSERT_EQ(list->getPassContexts().size(), 1u);
    PassContext* pass = list->getPassContexts().front().get();
    EXPECT_EQ(list->findPassContext(calcNameHash("Diffuse")), pass);
    EXPECT_EQ(pass->mFlags, 0x1803u);
    EXPECT_EQ(loadLE32(mEngine->getDefaultRenderingPass()->getPassDescs()[0].mBytes + PassDesc::kFlags),
              0x1803u);
    EXPECT_FALSE(pass->mColorTarget);
    EXPECT_FALSE(pass->mDepthTarget);
    EXPECT_TRUE(pass->getProjectionMatrix().isIdentity());
    EXPECT_TRUE(pass->getViewMatrix().isIdentity());
    EXPECT_EQ((std::vector<float>(pass->mScissorRect, pass->mScissorRect + 4)),
              (std::vector<float>{0, 0, 256, 256}));

    // The engine draws it with no outer pass: bind, clear, the graph, transfer.
    mark();
    mEngine->drawObject(list.get());
    EXPECT_EQ(codes(), (std::vector<uint32_t>{32, 29, 25, 38, 3, 33}));
}

TEST_F(PassListTest, AColourTargetSetsScissorAndCameraAndAMissingOneDropsThePass) {
    G::QorResRTarget::SPtr target = makeTarget(1280, 720, calcNameHash("RTargetMain"));
    QorSceneGraph::SPtr graph(new QorSceneGraph), outer(new QorSceneGraph);
    auto rendering = makePass({desc("Diffuse", 0x13, calcNameHash("RTargetMain")),
                               desc("Gone", 0x13, calcNameHash("RTargetMissing"))});
    PassList::SPtr list(createSOPassList(rendering.get(), nullptr, outer.get(), graph.get()));
    ASSERT_EQ(list->getPassContexts().size(), 1u);
    EXPECT_FALSE(list->findPassContext(calcNameHash("Gone")));
    PassContext* pass = list->getPassContexts().front().get();
    EXPECT_EQ((std::vector<float>(pass->mScissorRect, pass->mScissorRect + 4)),
              (std::vector<float>{-640, -360, 1280, 720}));
    pass->bind();
    EXPECT_NEAR(pass->getProjectionInfo()[0], 2 * std::atan(360.0f / 700.0f), 1e-5f);
    EXPECT_NEAR(pass->getProjectionInfo()[1], 1280.0f / 720.0f, 1e-5f);

    // The list and one result sprite joined the outer graph at priority 0.
    ASSERT_EQ(outer->getDrawLists().count(0u), 1u);
    const QorSceneGraph::QorSO* head = outer->getDrawLists().at(0).get();
    int count = 0;
    for (QorSceneGraph::QorSO* o = head->getPrevious(); o != head; o = o->getPrevious()) ++count;
    EXPECT_EQ(count, 2);
    ASSERT_TRUE(pass->mResultSprite);
    EXPECT_TRUE(pass->mResultSprite->isLinked());
    EXPECT_EQ(static_cast<QorSOSprite*>(pass->mResultSprite.get())->mAlphaBlendMode, 10);
}

TEST_F(PassListTest, PassesOfOneNameBothRunAndTheNameGivesTheLater) {
    QorSceneGraph::SPtr graph(new QorSceneGraph);
    auto rendering = makePass({desc("Diffuse", 0x1801), desc("Diffuse", 0x1802)});
    PassList::SPtr list(createSOPassList(rendering.get(), nullptr, nullptr, graph.get()));
    ASSERT_EQ(list->getPassContexts().size(), 2u);
    EXPECT_EQ(list->findPassContext(calcNameHash("Diffuse")), list->getPassContexts().back().get());
    mark();
    mEngine->drawObject(list.get());
    EXPECT_EQ(codes(), (std::vector<uint32_t>{32, 29, 25, 38, 3, 33, 32, 29, 25, 38, 3, 33}));
}

TEST_F(PassListTest, OuterScissorIsTakenOnlyFromAnOuterPass) {
    QorSceneGraph::SPtr graph(new QorSceneGraph);
    PassDesc d = desc("Diffuse", 0x1808 | 0x80);
    const float own[4] = {1, 2, 3, 4};
    std::memcpy(d.mBytes + 32, own, sizeof own);
    auto rendering = makePass({d});
    PassList::SPtr list(createSOPassList(rendering.get(), nullptr, nullptr, graph.get()));
    PassContext* pass = list->getPassContexts().front().get();
    mEngine->drawObject(list.get());
    EXPECT_EQ((std::vector<float>(pass->mScissorRect, pass->mScissorRect + 4)),
              (std::vector<float>{1, 2, 3, 4}));

    PassContext::SPtr outer(new PassContext);
    const float outerRect[4] = {-5, -6, 7, 8};
    std::memcpy(outer->mScissorRect, outerRect, sizeof outerRect);
    mEngine->getRenderer(1)->draw(outer.get(), list.get());
    EXPECT_EQ((std::vector<float>(pass->mScissorRect, pass->mScissorRect + 4)),
              (std::vector<float>{-5, -6, 7, 8}));
}

TEST_F(PassListTest, APassWithoutATargetDrawsWhereItsOuterViewIs) {
    getEngineSettings().screenWidth = 1920;
    getEngineSettings().screenHeight = 1080;
    QorSceneGraph::SPtr graph(new QorSceneGraph);
    auto rendering = makePass({desc("Diffuse", 0x1808)});
    PassList::SPtr list(createSOPassList(rendering.get(), nullptr, nullptr, graph.get()));
    PassContext* pass = list->getPassContexts().front().get();
    pass->getProjectionMatrix().setScaling(0.5f, 0.25f, 1.0f);
    pass->mViewProjStale = 1;
    const struct {
        float view[4];   // left, bottom, width, height from the back buffer's centre
        float placed[4]; // clip scale x, y, then offset x, y
    } cases[] = {
        {{-960, -540, 1920, 1080}, {1, 1, 0, 0}},     // the whole back buffer
        {{-960, -270, 1920, 540}, {1, 0.5f, 0, 0}},   // letterboxed
        {{0, 0, 960, 540}, {0.5f, 0.5f, 0.5f, 0.5f}}, // the upper right quarter
        {{-480, -540, 960, 1080}, {0.5f, 1, 0, 0}},   // pillarboxed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view[1]);
        PassContext::SPtr outer(new PassContext);
        std::memcpy(outer->mScissorRect, c.view, sizeof c.view);
        mEngine->getRenderer(1)->draw(outer.get(), list.get());
        EXPECT_EQ((std::vector<float>(pass->getPlacement(), pass->getPlacement() + 4)),
                  (std::vector<float>(c.placed, c.placed + 4)));
        // The view-projection maps the pass's own (1, 1) corner onto the view's.
        const QorMatrix& m = pass->getViewProjMatrix();
        const float x = 2.0f * m.get(0, 0) + m.get(3, 0), y = 4.0f * m.get(1, 1) + m.get(3, 1);
        EXPECT_FLOAT_EQ(x, c.placed[0] + c.placed[2]);
        EXPECT_FLOAT_EQ(y, c.placed[1] + c.placed[3]);
    }

    // A pass with a target of its own keeps the whole of it.
    G::QorResRTarget::SPtr target = makeTarget(64, 64, calcNameHash("RTargetOwn"));
    auto targeted = makePass({desc("Diffuse", 0x1808, calcNameHash("RTargetOwn"))});
    PassList::SPtr own(createSOPassList(targeted.get(), nullptr, nullptr, graph.get()));
    PassContext::SPtr outer(new PassContext);
    std::memcpy(outer->mScissorRect, cases[2].view, sizeof cases[2].view);
    mEngine->getRenderer(1)->draw(outer.get(), own.get());
    const float* placed = own->getPassContexts().front()->getPlacement();
    EXPECT_EQ((std::vector<float>(placed, placed + 4)), (std::vector<float>{1, 1, 0, 0}));
}

TEST_F(PassListTest, AFilterPassDrawsOnlyItsSpriteThroughTheFilterEntry) {
    G::QorResRTarget::SPtr source = makeTarget(64, 64, calcNameHash("RTargetSource"));
    G::QorResRTarget::SPtr output = makeTarget(64, 64, calcNameHash("RTargetOutput"));
    source->getColorTexture()->mWidth = source->getColorTexture()->mHeight = 64;
    // A shader set with a "Filter" entry only, for the sprite.
    using D = QorSceneGraph::QorShaderSetDesc;
    uint8_t record[D::kSize] = {};
    storeUnaligned(record + D::kPassName, calcNameHash("Filter"));
    PassDesc d = desc("Blur", 0x1813 | 0x200, calcNameHash("RTargetOutput"));
    storeUnaligned(d.mBytes + 100, calcNameHash("RTargetSource"));
    storeUnaligned(d.mBytes + 104, calcNameHash("FilterSet"));
    auto rendering = makePass({d});
    rendering->setShaderSet(calcNameHash("FilterSet"), D::kSize, record, 1);

    QorSceneGraph::SPtr graph(new QorSceneGraph), outer(new QorSceneGraph);
    QorSOSprite::SPtr other(new QorSOSprite);
    graph->addSOByPriority(other.get(), 0);
    PassList::SPtr list(createSOPassList(rendering.get(), nullptr, outer.get(), graph.get()));
    PassContext* pass = list->getPassContexts().front().get();
    auto* sprite = static_cast<QorSOSprite*>(pass->mResultSprite.get());
    ASSERT_TRUE(sprite);
    EXPECT_FALSE(sprite->isLinked());
    EXPECT_EQ(sprite->mTextureSet->findTexture(QorSOSprite::getDiffuseKey()), source->getColorTexture());

    QorTSharedPointer<CountingRenderer> counting(new CountingRenderer(2));
    mEngine->registerRenderer(counting.get());
    mEngine->drawObject(list.get());
    ASSERT_EQ(counting->mDrawn.size(), 1u);
    EXPECT_EQ(counting->mDrawn[0].second, sprite);
    // The quad of the 64-pixel texture fills the target.
    EXPECT_EQ(pass->getProjectionMatrix().get(0, 0), 2.0f / 64);
    EXPECT_EQ(pass->getProjectionMatrix().get(1, 1), 2.0f / 64);
    EXPECT_TRUE(pass->getViewMatrix().isIdentity());
}

TEST_F(PassListTest, ShortStridesKeepTheRestOfEachDescription) {
    auto rendering = makePass({desc("A", 1), desc("B", 2), desc("C", 3)});
    std::vector<PassDesc> before = rendering->getPassDescs();
    std::vector<uint8_t> records(128, 0xAB);
    rendering->setPasses(records.data(), 64, 2);
    ASSERT_EQ(rendering->getPassDescs().size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const uint8_t* bytes = rendering->getPassDescs()[i].mBytes;
        EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 64), std::vector<uint8_t>(64, 0xAB));
        EXPECT_EQ(std::memcmp(bytes + 64, before[i].mBytes + 64, 240), 0) << i;
    }
}

} // namespace

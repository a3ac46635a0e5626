#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/graphics/QorPassContext.h"
#include "engine/graphics/QorResRenderingPass.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/QorSOPassList.h"
#include "engine/graphics/QorSOSprite.h"
#include "engine/graphics/QorShaderSet.h"
#include "engine/graphics/QorTextureSet.h"
#include "engine/math/Matrix.h"
#include "engine/math/Vector.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/objseq/QorResObjSeq.h"
#include "engine/objseq/QorResUpdaterLoadOSB.h"
#include "engine/window/QorWnd.h"
#include "engine/window/QorWndView.h"
#include "game/app/bootGame.h"
#include "game/effect/ScreenMask.h"
#include "game/frame/cApplication.h"
#include "game/frame/cRenderingInfo.h"
#include "game/frame/cScene.h"
#include "tests/game/app/AppFixture.h"
#include "tools/SampleData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using PassDesc = QorSceneGraph::QorPassDesc;
using PassContext = QorSceneGraph::QorPassContext;

PassDesc desc(const char* name, uint32_t flags, uint32_t colorTarget = 0) {
    PassDesc d;
    storeUnaligned(d.mBytes + PassDesc::kNameHash, calcNameHash(name));
    storeUnaligned(d.mBytes + PassDesc::kFlags, flags);
    storeUnaligned(d.mBytes + 4, colorTarget);
    return d;
}

struct RenderingInfo : AppFixture {
    void SetUp() override {
        AppFixture::SetUp();
        window = new QorWnd(nullptr);
        window->mSceneGraph = new QorSceneGraph;
    }
    void TearDown() override {
        info.reset();
        world.reset();
        interface.reset();
        for (auto& target : targets) target.reset();
        resources.clear();
        window.reset();
        AppFixture::TearDown();
    }
    void makeTarget(uint32_t key, int32_t width, int32_t height) {
        QorSGraEng::QorResRTarget::SPtr target(new QorSGraEng::QorResRTarget);
        target->mWidth = width;
        target->mHeight = height;
        target->setManualHash(key);
        targets.push_back(target);
    }
    // The content of a new object-sequence resource of the key.
    QorSceneGraph::QorResRenderingPass::SPtr makePasses(uint32_t key, const std::vector<PassDesc>& descs) {
        QorSceneGraph::QorResRenderingPass::SPtr pass(new QorSceneGraph::QorResRenderingPass(""));
        std::vector<uint8_t> bytes(descs.size() * PassDesc::kSize);
        for (size_t i = 0; i < descs.size(); ++i)
            std::memcpy(bytes.data() + i * PassDesc::kSize, descs[i].mBytes, PassDesc::kSize);
        pass->setPasses(bytes.data(), PassDesc::kSize, uint32_t(descs.size()));
        QorResObjSeq::SPtr resource(new QorResObjSeq(key));
        resource->setRenderingPass(pass.get());
        resources.push_back(resource);
        return pass;
    }
    void makeWorld() {
        makeTarget(0x100, 1920, 1080);
        makeTarget(0x200, 480, 270);
        world = makePasses(cRenderingInfo::kWorldPassesHash,
                           {desc("Diffuse", PassContext::kResultSprite, 0x100), desc("ScrollFar", 0),
                            desc("Darkness", PassContext::kResultSprite, 0x200)});
    }
    void build() {
        info = new cRenderingInfo;
        info->build(nullptr, nullptr, window.get());
    }
    static QorSOSprite* sprite(PassContext* pass) {
        return dynamic_cast<QorSOSprite*>(pass->mResultSprite.get());
    }

    QorWnd::SPtr window;
    std::vector<QorSGraEng::QorResRTarget::SPtr> targets;
    std::vector<QorResObjSeq::SPtr> resources;
    QorSceneGraph::QorResRenderingPass::SPtr world, interface;
    cRenderingInfo::SPtr info;
};

} // namespace

TEST_F(RenderingInfo, BuildBindsTheFourPassesWithTheirOutputs) {
    makeWorld();
    interface = makePasses(cRenderingInfo::kInterfacePassesHash, {desc("Interface", 0)});
    build();
    for (int32_t pass = 0; pass < cRenderingInfo::kPassCount; ++pass) {
        ASSERT_NE(info->getPassContext(pass), nullptr) << pass;
        EXPECT_TRUE(info->getPassContext(pass)->mFlags & PassContext::kClearStencil);
    }
    EXPECT_EQ(info->getViewWidth(), 1920.0f);
    EXPECT_EQ(info->getInterfacePassParams()->mParentParams, nullptr);

    QorSOSprite* diffuse = sprite(info->getPassContext(cRenderingInfo::kDiffuse));
    ASSERT_NE(diffuse, nullptr);
    EXPECT_EQ(diffuse->mLocalMatrix.get(0, 0), 1.0f);
    QorSOSprite* darkness = sprite(info->getPassContext(cRenderingInfo::kDarkness));
    ASSERT_NE(darkness, nullptr);
    EXPECT_EQ(darkness->mLocalMatrix.get(0, 0), 4.0f);
    EXPECT_EQ(darkness->mLocalMatrix.get(1, 1), 4.0f);
    EXPECT_EQ(darkness->mMinFilter, 0);
    EXPECT_EQ(darkness->mMagFilter, 0);
    EXPECT_TRUE(info->getPassTextureSet(cRenderingInfo::kDarkness));
    EXPECT_FALSE(info->getPassTextureSet(cRenderingInfo::kScrollFar));

    info->disableDiffuseClear();
    EXPECT_FALSE(info->getPassContext(0)->mFlags & PassContext::kClearColor);
    info->enableDiffuseClear();
    EXPECT_TRUE(info->getPassContext(0)->mFlags & PassContext::kClearColor);
}

TEST_F(RenderingInfo, ViewScaleFollowsTheWindow) {
    makeWorld();
    interface = makePasses(cRenderingInfo::kInterfacePassesHash, {desc("Interface", 0)});
    build();
    struct Case {
        float width, height, spriteScale, viewWidth;
    };
    for (const Case& c : {Case{1920, 1080, 1.0f, 1920}, Case{960, 540, 0.5f, 3840}}) {
        const float scale = 1920.0f / c.width;
        info->setViewScale(c.width, c.height, scale);
        info->setPassProjection(0, 480 * scale, 270 * scale);
        EXPECT_EQ(info->getViewWidth(), c.viewWidth);
        const QorSOSprite* diffuse = sprite(info->getPassContext(cRenderingInfo::kDiffuse));
        EXPECT_FLOAT_EQ(diffuse->mLocalMatrix.get(0, 0), c.spriteScale);
        EXPECT_FLOAT_EQ(diffuse->mLocalMatrix.get(1, 1), c.spriteScale);
        EXPECT_FLOAT_EQ(diffuse->mLocalMatrix.get(2, 2), 1.0f);
        // The world's corner at depth 0 reaches the view's edge, shifted by
        // the device's half pixel.
        const math::Matrix& projection = info->getPassContext(0)->mProjectionMatrix;
        const float w = 480 * scale, h = 270 * scale;
        const math::Vector3 corner = math::transformCoord(math::Vector3{w / 2, h / 2, 0}, projection);
        EXPECT_NEAR(corner.x, 1.0f - 0.5f / w, 1e-5f);
        EXPECT_NEAR(corner.y, 1.0f + 0.5f / h, 1e-5f);
        EXPECT_GT(corner.z, 0.0f);
        EXPECT_LT(corner.z, 1.0f);
    }
}

TEST_F(RenderingInfo, AMissingResourceLeavesThePassesUnbound) {
    makeWorld();
    build();
    for (int32_t pass = 0; pass < cRenderingInfo::kPassCount; ++pass)
        EXPECT_EQ(info->getPassContext(pass), nullptr) << pass;
    EXPECT_NE(info->getWorldGraph(), nullptr);
    EXPECT_NE(info->getInterfaceGraph(), nullptr);
    info->setViewScale(960, 540, 2);
    EXPECT_EQ(info->getViewWidth(), 1920.0f);
    EXPECT_FALSE(info->getPassTextureSet(cRenderingInfo::kDarkness));
}

TEST_F(RenderingInfo, TheCurrentOneIsAWeakLink) {
    build();
    setCurrentRenderingInfo(info.get());
    EXPECT_EQ(getCurrentRenderingInfo(), info.get());
    setCurrentRenderingInfo(nullptr);
    EXPECT_EQ(getCurrentRenderingInfo(), nullptr);
    setCurrentRenderingInfo(info.get());
    info.reset();
    EXPECT_EQ(getCurrentRenderingInfo(), nullptr);
}

TEST_F(RenderingInfo, InterfaceObjectsTakeTheInterfaceShaderSet) {
    makeWorld();
    interface = makePasses(cRenderingInfo::kInterfacePassesHash, {desc("Interface", 0)});
    QorTSharedPointer<QorSceneGraph::QorShaderSet> shaders(new QorSceneGraph::QorShaderSet);
    interface->setShaderSet(calcNameHash("ObjInterface"), shaders.get());
    build();
    QorSOSprite::SPtr object(new QorSOSprite);
    addSOToInterfacePass(object.get());
    EXPECT_FALSE(object->mShaderSet) << "no current rendering info";
    setCurrentRenderingInfo(info.get());
    addSOToInterfacePass(object.get());
    EXPECT_EQ(object->mShaderSet.get(), shaders.get());

    interface->setShaderSet(calcNameHash("ObjInterface"), nullptr);
    QorSOSprite::SPtr plain(new QorSOSprite);
    plain->mShaderSet = shaders;
    addSOToInterfacePass(plain.get());
    EXPECT_FALSE(plain->mShaderSet);
    setCurrentRenderingInfo(nullptr);
}

TEST_F(RenderingInfo, TheScreenMaskMovesIntoTheInterfacePassWithItsShaderSet) {
    makeWorld();
    interface = makePasses(cRenderingInfo::kInterfacePassesHash, {desc("Interface", 0)});
    QorTSharedPointer<QorSceneGraph::QorShaderSet> shaders(new QorSceneGraph::QorShaderSet);
    interface->setShaderSet(calcNameHash("ObjInterface"), shaders.get());
    build();
    setCurrentRenderingInfo(info.get());
    const ScreenMask::cEx::SPtr mask(new ScreenMask::cEx);
    QorObjSeq* picture = mask->getSequence();
    QorSOSprite* root = picture->getNodeOrCreate(0, calcNameHash("Root"))->mSprite.get();
    mask->setInterfacePass();
    EXPECT_EQ(picture->getDrawList(), info->getInterfaceGraph());
    EXPECT_EQ(root->mShaderSet.get(), shaders.get());
    setCurrentRenderingInfo(nullptr);
}

TEST_F(RenderingInfo, ASceneScalesItselfAndItsWorldPassesToTheMainView) {
    makeWorld();
    interface = makePasses(cRenderingInfo::kInterfacePassesHash, {desc("Interface", 0)});
    installGame();
    getEngineHooks().bootGame();
    const std::shared_ptr<cApplication> app = getCurrentApplication();
    ASSERT_NE(app, nullptr);
    // A window of that size rather than one that spans the screen.
    app->getMainView()->clearHorizontalMargins();
    app->getMainView()->clearVerticalMargins();
    struct Case {
        float width, height, scale, spriteScale, viewWidth;
    };
    for (const Case& c : {Case{1920, 1080, 1, 1, 1920}, Case{960, 540, 2, 0.5f, 3840}}) {
        SCOPED_TRACE(c.width);
        app->getMainView()->setSize(c.width, c.height);
        QorTSharedPointer<cScene> scene(new cScene(app.get(), app->getSceneManager(), app->getMainView()));
        EXPECT_EQ(scene->mLocalMatrix.get(0, 0), c.scale);
        EXPECT_EQ(scene->mLocalMatrix.get(1, 1), c.scale);
        EXPECT_EQ(scene->mLocalMatrix.get(2, 2), 1.0f);
        const cRenderingInfo& built = *scene->mRenderingInfo;
        EXPECT_EQ(built.getViewWidth(), c.viewWidth);
        EXPECT_FLOAT_EQ(sprite(built.getPassContext(cRenderingInfo::kDiffuse))->mLocalMatrix.get(0, 0),
                        c.spriteScale);
        const float w = 480 * c.scale, h = 270 * c.scale;
        for (int32_t pass : {cRenderingInfo::kDiffuse, cRenderingInfo::kScrollFar}) {
            const math::Vector3 corner = math::transformCoord(math::Vector3{w / 2, -h / 2, 0},
                                                              built.getPassContext(pass)->mProjectionMatrix);
            EXPECT_NEAR(corner.x, 1.0f - 0.5f / w, 1e-5f) << pass;
            EXPECT_NEAR(corner.y, -1.0f + 0.5f / h, 1e-5f) << pass;
        }
    }

    // A running scene follows the main view's later changes.
    QorTSharedPointer<cScene> running(new cScene(app.get(), app->getSceneManager(), app->getMainView()));
    app->setCurrentScene(running.get());
    app->getMainView()->setSize(1920, 1080);
    app->updateMainView();
    EXPECT_EQ(running->mLocalMatrix.get(0, 0), 1.0f);
    EXPECT_EQ(running->mRenderingInfo->getViewWidth(), 1920.0f);
}

TEST_F(RenderingInfo, InterfaceShaderStencilAndOutputFlagsReachTheirSprites) {
    makeWorld();
    interface = makePasses(cRenderingInfo::kInterfacePassesHash, {desc("Interface", 0)});
    QorTSharedPointer<QorSceneGraph::QorShaderSet> shaders(new QorSceneGraph::QorShaderSet);
    interface->setShaderSet(calcNameHash("ObjInterface"), shaders.get());
    build();

    QorObjSeq::SPtr sequence(new QorObjSeq);
    QorSOSprite* root = sequence->getNodeOrCreate(0, calcNameHash("Root"))->mSprite.get();
    QorSOSprite* shape =
        sequence->getNodeOrCreate(calcNameHash("Root"), calcNameHash("Shape"))->mSprite.get();
    applyObjInterfaceShader(sequence.get());
    EXPECT_EQ(root->mShaderSet.get(), shaders.get());
    EXPECT_NE(shape->mShaderSet.get(), shaders.get()) << "only the root node";

    struct Stencil {
        int32_t func, ref, failOp;
        uint8_t colorMask;
    };
    const auto expect = [](const QorSOSprite* s, const Stencil& want) {
        EXPECT_EQ(s->mStencilTest, 1);
        EXPECT_EQ(s->mStencilFunc, want.func);
        EXPECT_EQ(s->mStencilRef, want.ref);
        EXPECT_EQ(s->mStencilMask, 255);
        EXPECT_EQ(s->mStencilFailOp, want.failOp);
        EXPECT_EQ(s->mStencilDepthFailOp, 0);
        EXPECT_EQ(s->mStencilPassOp, 0);
        EXPECT_EQ(s->mColorWriteMask, want.colorMask);
    };
    setStencilTest(3, sequence.get(), true);
    expect(root, {5, 3, 0, 0x0F});
    setStencilTest(4, sequence.get(), false);
    expect(root, {6, 4, 0, 0x0F});
    setStencilWrite(9, sequence.get(), "Shape");
    expect(shape, {0, 9, 2, 0});
    QorSOSprite::SPtr plain(new QorSOSprite);
    setStencilTestSO(7, plain.get(), true);
    expect(plain.get(), {5, 7, 0, 0x0F});
    setStencilWriteSO(8, plain.get());
    expect(plain.get(), {0, 8, 2, 0});
    // Missing nodes and sequences change nothing.
    setStencilWrite(1, sequence.get(), "Missing");
    setStencilTest(1, nullptr, true);
    applyObjInterfaceShader(nullptr);

    QorSOSprite* diffuse = sprite(info->getPassContext(cRenderingInfo::kDiffuse));
    EXPECT_EQ(diffuse->mVisible + 256 * diffuse->mWorldVisible, 257);
    info->setDiffuseOutputFlags(0);
    EXPECT_EQ(diffuse->mVisible + diffuse->mWorldVisible, 0);
    info->setDiffuseOutputFlags(257);
    EXPECT_EQ(diffuse->mVisible + 256 * diffuse->mWorldVisible, 257);
}

TEST_F(RenderingInfo, TheSamplePassResourcesBindEveryPassWithTheirShaderSets) {
    for (const bool isInterface : {false, true}) {
        const std::string bytes = tools::makeSamplePassesFile(isInterface);
        QorSharedBuffer::SPtr file(QorSharedBuffer::createCopy(bytes.data(), uint32_t(bytes.size())));
        QorTSharedPointer<QorResUpdaterLoadOSB> loader(new QorResUpdaterLoadOSB(
            isInterface ? tools::kSampleInterfacePassesKey : tools::kSampleWorldPassesKey, file.get()));
        ASSERT_FALSE(loader->isFailed());
        resources.push_back(QorResObjSeq::SPtr(loader->getResource()));
    }
    EXPECT_EQ(tools::kSampleWorldPassesKey, cRenderingInfo::kWorldPassesHash);
    EXPECT_EQ(tools::kSampleInterfacePassesKey, cRenderingInfo::kInterfacePassesHash);
    build();
    for (int32_t pass = 0; pass < cRenderingInfo::kPassCount; ++pass)
        EXPECT_NE(info->getPassContext(pass), nullptr) << pass;
    EXPECT_TRUE(info->getPassContext(cRenderingInfo::kDiffuse)->mFlags & PassContext::kClearColor);
    EXPECT_FALSE(info->getPassContext(cRenderingInfo::kScrollFar)->mFlags & PassContext::kClearColor);
    EXPECT_NE(resources[0]->findShaderSet(calcNameHash("UnlitObj")), nullptr);
    EXPECT_NE(resources[1]->findShaderSet(calcNameHash("ObjInterface")), nullptr);
    EXPECT_NE(resources[1]->findShaderSet(calcNameHash("ObjPoint")), nullptr);
}

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "engine/graphics/QorPassContext.h"
#include "engine/graphics/QorResRenderingPass.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/QorSOPassList.h"
#include "engine/graphics/QorSOSprite.h"
#include "engine/graphics/QorShaderSet.h"
#include "engine/graphics/QorTextureSet.h"
#include "engine/math/Matrix.h"
#include "engine/math/Vector.h"
#include "engine/window/QorWnd.h"
#include "game/app/core/cRenderingInfo.h"
#include "tests/game/app/AppFixture.h"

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

QorSceneGraph::QorResRenderingPass::SPtr makePasses(uint32_t key, const std::vector<PassDesc>& descs) {
    QorSceneGraph::QorResRenderingPass::SPtr pass(new QorSceneGraph::QorResRenderingPass(key));
    std::vector<uint8_t> bytes(descs.size() * PassDesc::kSize);
    for (size_t i = 0; i < descs.size(); ++i)
        std::memcpy(bytes.data() + i * PassDesc::kSize, descs[i].mBytes, PassDesc::kSize);
    pass->setPasses(bytes.data(), PassDesc::kSize, uint32_t(descs.size()));
    return pass;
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

// The scene-object kinds that complete the graph: captures read a target back,
// emitters draw their points through the pass's shaders, point lights are
// carried and never drawn.

#include "engine/core/QorNameHash.h"
#include "engine/graphics/QorImplRecord.h"
#include "engine/graphics/QorPassContext.h"
#include "engine/graphics/QorResRenderingPass.h"
#include "engine/graphics/QorSGraEngCmd.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/QorSOCapture.h"
#include "engine/graphics/QorSOEmitter.h"
#include "engine/graphics/QorSOPassList.h"
#include "engine/graphics/QorSOPointLight.h"
#include "engine/graphics/QorShaderSet.h"

#include "tests/engine/graphics/SceneGraphEngines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using G = QorSGraEng;

class SceneObjectKinds : public SceneGraphEngines {
protected:
    void SetUp() override {
        SceneGraphEngines::SetUp();
        mEngine->init();
        mList = createSOPassList(mEngine->getDefaultRenderingPass(), nullptr, nullptr, mGraph.get());
    }
    // One frame of the default pass over the graph: the records between its
    // clear and its transfer.
    std::vector<const QorGraCmd::Cmd*> drawFrame() {
        const size_t before = recordedCommands(*mGraphics).size();
        mEngine->drawObject(mList.get());
        std::vector<const QorGraCmd::Cmd*> all = recordedCommands(*mGraphics);
        std::vector<const QorGraCmd::Cmd*> frame(all.begin() + long(before), all.end());
        auto clear =
            std::find_if(frame.begin(), frame.end(), [](auto* c) { return c->mCode == G::CmdClear::kCode; });
        const bool framed = clear != frame.end() && frame.back()->mCode == G::CmdTransferBuffer::kCode;
        EXPECT_TRUE(framed);
        if (!framed) return frame;
        return {clear + 1, frame.end() - 1};
    }
    static std::vector<uint32_t> codesOf(const std::vector<const QorGraCmd::Cmd*>& cmds) {
        std::vector<uint32_t> out;
        for (const QorGraCmd::Cmd* cmd : cmds) out.push_back(cmd->mCode);
        return out;
    }
    G::QorResRTarget::SPtr makeTarget(int32_t width, int32_t height, const char* name) {
        G::QorResRTarget::SPtr target(new G::QorResRTarget);
        target->getColorTexture()->mWidth = width;
        target->getColorTexture()->mHeight = height;
        target->setManualHash(calcNameHash(name));
        return target;
    }

    G::QorImplRecord::QorScopedSelect mRecording;
    QorSceneGraph::SPtr mGraph{new QorSceneGraph};
    QorSceneGraph::QorSOPassList::SPtr mList;
};

TEST_F(SceneObjectKinds, CaptureReadsTheRectangleAroundTheTargetsCentre) {
    G::QorResRTarget::SPtr target = makeTarget(1920, 1080, "RTargetMain");
    struct Case {
        int32_t rect[4];
        int32_t sourceX, sourceY;
    };
    for (const Case& c : {Case{{0, 0, 64, 32}, 928, 524}, Case{{10, 20, 64, 32}, 938, 504},
                          Case{{-960, 540, 2, 2}, -1, -1}}) {
        SCOPED_TRACE(c.rect[0]);
        QorSOCapture::SPtr capture(new QorSOCapture);
        std::copy(c.rect, c.rect + 4, capture->mRect);
        capture->mRenderTarget = calcNameHash("RTargetMain");
        capture->mRequest = 1;
        mGraph->addSOByPriority(capture.get(), 0);

        std::vector<const QorGraCmd::Cmd*> frame = drawFrame();
        ASSERT_EQ(codesOf(frame), std::vector<uint32_t>{G::CmdExportTex::kCode});
        const auto* exported = static_cast<const G::CmdExportTex*>(frame[0]);
        EXPECT_EQ(exported->mX, c.sourceX);
        EXPECT_EQ(exported->mY, c.sourceY);
        EXPECT_EQ(exported->mWidth, c.rect[2]);
        EXPECT_EQ(exported->mHeight, c.rect[3]);
        EXPECT_EQ(exported->mHandle, target->getColorTexture()->getHandle());

        // The whole result is the destination, and until a back end fills it, zeros.
        ASSERT_TRUE(capture->mResult);
        const uint32_t size = uint32_t(c.rect[2] * c.rect[3] * 4);
        EXPECT_EQ(capture->mResult->getSize(), size);
        EXPECT_EQ(exported->mDestination.mBuffer, capture->mResult);
        EXPECT_EQ(exported->mDestination.mOffset, 0u);
        EXPECT_EQ(exported->mDestination.mCount, size);
        const uint8_t* bytes = capture->mResult->getData();
        EXPECT_TRUE(std::all_of(bytes, bytes + size, [](uint8_t b) { return b == 0; }));
        EXPECT_EQ(capture->mRequest, 0);

        // The request lived for one frame: the next records nothing and keeps the result.
        QorSharedBuffer* result = capture->mResult.get();
        EXPECT_TRUE(drawFrame().empty());
        EXPECT_EQ(capture->mResult.get(), result);
        capture->unlink();
    }
}

TEST_F(SceneObjectKinds, CaptureWithoutATargetOrWithABadSizeLeavesAnEmptyResult) {
    G::QorResRTarget::SPtr target = makeTarget(256, 256, "RTargetMain");
    struct Case {
        const char* name;
        const char* target;
        int32_t width, height;
        bool recorded;
        int64_t resultSize; // -1: empty result
    };
    for (const Case& c : {Case{"missing target", "RTargetGone", 64, 32, false, -1},
                          Case{"zero width", "RTargetMain", 0, 32, true, 0},
                          Case{"negative width", "RTargetMain", -4, 32, false, -1},
                          Case{"negative both", "RTargetMain", -4, -4, false, -1},
                          Case{"past a buffer's size", "RTargetMain", 65536, 65536, false, -1}}) {
        SCOPED_TRACE(c.name);
        QorSOCapture::SPtr capture(new QorSOCapture);
        capture->mResult = new QorSharedBuffer(4);
        capture->mRect[2] = c.width;
        capture->mRect[3] = c.height;
        capture->mRenderTarget = calcNameHash(c.target);
        capture->mRequest = -1;
        mGraph->addSOByPriority(capture.get(), 0);

        std::vector<uint32_t> codes = codesOf(drawFrame());
        EXPECT_EQ(codes.size(), c.recorded ? 1u : 0u);
        if (c.resultSize < 0) {
            EXPECT_FALSE(capture->mResult);
        } else {
            ASSERT_TRUE(capture->mResult);
            EXPECT_EQ(capture->mResult->getSize(), uint32_t(c.resultSize));
        }
        EXPECT_EQ(capture->mRequest, 0);
        capture->unlink();
    }
}

TEST_F(SceneObjectKinds, EmitterDrawsItsPointsAfterTheEntrysVertexAndPixelStages) {
    G::QorResSeparateShader::SPtr vertex(new G::QorResSeparateShader(0, nullptr));
    G::QorResSeparateShader::SPtr pixel(new G::QorResSeparateShader(1, nullptr));
    struct Case {
        const char* name;
        bool vertex, pixel;
    };
    for (const Case& c : {Case{"no shaders", false, false}, Case{"no vertex program", false, true},
                          Case{"both", true, true}}) {
        SCOPED_TRACE(c.name);
        QorSceneGraph::QorShaderSet::SPtr set(new QorSceneGraph::QorShaderSet);
        QorSceneGraph::QorShaderSetEntry& entry = set->getOrCreateEntry(calcNameHash("Diffuse"));
        if (c.vertex) entry.mShaders[0] = vertex.get();
        if (c.pixel) entry.mShaders[1] = pixel.get();
        QorSOEmitter::SPtr emitter(new QorSOEmitter);
        emitter->mShaderSet = set;
        mGraph->addSOByPriority(emitter.get(), 0);

        std::vector<const QorGraCmd::Cmd*> frame = drawFrame();
        std::vector<uint32_t> expected{G::CmdSetFaceCullingMode::kCode};
        std::vector<G::QorHandleSeparateShader*> shaders;
        for (auto [wanted, shader] : {std::pair{c.vertex, vertex.get()}, std::pair{c.pixel, pixel.get()}}) {
            if (!wanted) continue;
            expected.push_back(G::CmdSetCurrentSeparateShader::kCode);
            shaders.push_back(shader->getHandle().get());
        }
        expected.push_back(G::CmdDraw::kCode);
        ASSERT_EQ(codesOf(frame), expected);

        EXPECT_EQ(static_cast<const G::CmdSetFaceCullingMode*>(frame.front())->mMode, 2);
        for (size_t i = 0; i < shaders.size(); ++i)
            EXPECT_EQ(static_cast<const G::CmdSetCurrentSeparateShader*>(frame[1 + i])->mHandle.get(),
                      shaders[i]);
        const auto* draw = static_cast<const G::CmdDraw*>(frame.back());
        EXPECT_EQ(draw->mPrimitive, 0);
        EXPECT_EQ(draw->mFirst, 0);
        EXPECT_EQ(draw->mCount, 65536);
        emitter->unlink();
    }
}

TEST_F(SceneObjectKinds, EmitterOutsideAnyPassDrawsNothing) {
    QorSOEmitter::SPtr emitter(new QorSOEmitter);
    const size_t before = recordedCommands(*mGraphics).size();
    mEngine->drawObject(emitter.get());
    EXPECT_EQ(recordedCommands(*mGraphics).size(), before);
}

TEST_F(SceneObjectKinds, PointLightIsCarriedInTheGraphButNeverDrawn) {
    EXPECT_EQ(mEngine->getRenderer(4), nullptr);
    EXPECT_EQ(mEngine->getRenderer(7)->getKind(), 7);
    EXPECT_EQ(mEngine->getRenderer(8)->getKind(), 8);

    QorSOPointLight::SPtr light(new QorSOPointLight);
    EXPECT_EQ(light->getKind(), 4);
    EXPECT_EQ(light->mPixelSnap, 0);
    light->mRadius = 32.0f;
    mGraph->addSOByPriority(light.get(), 3);
    EXPECT_TRUE(drawFrame().empty());
    EXPECT_EQ(mGraph->getDrawLists().at(3)->getNext(), light.get());
}

} // namespace

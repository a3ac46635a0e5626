#include "game/work/effect/cEffShaderWater.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/graphics/QorGraCmd.h"
#include "engine/graphics/QorSGraEngCmd.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/QorTextureSet.h"
#include "tests/game/work/effect/ShaderFilterFixture.h"

#include <cstring>
#include <functional>
#include <vector>

namespace {

using G = QorSGraEng;
using Water = cEffShaderWater;

struct WaterFilter : ShaderFilterFixture {
    void SetUp() override {
        ShaderFilterFixture::SetUp();
        graphics = G::create();
        graphics->newCmdBuffer();
        effect = new Water;
        effect->placeOnLayer(9);
    }
    void TearDown() override {
        effect->end();
        frame();
        effect.reset();
        G::destroy();
        ShaderFilterFixture::TearDown();
    }
    template <class Impact> Impact* add(float x, float y) {
        Impact* impact = new Impact;
        impact->mOwner = effect.get();
        impact->mX = x;
        impact->mY = y;
        effect->mImpacts.push_back(QorTSharedPointer<Water::cImpactBase>(impact));
        return impact;
    }
    template <class C> std::vector<const C*> commands() const {
        std::vector<const C*> out;
        graphics->getCmdQueue().getRecordingBuffer()->forEach([&](const QorGraCmd::Cmd& cmd, uint32_t) {
            if (cmd.mCode == C::kCode) out.push_back(static_cast<const C*>(&cmd));
        });
        return out;
    }
    // The payload the last write-texture command uploads; null without one.
    const uint8_t* payload() const {
        const std::vector<const G::CmdWriteTex*> writes = commands<G::CmdWriteTex>();
        return writes.empty() ? nullptr
                              : writes.back()->mPixels.mBuffer->getData() + writes.back()->mPixels.mOffset;
    }
    uint32_t texel(int32_t x, int32_t y) const { return texelOf(payload(), x, y); }
    static uint32_t texelOf(const uint8_t* pixels, int32_t x, int32_t y) {
        if (!pixels) return 0xDEADBEEFu;
        uint32_t value;
        std::memcpy(&value, pixels + uint32_t(y * Water::kWidth + x) * 4, 4);
        return value;
    }
    // Every texel outside the rectangle [left, right) x [top, bottom) is 0.
    bool zeroOutside(int32_t left, int32_t right, int32_t top, int32_t bottom) const {
        const uint8_t* pixels = payload();
        for (int32_t y = 0; y < Water::kHeight; ++y)
            for (int32_t x = 0; x < Water::kWidth; ++x)
                if ((x < left || x >= right || y < top || y >= bottom) && texelOf(pixels, x, y) != 0)
                    return false;
        return true;
    }

    G* graphics = nullptr;
    QorTSharedPointer<Water> effect;
};

TEST_F(WaterFilter, DescriptorsNameTheFilterAndItsImpacts) {
    QorDTI::buildTree();
    struct Case {
        const QorDTI* dti;
        const char* name;
        const QorDTI* parent;
    };
    const Case cases[] = {
        {&Water::sMyDTI, "cEffShaderWater", &cEffShaderBase::sMyDTI},
        {&Water::cImpactBase::sMyDTI, "cEffShaderWater::cImpactBase", &QorObject::sMyDTI},
        {&Water::cImpactTest::sMyDTI, "cEffShaderWater::cImpactTest", &Water::cImpactBase::sMyDTI},
        {&Water::cImpactRasterW::sMyDTI, "cEffShaderWater::cImpactRasterW", &Water::cImpactBase::sMyDTI},
        {&Water::cImpactBoxRefraction::sMyDTI, "cEffShaderWater::cImpactBoxRefraction",
         &Water::cImpactBase::sMyDTI},
        {&Water::cImpactSoapBubble::sMyDTI, "cEffShaderWater::cImpactSoapBubble",
         &Water::cImpactBase::sMyDTI},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(c.dti->getName(), c.name);
        EXPECT_EQ(QorDTI::findByName(c.name), c.dti);
        EXPECT_EQ(c.dti->getParent(), c.parent);
        QorTSharedPointer<QorObject> made(QorDTI::castTo<QorObject>(c.dti->create()));
        EXPECT_FALSE(made.isNull());
    }
    EXPECT_EQ(Water::sMyDTI.createWithArgs(1, 2, 3, 4), nullptr);
}

TEST_F(WaterFilter, TheFirstStepMakesTheMapSequencesAndTexture) {
    frame();
    const std::vector<QorObjSeq*> seqs = sequencesOf(effect.get());
    ASSERT_EQ(seqs.size(), 2u);
    EXPECT_EQ(seqs[0]->getSequenceId(), calcNameHash("WaterFilter"));
    EXPECT_EQ(seqs[1]->getSequenceId(), calcNameHash("PasteFilter"));
    for (QorObjSeq* seq : seqs) {
        EXPECT_EQ(seq->getDrawPriority(), 255);
        EXPECT_EQ(seq->getResourceKey(), cEffWork::kShaderResource);
    }
    ASSERT_FALSE(effect->mTexture.isNull());
    ASSERT_FALSE(effect->mPixelBuffer.isNull());
    EXPECT_EQ(effect->mPixelBuffer->getSize(), 518400u);
    EXPECT_EQ(seqs[0]->getTextureSet()->findTexture(calcNameHash("WATER")), effect->mTexture.get());
    EXPECT_EQ(effect->mTexture->mWidth, 480);
    EXPECT_EQ(effect->mTexture->mHeight, 270);
    const std::vector<const G::CmdCreateTex*> creates = commands<G::CmdCreateTex>();
    ASSERT_EQ(creates.size(), 1u);
    EXPECT_EQ(creates[0]->mFormat, 0);
    EXPECT_EQ(creates[0]->mFlags, 0u);

    for (int32_t i = 0; i < 2; ++i) {
        const std::vector<const G::CmdWriteTex*> writes = commands<G::CmdWriteTex>();
        ASSERT_EQ(writes.size(), size_t(i + 1)) << "one upload a frame";
        const G::CmdWriteTex& write = *writes.back();
        EXPECT_EQ(write.mPixels.mBuffer, effect->mPixelBuffer.get());
        EXPECT_EQ(write.mPixels.mOffset, 0u);
        EXPECT_EQ(write.mPixels.mCount, 518400u);
        EXPECT_EQ(std::vector<int32_t>({write.mFormat, write.mX, write.mY, write.mWidth, write.mHeight}),
                  (std::vector<int32_t>{0, 0, 0, 480, 270}));
        EXPECT_EQ(firstWord(seqs[0], calcNameHash("PARAM")), 1.0f / 480.0f);
        frame();
    }
    EXPECT_TRUE(zeroOutside(0, 0, 0, 0)) << "no impacts: every texel 0";
}

TEST_F(WaterFilter, ImpactsPaintTheirShapes) {
    struct Probe {
        int32_t x, y;
        uint32_t value;
    };
    struct Case {
        const char* name;
        std::function<void(WaterFilter&)> setUp;
        std::vector<Probe> probes;
        // The rectangle outside which everything is 0.
        int32_t left, right, top, bottom;
    };
    const Case cases[] = {
        {"box",
         [](WaterFilter& f) { f.add<Water::cImpactBoxRefraction>(0.0f, 0.0f); },
         {{176, 103, 0xFFA08000u}, {303, 166, 0xFFA08000u}, {240, 135, 0xFFA08000u}},
         176,
         304,
         103,
         167},
        {"box moved up and right",
         [](WaterFilter& f) { f.add<Water::cImpactBoxRefraction>(10.0f, 20.0f); },
         {{186, 83, 0xFFA08000u}, {313, 146, 0xFFA08000u}},
         186,
         314,
         83,
         147},
        {"box off the map",
         [](WaterFilter& f) { f.add<Water::cImpactBoxRefraction>(1000.0f, 0.0f); },
         {},
         0,
         0,
         0,
         0},
        {"two boxes average their red",
         [](WaterFilter& f) {
             f.add<Water::cImpactBoxRefraction>(0.0f, 0.0f);
             f.add<Water::cImpactBoxRefraction>(0.0f, 0.0f)->mShift = 16;
         },
         {{240, 135, 0xFF988000u}},
         176,
         304,
         103,
         167},
        {"soap bubble",
         [](WaterFilter& f) { f.add<Water::cImpactSoapBubble>(0.0f, 0.0f); },
         {{240, 135, 0xFF808000u},
          {190, 135, 0xFFE48000u},
          {189, 135, 0u},
          {240, 85, 0xFF80E400u},
          {191, 86, 0u}},
         190,
         290,
         85,
         185},
        // Cut to columns 0-69 (70 wide), its centre 50 from the clamped edge.
        {"soap bubble half off the left edge",
         [](WaterFilter& f) { f.add<Water::cImpactSoapBubble>(-220.0f, 0.0f); },
         {{0, 135, 0xFFC66200u}, {69, 135, 0xFF3C6200u}, {50, 85, 0xFF62C600u}, {0, 120, 0u}},
         0,
         70,
         85,
         185},
        {"raster wave after one step",
         [](WaterFilter& f) { f.add<Water::cImpactRasterW>(0.0f, 0.0f); },
         {{0, 16, 0xFF9F8000u}, {479, 16, 0xFF9F8000u}},
         0,
         480,
         0,
         270},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        effect->mImpacts.clear();
        c.setUp(*this);
        frame();
        for (const Probe& p : c.probes) EXPECT_EQ(texel(p.x, p.y), p.value) << p.x << ", " << p.y;
        EXPECT_TRUE(zeroOutside(c.left, c.right, c.top, c.bottom));
    }
}

TEST_F(WaterFilter, FinishedImpactsGoUnpaintedAndTimeRunsOnlyWhilePainted) {
    Water::cImpactRasterW* wave = add<Water::cImpactRasterW>(0.0f, 0.0f);
    const QorTWeakPointer<Water::cImpactRasterW> kept(wave);
    frame();
    frame();
    EXPECT_EQ(wave->mElapsed, 2.0f);
    wave->mFinished = true;
    frame();
    EXPECT_TRUE(effect->mImpacts.empty());
    EXPECT_TRUE(kept.isNull()) << "its reference released";
    EXPECT_TRUE(zeroOutside(0, 0, 0, 0)) << "not painted";

    // Not in a list: its time stands still.
    QorTSharedPointer<Water::cImpactTest> idle(new Water::cImpactTest);
    idle->mOwner = effect.get();
    frame();
    EXPECT_EQ(idle->mElapsed, 0.0f);
    effect->mImpacts.push_back(QorTSharedPointer<Water::cImpactBase>(idle.get()));
    effect->mImpacts.push_back(QorTSharedPointer<Water::cImpactBase>());
    frame();
    EXPECT_EQ(idle->mElapsed, 1.0f);
    EXPECT_EQ(effect->mImpacts.size(), 1u) << "a null entry is dropped";
    EXPECT_NE(texel(200, 0), 0u);
    EXPECT_TRUE(zeroOutside(200, 232, 0, 270)) << "the band of columns 200-231";
}

} // namespace

#include "engine/core/QorNameHash.h"
#include "engine/graphics/QorImplRecord.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/QorTextureSet.h"
#include "engine/resource/QorSResPool.h"
#include "engine/runtime/QorEngineSettings.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using G = QorSGraEng;
using Entry = G::QorImplRecord::Entry;

struct GraphicsResourceFixture : ::testing::Test {
    void SetUp() override {
        getEngineSettings().reset();
        engine = G::create();
        engine->newCmdBuffer();
    }
    void TearDown() override {
        G::destroy();
        getEngineSettings().reset();
    }
    // Hands the current buffer over and executes it; the log of what ran.
    std::vector<Entry> run() {
        EXPECT_TRUE(engine->submitCmdBuffer());
        engine->execute();
        return static_cast<G::QorImplRecord*>(engine->getImpl())->getLog();
    }
    G::QorImplRecord::QorScopedSelect recording;
    G* engine = nullptr;
};

// Implementations that count device-loss calls, on selector value 1.
int gLost = 0;
std::vector<uint32_t> gResetOwners;
template <class Impl, class Owner> struct Counting : Impl {
    using Impl::Impl;
    void onLostDevice() override { ++gLost; }
    void onResetDevice(Owner* owner) override { gResetOwners.push_back(owner->getSerial()); }
};
const G::QorBackEnd kCountingBackEnd =
    makeBackEnd<G::QorImplRecord, Counting<G::QorHandleIB::QorImpl, G::QorResIB>,
                Counting<G::QorHandleVB::QorImpl, G::QorResVB>, G::QorHandleShader::QorImpl,
                G::QorHandleSeparateShader::QorImpl, Counting<G::QorHandleTexture::QorImpl, G::QorResTexture>,
                Counting<G::QorHandleRTarget::QorImpl, G::QorResRTarget>>();

} // namespace

TEST_F(GraphicsResourceFixture, ATextureDestroyedAfterADrawRecordsItsDeleteBehindThatDraw) {
    QorTWeakPointer<G::QorHandleTexture> handle;
    int32_t serial = 0;
    {
        G::QorResTexture::SPtr texture(new G::QorResTexture);
        serial = static_cast<int32_t>(texture->getSerial());
        handle = texture->getHandle().get();
        EXPECT_EQ(texture->getHandle()->getSerial(), serial);
        engine->pushCmd(G::CmdSetCurrentTex(*texture, 0, 1));
        engine->pushCmd(G::CmdDraw(2, 2));
    }
    EXPECT_FALSE(handle.isNull()); // the records keep the handle alive
    std::vector<Entry> log = run();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].mCode, 23u);
    EXPECT_EQ(log[0].mSerial, serial);
    EXPECT_EQ(log[1].mCode, 17u);
    EXPECT_EQ(log[2], (Entry{21, sizeof(G::CmdDeleteTex), serial}));
    EXPECT_TRUE(handle.isNull());
}

TEST_F(GraphicsResourceFixture, ResourcesOfOneKindNeverShareAHandleOrASerial) {
    G::QorResIB::SPtr a(new G::QorResIB), b(new G::QorResIB);
    EXPECT_NE(a->getHandle(), b->getHandle());
    EXPECT_NE(a->getHandle()->getSerial(), b->getHandle()->getSerial());
    EXPECT_EQ(a->getHandle()->getSerial(), static_cast<int32_t>(a->getSerial()));
    // A texture read from a file is found by its name hash.
    G::QorResTexture::SPtr named(new G::QorResTexture(0x1A2Bu));
    EXPECT_EQ(named->getKey(), 0x1A2Bu);
    EXPECT_EQ(named->getName(), "00001a2b");
}

TEST_F(GraphicsResourceFixture, TheDeleteRecordNeedsRoomLikeEveryRecord) {
    // Room ending exactly at the capacity does not take the record.
    const uint32_t used = sizeof(G::CmdSetUniformData);
    for (uint32_t spare : {0u, 1u}) {
        engine->getCmdQueue().setCapacity(used + sizeof(G::CmdDeleteTex) + spare);
        engine->newCmdBuffer();
        engine->pushCmd(G::CmdSetUniformData(0, 0, "", 0, 0));
        QorTWeakPointer<G::QorHandleTexture> handle;
        {
            G::QorResTexture::SPtr texture(new G::QorResTexture);
            handle = texture->getHandle().get();
        }
        EXPECT_EQ(engine->getCmdQueue().getCurrentBuffer()->getWriteOffset() > used, spare == 1) << spare;
        engine->newCmdBuffer(); // the unexecuted records go with their buffer
        EXPECT_TRUE(handle.isNull()) << spare;
    }
}

TEST_F(GraphicsResourceFixture, DeviceLossReachesTheImplementationsOfBuffersTexturesAndTargets) {
    G::registerBackEnd(1, &kCountingBackEnd);
    getEngineSettings().graphicsBackEnd = 1;
    QorSResPool* pool = QorSResPool::create();
    gLost = 0;
    gResetOwners.clear();
    {
        G::QorResIB::SPtr ib(new G::QorResIB);
        G::QorResShader::SPtr shader(new G::QorResShader);
        G::QorResRTarget::SPtr target(new G::QorResRTarget);
        pool->onLostDevice();
        EXPECT_EQ(gLost, 4); // the buffer, the target and its two textures
        pool->onResetDevice();
        EXPECT_EQ(gResetOwners, (std::vector<uint32_t>{ib->getSerial(), target->getSerial(),
                                                       target->getColorTexture()->getSerial(),
                                                       target->getDepthTexture()->getSerial()}));
    }
    QorSResPool::destroy();
}

TEST_F(GraphicsResourceFixture, ARenderTargetOffersEachTextureAsAOneSlotSet) {
    EXPECT_EQ(calcNameHash("diffuse"), 0xA7D01CE7u);
    G::QorResRTarget::SPtr target(new G::QorResRTarget);
    G::QorTextureSet::SPtr colors = target->getTextureSet();
    EXPECT_EQ(target->getTextureSet(), colors);
    ASSERT_EQ(colors->getSlots().size(), 1u);
    ASSERT_NE(colors->findSlot(0xA7D01CE7u), nullptr);
    EXPECT_EQ(colors->findSlot(0xA7D01CE7u)->mTexture.get(), target->getColorTexture());
    EXPECT_EQ(target->getDepthTextureSet()->findSlot(0xA7D01CE7u)->mTexture.get(), target->getDepthTexture());
    EXPECT_EQ(target->getHandle()->mColorTexture, target->getColorTexture()->getHandle());
    EXPECT_EQ(target->getHandle()->mDepthTexture, target->getDepthTexture()->getHandle());

    // Recording the create record gives the sizes at once.
    engine->pushCmd(G::CmdCreateRTarget(*target, 30, 1, 320, 180));
    EXPECT_EQ((std::vector<int32_t>{target->mWidth, target->mHeight, target->mFormat, target->mDepthMode}),
              (std::vector<int32_t>{320, 180, 30, 1}));
    EXPECT_EQ(target->getColorTexture()->mWidth, 320);
    EXPECT_EQ(target->getColorTexture()->mHeight, 180);
    EXPECT_EQ(target->getDepthTexture()->mWidth, 0);
}

TEST_F(GraphicsResourceFixture, ADestroyedRenderTargetDeletesItselfThenItsDepthAndColourTextures) {
    G::QorResRTarget::SPtr target(new G::QorResRTarget);
    target->getTextureSet();
    const std::vector<int32_t> serials = {static_cast<int32_t>(target->getSerial()),
                                          static_cast<int32_t>(target->getDepthTexture()->getSerial()),
                                          static_cast<int32_t>(target->getColorTexture()->getSerial())};
    target.reset();
    std::vector<Entry> log = run();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ((std::vector<uint32_t>{log[0].mCode, log[1].mCode, log[2].mCode}),
              (std::vector<uint32_t>{30, 21, 21}));
    EXPECT_EQ((std::vector<int32_t>{log[0].mSerial, log[1].mSerial, log[2].mSerial}), serials);
}

TEST(TextureSet, ANewSlotTakesTheSamplerDefaultsAndKeepsThemWhenEmptied) {
    G::QorTextureSet set;
    QorTWeakPointer<G::QorResTexture> first;
    {
        G::QorResTexture::SPtr texture(new G::QorResTexture);
        first = texture.get();
        set.setTexture(0x1234, texture.get());
    }
    G::QorTextureSet::Slot* slot = set.findSlot(0x1234);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ((std::vector<int32_t>{slot->mAddressU, slot->mAddressV, slot->mMagFilter, slot->mMinFilter}),
              (std::vector<int32_t>{0, 0, 1, 1}));
    EXPECT_EQ(slot->mMipBias, 0u);
    EXPECT_EQ(slot->mReserved, 28u);
    EXPECT_FALSE(first.isNull()); // the slot holds it

    slot->mAddressU = 1;
    set.setTexture(0x1234, nullptr);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(set.findSlot(0x1234)->mAddressU, 1);
    EXPECT_EQ(set.findSlot(0x9999), nullptr);
}

TEST_F(GraphicsResourceFixture, CreatingATextureRecordGivesItsSize) {
    G::QorResTexture::SPtr texture(new G::QorResTexture);
    engine->pushCmd(G::CmdCreateTex(*texture, 0, 0, 64, 32, 1, 0));
    EXPECT_EQ(texture->mWidth, 64);
    EXPECT_EQ(texture->mHeight, 32);
}

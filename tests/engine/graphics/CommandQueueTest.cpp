#include "engine/graphics/QorGraCmd.h"
#include "engine/graphics/QorImplRecord.h"
#include "engine/graphics/QorSGraEng.h"
#include "engine/graphics/QorSGraEngRes.h"
#include "engine/graphics/dx12/QorImplDX12.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/runtime/QorFrameRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using G = QorSGraEng;
using QorGraCmd::Cmd;
using QorGraCmd::QorCmdBuffer;

std::vector<uint32_t> offsets(const QorCmdBuffer& buffer) {
    std::vector<uint32_t> out;
    buffer.forEach([&](const Cmd&, uint32_t offset) { out.push_back(offset); });
    return out;
}

// An engine on the back end of one selector value.
struct EngineFixture : ::testing::Test {
    void make(int32_t selector) {
        getEngineSettings().reset();
        getEngineSettings().graphicsBackEnd = selector;
        engine = G::create();
    }
    void SetUp() override { make(0); }
    void TearDown() override {
        G::destroy();
        getEngineSettings().reset();
    }
    G::QorImplRecord& record() { return *static_cast<G::QorImplRecord*>(engine->getImpl()); }
    QorCmdBuffer& current() { return *engine->getCmdQueue().getCurrentBuffer(); }
    // One frame as the application records it, executed on this thread.
    void frame() {
        engine->newCmdBuffer();
        engine->pushCmd(G::CmdBeginScene());
        engine->pushCmd(G::CmdEndScene());
        engine->pushCmd(G::CmdFlip());
        ASSERT_TRUE(engine->submitCmdBuffer());
    }

    G::QorImplRecord::QorScopedSelect recording;
    G* engine = nullptr;
};

using CommandBuffer = EngineFixture;
using CommandQueue = EngineFixture;

} // namespace

TEST_F(CommandBuffer, OrdinaryRecordsEndBeforeTheCapacityAndTheClosingPairUsesTheRoomBehindIt) {
    // The strict rule holds for ordinary records against the 4 MiB capacity;
    // the buffer has 32 bytes more that only end scene and flip may use, so a
    // frame that filled its buffer still ends and presents.
    engine->newCmdBuffer();
    ASSERT_EQ(current().getRecordCapacity(), 0x400000u);
    const uint32_t header = sizeof(G::CmdSetUniformData);
    std::vector<uint8_t> payload(0x400000);
    ASSERT_TRUE(engine->pushCmd(G::CmdSetUniformData(0, 1, payload.data(), 0x3FFF00 - header, 0)));
    ASSERT_EQ(current().getWriteOffset(), 0x3FFF00u);

    // 0x3FFF00 + header + n == 0x400000: refused, nothing written.
    EXPECT_FALSE(engine->pushCmd(G::CmdSetUniformData(0, 1, payload.data(), 0x100 - header, 0)));
    EXPECT_EQ(current().getWriteOffset(), 0x3FFF00u);
    // One byte less ends at 0x3FFFFF: taken, and the next record starts on the
    // next multiple of 8.
    EXPECT_TRUE(engine->pushCmd(G::CmdSetUniformData(0, 1, payload.data(), 0xFF - header, 0)));
    EXPECT_EQ(current().getWriteOffset(), 0x400000u);

    EXPECT_FALSE(engine->pushCmd(G::CmdBeginScene()));
    EXPECT_TRUE(engine->pushCmd(G::CmdEndScene()));
    EXPECT_TRUE(engine->pushCmd(G::CmdFlip()));
    EXPECT_FALSE(engine->pushCmd(G::CmdFlip())); // the room holds one pair
    EXPECT_EQ(offsets(current()), (std::vector<uint32_t>{0, 0x3FFF00, 0x400000, 0x400010}));
    EXPECT_EQ(current().getDroppedCount(), 3u);
}

TEST_F(CommandBuffer, TheFirstDroppedRecordOfEachBufferIsLogged) {
    platform::setVerbose(true);
    std::vector<uint8_t> payload(0x400000);
    const uint32_t header = sizeof(G::CmdSetUniformData);
    auto overflow = [&] {
        engine->newCmdBuffer();
        testing::internal::CaptureStderr();
        EXPECT_TRUE(engine->pushCmd(G::CmdSetUniformData(0, 1, payload.data(), 0x3FFFFF - header, 0)));
        for (int i = 0; i < 3; ++i) engine->pushCmd(G::CmdBeginScene());
        return testing::internal::GetCapturedStderr();
    };
    auto lines = [](const std::string& text) {
        size_t count = 0;
        for (size_t at = text.find("command buffer full"); at != std::string::npos;
             at = text.find("command buffer full", at + 1))
            ++count;
        return count;
    };
    const std::string first = overflow();
    EXPECT_EQ(current().getDroppedCount(), 3u);
    EXPECT_EQ(lines(first), 1u) << first;
    EXPECT_EQ(lines(overflow()), 1u); // a new buffer logs its own first drop
    platform::setVerbose(false);
}

TEST_F(CommandBuffer, UniformDataTravelsBehindItsRecordAndRecordsStayAligned) {
    engine->newCmdBuffer();
    const uint8_t bytes[5] = {1, 2, 3, 4, 5};
    ASSERT_TRUE(engine->pushCmd(G::CmdSetUniformData(1, 0xABCD, bytes, 5, 2)));
    ASSERT_TRUE(engine->pushCmd(G::CmdBeginScene()));
    const uint32_t own = sizeof(G::CmdSetUniformData);
    EXPECT_EQ(offsets(current()), (std::vector<uint32_t>{0, (own + 5 + 7) & ~7u}));

    auto* record = static_cast<G::CmdSetUniformData*>(current().nextCmd());
    EXPECT_EQ(record->mSize, own + 5);
    EXPECT_EQ(record->mPayload, reinterpret_cast<uint8_t*>(record) + own);
    EXPECT_EQ(std::vector<uint8_t>(record->mPayload, record->mPayload + 5),
              std::vector<uint8_t>(bytes, bytes + 5));
    EXPECT_EQ(record->mFirst, 2u);
    record->~CmdSetUniformData();
}

TEST_F(CommandQueue, AFrameExecutesItsSceneRecordsInOrderAndDropsEveryReference) {
    G::QorHandleTexture::SPtr texture(new G::QorHandleTexture(7));
    QorTWeakPointer<G::QorHandleTexture> deleted(new G::QorHandleTexture(8));
    engine->newCmdBuffer();
    engine->pushCmd(G::CmdBeginScene());
    engine->pushCmd(G::CmdSetCurrentTex(texture, 0, 1));
    engine->pushCmd(G::CmdDraw(2, 1));
    engine->pushCmd(G::CmdDeleteTex(G::QorHandleTexture::SPtr(deleted.get())));
    engine->pushCmd(G::CmdEndScene());
    engine->pushCmd(G::CmdFlip());
    EXPECT_EQ(texture->getRefCount(), 2);
    ASSERT_TRUE(engine->submitCmdBuffer());
    EXPECT_FALSE(engine->execute());

    EXPECT_EQ(record().getLoggedCodes(), (std::vector<uint32_t>{1, 23, 17, 21, 2, 4}));
    EXPECT_EQ(record().getLog()[1].mSerial, 7);
    EXPECT_EQ(texture->getRefCount(), 1);
    // A handle held only by its delete record dies on the executing side.
    EXPECT_TRUE(deleted.isNull());
    // The buffer stays current until the next newCmdBuffer, but takes no more records.
    EXPECT_EQ(current().getReadOffset(), current().getWriteOffset());
    EXPECT_FALSE(engine->pushCmd(G::CmdBeginScene()));
}

TEST_F(CommandQueue, RecordsNeverExecutedAreDestroyedWithTheirBuffer) {
    G::QorHandleTexture::SPtr texture(new G::QorHandleTexture(1));
    engine->newCmdBuffer();
    engine->pushCmd(G::CmdSetCurrentTex(texture, 0, 0));
    engine->newCmdBuffer(); // no submission in between
    EXPECT_EQ(texture->getRefCount(), 1);

    frame();
    engine->execute();
    EXPECT_EQ(record().getLoggedCodes(), (std::vector<uint32_t>{1, 2, 4}));
}

TEST_F(CommandQueue, AfterQuitNothingIsHandedOverOrExecuted) {
    frame();
    engine->execute();
    engine->newCmdBuffer();
    engine->pushCmd(G::CmdBeginScene());
    engine->getCmdQueue().quit();
    EXPECT_FALSE(engine->submitCmdBuffer());
    EXPECT_TRUE(engine->execute());
    EXPECT_EQ(record().getLoggedCodes(), (std::vector<uint32_t>{1, 2, 4}));
}

TEST_F(CommandQueue, RecordsThatMustNotBeLostWaitInOrderForTheNextFrame) {
    G::QorHandleTexture::SPtr first(new G::QorHandleTexture(1)), second(new G::QorHandleTexture(2));
    engine->getCmdQueue().setCapacity(256);
    engine->newCmdBuffer();
    for (int i = 0; i < 64 && engine->pushCmd(G::CmdBeginScene()); ++i) {
    }
    G::pushToInstanceOrDefer(G::CmdSetCurrentTex(first, 0, 0)); // the buffer is full
    frame();                                                    // handed over
    G::pushToInstanceOrDefer(G::CmdSetCurrentTex(second, 0, 0));
    EXPECT_EQ(first->getRefCount(), 2); // the waiting record holds its handle

    QorFrameRenderer::getCurrent()->beginFrame();
    G::pushToInstanceOrDefer(G::CmdDraw(2, 1)); // recorded at once, behind them
    std::vector<uint32_t> codes;
    std::vector<int32_t> serials;
    current().forEach([&](const Cmd& cmd, uint32_t) {
        codes.push_back(cmd.mCode);
        if (cmd.mCode == G::CmdSetCurrentTex::kCode)
            serials.push_back(static_cast<const G::CmdSetCurrentTex&>(cmd).mHandle->getSerial());
    });
    EXPECT_EQ(codes, (std::vector<uint32_t>{1, 23, 23, 17}));
    EXPECT_EQ(serials, (std::vector<int32_t>{1, 2}));
}

TEST_F(CommandQueue, TheStubBackEndRunsFramesOnItsRenderThread) {
    G::destroy();
    make(2);
    ASSERT_NE(dynamic_cast<G::QorImplDX12*>(engine->getImpl()), nullptr);
    EXPECT_EQ(engine->getScreenWidth(), 0);
    EXPECT_EQ(engine->getScreenHeight(), 0);
    EXPECT_EQ(engine->getRenderTime(), 0.0f);
    EXPECT_FALSE(engine->isHighRefreshRate());

    // Resources work on the recording side: their handles get the stub's
    // implementations and go away with their last reference.
    QorTWeakPointer<G::QorHandleIB> ib;
    {
        G::QorResIB::SPtr held(new G::QorResIB);
        ib = held->getHandle().get();
        EXPECT_NE(dynamic_cast<G::QorHandleIB::QorImplDX12*>(held->getHandle()->getImpl()), nullptr);
    }
    EXPECT_TRUE(ib.isNull());

    // Each buffer is drained on the render thread: its records are destroyed
    // unexecuted and the next frame may be handed over.
    engine->startRenderThread();
    QorTWeakPointer<G::QorHandleTexture> texture(new G::QorHandleTexture(4));
    engine->newCmdBuffer();
    engine->pushCmd(G::CmdDeleteTex(G::QorHandleTexture::SPtr(texture.get())));
    ASSERT_TRUE(engine->submitCmdBuffer());
    frame();
    frame();
    engine->waitForExecution();
    EXPECT_TRUE(texture.isNull());

    // A resource whose last holder is a record dies on the render thread,
    // which records nothing into the buffer the main thread is recording.
    engine->newCmdBuffer();
    {
        G::QorResRTarget::SPtr target(new G::QorResRTarget);
        engine->pushCmd(G::CmdCreateRTarget(*target, 0, 0, 8, 8));
    }
    ASSERT_TRUE(engine->submitCmdBuffer());
    engine->newCmdBuffer();
    engine->waitForExecution();
    EXPECT_EQ(current().getWriteOffset(), 0u);
    // Destroying the engine ends the thread, which waits for a further frame.
}

TEST(CommandSet, IndexCountsBecomePrimitiveCountsByType) {
    struct Case {
        int32_t primitive, indices, primitives;
    } cases[] = {{0, 5, 5}, {1, 5, 2}, {2, 7, 2}, {3, 5, 3}, {3, 2, 0}, {3, 0, 0}, {9, 6, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(G::CmdDrawIndexed::getPrimitiveCount(c.primitive, c.indices), c.primitives)
            << c.primitive << " " << c.indices;
}

#include "engine/core/QorNameHash.h"
#include "engine/graphics/QorScroll.h"
#include "engine/resource/QorResBin.h"
#include "engine/resource/QorResContainer.h"
#include "engine/resource/QorSFileEng.h"
#include "engine/resource/QorSResPool.h"
#include "engine/scene/QorSScrollEng.h"
#include "tools/FileTableWriter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct ScrollEngLoad : ::testing::Test {
    void SetUp() override {
        QorSResPool::create();
        files = QorSFileEng::create();
        scroll = QorSScrollEng::create();
        FileTableWriter writer;
        for (const char* name : {"Stage/map.scb", "Stage/notes.bin"})
            writer.add({calcNameHash(name), 0, "pack.bin", calcNameHash("scb"), 0, 4, 0, 0, true, 0});
        ASSERT_TRUE(writer.write(image));
        ASSERT_TRUE(table.bindImage(image));
        files->setFileTable(&table);
        scroll->setStage(&stage);
    }
    void TearDown() override {
        stage.mContainer.reset();
        stage.mResource.reset();
        QorSScrollEng::destroy();
        QorSFileEng::destroy();
        QorSResPool::destroy();
    }

    std::vector<uint8_t> image;
    tFileTableWin table;
    QorSScrollEng::QorStage stage;
    QorSFileEng* files = nullptr;
    QorSScrollEng* scroll = nullptr;
};

TEST_F(ScrollEngLoad, LoadsTheMapResourceOnceThroughTheFileEngine) {
    QorResScroll::SPtr map(new QorResScroll(calcNameHash("Stage/map.scb")));
    EXPECT_EQ(scroll->getMapResource(), nullptr);
    scroll->load(calcNameHash("Stage/map.scb"));
    ASSERT_TRUE(stage.mContainer);
    EXPECT_EQ(stage.mContainer->getResources().size(), 1u) << "delivered from the pool";
    EXPECT_EQ(scroll->getMapResource(), map.get());

    // A load is there already: nothing changes.
    QorSFileEng::QorResContainer* first = stage.mContainer.get();
    scroll->load(calcNameHash("Stage/notes.bin"));
    EXPECT_EQ(stage.mContainer.get(), first);
    EXPECT_EQ(stage.mLoadResId, calcNameHash("Stage/map.scb"));
}

TEST_F(ScrollEngLoad, OnlyAScrollResourceServesAsTheMap) {
    QorResBin::SPtr notes(new QorResBin(calcNameHash("Stage/notes.bin")));
    scroll->load(calcNameHash("Stage/notes.bin"));
    EXPECT_EQ(scroll->getMapResource(), nullptr);

    QorResScroll::SPtr held(new QorResScroll(1u));
    stage.mResource = held;
    EXPECT_EQ(scroll->getMapResource(), held.get());
}

} // namespace

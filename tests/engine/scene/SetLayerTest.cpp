#include "engine/scene/QorSetLayer.h"

#include "engine/core/QorDTI.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/objseq/QorResObjSeq.h"
#include "engine/graphics/QorResSSBP.h"
#include "engine/resource/QorCipherConstants.h"
#include "engine/resource/QorResContainer.h"
#include "engine/resource/QorResSetData.h"
#include "engine/resource/QorSFileEng.h"
#include "engine/resource/QorSResPool.h"
#include "engine/resource/QorSStorageEng.h"
#include "engine/runtime/QorEngineMain.h"
#include "engine/scene/QorSSceneContext.h"
#include "engine/scene/QorSSetEng.h"
#include "engine/scene/QorWorkBase.h"
#include "game/work/cWorkDTI.h"
#include "game/work/cWorkSetKinds.h"
#include "tools/DataPackWriter.h"
#include "tools/FileTableWriter.h"
#include "tools/ObjSeqFileWriter.h"
#include "tools/SetDataWriter.h"
#include "tools/SpriteAnimWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Stands in for the common enemy of kind 0x10032 (root 6, radius 64).
// Counts its steps and never finishes.
class SteppedNode : public QorTaskNode {
public:
    bool update() override {
        ++mSteps;
        return false;
    }
    int mSteps = 0;
};

// A placement whose first parameter is this gives its work a child.
constexpr uint32_t kWithChild = 77;

class PlacedWork : public QorWorkBase {
    WORK_DECLARE_DTI(PlacedWork)
    PlacedWork() = default;
    PlacedWork(int32_t a, int32_t b, int32_t c, int32_t d) : QorWorkBase(a, b, c, d) {}
    void applySetData(const void* setData) override {
        mPlace = *static_cast<const QorSetLayer::QorPlaceData*>(setData);
        if (mPlace.param1 == kWithChild) {
            mChild = new SteppedNode();
            addChild(mChild.get());
        }
    }
    QorSetLayer::QorPlaceData mPlace{};
    QorTSharedPointer<SteppedNode> mChild;
};

class OutOfAreaCounter : public QorWorkBase::QorHandler {
public:
    void onOutOfArea(QorWorkBase*) override { ++mCount; }
    int mCount = 0;
};

} // namespace

WORK_DEFINE_DTI_EX(PlacedWork, "cZkWork01", &QorTaskNode::sMyDTI, new PlacedWork(),
                   new PlacedWork(a, b, c, d))

namespace {

constexpr uint32_t kZk01 = 0x10032;
constexpr float kViewWidth = 1280.0f; // half 640
constexpr float kViewHeight = 720.0f; // half 360

QorSharedBuffer* bufferOf(const std::string& bytes) {
    return QorSharedBuffer::createCopy(bytes.data(), uint32_t(bytes.size()));
}

// A file table naming the files, whose resources the tests put in the pool
// themselves, so nothing is read.
struct PooledFiles {
    explicit PooledFiles(std::initializer_list<const char*> names) {
        FileTableWriter writer;
        for (const char* name : names)
            writer.add({calcNameHash(name), 0, name, calcNameHash("bin"), 0, 4, 0, 0, true, 0});
        EXPECT_TRUE(writer.write(image));
        EXPECT_TRUE(table.bindImage(image));
        QorSFileEng::getInstance()->setFileTable(&table);
    }
    std::vector<uint8_t> image;
    tFileTableWin table;
};

struct SetLayer : ::testing::Test {
    void SetUp() override {
        QorDTI::buildTree();
        QorSSetEng::setKindTable(getWorkSetKinds());
        QorSSetEng::create()->registerKinds();
        QorSSceneContext::create()->makeCurrent(&scene);
        scene.mViewWidth = kViewWidth;
        scene.mViewHeight = kViewHeight;
    }
    void TearDown() override {
        layer.reset();
        data.reset();
        QorSSceneContext::destroy();
        QorSSetEng::destroy();
    }

    void build(const std::vector<tools::SetRecord>& records, std::vector<uint32_t> kinds = {}) {
        data = new QorResSetData("test.set", bufferOf(tools::writeSetData({{"Enemy", kinds, records}})));
        layer =
            QorSetLayer::create(data.get(), "Enemy", kViewWidth, kViewHeight, 640.0f, 768.0f, &scene.mCamera);
        ASSERT_FALSE(layer.isNull());
    }
    // Moves the camera centre and steps the layer once.
    void stepAt(float cx, float cy = 0.0f) {
        scene.mCamera.mLocalMatrix.setTranslation(-cx, -cy, 0.0f);
        layer->updateTree();
    }
    PlacedWork* work(uint32_t index) const { return static_cast<PlacedWork*>(layer->getLiveWork(index)); }

    QorSSceneContext::QorContext scene;
    QorSSetEng::QorContext& setContext = scene.mSet;
    QorResSetData::SPtr data;
    QorTSharedPointer<QorSetLayer> layer;
};

TEST_F(SetLayer, KindTableRowsAndLookups) {
    const QorSSetEng* engine = QorSSetEng::getInstance();
    EXPECT_EQ(engine->mKindCopy.size(), 93u);
    EXPECT_EQ(engine->mKindMap.size(), 93u);
    const QorSSetEng::QorKind* zk = engine->findKind(kZk01);
    ASSERT_NE(zk, nullptr);
    EXPECT_EQ(zk, &QorSSetEng::getKindTable()[0]);
    EXPECT_EQ(zk->rootIndex, 6);
    EXPECT_EQ(zk->radius, 64.0f);
    EXPECT_STREQ(zk->resources, "#CgAssets_OBJ_Zk_Zk01_Zk01_osb");
    EXPECT_EQ(engine->findKind(0x1003C), nullptr);
    struct Row {
        uint32_t code;
        int32_t root;
        float radius;
    };
    for (const Row& row : {Row{0x6002E, 3, 1040}, Row{0x600F1, 9, 64}, Row{0x70003, 10, 64},
                           Row{0x6003E, 2, 2000000}, Row{0xA000D, 6, 64}, Row{0x20025, 6, 64}}) {
        const QorSSetEng::QorKind* kind = engine->findKind(row.code);
        ASSERT_NE(kind, nullptr) << std::hex << row.code;
        EXPECT_EQ(kind->rootIndex, row.root) << std::hex << row.code;
        EXPECT_EQ(kind->radius, row.radius) << std::hex << row.code;
    }
    EXPECT_STREQ(engine->findKind(0x600F0)->resources, "");
}

TEST_F(SetLayer, AKindWithoutItsClassCreatesNothing) {
    const math::Vector3 point{1, 2, 0};
    EXPECT_EQ(QorSSetEng::getInstance()->findKind(0x10033)->create(&point, 0x10033, 0, 0, 0, 0, 0), nullptr);
}

TEST_F(SetLayer, CreatesNearTheViewEdgeAndEndsBeyondTheRemoveRange) {
    build({{.kind = int32_t(kZk01),
            .byteParam = 7,
            .param1 = 11,
            .param2 = 12,
            .param3 = 13,
            .x = 3000.0f,
            .y = 50.0f,
            .extra = 99}});
    stepAt(3000.0f - 705.0f); // 65 beyond the view edge
    EXPECT_TRUE(layer->isReady());
    EXPECT_FALSE(layer->isOccupied(0));
    stepAt(3000.0f - 704.0f); // 64 beyond
    QorTSharedPointer<PlacedWork> placed(work(0));
    ASSERT_FALSE(placed.isNull());
    EXPECT_EQ(placed->getParentNode(), scene.getTaskRoot(6));
    EXPECT_EQ(placed->mParentParams, scene.getTaskRoot(6));
    EXPECT_EQ(placed->mRootIndex, 6);
    EXPECT_EQ(placed->mNodeType, calcNameHash("Enemy"));
    EXPECT_EQ(placed->mCreateArg0, 7);
    EXPECT_EQ(placed->mCreateArg3, 13);
    EXPECT_EQ(placed->mLocalMatrix.get(3, 0), 3000.0f);
    EXPECT_EQ(placed->mPlace.extra, 99u);
    EXPECT_EQ(placed->mPlace.y, 50.0f);
    EXPECT_EQ(placed->mPlace.layerHash, calcNameHash("Enemy"));
    QorTSharedPointer<OutOfAreaCounter> counter(new OutOfAreaCounter());
    placed->addHandler(counter.get());

    // The work walks away while its point stays within reach: kept.
    placed->mLocalMatrix.setTranslation(9000.0f, 50.0f, 0.0f);
    stepAt(3000.0f);
    EXPECT_TRUE(layer->isOccupied(0));
    // Both out, but only 832 beyond the edge: kept.
    placed->mLocalMatrix.setTranslation(3000.0f, 50.0f, 0.0f);
    stepAt(3000.0f - 1472.0f);
    EXPECT_EQ(placed->mEnd, 0);
    stepAt(3000.0f + 1473.0f);
    EXPECT_EQ(placed->mEnd, 1);
    EXPECT_EQ(counter->mCount, 1);
    EXPECT_FALSE(layer->isOccupied(0));
}

bool vetoFirstCreate(int32_t code, void* user, QorWorkBase*, QorSetLayer*, uint32_t, const uint8_t*) {
    auto* codes = static_cast<std::vector<int32_t>*>(user);
    codes->push_back(code);
    const bool firstCreate = code == QorSetLayer::kCodeCreate &&
                             std::count(codes->begin(), codes->end(), QorSetLayer::kCodeCreate) == 1;
    return !firstCreate;
}

TEST_F(SetLayer, ACallbackVetoIsAskedAgainNextFrame) {
    build({{.kind = int32_t(kZk01), .x = 0.0f}});
    std::vector<int32_t> codes;
    layer->setCallback(vetoFirstCreate, &codes);
    stepAt(0.0f);
    EXPECT_FALSE(layer->isOccupied(0));
    stepAt(0.0f);
    EXPECT_TRUE(layer->isOccupied(0));
    stepAt(0.0f);
    EXPECT_EQ(codes, (std::vector<int32_t>{3, 3, 0, 1}));
}

TEST_F(SetLayer, ConsumeRules) {
    struct Case {
        uint8_t rule;
        bool comesBack;
        int32_t kindAfter;
    };
    for (const Case& c :
         {Case{0, true, int32_t(kZk01)}, Case{1, false, int32_t(kZk01)}, Case{2, false, -1}}) {
        SCOPED_TRACE(int(c.rule));
        build({{.kind = int32_t(kZk01), .consumeRule = c.rule, .x = 0.0f}});
        stepAt(0.0f);
        ASSERT_NE(work(0), nullptr);
        work(0)->mSetFlags |= QorWorkBase::kSetFlagConsumed;
        stepAt(0.0f);
        stepAt(0.0f);
        EXPECT_TRUE(layer->isOccupied(0)); // occupied, without a work, while the point is near
        EXPECT_EQ(work(0), nullptr);
        stepAt(5000.0f); // the point leaves the remove range
        EXPECT_FALSE(layer->isOccupied(0));
        stepAt(0.0f);
        EXPECT_EQ(work(0) != nullptr, c.comesBack);
        int32_t kind;
        std::memcpy(&kind, layer->getRecord(0) + 4, 4);
        EXPECT_EQ(kind, c.kindAfter);
    }
}

TEST_F(SetLayer, ANewWorkIsSteppedWithItsTreeAloneWhenTheContextAsks) {
    QorTSharedPointer<SteppedNode> before(new SteppedNode());
    scene.getTaskRoot(6)->addChild(before.get());
    for (const uint8_t step : {0, 1}) {
        SCOPED_TRACE(int(step));
        setContext.mStepNewWorks = step;
        build({{.kind = int32_t(kZk01), .param1 = kWithChild, .x = 0.0f}});
        stepAt(0.0f);
        QorTSharedPointer<PlacedWork> placed(work(0));
        ASSERT_FALSE(placed.isNull());
        ASSERT_FALSE(placed->mChild.isNull());
        EXPECT_EQ(placed->mChild->mSteps, step);
        EXPECT_EQ(before->mSteps, 0); // the rest of the root's tree waits for its own walk
        layer->endAllWorks();
    }
}

TEST_F(SetLayer, AFinishedWorkComesBackOnlyAfterItsPointLeft) {
    build({{.kind = int32_t(kZk01), .x = 0.0f}});
    stepAt(0.0f);
    work(0)->detach(false);
    stepAt(0.0f);
    stepAt(0.0f);
    EXPECT_EQ(work(0), nullptr);
    stepAt(-5000.0f);
    stepAt(0.0f);
    EXPECT_NE(work(0), nullptr);
}

TEST_F(SetLayer, TheWindowFollowsTheCameraOverRecordsSortedByX) {
    // Two records share x = 2000; a far one at y tests the vertical bound.
    build({{.kind = int32_t(kZk01), .x = 2000.0f},
           {.kind = int32_t(kZk01), .x = -2000.0f},
           {.kind = int32_t(kZk01), .x = 2000.0f},
           {.kind = int32_t(kZk01), .x = 0.0f, .y = 2000.0f},
           {.kind = 0x1003C, .x = 0.0f}});
    stepAt(0.0f);
    // Sorted: -2000, 0 (y 2000), 0 (unknown kind), 2000, 2000.
    EXPECT_EQ(layer->getWindowFirst(), 1);
    EXPECT_EQ(layer->getWindowLast(), 2);
    for (uint32_t i = 0; i < 5; ++i) EXPECT_FALSE(layer->isOccupied(i)) << i;
    stepAt(2000.0f);
    EXPECT_EQ(layer->getWindowFirst(), 3);
    EXPECT_EQ(layer->getWindowLast(), 4);
    EXPECT_TRUE(layer->isOccupied(3));
    EXPECT_TRUE(layer->isOccupied(4));
    stepAt(-2000.0f);
    EXPECT_EQ(layer->getWindowFirst(), 0);
    EXPECT_EQ(layer->getWindowLast(), 0);
    EXPECT_TRUE(layer->isOccupied(0));
}

TEST_F(SetLayer, LoadsTheKindsResourcesAndBecomesReady) {
    QorSResPool::create();
    QorSFileEng::create();
    {
        PooledFiles files({"CgAssets_OBJ_Zk_Zk01_Zk01_osb"});
        QorRes::SPtr zk(new QorRes("CgAssets_OBJ_Zk_Zk01_Zk01_osb"));
        build({}, {kZk01, 0x1003C, 0x60048});
        const int32_t before = zk->getRefCount();
        stepAt(0.0f);
        EXPECT_TRUE(layer->isReady());
        EXPECT_EQ(zk->getRefCount(), before + 1); // kept by the layer's container
        layer.reset();
        EXPECT_EQ(zk->getRefCount(), before);
    }
    QorSFileEng::destroy();
    QorSResPool::destroy();
}

TEST_F(SetLayer, LoadsTheObjectSequencesItsKindNamesByPath) {
    QorSResPool* pool = QorSResPool::create();
    QorSFileEng::create();
    {
        const std::string root = std::string(OZ_BINARY_DIR) + "/scratch/SetLayerOsb";
        std::filesystem::create_directories(root + "/Win/fx");
        getCommandLine().dataFolder = root;
        setupFolders();
        tools::ObjSeqFileWriter osb;
        osb.sequence.sequences.resize(1);
        osb.sequence.sequences[0].id = 1;
        osb.sequence.sequences[0].nodes.resize(1);
        std::ofstream(root + "/Win/fx/Fx.OSB", std::ios::binary)
            << *tools::encodeStoredRegion(osb.file(), tools::StoredForm::EncipheredDeflated, kObjSeqTag);

        tools::SpriteAnimContainer anim;
        anim.animation = tools::writeSpriteAnimData({.imageBaseDir = "", .cellMaps = {{"body", "body.png"}}});
        std::ofstream(root + "/Win/Anim.ssbpi", std::ios::binary) << tools::writeSpriteAnimContainer(anim);

        // A row of our own beside the real table: an upper-case extension and
        // a sprite-animation piece, loaded in the order of the text.
        const char* text = "|fx/Fx.OSB|Anim.ssbpi";
        const QorSSetEng::QorKind row{0x7FFF0001, 6, text, nullptr, 64.0f};
        QorSSetEng::getInstance()->mKindMap[row.code] = &row;
        build({}, {row.code});
        stepAt(0.0f);
        EXPECT_TRUE(layer->isReady());
        QorTSharedPointer<QorResObjSeq> fx(dynamic_cast<QorResObjSeq*>(pool->find(calcNameHash("Fx.OSB"))));
        ASSERT_TRUE(fx);
        EXPECT_EQ(fx->getState(), 1);
        EXPECT_TRUE(fx->getSequenceData());
        EXPECT_EQ(fx->getRefCount(), 2); // ours and the layer's
        QorTSharedPointer<QorResSSBPI> sprite(
            dynamic_cast<QorResSSBPI*>(pool->find(calcNameHash("Anim.ssbpi"))));
        ASSERT_TRUE(sprite);
        EXPECT_NE(sprite->getSSBP(), nullptr);
        EXPECT_EQ(sprite->getState(), 1);
        EXPECT_EQ(sprite->getRefCount(), 2); // ours and the layer's
        layer.reset();
        EXPECT_EQ(fx->getRefCount(), 1);
        EXPECT_EQ(sprite->getRefCount(), 1);
        QorSSetEng::getInstance()->mKindMap.erase(row.code);
        getCommandLine().dataFolder.clear();
    }
    // The file engine's load thread may still be finishing with storage.
    QorSFileEng::destroy();
    QorSStorageEng::destroy();
    QorSResPool::destroy();
}

TEST_F(SetLayer, ContextLoadsThePlacementDataOnce) {
    QorSResPool::create();
    QorSFileEng::create();
    {
        PooledFiles files({"area01.set"});
        QorSSetEng* engine = QorSSetEng::getInstance();
        EXPECT_EQ(engine->getSetData(), nullptr);
        EXPECT_FALSE(setContext.isSetDataLoaded());
        QorResSetData::SPtr area(new QorResSetData("area01.set", bufferOf(tools::writeSetData({}))));
        EXPECT_TRUE(setContext.requestSetData(calcNameHash("area01.set")));
        EXPECT_TRUE(setContext.isSetDataLoaded());
        EXPECT_EQ(engine->getSetData(), area.get());
        EXPECT_FALSE(setContext.requestSetData(calcNameHash("other.set")));
        EXPECT_EQ(setContext.mDataId, calcNameHash("area01.set"));
        setContext.mContainer.reset();
    }
    QorSFileEng::destroy();
    QorSResPool::destroy();
}

} // namespace

TEST_F(SetLayer, TheSceneContextKeepsOneLayerPerNameUnderTheSetLayerRoot) {
    QorSSceneContext* context = QorSSceneContext::getInstance();
    EXPECT_EQ(context->createSetLayer("Enemy", 640.0f, 768.0f), nullptr); // no placement data yet
    setContext.mHolder =
        new QorResSetData("test.set", bufferOf(tools::writeSetData({{"Enemy", {}, {}}, {"Item", {}, {}}})));
    EXPECT_EQ(context->createSetLayer("Boss", 640.0f, 768.0f), nullptr);

    QorTSharedPointer<QorSetLayer> first(context->createSetLayer("Enemy", 640.0f, 768.0f));
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first->getParentNode(), scene.getTaskRoot(QorSSceneContext::kSetLayerRoot));
    EXPECT_EQ(scene.mSetLayers.at(calcNameHash("Enemy")), first);

    QorSetLayer* second = context->createSetLayer("Enemy", 640.0f, 768.0f);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.get());
    EXPECT_EQ(scene.mSetLayers.at(calcNameHash("Enemy")).get(), second);
    EXPECT_EQ(second->getParentNode(), scene.getTaskRoot(QorSSceneContext::kSetLayerRoot));
    EXPECT_EQ(scene.mSetLayers.size(), 1u);

    QorSSceneContext::getInstance()->setContext(nullptr);
    EXPECT_EQ(context->createSetLayer("Item", 640.0f, 768.0f), nullptr);
    QorSSceneContext::getInstance()->setContext(&scene);
}

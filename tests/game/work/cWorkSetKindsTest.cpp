#include "game/work/cWorkSetKinds.h"

#include "engine/core/QorDTI.h"
#include "engine/platform/Platform.h"
#include "game/work/cWork.h"
#include "tests/game/work/WorkFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Stands in for the second item: a work that keeps its creation values.
class TestItem : public cWork {
    WORK_DECLARE_DTI(TestItem)
    TestItem() = default;
    TestItem(int32_t a, int32_t b, int32_t c, int32_t d) : cWork(a, b, c, d) {}
};

} // namespace

WORK_DEFINE_DTI_EX(TestItem, "cItmWork02", &cWork::sMyDTI, new TestItem(), new TestItem(a, b, c, d))

namespace {

const QorSSetEng::QorKind* row(uint32_t code) {
    for (const QorSSetEng::QorKind& kind : getWorkSetKinds())
        if (kind.code == code) return &kind;
    return nullptr;
}

TEST(WorkSetKinds, TheTableHoldsTheKindsOfEachFamilyWithTheirLayersAndResources) {
    std::map<uint32_t, int> rowsByFamily;
    int withoutResources = 0;
    for (const QorSSetEng::QorKind& kind : getWorkSetKinds()) {
        ++rowsByFamily[kind.code >> 16];
        if (!*kind.resources) ++withoutResources;
        const uint32_t family = kind.code >> 16;
        const int32_t layer = family == 7 ? 10 : family == 6 ? 2 : 6;
        if (kind.code != 0x6002E && kind.code != 0x600F0 && kind.code != 0x600F1) {
            EXPECT_EQ(kind.rootIndex, layer) << std::hex << kind.code;
        }
    }
    EXPECT_EQ(getWorkSetKinds().size(), 93u);
    EXPECT_EQ(rowsByFamily, (std::map<uint32_t, int>{{1, 32}, {2, 18}, {6, 36}, {7, 3}, {10, 4}}));
    EXPECT_EQ(withoutResources, 3);
    EXPECT_EQ(row(0x6002E)->rootIndex, 3);
    EXPECT_EQ(row(0x6002E)->radius, 1040.0f);
    EXPECT_EQ(row(0x600F0)->rootIndex, 9);
    EXPECT_EQ(row(0x600F1)->rootIndex, 9);
    EXPECT_EQ(row(0x1003C), nullptr);

    const std::map<uint32_t, std::string> texts = {
        {0x10032, "#CgAssets_OBJ_Zk_Zk01_Zk01_osb"},
        {0x6002D, "#CgAssets_OBJ_Gi_Gi_0012_Gi_0012_osb"},
        {0x6004D, "#CgAssets_OBJ_Demo_Demo_Bs01_Demo_Bs01_osb"},
        {0x6004E, "#CgAssets_UI_common_black_black_osb|#CgAssets_OBJ_Demo_Demo_Bs10_Demo_Bs10_osb|"
                  "#CgAssets_OBJ_Gi_Gi_1001_Gi_1001_osb|#CgAssets_UI_common_pic_pic05_pic05_osb"},
        {0x20014, "#CgAssets_OBJ_Bs_Bs01_Bs01_1_Bs01_1_osb|#CgAssets_OBJ_Bs_Bs01_Bs01_2_Bs01_2_osb"},
    };
    for (const auto& [code, text] : texts) EXPECT_EQ(row(code)->resources, text) << std::hex << code;
}

struct WorkSetKindFactory : WorkFixture {
    void SetUp() override {
        WorkFixture::SetUp();
        QorDTI::buildTree();
    }
};

TEST_F(WorkSetKindFactory, BuildsFromTheCreationValuesAndPlacesTheWorkAtThePoint) {
    const math::Vector3 point{100.0f, -40.0f, 2.0f};
    QorTSharedPointer<QorWorkBase> made(row(0x70002)->create(&point, 99, -1, 2, 3, -4, 0x1234));
    auto* item = dynamic_cast<TestItem*>(made.get());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->mCreateArg0, -1) << "a full integer, not a byte";
    EXPECT_EQ(item->mCreateArg1, 2);
    EXPECT_EQ(item->mCreateArg2, 3);
    EXPECT_EQ(item->mCreateArg3, -4);
    EXPECT_EQ(item->mNodeType, 0x1234u);
    EXPECT_EQ(item->mLocalMatrix.get(3, 0), 100.0f);
    const auto expectAtPoint = [&](const char* when) {
        const math::Vector3 pos = item->getPos();
        EXPECT_EQ(pos.x, point.x) << when;
        EXPECT_EQ(pos.y, point.y) << when;
        EXPECT_EQ(pos.z, point.z) << when;
    };
    expectAtPoint("made");
    item->mTween.update();
    expectAtPoint("the point is the origin the movement step returns to");
}

TEST_F(WorkSetKindFactory, AClassNotLinkedGivesNothingAndIsReportedOnce) {
    const math::Vector3 point{};
    platform::setVerbose(true);
    testing::internal::CaptureStderr();
    EXPECT_EQ(row(0x70003)->create(&point, 0, 0, 0, 0, 0, 0), nullptr);
    EXPECT_EQ(row(0x70003)->create(&point, 0, 0, 0, 0, 0, 0), nullptr);
    const std::string said = testing::internal::GetCapturedStderr();
    platform::setVerbose(false);
    EXPECT_EQ(said, "kind table: no work class cItmWork03 is linked\n");
}

} // namespace

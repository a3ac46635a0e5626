#include "game/work/cWorkSetKinds.h"

#include "engine/core/QorDTI.h"
#include "engine/platform/Platform.h"
#include "engine/scene/QorWorkBase.h"
#include "game/work/cWork.h"
#include "game/work/cWorkDTI.h"

namespace {

// The work of the named class, built through its descriptor's placement
// factory with the creation values i1 to i4 and the fifth value as its node
// tag; the point becomes its position and origin position. A class not
// linked into the program creates nothing, said once per class.
QorWorkBase* createPlaced(const char* className, bool& reported, const math::Vector3* point, int32_t i1,
                          int32_t i2, int32_t i3, int32_t i4, int32_t i5) {
    const cWorkDTI* dti = cWorkDTI::fromDTI(QorDTI::findByName(className));
    QorObjectBase* object = dti ? dti->createForPlacement(i1, i2, i3, i4, uint32_t(i5)) : nullptr;
    QorWorkBase* work = dynamic_cast<QorWorkBase*>(object);
    if (!work) {
        delete object;
        if (!reported) platform::debugPrint("kind table: no work class %s is linked\n", className);
        reported = true;
        return nullptr;
    }
    if (point) {
        work->mLocalMatrix.setTranslation(point->x, point->y, point->z);
        if (auto* placed = dynamic_cast<cWork*>(work)) {
            for (int32_t axis = 0; axis < 3; ++axis)
                placed->mTween.setChannel(QorTween::kPositionX + axis, (&point->x)[axis]);
            placed->mTween.commitPosition();
        }
    }
    return work;
}

#define SET_KIND_FACTORY(Class)                                                                              \
    QorWorkBase* create##Class(const math::Vector3* point, int32_t, int32_t i1, int32_t i2, int32_t i3,      \
                               int32_t i4, int32_t i5) {                                                     \
        static bool reported = false;                                                                        \
        return createPlaced(#Class, reported, point, i1, i2, i3, i4, i5);                                    \
    }

SET_KIND_FACTORY(cZkWork01)
SET_KIND_FACTORY(cZkWork02)
SET_KIND_FACTORY(cZkWork03)
SET_KIND_FACTORY(cZkWork04)
SET_KIND_FACTORY(cZkWork05)
SET_KIND_FACTORY(cZkWork06)
SET_KIND_FACTORY(cZkWork07)
SET_KIND_FACTORY(cZkWork08)
SET_KIND_FACTORY(cZkWork09)
SET_KIND_FACTORY(cZkWork10)
SET_KIND_FACTORY(cZkWork12)
SET_KIND_FACTORY(cZkWork13)
SET_KIND_FACTORY(cZkWork14)
SET_KIND_FACTORY(cZkWork15)
SET_KIND_FACTORY(cZkWork16)
SET_KIND_FACTORY(cZkWork17)
SET_KIND_FACTORY(cZkWork18)
// The laser cannon's second value is its beam length; 0 places the usual 20.
QorWorkBase* createcZkWork19(const math::Vector3* point, int32_t, int32_t i1, int32_t i2, int32_t i3, int32_t i4,
                             int32_t i5) {
    static bool reported = false;
    return createPlaced("cZkWork19", reported, point, i1, i2 == 0 ? 20 : i2, i3, i4, i5);
}
SET_KIND_FACTORY(cZkWork20)
SET_KIND_FACTORY(cZkWork21)
SET_KIND_FACTORY(cZkWork22)
SET_KIND_FACTORY(cZkWork24)
SET_KIND_FACTORY(cZkWork25)
SET_KIND_FACTORY(cZkWork26)
SET_KIND_FACTORY(cZkWork27)
SET_KIND_FACTORY(cZkWork28)
SET_KIND_FACTORY(cZkWork29)
SET_KIND_FACTORY(cZkWork30)
SET_KIND_FACTORY(cZkWork31)
SET_KIND_FACTORY(cZkWork32)
SET_KIND_FACTORY(cZkWork33)
SET_KIND_FACTORY(cZkWork34)
SET_KIND_FACTORY(cGmkWork01)
SET_KIND_FACTORY(cGmkWork02)
SET_KIND_FACTORY(cGmkWork03)
SET_KIND_FACTORY(cGmkWork04)
SET_KIND_FACTORY(cGmkWork05)
SET_KIND_FACTORY(cGmkWork07)
SET_KIND_FACTORY(cGmkWork08)
SET_KIND_FACTORY(cGmkWork12)
SET_KIND_FACTORY(cGmkWork13)
SET_KIND_FACTORY(cGmkWork16)
SET_KIND_FACTORY(cGmkWork17)
SET_KIND_FACTORY(cGmkWork19)
SET_KIND_FACTORY(cGmkWork20)
SET_KIND_FACTORY(cGmkWork22)
SET_KIND_FACTORY(cGmkWork23)
SET_KIND_FACTORY(cGmkWork25)
SET_KIND_FACTORY(cGmkWork26)
SET_KIND_FACTORY(cGmkWork27_Laser)
SET_KIND_FACTORY(cGmkWork28)
SET_KIND_FACTORY(cGmkWork29)
SET_KIND_FACTORY(cGmkWork30)
SET_KIND_FACTORY(cGmkWork33_Moniter)
SET_KIND_FACTORY(cGmkWork35)
SET_KIND_FACTORY(cGmkWork36)
SET_KIND_FACTORY(cGmkWork38)
SET_KIND_FACTORY(cGmkWork39)
SET_KIND_FACTORY(cGmkWorkAMB)
SET_KIND_FACTORY(cEventCharaDevava)
SET_KIND_FACTORY(cEventCharaNull)
SET_KIND_FACTORY(cEventCharaAnotherZaRu)
SET_KIND_FACTORY(cEventCharaDemo01)
SET_KIND_FACTORY(cEventCharaDemo10)
SET_KIND_FACTORY(cEventCharaWarmHole)
SET_KIND_FACTORY(cGmkWork45)
SET_KIND_FACTORY(cGmkWorkEventTrigger)
SET_KIND_FACTORY(cGmkWorkEvBlock)
SET_KIND_FACTORY(cMBsWork01)
SET_KIND_FACTORY(cMBsWork02)
SET_KIND_FACTORY(cMBsWork03)
SET_KIND_FACTORY(cMBsWork04)
SET_KIND_FACTORY(cBsWork01)
SET_KIND_FACTORY(cBsWork02)
SET_KIND_FACTORY(cBsWork03)
SET_KIND_FACTORY(cBsWork04)
SET_KIND_FACTORY(cBsWork05)
SET_KIND_FACTORY(cBsWork06)
SET_KIND_FACTORY(cBsWork07)
SET_KIND_FACTORY(cBsWork08)
SET_KIND_FACTORY(cBsWork09)
SET_KIND_FACTORY(cBsWork10)
SET_KIND_FACTORY(cBsWork11)
SET_KIND_FACTORY(cBsWork12)
SET_KIND_FACTORY(cBsWork13)
SET_KIND_FACTORY(cBsWork14)
SET_KIND_FACTORY(cBsWork15)
SET_KIND_FACTORY(cBsWork16)
SET_KIND_FACTORY(cBsWork17)
SET_KIND_FACTORY(cBsWork18)
SET_KIND_FACTORY(cItmWork01)
SET_KIND_FACTORY(cItmWork02)
SET_KIND_FACTORY(cItmWork03)

#undef SET_KIND_FACTORY

const QorSSetEng::QorKind kKindTable[] = {
    {0x10032, 6, "#CgAssets_OBJ_Zk_Zk01_Zk01_osb", createcZkWork01, 64.0f},
    {0x10033, 6, "#CgAssets_OBJ_Zk_Zk02_Zk02_osb", createcZkWork02, 64.0f},
    {0x10034, 6, "#CgAssets_OBJ_Zk_Zk03_Zk03_osb", createcZkWork03, 96.0f},
    {0x10035, 6, "#CgAssets_OBJ_Zk_Zk04_Zk04_osb", createcZkWork04, 64.0f},
    {0x10036, 6, "#CgAssets_OBJ_Zk_Zk05_Zk05_osb", createcZkWork05, 64.0f},
    {0x10037, 6, "#CgAssets_OBJ_Zk_Zk06_Zk06_osb", createcZkWork06, 64.0f},
    {0x10038, 6, "#CgAssets_OBJ_Zk_Zk07_Zk07_osb", createcZkWork07, 64.0f},
    {0x10039, 6, "#CgAssets_OBJ_Zk_Zk07_Zk07_osb", createcZkWork08, 64.0f},
    {0x1003A, 6, "#CgAssets_OBJ_Zk_Zk09_Zk09_1_Zk09_1_osb|#CgAssets_OBJ_Zk_Zk09_Zk09_2_Zk09_2_osb",
     createcZkWork09, 128.0f},
    {0x1003B, 6, "#CgAssets_OBJ_Zk_Zk10_Zk10_osb", createcZkWork10, 128.0f},
    {0x1003D, 6, "#CgAssets_OBJ_Zk_Zk12_Zk12_osb", createcZkWork12, 128.0f},
    {0x1003E, 6, "#CgAssets_OBJ_Zk_Zk13_Zk13_osb", createcZkWork13, 64.0f},
    {0x1003F, 6, "#CgAssets_OBJ_Zk_Zk14_Zk14_osb", createcZkWork14, 64.0f},
    {0x10040, 6, "#CgAssets_OBJ_Zk_Zk15_Zk15_osb", createcZkWork15, 128.0f},
    {0x10041, 6, "#CgAssets_OBJ_Zk_Zk16_Zk16_osb", createcZkWork16, 64.0f},
    {0x10042, 6, "#CgAssets_OBJ_Zk_Zk17_Zk17_osb", createcZkWork17, 64.0f},
    {0x10043, 6, "#CgAssets_OBJ_Zk_Zk18_Zk18_osb", createcZkWork18, 128.0f},
    {0x10044, 6, "#CgAssets_OBJ_Zk_Zk19_Zk19_osb", createcZkWork19, 64.0f},
    {0x10045, 6, "#CgAssets_OBJ_Zk_Zk20_Zk20_osb", createcZkWork20, 64.0f},
    {0x10046, 6, "#CgAssets_OBJ_Zk_Zk21_Zk21_osb", createcZkWork21, 64.0f},
    {0x10047, 6, "#CgAssets_OBJ_Zk_Zk22_Zk22_osb", createcZkWork22, 64.0f},
    {0x10049, 6, "#CgAssets_OBJ_Zk_Zk24_Zk24_osb", createcZkWork24, 128.0f},
    {0x1004A, 6, "#CgAssets_OBJ_Zk_Zk25_Zk25_osb", createcZkWork25, 64.0f},
    {0x1004B, 6, "#CgAssets_OBJ_Zk_Zk26_Zk26_osb", createcZkWork26, 96.0f},
    {0x1004C, 6, "#CgAssets_OBJ_Zk_Zk27_Zk27_osb", createcZkWork27, 64.0f},
    {0x1004D, 6, "#CgAssets_OBJ_Zk_Zk28_Zk28_osb", createcZkWork28, 256.0f},
    {0x1004E, 6, "#CgAssets_OBJ_Zk_Zk29_Zk29_osb", createcZkWork29, 64.0f},
    {0x1004F, 6, "#CgAssets_OBJ_Zk_Zk30_Zk30_osb", createcZkWork30, 64.0f},
    {0x10050, 6, "#CgAssets_OBJ_Zk_Zk31_Zk31_osb", createcZkWork31, 64.0f},
    {0x10051, 6, "#CgAssets_OBJ_Zk_Zk32_Zk32_osb", createcZkWork32, 64.0f},
    {0x10052, 6, "#CgAssets_OBJ_Zk_Zk33_Zk33_osb", createcZkWork33, 128.0f},
    {0x10053, 6, "#CgAssets_OBJ_Zk_Zk34_Zk34_osb", createcZkWork34, 64.0f},
    {0x60001, 2, "#CgAssets_OBJ_Gi_Gi_0001_Gi_0001_osb", createcGmkWork01, 64.0f},
    {0x60002, 2, "#CgAssets_OBJ_Gi_Gi_0002_Gi_0002_osb", createcGmkWork02, 5000.0f},
    {0x60003, 2, "#CgAssets_OBJ_Gmk_Gmk03_Gmk03_osb", createcGmkWork03, 128.0f},
    {0x60004, 2, "#CgAssets_OBJ_Gi_Gi_0004_Gi_0004_osb", createcGmkWork04, 256.0f},
    {0x60026, 2, "#CgAssets_OBJ_Gi_Gi_0005_Gi_0005_osb", createcGmkWork05, 64.0f},
    {0x60028, 2, "#CgAssets_OBJ_Gmk_Gmk07_Gmk07_osb", createcGmkWork07, 64.0f},
    {0x60029, 2,
     "#CgAssets_OBJ_Gi_Gi_0008_A_Gi_0008_A_osb|#CgAssets_OBJ_Gi_Gi_0008_B_Gi_0008_B_osb|#CgAssets_OBJ_Zk_Zk02_Zk02_osb",
     createcGmkWork08, 128.0f},
    {0x6002D, 2, "#CgAssets_OBJ_Gi_Gi_0012_Gi_0012_osb", createcGmkWork12, 64.0f},
    {0x6002E, 3, "#CgAssets_OBJ_Gmk_Gmk13_Gmk13_osb", createcGmkWork13, 1040.0f},
    {0x60031, 2, "#CgAssets_OBJ_Gi_Gi_0201_A_Gi_0201_A_osb|#CgAssets_OBJ_Gi_Gi_0201_B_Gi_0201_B_osb",
     createcGmkWork16, 64.0f},
    {0x60032, 2, "#CgAssets_OBJ_Gi_Gi_0202_Gi_0202_osb", createcGmkWork17, 512.0f},
    {0x60034, 2, "#CgAssets_OBJ_Gmk_Gmk19_Gmk19_osb", createcGmkWork19, 64.0f},
    {0x60035, 2, "#CgAssets_OBJ_Gmk_Gmk20_Gmk20_osb", createcGmkWork20, 192.0f},
    {0x60037, 2, "#CgAssets_OBJ_Gmk_Gmk22_Gmk22_osb", createcGmkWork22, 64.0f},
    {0x60038, 2, "#CgAssets_OBJ_Gmk_Gmk23_Gmk23_osb", createcGmkWork23, 256.0f},
    {0x6003A, 2, "#CgAssets_OBJ_Gmk_Gmk25_Gmk25_osb", createcGmkWork25, 640.0f},
    {0x6003B, 2, "#CgAssets_OBJ_Gmk_Gmk26_Gmk26_osb", createcGmkWork26, 64.0f},
    {0x6003C, 2, "#CgAssets_OBJ_Gmk_Gmk27_Laser_Gmk27_Laser_osb", createcGmkWork27_Laser, 256.0f},
    {0x6003D, 2, "#CgAssets_OBJ_Gmk_Gmk28_Gmk28_osb", createcGmkWork28, 128.0f},
    {0x6003E, 2, "#CgAssets_OBJ_Gmk_Gmk29_Gmk29_osb", createcGmkWork29, 2000000.0f},
    {0x6003F, 2, "#CgAssets_OBJ_Gmk_Gmk30_Gmk30_osb", createcGmkWork30, 1040.0f},
    {0x60042, 2, "#CgAssets_OBJ_Gmk_Gmk33_Moniter_Gmk33_Moniter_osb", createcGmkWork33_Moniter, 256.0f},
    {0x60044, 2, "#CgAssets_OBJ_Gmk_Gmk35_Gmk35_osb", createcGmkWork35, 256.0f},
    {0x60045, 2, "#CgAssets_OBJ_Gmk_Gmk36_Gmk36_osb", createcGmkWork36, 64.0f},
    {0x60047, 2, "#CgAssets_OBJ_Gi_Gi_1201_Gi_1201_osb", createcGmkWork38, 64.0f},
    {0x60048, 2, "", createcGmkWork39, 64.0f},
    {0x60049, 2, "", createcGmkWorkAMB, 2048.0f},
    {0x6004A, 2, "#CgAssets_OBJ_Demo_Demo_Bs13_Demo_Bs13_osb", createcEventCharaDevava, 64.0f},
    {0x6004B, 2, "#CgAssets_OBJ_Demo_Demo_Bs13_Demo_Bs13_osb", createcEventCharaNull, 64.0f},
    {0x6004C, 2, "#CgAssets_OBJ_Demo_Demo_Bs13_Demo_Bs13_osb", createcEventCharaAnotherZaRu, 64.0f},
    {0x6004D, 2, "#CgAssets_OBJ_Demo_Demo_Bs01_Demo_Bs01_osb", createcEventCharaDemo01, 64.0f},
    {0x6004E, 2,
     "#CgAssets_UI_common_black_black_osb|#CgAssets_OBJ_Demo_Demo_Bs10_Demo_Bs10_osb|"
     "#CgAssets_OBJ_Gi_Gi_1001_Gi_1001_osb|#CgAssets_UI_common_pic_pic05_pic05_osb",
     createcEventCharaDemo10, 64.0f},
    {0x6004F, 2, "#CgAssets_OBJ_Demo_Demo_Bs13_Demo_Bs13_osb", createcEventCharaWarmHole, 64.0f},
    {0x60050, 2, "#CgAssets_OBJ_Gi_Gi_0304_Gi_0304_osb", createcGmkWork45, 256.0f},
    {0x600F0, 9, "", createcGmkWorkEventTrigger, 64.0f},
    {0x600F1, 9, "#CgAssets_OBJ_Gi_Gi_0004_Gi_0004_osb", createcGmkWorkEvBlock, 64.0f},
    {0xA000A, 6, "#CgAssets_OBJ_MBs_MBs01_MBs01_osb", createcMBsWork01, 64.0f},
    {0xA000B, 6, "#CgAssets_OBJ_MBs_MBs02_MBs02_osb", createcMBsWork02, 64.0f},
    {0xA000C, 6, "#CgAssets_OBJ_MBs_MBs03_MBs03_osb", createcMBsWork03, 64.0f},
    {0xA000D, 6, "#CgAssets_OBJ_MBs_MBs04_MBs04_osb", createcMBsWork04, 64.0f},
    {0x20014, 6, "#CgAssets_OBJ_Bs_Bs01_Bs01_1_Bs01_1_osb|#CgAssets_OBJ_Bs_Bs01_Bs01_2_Bs01_2_osb",
     createcBsWork01, 64.0f},
    {0x20015, 6, "#CgAssets_OBJ_Bs_Bs02_Bs02_osb", createcBsWork02, 64.0f},
    {0x20016, 6, "#CgAssets_OBJ_Bs_Bs03_Bs03_osb", createcBsWork03, 64.0f},
    {0x20017, 6, "#CgAssets_OBJ_Bs_Bs04_Bs04_osb", createcBsWork04, 64.0f},
    {0x20018, 6, "#CgAssets_OBJ_Bs_Bs05_Bs05_osb", createcBsWork05, 64.0f},
    {0x20019, 6, "#CgAssets_OBJ_Bs_Bs06_Bs06_osb", createcBsWork06, 64.0f},
    {0x2001A, 6, "#CgAssets_OBJ_Bs_Bs07_Bs07_osb", createcBsWork07, 64.0f},
    {0x2001B, 6, "#CgAssets_OBJ_Bs_Bs08_Bs08_osb", createcBsWork08, 64.0f},
    {0x2001C, 6, "#CgAssets_OBJ_Bs_Bs09_Bs09_osb", createcBsWork09, 64.0f},
    {0x2001D, 6, "#CgAssets_OBJ_Bs_Bs10_Bs10_osb", createcBsWork10, 64.0f},
    {0x2001E, 6, "#CgAssets_OBJ_Bs_Bs11_Bs11_osb", createcBsWork11, 64.0f},
    {0x2001F, 6, "#CgAssets_OBJ_Bs_Bs12_Bs12_osb", createcBsWork12, 64.0f},
    {0x20020, 6, "#CgAssets_OBJ_Bs_Bs13_Bs13_osb", createcBsWork13, 64.0f},
    {0x20021, 6, "#Addon_1_OBJ_Bs_DLC1_Bs_DLC1_osb", createcBsWork14, 64.0f},
    {0x20022, 6, "#Addon_2_OBJ_Bs_DLC2_Bs_DLC2_osb", createcBsWork15, 64.0f},
    {0x20023, 6, "#Addon_3_OBJ_Bs_DLC3_Bs_DLC3_osb", createcBsWork16, 64.0f},
    {0x20024, 6, "#Addon_4_OBJ_Bs_DLC4_Bs_DLC4_osb", createcBsWork17, 64.0f},
    {0x20025, 6, "#Addon_5_OBJ_Bs_DLC5_Bs_DLC5_osb", createcBsWork18, 64.0f},
    {0x70001, 10, "#CgAssets_OBJ_Eff_Ef_all1_Ef_all1_osb", createcItmWork01, 64.0f},
    {0x70002, 10, "#CgAssets_OBJ_Eff_Ef_all1_Ef_all1_osb", createcItmWork02, 64.0f},
    {0x70003, 10, "#CgAssets_OBJ_Eff_Ef_all1_Ef_all1_osb", createcItmWork03, 64.0f},
};

} // namespace

std::span<const QorSSetEng::QorKind> getWorkSetKinds() {
    return kKindTable;
}

const QorSSetEng::QorKind* findWorkSetKind(uint32_t code) {
    for (const QorSSetEng::QorKind& kind : kKindTable)
        if (kind.code == code) return &kind;
    return nullptr;
}

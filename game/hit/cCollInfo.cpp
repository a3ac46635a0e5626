#include "game/hit/cCollInfo.h"

#include "engine/core/QorNameHash.h"
#include "game/frame/sGameManager.h"
#include "game/hit/CollMaterial.h"
#include "game/hit/OzrcCollEx.h"

#include <iterator>

namespace {

constexpr float kConveyorSpeed = 2.0f;
constexpr float kSinkDelay = 6.0f;
constexpr float kSinkSpeed = 0.75f;

struct StageMap {
    uint32_t nameHash;
    int32_t materialSet;
    uint8_t gravityKind;
    uint8_t alternateRegion;
};

constexpr StageMap stage(const char* name, int32_t materialSet, uint8_t gravityKind = 0,
                         uint8_t alternateRegion = 0) {
    return {constNameHash(name), materialSet, gravityKind, alternateRegion};
}

// The first match decides.
constexpr StageMap kStageMaps[] = {
    stage("CgAssets_MAP_St_01_01_St_01_01_scb", 2, 0, 1), stage("CgAssets_MAP_St_01_02_St_01_02_scb", 2),
    stage("CgAssets_MAP_St_02_01_St_02_01_scb", 3),       stage("CgAssets_MAP_St_02_02_St_02_02_scb", 3),
    stage("CgAssets_MAP_St_02_03_St_02_03_scb", 3),       stage("CgAssets_MAP_St_03_01_St_03_01_scb", 4),
    stage("CgAssets_MAP_St_03_02_St_03_02_scb", 4),       stage("CgAssets_MAP_St_03_03_St_03_03_scb", 4),
    stage("CgAssets_MAP_St_04_01_St_04_01_scb", 5),       stage("CgAssets_MAP_St_04_02_St_04_02_scb", 5),
    stage("CgAssets_MAP_St_05_01_St_05_01_scb", 6),       stage("CgAssets_MAP_St_05_02_St_05_02_scb", 6),
    stage("CgAssets_MAP_St_05_03_St_05_03_scb", 6),       stage("CgAssets_MAP_St_06_01_St_06_01_scb", 7),
    stage("CgAssets_MAP_St_06_02_St_06_02_scb", 7),       stage("CgAssets_MAP_St_06_03_St_06_03_scb", 7),
    stage("CgAssets_MAP_St_07_01_St_07_01_scb", 8),       stage("CgAssets_MAP_St_07_02_St_07_02_scb", 8),
    stage("CgAssets_MAP_St_07_03_St_07_03_scb", 8),       stage("CgAssets_MAP_St_08_01_St_08_01_scb", 9, 1),
    stage("CgAssets_MAP_St_08_02_St_08_02_scb", 9, 1),    stage("CgAssets_MAP_St_08_03_St_08_03_scb", 9),
    stage("CgAssets_MAP_St_09_01_St_09_01_scb", 10),      stage("CgAssets_MAP_St_09_02_St_09_02_scb", 10),
    stage("CgAssets_MAP_St_10_01_St_10_01_scb", 11),      stage("CgAssets_MAP_St_11_01_St_11_01_scb", 12),
    stage("CgAssets_MAP_St_11_02_St_11_02_scb", 12),      stage("CgAssets_MAP_St_12_01_St_12_01_scb", 13),
    stage("CgAssets_MAP_St_12_02_St_12_02_scb", 13),      stage("CgAssets_MAP_St_23_01_St_23_01_scb", 12),
    stage("Addon_1_MAP_St_24_01_St_24_01_scb", 4),        stage("Addon_3_MAP_St_25_01_St_25_01_scb", 2),
    stage("Addon_4_MAP_St_26_01_St_26_01_scb", 3),        stage("Addon_5_MAP_St_27_01_St_27_01_scb", 2),
    stage("Addon_2_MAP_St_28_01_St_28_01_scb", 4),        stage("Addon_6_MAP_St_29_01_St_02_01_scb", 3),
};
static_assert(std::size(kStageMaps) == 36);

// The special region of the map with its own materials reads this set.
constexpr int32_t kAlternateRegionSet = 14;
// The material override's footstep: material 56 in set 13.
constexpr uint8_t kOverrideMaterial = 56;
constexpr int32_t kOverrideSet = 13;

uint32_t currentMapNameHash() {
    const sGameManager* manager = sGameManager::getInstance();
    return manager ? manager->mScrollInfo.mMapNameHash : 0;
}

} // namespace

const OzrcCollInfo::CodeField* cCollInfo::getCodeFields() const {
    // Shape, attributes, material index.
    static const CodeField fields[] = {{0xffu, 0}, {0xffff0000u, 16}, {0xff00u, 8}};
    return fields;
}

const uint32_t* cCollInfo::getAreaCodes() const {
    static const uint32_t codes[] = {0x10000010u};
    return codes;
}

const uint32_t* cCollInfo::getLineCodes() const {
    static const uint32_t codes[] = {0x10000010u, 0x10000010u};
    return codes;
}

float cCollInfo::getConveyorSpeed(const QorVector3& point) const {
    const uint32_t code = OzrcCollEx::getGroundCode(point);
    if (!(code & (getConveyorLeftMask() | getConveyorRightMask()))) return 0.0f;
    return (code & getConveyorLeftMask()) ? -mConveyorSpeed : mConveyorSpeed;
}

float cCollInfo::getSinkDelay(const QorVector3& point) const {
    return (OzrcCollEx::getGroundCode(point) & getSinkMask()) ? mSinkDelay : 0.0f;
}

float cCollInfo::getSinkSpeed(const QorVector3& point) const {
    return (OzrcCollEx::getGroundCode(point) & getSinkMask()) ? -mSinkSpeed : 0.0f;
}

uint8_t cCollInfo::getMaterial(uint32_t code) const {
    const CodeField& field = getCodeFields()[2];
    return static_cast<uint8_t>((code & field.mask) >> field.shift);
}

uint8_t cCollInfo::getFixedCellIndex(uint32_t code) const {
    return getMaterial(code);
}

uint8_t cCollInfo::getFootStepKind(uint32_t code) const {
    using namespace Coll::Code::Material;
    return isFixedCell(code) ? getFixedFootStepKind(getFixedCellIndex(code))
                             : Coll::Code::Material::getFootStepKind(mMaterialSet, getMaterial(code));
}

uint8_t cCollInfo::getSmokeKind(uint32_t code) const {
    using namespace Coll::Code::Material;
    return isFixedCell(code) ? getFixedSmokeKind(getFixedCellIndex(code))
                             : Coll::Code::Material::getSmokeKind(mMaterialSet, getMaterial(code));
}

void cCollInfo::applyStageSettings() {
    const uint32_t hash = currentMapNameHash();
    StageMap found = {hash, 0, 0, 0};
    for (const StageMap& map : kStageMaps) {
        if (map.nameHash == hash) {
            found = map;
            break;
        }
    }
    mConveyorSpeed = kConveyorSpeed;
    mSinkDelay = kSinkDelay;
    mSinkSpeed = kSinkSpeed;
    mGravityKind = found.gravityKind;
    mMaterialSet = found.materialSet;
    mAlternateRegion = found.alternateRegion;
    mMaterialOverride = 0;
}

uint8_t cCollInfo::resolveMaterial(const uint8_t& kind, const QorVector3& point, const uint32_t& code) const {
    if (mAlternateRegion == 1) {
        const float left = getCellWidth() * 19.0f + getAreaWidth() * 16.0f;
        const float right = getCellWidth() * 0.0f + getAreaWidth() * 27.0f;
        if (left <= point.x && point.x < right && !isFixedCell(code))
            return Coll::Code::Material::getFootStepKind(kAlternateRegionSet, getMaterial(code));
    }
    if (mMaterialOverride == 1 && !isFixedCell(code))
        return Coll::Code::Material::getFootStepKind(kOverrideSet, kOverrideMaterial);
    return kind;
}

#pragma once
// The game's collision info: 16-unit cells, areas of one screen (480 by 272),
// one closed-area kind and two area-line kinds, both a full block with the
// barrier bit. Beyond the masks it carries per-stage settings, taken from the
// name of the current area's collision map (applyStageSettings): the floor
// values, the stage's material set and its gravity kind.
//
// A code's material byte reads the material table in the stage's material
// set, or, for a code with the fixed-cell bit, the fixed-cell table.

#include "game/hit/OzrcCollInfo.h"

class cCollInfo : public OzrcCollInfo {
public:
    float getCellWidth() const override { return 16.0f; }
    float getCellHeight() const override { return 16.0f; }
    float getAreaWidth() const override { return 480.0f; }
    float getAreaHeight() const override { return 272.0f; }
    const CodeField* getCodeFields() const override;
    uint32_t getCodeFieldCount() const override { return 3; }
    uint32_t getAttributeMask() const override { return 0xffff0000u; }
    uint32_t getOneWayMask() const override { return 0x80000000u; }
    uint32_t getConveyorLeftMask() const override { return 0x40000000u; }
    uint32_t getConveyorRightMask() const override { return 0x20000000u; }
    uint32_t getBarrierMask() const override { return 0x10000000u; }
    uint32_t getFloorFlagMask() const override { return 0x00800000u; }
    uint32_t getWallFlagMask() const override { return 0x00400000u; }
    uint32_t getSinkMask() const override { return 0x00200000u; }
    uint32_t getContactFlagMask() const override { return 0x00080000u; }
    uint32_t getWaterMask() const override { return 0x00100000u; }
    const uint32_t* getAreaCodes() const override;
    uint32_t getAreaCodeCount() const override { return 1; }
    const uint32_t* getLineCodes() const override;
    uint32_t getLineCodeCount() const override { return 2; }
    // Read from the ground code at the point; 0 until stage settings are applied.
    float getConveyorSpeed(const QorVector3& point) const override;
    float getSinkDelay(const QorVector3& point) const override;
    float getSinkSpeed(const QorVector3& point) const override;

    uint8_t getMaterial(uint32_t code) const;
    // The same byte, read as an index of the fixed-cell table.
    uint8_t getFixedCellIndex(uint32_t code) const;
    uint8_t getFootStepKind(uint32_t code) const;
    uint8_t getSmokeKind(uint32_t code) const;
    uint32_t getFixedCellMask() const { return 0x08000000u; }
    uint32_t getFlagMask18() const { return 0x00040000u; }
    uint32_t getFlagMask17() const { return 0x00020000u; }
    // 1 selects the gravity record of scale 0.5.
    uint8_t getGravityKind() const { return mGravityKind; }
    int32_t getMaterialSet() const { return mMaterialSet; }
    bool isAlternateRegion() const { return mAlternateRegion != 0; }

    // Sets every stage field from the current map's name hash (the game
    // manager's scroll info; none counts as an unlisted map) and clears the
    // material override.
    void applyStageSettings();
    // The footstep kind to use at the point for a footstep of `kind` on `code`:
    // the stage's special region reads its own materials, and the material
    // override gives every footstep one kind. Fixed cells keep theirs.
    uint8_t resolveMaterial(const uint8_t& kind, const QorVector3& point, const uint32_t& code) const;
    void setMaterialOverride(uint8_t flag) { mMaterialOverride = flag; }
    uint8_t getMaterialOverride() const { return mMaterialOverride; }

private:
    bool isFixedCell(uint32_t code) const { return (code & getFixedCellMask()) != 0; }

    float mConveyorSpeed = 0.0f;
    float mSinkDelay = 0.0f;
    // Kept positive; the floor query answers it negated.
    float mSinkSpeed = 0.0f;
    uint8_t mGravityKind = 0;
    int32_t mMaterialSet = 0;
    uint8_t mAlternateRegion = 0;
    uint8_t mMaterialOverride = 0;
};

#pragma once
// A work kept on the stage map by the terrain adjustment. It may own two
// independent pieces:
//  - an adjuster (OzrcAdjBase) that keeps the work's body out of the terrain
//    and the solid objects each frame, carries it with the floor and records
//    what each of its four sides touches;
//  - a solid object (QorObjAdjust) that other works' adjusters collide with
//    and ride on.
//
// Sides are those of the collision checks: 0 the +y edge (ceiling), 1 the -y
// edge (floor), 2 the +x edge, 3 the -x edge. A typical enemy stands on the
// ground with
//
//     AdjustInitializeParams p;
//     p.box = {0, 32, 32, 64};
//     p.terrainOn = p.objectsOn = 1;
//     p.conveyorOn = 1;
//     p.initialSnap = 1;
//     adjustInitialize(p);
//
// after which isTouching() tells whether it rests on a floor. Each frame
// coPre (order 64) carries it, coAdjust (272, after movement) sweeps it and
// calls adjCallBackAfterAdjust, coPost (512) places the solid object.

#include "game/hit/OzrcAdjBase.h"
#include "game/hit/OzrcCollEx.h"
#include "game/work/cWork.h"

class QorObjAdjust;

class cAdjWork : public cWork {
    WORK_DECLARE_DTI(cAdjWork)
    WORK_DECLARE_OVK_TYPES(cAdjWork)

    // What a work hears after each adjust step.
    struct AdjCallBackAfterAdjustInfo {
        virtual ~AdjCallBackAfterAdjustInfo() = default;
        math::Vector3 previousPos;
        const OzrcAdjBase::ContactSet* contacts = nullptr;
    };

    struct ObjAdjustInitializeParams {
        ObjAdjustInitializeParams() = default;
        ObjAdjustInitializeParams(float offsetX, float offsetY, float width, float height, uint8_t kind,
                                  uint32_t flags);
        ObjAdjustInitializeParams(int32_t offsetX, int32_t offsetY, int32_t width, int32_t height,
                                  uint8_t kind, uint32_t flags);
        virtual ~ObjAdjustInitializeParams() = default;

        // Offset x, offset y, width, height.
        float box[4] = {};
        uint8_t kind = 0;
        uint32_t flags = 0;
    };

    struct AdjustInitializeParams {
        struct Box {
            int32_t offsetX = 0;
            int32_t offsetY = 0;
            int32_t width = 0;
            int32_t height = 0;
        };
        // 0: the adjuster keeps the work to the floor; anything else: no floor probe.
        int32_t gravityMode = 0;
        // The offsets are mirrored by the work's facing.
        Box box;
        // ORed into the adjuster's mask.
        uint32_t mask = 0;
        // The adjuster sweeps only when one of the first three is set.
        uint8_t terrainOn = 0;
        uint8_t objectsOn = 0;
        uint8_t areasOn = 0;
        uint8_t wallFollow = 0;
        int32_t reach = 0;
        // Carried along by the floor's speed, horizontally and vertically.
        uint8_t conveyorOn = 0;
        float conveyorScale = 1.0f;
        uint8_t sinkSpeedOn = 0;
        float sinkSpeedScale = 1.0f;
        // -1: none; 1: settle onto the floor below at once.
        int8_t initialSnap = -1;
        uint8_t slopeWalls = 0;
        uint8_t squeezeCheck = 0;
        uint8_t pushOut = 0;
        uint8_t keepLastOpen = 0;
    };

    cAdjWork() : cAdjWork(0, 0, 0, 0) {}
    cAdjWork(int32_t a, int32_t b, int32_t c, int32_t d);
    ~cAdjWork() override;
    // Shares both pieces.
    cAdjWork& operator=(const cAdjWork& other);

    // A solid object the work offers to others' adjusters besides its own; null here.
    virtual QorTSharedPointer<QorObjAdjust> getObjAdjust();
    virtual void adjCallBackAfterAdjust(AdjCallBackAfterAdjustInfo& info);

    // The first call makes the adjuster and starts coPre and coAdjust; every
    // call copies the record (the mask only gains bits).
    void adjustInitialize(const AdjustInitializeParams& params);
    // The first call makes the solid object and starts coPost; later calls
    // move it into the current stage's ring.
    void objAdjustInitialize(const ObjAdjustInitializeParams& params);

    OzrcAdjBase* getAdjuster() const { return mAdjuster.get(); }
    QorObjAdjust* getOwnObjAdjust() const { return mObjAdjust.get(); }

    // Without an adjuster these answer the work's position, false or 0.
    math::Vector3 getAdjustPos();
    float getAdjustEdge(uint8_t side);
    bool overlapsRect(const OzrcAdjBase::Rect& rect) const;
    bool isTouching() const { return isTouchingSide(1); }
    bool isTouchingSide(uint8_t side) const;
    bool isTouchingCeiling() const { return isTouchingSide(0); }
    bool isTouchingRight() const { return isTouchingSide(2); }
    bool isTouchingLeft() const { return isTouchingSide(3); }
    bool hasContactKind0(uint8_t side) const;
    // Every touched code had the attribute: floor flag (vertical sides) or
    // wall flag (horizontal sides); the contact flag; one-way; sinking.
    bool checkSideFlagPair(uint8_t side) const;
    bool checkSideFlag13(uint8_t side) const;
    bool checkFloorFlag3() const;
    bool checkFloorFlag11() const;
    uint32_t getFloorCode() const { return getSideCode(1); }
    uint32_t getSideCode(uint8_t side) const;
    float getFloorSlopeAngle() const { return getSideSlopeAngle(1); }
    float getSideSlopeAngle(uint8_t side) const;
    // Smoke kind of the side's code.
    uint8_t getContactMaterial(uint8_t side = 1) const;
    // Footstep kind of the side's code.
    uint8_t getFloorCodeInfo() const { return getSideCodeInfo(1); }
    uint8_t getSideCodeInfo(uint8_t side) const;
    math::Vector3 getFloorContactPoint();
    // Moves the body toward the side until it touches terrain, at most the
    // distance (0 or less: the info's default search length).
    void snapToSide(uint8_t side, float distance);
    void snapDown(float distance) { snapToSide(1, distance); }
    void snapRight(float distance) { snapToSide(2, distance); }
    void snapLeft(float distance) { snapToSide(3, distance); }
    bool probeTerrain(uint8_t side, math::Vector3& point, QorObjAdjust*& object, bool filter, uint32_t mask);
    // Whether the closed areas above end within 120.
    bool checkSide0Distance() const;
    // Whether the ground below is at least `distance` away (a negative
    // distance) and lies at or below the camera's y - 135.
    bool checkFallOut(float distance);
    void addExternalMove(float x, float y, float z);
    void resetAdjust();
    bool getContactTimeFlag() const;
    void setTerrainCheck(uint8_t on);
    void setObjectCheck(uint8_t on);
    void setGroundMode(int32_t mode);
    void setSweepOption(int32_t option);
    void setCarryX(uint8_t on);
    void setCarryXFactor(float factor);
    void setAdjustSuspended(uint8_t on);
    void setAdjustScale(float value);
    void requestSweepMark();
    bool isPlayerOnTop() const;
    bool isWorkOnTop(const cAdjWork* other) const;
    void setObjAdjustEnabled(uint8_t on);
    static bool isVerticalSide(uint8_t side) { return side <= 1; }

    CO_FUNC_PROTO(coPre, );
    CO_FUNC_PROTO(coAdjust, );
    CO_FUNC_PROTO(coPost, );

    QorTSharedPointer<QorObjAdjust> mObjAdjust;
    OzrcAdjBase::SPtr mAdjuster;

private:
    const OzrcAdjBase::ObjContact* getContact(uint8_t side) const;
    // The contact record's 16-bit flag word: kinds in bits 0-2, the
    // has/lacks attribute pairs above.
    uint16_t getFlagWord(uint8_t side) const;
};

// Through the game manager's scroll-cell control.
void breakMapCellAt(const math::Vector3& point, uint8_t option);
void breakMapCellsInRect(const OzrcCollEx::Rect& rect, uint8_t option);

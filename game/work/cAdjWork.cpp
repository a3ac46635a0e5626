#include "game/work/cAdjWork.h"

#include "engine/core/QorTOVKTypeInfoImpl.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/scene/QorObjAdjust.h"
#include "engine/scene/QorSScrollEng.h"
#include "game/hit/OzrcCollEx.h"
#include "game/work/cActWork.h"
#include "game/work/cWorkGroup.h"

#include <cmath>

namespace {

using Contact = OzrcAdjBase::Contact;

// The adjuster's contact records are kept by the direction their surface
// faces: the ceiling (side 0) faces down, the floor faces up.
constexpr uint8_t kRecordOfSide[4] = {1, 0, 3, 2};
constexpr uint16_t kContactKinds = Contact::kTerrain | Contact::kObject | Contact::kArea;

bool hasAndLacks(uint16_t word, uint32_t has, uint32_t lacks) {
    return (word & (1u << has)) && !(word & (1u << lacks));
}

// The default reach of a side, signed by the side's direction.
float defaultDistance(uint8_t side) {
    const float length = OzrcCollEx::getDefaultLength(side);
    return OzrcCollEx::getSideSign(side) < 0 ? -length : length;
}

// Into the ring of the current stage (the one the current scene context made
// current), where the scene context puts its collision objects: at the front.
void linkIntoStage(QorObjAdjust& object) {
    object.unlink();
    const QorSScrollEng* eng = QorSScrollEng::getInstance();
    if (QorObjAdjustRoot* root = eng ? eng->getAdjustRoot() : nullptr) root->getRingNext()->linkLast(object);
}

// The sweep takes a length and moves toward the side.
void adjustToward(OzrcAdjBase& adjuster, uint8_t side, float distance) {
    adjuster.adjust(side, std::fabs(distance));
}

} // namespace

WORK_DEFINE_DTI(cAdjWork, cWork)

cAdjWork::ObjAdjustInitializeParams::ObjAdjustInitializeParams(float offsetX, float offsetY, float width,
                                                               float height, uint8_t kind, uint32_t flags)
    : box{offsetX, offsetY, width, height}, kind(kind), flags(flags) {}

cAdjWork::ObjAdjustInitializeParams::ObjAdjustInitializeParams(int32_t offsetX, int32_t offsetY,
                                                               int32_t width, int32_t height, uint8_t kind,
                                                               uint32_t flags)
    : ObjAdjustInitializeParams(static_cast<float>(offsetX), static_cast<float>(offsetY),
                                static_cast<float>(width), static_cast<float>(height), kind, flags) {}

cAdjWork::cAdjWork(int32_t a, int32_t b, int32_t c, int32_t d) : cWork(a, b, c, d) {}

cAdjWork::~cAdjWork() {
    mAdjuster.reset();
    // Others' contacts may keep the object a while: it leaves the stage and
    // forgets the block of the work that is going.
    if (mObjAdjust && mObjAdjust->mParentParams == static_cast<QorObjParams*>(this)) {
        mObjAdjust->unlink();
        mObjAdjust->mParentParams = nullptr;
    }
    mObjAdjust.reset();
}

cAdjWork& cAdjWork::operator=(const cAdjWork& other) {
    if (this == &other) return *this;
    cWork::operator=(other);
    mObjAdjust = other.mObjAdjust;
    mAdjuster = other.mAdjuster;
    return *this;
}

QorTSharedPointer<QorObjAdjust> cAdjWork::getObjAdjust() {
    return nullptr;
}

void cAdjWork::adjCallBackAfterAdjust(AdjCallBackAfterAdjustInfo&) {}

void cAdjWork::adjustInitialize(const AdjustInitializeParams& params) {
    if (!mAdjuster) {
        // The sweeps know their owner as an action work; a bare adjusting
        // work has none and meets its own solid object like any other.
        mAdjuster = new OzrcAdjBase(QorDTI::castTo<cActWork>(static_cast<QorObjectBase*>(this)), &mTween);
        startCoroutine(&cAdjWork::coPre, new QorCoArgscoPre(), 64);
        startCoroutine(&cAdjWork::coAdjust, new QorCoArgscoAdjust(), 272);
    }
    OzrcAdjBase& a = *mAdjuster;
    a.setGravityMode(params.gravityMode);
    a.setBox(params.box.offsetX, params.box.offsetY, params.box.width, params.box.height);
    a.addMask(params.mask);
    a.setTerrainOn(params.terrainOn);
    a.setObjectsOn(params.objectsOn);
    a.setAreasOn(params.areasOn);
    a.setWallFollow(params.wallFollow);
    a.setReach(params.reach);
    a.setConveyorOn(params.conveyorOn);
    a.setConveyorScale(params.conveyorScale);
    a.setSinkSpeedOn(params.sinkSpeedOn);
    a.setSinkSpeedScale(params.sinkSpeedScale);
    a.setSlopeWalls(params.slopeWalls);
    a.setSqueezeCheck(params.squeezeCheck);
    a.setPushOut(params.pushOut);
    a.setKeepLastOpen(params.keepLastOpen);
    if (params.initialSnap == -1) return;
    // One cell toward the floor, or the default reach without a cell size.
    const float cell = OzrcCollEx::getCellHeight();
    adjustToward(a, 1, cell > 0.0f ? cell : defaultDistance(1));
}

void cAdjWork::objAdjustInitialize(const ObjAdjustInitializeParams& params) {
    if (mObjAdjust) {
        linkIntoStage(*mObjAdjust);
        return;
    }
    const QorObjAdjust::Box box{params.box[0], params.box[1], params.box[2], params.box[3]};
    const uint32_t kindBits =
        0x08000010u | (static_cast<uint32_t>(params.kind) << 8) | (params.flags & 0xFFFF0010u);
    mObjAdjust = new QorObjAdjust(QorDTI::castTo<cActWork>(static_cast<QorObjectBase*>(this)), box, kindBits);
    mObjAdjust->mParentParams = this;
    linkIntoStage(*mObjAdjust);
    startCoroutine(&cAdjWork::coPost, new QorCoArgscoPost(), 512);
}

const OzrcAdjBase::ObjContact* cAdjWork::getContact(uint8_t side) const {
    if (!mAdjuster || side > 3) return nullptr;
    return &mAdjuster->getContacts().contacts[kRecordOfSide[side]];
}

uint16_t cAdjWork::getFlagWord(uint8_t side) const {
    const OzrcAdjBase::ObjContact* contact = getContact(side);
    return contact ? static_cast<uint16_t>(contact->flags | (contact->attributeFlags << 8)) : 0;
}

math::Vector3 cAdjWork::getAdjustPos() {
    return mAdjuster ? mAdjuster->getBodyCentre() : getPos();
}

float cAdjWork::getAdjustEdge(uint8_t side) {
    if (!mAdjuster) return isVerticalSide(side) ? getPos().y : getPos().x;
    const QorVector3 centre = mAdjuster->getBodyCentre();
    const OzrcAdjBase::Box box = mAdjuster->getBox();
    const float width = static_cast<float>(box.width), height = static_cast<float>(box.height);
    switch (side) {
    case 0:
        return centre.y + (height > 0.0f ? height / 2.0f - OzrcCollEx::kClearance : 0.0f);
    case 1:
        return centre.y - height / 2.0f;
    case 2:
        return centre.x + (width > 0.0f ? width / 2.0f - OzrcCollEx::kClearance : 0.0f);
    case 3:
        return centre.x - width / 2.0f;
    default:
        return 0.0f;
    }
}

bool cAdjWork::overlapsRect(const OzrcAdjBase::Rect& rect) const {
    return mAdjuster && mAdjuster->overlapsRect(rect);
}

bool cAdjWork::isTouchingSide(uint8_t side) const {
    return (getFlagWord(side) & kContactKinds) != 0;
}

bool cAdjWork::hasContactKind0(uint8_t side) const {
    return (getFlagWord(side) & 0x1) != 0;
}

bool cAdjWork::checkSideFlagPair(uint8_t side) const {
    const uint16_t word = getFlagWord(side);
    return isVerticalSide(side) ? hasAndLacks(word, 5, 6) : hasAndLacks(word, 7, 8);
}

bool cAdjWork::checkSideFlag13(uint8_t side) const {
    return hasAndLacks(getFlagWord(side), 13, 14);
}

bool cAdjWork::checkFloorFlag3() const {
    return hasAndLacks(getFlagWord(1), 3, 4);
}

bool cAdjWork::checkFloorFlag11() const {
    return hasAndLacks(getFlagWord(1), 11, 12);
}

uint32_t cAdjWork::getSideCode(uint8_t side) const {
    const OzrcAdjBase::ObjContact* contact = getContact(side);
    return contact ? contact->code : 0;
}

float cAdjWork::getSideSlopeAngle(uint8_t side) const {
    return mAdjuster ? OzrcCollEx::Code::getSlopeAngle(getSideCode(side)) : 0.0f;
}

uint8_t cAdjWork::getContactMaterial(uint8_t side) const {
    return mAdjuster ? OzrcCollEx::Code::getSmokeKind(getSideCode(side)) : 0;
}

uint8_t cAdjWork::getSideCodeInfo(uint8_t side) const {
    return mAdjuster ? OzrcCollEx::Code::getFootStepKind(getSideCode(side)) : 0;
}

math::Vector3 cAdjWork::getFloorContactPoint() {
    const OzrcAdjBase::ObjContact* contact = getContact(1);
    return contact ? math::Vector3(contact->point) : getPos();
}

void cAdjWork::snapToSide(uint8_t side, float distance) {
    if (!mAdjuster || side > 3) return;
    adjustToward(*mAdjuster, side, distance > 0.0f ? distance : defaultDistance(side));
}

bool cAdjWork::probeTerrain(uint8_t side, math::Vector3& point, QorObjAdjust*& object, bool filter,
                            uint32_t mask) {
    if (!mAdjuster) return false;
    QorVector3 at(point);
    const bool found = mAdjuster->probeTerrain(side, at, object, filter, mask);
    point = at;
    return found;
}

bool cAdjWork::checkSide0Distance() const {
    return mAdjuster && mAdjuster->checkAreaUp();
}

bool cAdjWork::checkFallOut(float distance) {
    return mAdjuster && mAdjuster->checkAreaDown(distance, getCameraPos().y - 135.0f);
}

void cAdjWork::addExternalMove(float x, float y, float z) {
    if (mAdjuster) mAdjuster->addPush(QorVector3(x, y, z));
}

void cAdjWork::resetAdjust() {
    if (mAdjuster) mAdjuster->resetState();
}

bool cAdjWork::getContactTimeFlag() const {
    return mAdjuster && mAdjuster->isSunk();
}

void cAdjWork::setTerrainCheck(uint8_t on) {
    if (mAdjuster) mAdjuster->setTerrainOn(on);
}

void cAdjWork::setObjectCheck(uint8_t on) {
    if (mAdjuster) mAdjuster->setObjectsOn(on);
}

void cAdjWork::setGroundMode(int32_t mode) {
    if (mAdjuster) mAdjuster->setGravityMode(mode);
}

void cAdjWork::setSweepOption(int32_t option) {
    if (mAdjuster) mAdjuster->setReach(option);
}

void cAdjWork::setCarryX(uint8_t on) {
    if (mAdjuster) mAdjuster->setConveyorOn(on);
}

void cAdjWork::setCarryXFactor(float factor) {
    if (mAdjuster) mAdjuster->setConveyorScale(factor);
}

void cAdjWork::setAdjustSuspended(uint8_t on) {
    if (mAdjuster) mAdjuster->setDisabled(on);
}

void cAdjWork::setAdjustScale(float value) {
    if (mAdjuster) mAdjuster->setMoveScaleX(value);
}

void cAdjWork::requestSweepMark() {
    if (mAdjuster) mAdjuster->requestDrop();
}

bool cAdjWork::isPlayerOnTop() const {
    if (!mObjAdjust) return false;
    cWorkGroup& players = getPlWorkGroup();
    for (players.begin(); QorWorkBase* member = players.current(); players.next()) {
        const cHitWork* work = QorDTI::castTo<cHitWork>(static_cast<QorObjectBase*>(member));
        if (work && work->mAdjuster && work->mAdjuster->isStandingOn(mObjAdjust.get())) return true;
    }
    return false;
}

bool cAdjWork::isWorkOnTop(const cAdjWork* other) const {
    return mObjAdjust && other && other->mAdjuster && other->mAdjuster->isStandingOn(mObjAdjust.get());
}

void cAdjWork::setObjAdjustEnabled(uint8_t on) {
    if (!mObjAdjust) return;
    if (on)
        linkIntoStage(*mObjAdjust);
    else
        mObjAdjust->unlink();
}

CO_FUNC(cAdjWork, coPre) {
    CO_BEGIN(coPre);
    for (;;) {
        if (mAdjuster) {
            // The stage's map keeps no time step of its own: one frame at the
            // application's speed.
            const QorSApplication* app = QorSApplication::getInstance();
            mAdjuster->preUpdate(app ? app->speed : 1.0f);
        }
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cAdjWork, coAdjust) {
    CO_BEGIN(coAdjust);
    for (;;) {
        if (mAdjuster) {
            AdjCallBackAfterAdjustInfo info;
            info.previousPos = getPos();
            info.contacts = &mAdjuster->getContacts();
            // The step may end in a callback that drops the adjuster.
            OzrcAdjBase::SPtr adjuster = mAdjuster;
            adjuster->update();
            adjCallBackAfterAdjust(info);
        }
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cAdjWork, coPost) {
    CO_BEGIN(coPost);
    for (;;) {
        if (mObjAdjust) mObjAdjust->update();
        CO_SLEEP(0);
    }
    CO_END;
}

void breakMapCellAt(const math::Vector3& point, uint8_t option) {
    OzrcCollEx::breakMapCell(QorVector3(point), option);
}

void breakMapCellsInRect(const OzrcCollEx::Rect& rect, uint8_t option) {
    OzrcCollEx::breakMapCellsInRect(rect, option);
}

WORK_DEFINE_OVK_TYPES(cAdjWork, cWork)

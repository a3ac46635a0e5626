// The terrain adjuster's frame: the pre-update carry, the update sweep, the
// one-direction adjust, and the body's queries.

#include "engine/core/QorDTI.h"
#include "engine/runtime/QorTween.h"
#include "engine/scene/QorObjAdjust.h"
#include "game/hit/OzrcAdjBase.h"
#include "game/hit/OzrcAdjSweep.h"
#include "game/hit/OzrcCollEx.h"

#include <algorithm>

QOR_DEFINE_DTI(OzrcAdjBase, QorObject)

namespace {

using namespace OzrcCollEx;

// The sink timer stops growing here.
constexpr float kSinkTimerLimit = 6000.0f;
// The body is this far in front of the point probeTerrain looks at.
constexpr float kProbeAhead = 16.0f;
// Deeper closed areas than these make the area checks fail.
constexpr float kAreaUpLimit = -120.0f;
constexpr float kProbeAreaLimit = -128.0f;

float low(float centre, float size) {
    return centre - size / 2.0f;
}

float high(float centre, float size) {
    return centre + (size > 0.0f ? size / 2.0f - kClearance : 0.0f);
}

bool axisOverlaps(float centreA, float sizeA, float centreB, float sizeB) {
    return low(centreA, sizeA) <= high(centreB, sizeB) && low(centreB, sizeB) <= high(centreA, sizeA);
}

} // namespace

OzrcAdjBase::OzrcAdjBase(cActWork* owner, QorTween* transform) : mOwner(owner), mTransform(transform) {
    clearContacts(mContacts);
    clearContacts(mContacts);
    resetState();
}

OzrcAdjBase::~OzrcAdjBase() = default;

void OzrcAdjBase::setBox(int32_t offsetX, int32_t offsetY, int32_t width, int32_t height) {
    mBox = Box{offsetX, offsetY, width, height};
}

void OzrcAdjBase::addPush(const QorVector3& push) {
    mPendingPush.x += push.x;
    mPendingPush.y += push.y;
    mPendingPush.z += push.z;
}

QorVector3 OzrcAdjBase::getPosition() const {
    if (!mTransform) return QorVector3(0.0f);
    return QorVector3(mTransform->getChannel(QorTween::kPositionX),
                      mTransform->getChannel(QorTween::kPositionY),
                      mTransform->getChannel(QorTween::kPositionZ));
}

void OzrcAdjBase::setPosition(const QorVector3& position) {
    if (!mTransform) return;
    mTransform->setChannel(QorTween::kPositionX, position.x);
    mTransform->setChannel(QorTween::kPositionY, position.y);
    mTransform->setChannel(QorTween::kPositionZ, position.z);
}

OzrcAdjBase::Box OzrcAdjBase::getBox() const {
    Box box = mBox;
    if (mTransform && mTransform->getChannel(QorTween::kScaleX) < 0.0f) box.offsetX = -box.offsetX;
    if (mTransform && mTransform->getChannel(QorTween::kScaleY) < 0.0f) box.offsetY = -box.offsetY;
    return box;
}

QorVector3 OzrcAdjBase::getBodyCentre() const {
    if (!mTransform) return QorVector3(0.0f);
    const QorVector3 position = getPosition();
    const Box box = getBox();
    return QorVector3(position.x + static_cast<float>(box.offsetX),
                      position.y + static_cast<float>(box.offsetY), 0.0f);
}

float OzrcAdjBase::getBodyEdge(uint8_t side) const {
    if (!mTransform || side > 3) return 0.0f;
    const QorVector3 position = getPosition();
    return (getAxis(side) == 0 ? position.x : position.y) + getBox().edge(side);
}

bool OzrcAdjBase::isStandingOn(const QorObjAdjust* object) const {
    return object && mContacts.contacts[0].getObject() == object;
}

bool OzrcAdjBase::rectsOverlapX(const Rect& a, const Rect& b) {
    return axisOverlaps(a.centreX, a.width, b.centreX, b.width);
}

bool OzrcAdjBase::rectsOverlapY(const Rect& a, const Rect& b) {
    return axisOverlaps(a.centreY, a.height, b.centreY, b.height);
}

bool OzrcAdjBase::rectsOverlap(const Rect& a, const Rect& b) {
    return rectsOverlapX(a, b) && rectsOverlapY(a, b);
}

bool OzrcAdjBase::overlapsRect(const Rect& rect) const {
    if (rect.width < 0.0f && rect.height < 0.0f) return true;
    if (!mTransform) return false;
    const QorVector3 centre = getBodyCentre();
    const Box box = getBox();
    const Rect body{centre.x, centre.y, static_cast<float>(box.width), static_cast<float>(box.height)};
    if (rect.width < 0.0f) return rectsOverlapY(body, rect);
    if (rect.height < 0.0f) return rectsOverlapX(body, rect);
    return rectsOverlap(body, rect);
}

void OzrcAdjBase::resetState() {
    if (mTransform) {
        mPrevious = getPosition();
        mDropAnchor.anchor = unsetPoint();
        mDropAnchor.lastPosition = mPrevious;
        mDropAnchor.dropping = 0;
        mDropAnchor.link.unhook();
    }
    clearContacts(mContacts);
    mLastOpen = unsetPoint();
}

bool OzrcAdjBase::sweep(const QorVector3& groundPoint, const Box& box, uint8_t gravitySide,
                        const QorVector3& position) {
    OzrcAdjSweep::Body body;
    body.owner = mOwner;
    body.position = position;
    body.previous = mPrevious;
    body.groundPoint = groundPoint;
    body.box = box;
    body.gravitySide = gravitySide;
    body.mask = mMask;
    body.pushOut = mPushOut;
    body.terrainOn = mTerrainOn;
    body.objectsOn = mAllContactKinds ? mObjectsOn : 0;
    body.areasOn = mAllContactKinds ? mAreasOn : 0;
    body.wallFollow = mWallFollow;
    body.reach = mReach;
    body.slopeWalls = mSlopeWalls;
    body.anchor = &mDropAnchor;
    body.inSink = mInSink;
    body.lastOpen = mLastOpen;
    return OzrcAdjSweep::sweepBody(body, mContacts);
}

void OzrcAdjBase::preUpdate(float frameTime) {
    if (!mTransform) return;
    const bool sunk = mSinkSpeedOn && mSinkTimer >= mContacts.contacts[0].sinkDelay;
    QorVector3 position = getPosition();
    mPrevious = position;
    mLeftoverCarry = QorVector3(0.0f);
    if (!mKeepLastOpen)
        mLastOpen = unsetPoint();
    else if (!isClosedAreaAt(position))
        mLastOpen = position;
    const uint8_t gravitySide = getGravitySide();
    const Box box = getBox();

    OzrcAdjSweep::Carry input;
    input.owner = mOwner;
    input.position = position;
    input.box = box;
    input.gravitySide = gravitySide;
    input.mask = mMask;
    input.terrainOn = mTerrainOn;
    input.objectsOn = mAllContactKinds ? mObjectsOn : 0;
    input.conveyorOn = mConveyorOn;
    input.conveyorScale = mConveyorScale;
    input.sinkSpeedOn = sunk;
    input.sinkSpeedScale = mSinkSpeedScale;
    input.anchor = &mDropAnchor;
    input.frameTime = frameTime;
    QorVector3 carried;
    bool inSink = false;
    OzrcAdjSweep::carry(input, mContacts, carried, inSink);

    QorVector3 total = mPendingPush;
    total.x += carried.x;
    total.y += carried.y;
    if (carried.x != 0.0f || carried.y != 0.0f) total.z += carried.z;
    mInSink = inSink;

    if (total.x != 0.0f || total.y != 0.0f) {
        const QorVector3 groundPoint = mContacts.contacts[0].point;
        position.x += total.x;
        position.y += total.y;
        position.z += total.z;
        if (sweep(groundPoint, box, gravitySide, position)) {
            position.x += mContacts.displacement.x;
            position.y += mContacts.displacement.y;
            position.z += mContacts.displacement.z;
            if (total.x != 0.0f) mLeftoverCarry.x = total.x - (position.x - mPrevious.x);
            if (total.y != 0.0f) mLeftoverCarry.y = total.y - (position.y - mPrevious.y);
        }
        setPosition(position);
        if (gravitySide == 1) {
            // A move of nothing settles the floor contact where the body now is.
            mPrevious = position;
            sweep(groundPoint, box, gravitySide, position);
        }
    }
    mPrevious = position;
    mPendingPush = QorVector3(0.0f);

    if (mInSink) {
        if (mSinkTimer < kSinkTimerLimit) mSinkTimer += frameTime;
        mSunk = sunk;
    } else {
        mSinkTimer = 0.0f;
        mSunk = 0;
    }
}

bool OzrcAdjBase::squeezed() const {
    Check::Simple::Params params;
    params.owner = mOwner;
    const QorVector3 centre = getBodyCentre();
    params.position = QorVector3(centre.x, centre.y, getPosition().z);
    const Box box = getBox();
    params.width = static_cast<float>(box.width);
    params.height = static_cast<float>(box.height);
    params.mask = 0;
    Check::Simple::Result result;
    for (const uint8_t direction : {Right, Left}) {
        params.direction = direction;
        if (Check::Simple::run(params, result, nullptr, nullptr)) return true;
    }
    return false;
}

void OzrcAdjBase::update() {
    const QorVector3 groundPoint = mContacts.contacts[0].point;
    bool squeeze = false;
    if (mFirstUpdate) {
        squeeze = mSqueezeCheck && mTransform && squeezed();
        mFirstUpdate = 0;
    }
    clearContacts(mContacts);
    if (!mTransform) {
        mDropRequest = 0;
        return;
    }
    QorVector3 position = getPosition();
    if (!mDisabled && anySweepOn()) {
        const Box box = getBox();
        uint8_t gravitySide = 255;
        if (mGravityMode == 0) gravitySide = mPrevious.y >= position.y ? 1 : 255;
        if (mDropRequest) mDropAnchor.dropping = 1;
        if (mMoveScale.x != 1.0f) position.x = (position.x - mPrevious.x) * mMoveScale.x + mPrevious.x;
        if (mMoveScale.y != 1.0f) position.y = (position.y - mPrevious.y) * mMoveScale.y + mPrevious.y;
        position.x += mLeftoverCarry.x;
        position.y += mLeftoverCarry.y;
        position.z += mLeftoverCarry.z;
        if (sweep(groundPoint, box, gravitySide, position)) {
            position.x += mContacts.displacement.x;
            position.y += mContacts.displacement.y;
            position.z += mContacts.displacement.z;
        }
        if (squeeze) {
            // Caught inside a wall: walls on both sides.
            for (const uint8_t facing : {Right, Left}) {
                mContacts.contacts[facing].found = 1;
                mContacts.contacts[facing].addCell(facing, 0x10, position);
            }
        }
        setPosition(position);
    }
    mPrevious = position;
    mLeftoverCarry = QorVector3(0.0f);
    mDropAnchor.update(position, mContacts.contacts[0].point, mContacts.contacts[0].getObject());
    mDropRequest = 0;
}

void OzrcAdjBase::adjust(uint8_t direction, float distance) {
    const QorVector3 groundPoint = mContacts.contacts[0].point;
    if (!mTransform || !anySweepOn()) return;
    QorVector3 position = getPosition();
    uint8_t gravitySide = 255;
    if (mGravityMode == 0) gravitySide = mPrevious.y >= position.y ? 1 : 255;
    if (mDropRequest) mDropAnchor.dropping = 1;

    OzrcAdjSweep::Request request;
    request.start = position;
    request.target = position;
    request.groundPoint = groundPoint;
    request.box = getBox();
    request.gravitySide = gravitySide;
    request.mask = mMask;
    request.wallFollow = mWallFollow;
    request.reach = mReach;
    request.slopeWalls = mSlopeWalls;
    request.anchor = &mDropAnchor;
    request.inSink = mInSink;
    ContactSet found;
    if (!OzrcAdjSweep::sweepBodyToward(request, direction, mTerrainOn, found, distance)) return;
    position.x += found.displacement.x;
    position.y += found.displacement.y;
    position.z += found.displacement.z;
    setPosition(position);
    for (int i = 0; i < 4; ++i) ObjContact::copy(mContacts.contacts[i], found.contacts[i]);
    mContacts.displacement = found.displacement;
    mPrevious = position;
}

bool OzrcAdjBase::probeWallAt(uint8_t direction, const QorVector3& at, uint32_t mask,
                              QorVector3& point) const {
    const uint8_t face = getOppositeSide(direction);
    float offset = 0.0f;
    if (!queryCellOffset(face, at, mask, offset)) return false;
    const QorVector3 contact(at.x + offset, at.y, at.z);
    const uint32_t code = getContactCode(face, contact);
    if (!(code & 0xff)) return false;
    // A slope the body walks up is no wall.
    if (direction == Right ? Code::isRisingSlope(code) : Code::isFallingSlope(code)) return false;
    point = contact;
    return true;
}

bool OzrcAdjBase::probeTerrain(uint8_t direction, QorVector3& point, QorObjAdjust*& object, bool filter,
                               uint32_t mask) {
    point = QorVector3(0.0f);
    object = nullptr;
    if (!mTransform || (direction != Right && direction != Left)) return false;
    const uint32_t effective = filter ? (getBarrierMask() | getOneWayMask() | mask) : 0u;
    const uint8_t face = getOppositeSide(direction);
    const float sign = static_cast<float>(getSideSign(direction));
    const float step = getStepY();
    const QorVector3 position = getPosition();
    float depth = 0.0f;
    pushOutOfClosedAreas(Down, position, 0, 0, depth);
    if (depth < kProbeAreaLimit) return false;

    const Box box = getBox();
    const QorVector3 ahead(position.x + box.edge(direction) + kProbeAhead * sign,
                           position.y + static_cast<float>(box.offsetY), position.z);

    const float width = static_cast<float>(box.width) + kProbeAhead;
    const QorVector3 centre(ahead.x - sign * width / 2.0f, ahead.y, 0.0f);
    float push = 0.0f;
    QorObjAdjust* touched = nullptr;
    if (searchObjAdjust(face, mOwner, centre, Size{width, static_cast<float>(box.height)}, effective, push,
                        touched) &&
        touched) {
        const float lowY = std::min(touched->getTop(), touched->getBottom());
        const float highY = std::max(touched->getTop(), touched->getBottom());
        point =
            QorVector3(centre.x + push + sign * width / 2.0f, std::clamp(ahead.y, lowY, highY), position.z);
        object = touched;
        return true;
    }

    if (probeWallAt(direction, ahead, effective, point)) return true;
    const float height = static_cast<float>(box.height);
    const float bottom = position.y + static_cast<float>(box.offsetY) - height / 2.0f;
    const float top =
        position.y + static_cast<float>(box.offsetY) + (height > 0.0f ? height / 2.0f - kClearance : 0.0f);
    float y = bottom;
    for (int i = 0; i < 1 << 16; ++i) {
        if (probeWallAt(direction, QorVector3(ahead.x, y, ahead.z), effective, point)) return true;
        if (y >= top || !(step > 0.0f)) return false;
        y = std::min(y + step, top);
    }
    return false;
}

float OzrcAdjBase::runAdjustCheck(uint8_t direction) const {
    Check::Adjust::Params params;
    params.owner = mOwner;
    params.direction = direction;
    params.position = getPosition();
    const uint32_t closedAreas = 1;
    Check::Adjust::Result result;
    Check::Adjust::run(params, result, &closedAreas);
    return result.distance;
}

bool OzrcAdjBase::checkAreaUp() const {
    return mTransform && runAdjustCheck(Up) >= kAreaUpLimit;
}

bool OzrcAdjBase::checkAreaDown(float lowestDistance, float highestY) const {
    if (!mTransform) return false;
    const float d = runAdjustCheck(Down);
    return lowestDistance <= d && getPosition().y + d <= highestY;
}

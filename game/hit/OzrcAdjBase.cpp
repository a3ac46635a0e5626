#include "game/hit/OzrcAdjBase.h"

#include "game/hit/OzrcCollEx.h"

#include <algorithm>
#include <cmath>

float OzrcAdjBase::Box::edge(uint8_t side) const {
    const QorVector3 centre(static_cast<float>(offsetX), static_cast<float>(offsetY), 0.0f);
    return OzrcCollEx::getRectEdge(side, centre, static_cast<float>(width), static_cast<float>(height));
}

OzrcAdjBase::Box OzrcAdjBase::Box::fromRect(float minX, float minY, float maxX, float maxY) {
    Box box;
    box.width = static_cast<int32_t>(maxX - minX);
    box.height = static_cast<int32_t>(maxY - minY);
    box.offsetX = static_cast<int32_t>(minX) + box.width / 2;
    box.offsetY = static_cast<int32_t>(minY) + box.height / 2;
    return box;
}

QorVector3 OzrcAdjBase::Contact::unsetContactPoint() {
    return QorVector3(OzrcCollEx::kUnsetCoordinate);
}

void OzrcAdjBase::Contact::clear() {
    *this = Contact();
}

void OzrcAdjBase::Contact::classify(uint32_t touched) {
    using namespace OzrcCollEx::Code;
    flags |= hasOneWay(touched) ? kOneWay : kNotOneWay;
    flags |= hasFloorFlag(touched) ? kFloorFlag : kNoFloorFlag;
    if (hasWallFlag(touched))
        flags |= kWallFlag;
    else
        attributeFlags |= kNoWallFlag;
    attributeFlags |= hasBarrier(touched) ? kBarrier : kNoBarrier;
    attributeFlags |= hasContactFlag(touched) ? kContactFlag : kNoContactFlag;
}

void OzrcAdjBase::Contact::addCell(uint8_t facing, uint32_t touched, const QorVector3& at) {
    using namespace OzrcCollEx::Code;
    flags |= kTerrain;
    classify(touched);
    if (facing != OzrcCollEx::Up) return;

    if (hasConveyor(touched)) {
        const float speed = OzrcCollEx::getConveyorSpeed(at);
        if (hasConveyorLeft(touched))
            conveyorLeft = std::min(conveyorLeft, speed);
        else
            conveyorRight = std::max(conveyorRight, speed);
    }
    conveyorSpeed = conveyorRight + conveyorLeft;

    attributeFlags |= hasSink(touched) ? kSink : kNoSink;
    // Sinking only while every touched floor cell sinks; the fastest wins.
    if (attributeFlags & kNoSink) {
        sinkDelay = 0.0f;
        sinkSpeed = 0.0f;
    } else {
        const float delay = OzrcCollEx::getSinkDelay(at);
        const float speed = OzrcCollEx::getSinkSpeed(at);
        if (sinkSpeed == 0.0f || speed > sinkSpeed) {
            sinkSpeed = speed;
            sinkDelay = delay;
        }
    }
    previousSinkSpeed = sinkSpeed;
}

void OzrcAdjBase::Contact::addObject(uint32_t touched) {
    flags |= kObject;
    classify(touched);
}

void OzrcAdjBase::Contact::addArea(uint32_t touched) {
    flags |= kArea;
    classify(touched);
}

OzrcAdjBase::ObjContact::ObjContact(const ObjContact& other) : Contact(other) {
    link.hook(other.link.get());
}

OzrcAdjBase::ObjContact& OzrcAdjBase::ObjContact::operator=(const ObjContact& other) {
    if (this == &other) return *this;
    Contact::operator=(other);
    link.hook(other.link.get());
    return *this;
}

void OzrcAdjBase::ObjContact::clear() {
    Contact::clear();
    link.unhook();
}

bool OzrcAdjBase::ContactSet::hasSurfaceFlag(uint8_t side) const {
    if (side > 3) return false;
    const uint8_t facing = OzrcCollEx::getOppositeSide(side);
    return contacts[facing].hasSurfaceFlag(OzrcCollEx::getAxis(facing) == 1);
}

bool OzrcAdjBase::ContactSet::hasContactFlag(uint8_t side) const {
    if (side > 3) return false;
    return contacts[OzrcCollEx::getOppositeSide(side)].isAllContactFlag();
}

void OzrcAdjBase::DropAnchor::update(const QorVector3& position, const QorVector3& floorPoint,
                                     QorObjAdjust* floorObject) {
    bool changed = false;
    if (floorPoint.x != OzrcCollEx::kUnsetCoordinate) {
        anchor = floorPoint;
        link.unhook();
        changed = true;
    }
    if (floorObject) {
        link.hook(floorObject);
        anchor = OzrcCollEx::unsetPoint();
        changed = true;
    }
    if (changed || position.y > lastPosition.y) dropping = 0;
    lastPosition = position;
}

bool OzrcAdjBase::DropAnchor::allowsFloorAt(const QorVector3& point) const {
    if (!dropping || anchor.x == OzrcCollEx::kUnsetCoordinate || point.x == OzrcCollEx::kUnsetCoordinate)
        return true;
    if (!OzrcCollEx::Code::hasOneWay(OzrcCollEx::getGroundCode(point))) return true;
    QorVector3 end;
    const float dx = point.x - anchor.x;
    const int32_t mask = 0;
    if (OzrcCollEx::moveAlongMapX(anchor, dx, mask, end)) return true;
    return !(std::fabs(point.y - end.y) < OzrcCollEx::getCellHeight());
}

bool OzrcAdjBase::DropAnchor::allowsObject(const QorObjAdjust* object) const {
    return !(dropping && object == link.get());
}

void OzrcAdjBase::clearContacts(ContactSet& set) {
    for (ObjContact& contact : set.contacts) contact.clear();
    set.displacement = QorVector3(0.0f);
}

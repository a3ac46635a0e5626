#pragma once
// How the collision code reads a map: cell and area sizes, search lengths and
// the masks that give the attribute bits of a chip their meaning. The base
// describes no usable terrain; the game installs its own.

#include "engine/core/QorObject.h"

#include <cstdint>

class QorVector3;

// An engine object with a descriptor of its own; derived infos keep it.
class OzrcCollInfo : public QorObject {
    QOR_DECLARE_DTI(OzrcCollInfo)
    using SPtr = QorTSharedPointer<OzrcCollInfo>;

    OzrcCollInfo() = default;
    ~OzrcCollInfo() override;

    virtual float getCellWidth() const { return 0.0f; }
    virtual float getCellHeight() const { return 0.0f; }
    virtual float getAreaWidth() const { return 0.0f; }
    virtual float getAreaHeight() const { return 0.0f; }
    virtual uint32_t getOneWayMask() const { return 0; }
    virtual uint32_t getAttrMask1() const { return 0; }
    virtual uint32_t getAttrMask2() const { return 0; }
    virtual uint32_t getAttrMask3() const { return 0; }
    virtual uint32_t getAttrMask4() const { return 0; }
    virtual uint32_t getAttrMask5() const { return 0; }
    virtual uint32_t getAttrMask6() const { return 0; }
    virtual uint32_t getAttrMask7() const { return 0; }
    virtual uint32_t getAttrMask8() const { return 0; }
    virtual const uint32_t* getAreaMaskTable() const;
    virtual uint32_t getAreaMaskCount() const { return 1; }
    virtual const uint32_t* getLineMaskTable() const { return nullptr; }
    virtual uint32_t getLineCount() const { return 0; }
    virtual float getPointValue1(const QorVector3&) const { return 0.0f; }
    virtual float getPointValue2(const QorVector3&) const { return 0.0f; }
    virtual float getPointValue3(const QorVector3&) const { return 0.0f; }
    virtual float getSearchLengthX() const { return 2.0f * getAreaWidth(); }
    virtual float getSearchLengthY() const { return 2.0f * getAreaHeight(); }
    virtual float getStepX() const { return getCellWidth(); }
    virtual float getStepY() const { return getCellHeight(); }
    // Largest ground height difference that still counts as a flush step.
    virtual float getStepTolerance() const { return 1.0f; }
};

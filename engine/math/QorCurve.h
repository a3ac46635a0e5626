#pragma once
// Vector geometry shared by moving objects: points on Bezier curves, turning a
// heading towards a target by a limited angle, keeping a point inside a box.

#include "engine/math/QorVector.h"

// With passThrough the curve goes through c at t = 0.5 instead of being pulled
// towards it. t is not clamped.
QorVector3 calcQuadBezier(const QorVector3& p0, const QorVector3& c, const QorVector3& p2, float t,
                          bool passThrough);
QorVector3 calcCubicBezier(const QorVector3& p0, const QorVector3& p1, const QorVector3& p2,
                           const QorVector3& p3, float t);

// Turns the heading of current towards that of target (x-y plane) by at most
// maxTurnDegrees (its sign ignored), the shorter way round; a half turn goes
// counter-clockwise. The result is a unit vector with z = 0.
QorVector3 rotateDirTowards(const QorVector3& current, const QorVector3& target, float maxTurnDegrees);
// The same rule on angles in radians; the result is in [0, 2pi).
float rotateAngleTowards(float current, float target, float maxTurnRadians);

// point with x limited to [centre.x + box.x, centre.x + box.z] and y to
// [centre.y + box.y, centre.y + box.w]; the lower bound wins when the box is
// inverted. z = 0.
QorVector3 clampPointToBox(const QorVector3& centre, const QorVector3& point, const QorVector4& box);

#include "engine/math/QorCurve.h"

#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kTwoPi = 2.0f * kPi;

// Into [0, 2pi). Far-off angles are reduced first so the loops stay short; a
// NaN falls through both loops unchanged.
float normalizeAngle(float angle) {
    if (std::fabs(angle) > 2.0f * kTwoPi) angle = std::fmod(angle, kTwoPi);
    while (angle < 0.0f) angle += kTwoPi;
    while (angle >= kTwoPi) angle -= kTwoPi;
    return angle;
}

float quad(float p0, float c, float p2, float t) {
    const float u = 1.0f - t;
    return u * u * p0 + 2.0f * t * u * c + t * t * p2;
}

float cubic(float p0, float p1, float p2, float p3, float t) {
    const float u = 1.0f - t;
    return u * u * u * p0 + 3.0f * t * u * u * p1 + 3.0f * t * t * u * p2 + t * t * t * p3;
}

// Both angles already normalised, step s >= 0.
float turnTowards(float current, float target, float s) {
    if (s >= kPi) return target;
    const float d = normalizeAngle(target - current);
    const float remaining = d <= kPi ? d : kTwoPi - d;
    if (s >= remaining) return target;
    return normalizeAngle(d <= kPi ? current + s : current - s);
}

float clampLowerFirst(float value, float lower, float upper) {
    if (value < lower) return lower;
    if (value > upper) return upper;
    return value;
}

} // namespace

QorVector3 calcQuadBezier(const QorVector3& p0, const QorVector3& c, const QorVector3& p2, float t,
                          bool passThrough) {
    QorVector3 control = c;
    if (passThrough) {
        control = QorVector3((4.0f * c.x - p0.x - p2.x) / 2.0f, (4.0f * c.y - p0.y - p2.y) / 2.0f,
                             (4.0f * c.z - p0.z - p2.z) / 2.0f);
    }
    return QorVector3(quad(p0.x, control.x, p2.x, t), quad(p0.y, control.y, p2.y, t),
                      quad(p0.z, control.z, p2.z, t));
}

QorVector3 calcCubicBezier(const QorVector3& p0, const QorVector3& p1, const QorVector3& p2,
                           const QorVector3& p3, float t) {
    return QorVector3(cubic(p0.x, p1.x, p2.x, p3.x, t), cubic(p0.y, p1.y, p2.y, p3.y, t),
                      cubic(p0.z, p1.z, p2.z, p3.z, t));
}

QorVector3 rotateDirTowards(const QorVector3& current, const QorVector3& target, float maxTurnDegrees) {
    const float s = std::fabs(maxTurnDegrees * kPi / 180.0f);
    const float theta = turnTowards(normalizeAngle(std::atan2(current.y, current.x)),
                                    normalizeAngle(std::atan2(target.y, target.x)), s);
    return QorVector3(std::cos(theta), std::sin(theta), 0.0f);
}

float rotateAngleTowards(float current, float target, float maxTurnRadians) {
    return turnTowards(normalizeAngle(current), normalizeAngle(target), std::fabs(maxTurnRadians));
}

QorVector3 clampPointToBox(const QorVector3& centre, const QorVector3& point, const QorVector4& box) {
    return QorVector3(clampLowerFirst(point.x, centre.x + box.x, centre.x + box.z),
                      clampLowerFirst(point.y, centre.y + box.y, centre.y + box.w), 0.0f);
}

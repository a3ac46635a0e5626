#pragma once
// Hit angles: which way a contact blows the defender, in radians in the
// works' frame. Each calculator answers true when it wrote an angle to use;
// kinds 0 to 12 index them in this order.

#include <cstdint>

class cHitJudgeBlock;

// Pi when the attacker is mirrored, else 0.
bool calcBlowAngleByFacing(const cHitJudgeBlock& block, float& angle);
// Pi when the attacker is not mirrored, else 0.
bool calcBlowAngleAgainstFacing(const cHitJudgeBlock& block, float& angle);
// The attacker's z rotation plus an offset, plus pi when mirrored.
bool calcBlowAngleByRotation(const cHitJudgeBlock& block, float& angle);
bool calcBlowAngleByRotation90(const cHitJudgeBlock& block, float& angle);
bool calcBlowAngleByRotation180(const cHitJudgeBlock& block, float& angle);
bool calcBlowAngleByRotation270(const cHitJudgeBlock& block, float& angle);
// Along the attacker's velocity; 0 and false when it stands still.
bool calcBlowAngleByMotion(const cHitJudgeBlock& block, float& angle);
// From a source to a target point; 0 and false when they coincide.
bool calcBlowAngleByPosToCenter(const cHitJudgeBlock& block, float& angle);
bool calcBlowAngleByPosToRect(const cHitJudgeBlock& block, float& angle);
bool calcBlowAngleByPosition(const cHitJudgeBlock& block, float& angle);
bool calcBlowAngleByCenterToRect(const cHitJudgeBlock& block, float& angle);
bool calcBlowAngleByRectToCenter(const cHitJudgeBlock& block, float& angle);
bool calcBlowAngleByRectToRect(const cHitJudgeBlock& block, float& angle);

// Kinds 13 and above give 0.
float calcBlowAngle(uint32_t kind, const cHitJudgeBlock& block, float defaultAngle);
// Kinds 13 and above write 0 and answer true.
bool calcBlowAngleOrZero(uint32_t kind, const cHitJudgeBlock& block, float& angle);

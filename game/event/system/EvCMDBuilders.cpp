#include "game/event/system/EvCMDBuilders.h"

#include <utility>

using EvCMD = cEventSystemTask::EvCMD;
namespace Cmd = EventCommand;

namespace {

int32_t flag(bool value) {
    return value ? 1 : 0;
}

} // namespace

EvCMD makeEvCMD_WAIT_FRAME(float time) {
    return EvCMD(Cmd::WAIT_FRAME, 0, 0, 0, time);
}

EvCMD makeEvCMD_WAIT_FADE() {
    return EvCMD(Cmd::WAIT_FADE);
}

EvCMD makeEvCMD_WAIT_CAMERA_MOVE() {
    return EvCMD(Cmd::WAIT_CAMERA_MOVE);
}

EvCMD makeEvCMD_WAIT_WORK(int32_t workNo) {
    return EvCMD(Cmd::WAIT_WORK, workNo);
}

EvCMD makeEvCMD_FADE_IN(float time, int32_t fadeType) {
    return EvCMD(Cmd::FADE_IN, fadeType, 0, 0, time);
}

EvCMD makeEvCMD_FADE_OUT(float time, int32_t fadeType) {
    return EvCMD(Cmd::FADE_OUT, fadeType, 0, 0, time);
}

EvCMD makeEvCMD_JOY_CTRL(bool enable) {
    return EvCMD(Cmd::JOY_CTRL, 0, 0, 0, enable ? 1.0f : 0.0f);
}

EvCMD makeEvCMD_SET_CAMERA_POS_FIX(const math::Vector3& position) {
    return EvCMD(Cmd::SET_CAMERA_POS_FIX, 0, 0, 0, position.x, position.y, position.z);
}

EvCMD makeEvCMD_SET_CAMERA_POS_SMOOTH(const math::Vector3& position) {
    return EvCMD(Cmd::SET_CAMERA_POS_SMOOTH, 0, 0, 0, position.x, position.y, position.z);
}

EvCMD makeEvCMD_SET_CAMERA_MOVE_SPEED(const math::Vector3& speed) {
    return EvCMD(Cmd::SET_CAMERA_MOVE_SPEED, 0, 0, 0, speed.x, speed.y, speed.z);
}

EvCMD makeEvCMD_SET_CAMERA_PL_AIM() {
    return EvCMD(Cmd::SET_CAMERA_PL_AIM, 0, 0, 0, 1.0f);
}

EvCMD makeEvCMD_SET_CAMERA_LIMIT_OF_MOVE(float centreX, float centreY, float width, float height) {
    return EvCMD(Cmd::SET_CAMERA_LIMIT_OF_MOVE, 0, 0, 0, centreY + height / 2, centreY - height / 2,
                 centreX - width / 2, centreX + width / 2);
}

EvCMD makeEvCMD_CLEAR_CAMERA_LIMIT_OF_MOVE() {
    return EvCMD(Cmd::CLEAR_CAMERA_LIMIT_OF_MOVE);
}

EvCMD makeEvCMD_BOOT_WORK(int32_t workNo, int32_t kind, int32_t number, const math::Vector3& position,
                          uint32_t value0, uint32_t value1, uint32_t value2, uint32_t value3) {
    return EvCMD(Cmd::BOOT_WORK, workNo, kind, number, position.x, position.y, position.z, 0.0f,
                 float(value0), float(value1), float(value2), float(value3));
}

EvCMD makeEvCMD_ACTION_WORK(int32_t workNo, int32_t actionId, float arg0, float arg1, float arg2, float arg3,
                            float arg4, float arg5, float arg6, float arg7) {
    return EvCMD(Cmd::ACTION_WORK, workNo, actionId, 0, arg0, arg1, arg2, arg3, arg4, arg5, arg6, arg7);
}

EvCMD makeEvCMD_REMOVE_WORK(int32_t workNo) {
    return EvCMD(Cmd::REMOVE_WORK, workNo);
}

EvCMD makeEvCMD_BOOT_HUD_BEGIN_END() {
    return EvCMD(Cmd::BOOT_HUD_BEGIN_END, 1, 1);
}

EvCMD makeEvCMD_BOOT_HUD_BEGIN() {
    return EvCMD(Cmd::BOOT_HUD_BEGIN_END, 1, 0);
}

EvCMD makeEvCMD_WAIT_PL() {
    return EvCMD(Cmd::WAIT_PL);
}

EvCMD makeEvCMD_PL_RUN(float value) {
    return EvCMD(Cmd::PL_RUN, 0, 0, 0, value);
}

EvCMD makeEvCMD_SET_SMOOTH_CAMERA_SPEED_MAX(const math::Vector3& speed) {
    return EvCMD(Cmd::SET_SMOOTH_CAMERA_SPEED_MAX, 0, 0, 0, speed.x, speed.y, speed.z);
}

EvCMD makeEvCMD_SET_EVENT_CAMERA_MODE(int32_t mode) {
    return EvCMD(Cmd::SET_EVENT_CAMERA_MODE, mode);
}

EvCMD makeEvCMD_BGM_OFF(float time, int32_t slot) {
    return EvCMD(Cmd::BGM_OFF, slot, 0, 0, time);
}

EvCMD makeEvCMD_BGM_PLAY(uint32_t song, float time, int32_t slot) {
    return EvCMD(Cmd::BGM_PLAY, slot, 0, 0, time, float(song));
}

EvCMD makeEvCMD_BGM_VOLUME_CHANGE(float value0, float value1) {
    return EvCMD(Cmd::BGM_VOLUME_CHANGE, 0, 0, 0, value0, value1);
}

EvCMD makeEvCMD_WAIT_WORK_STATUS(int32_t workNo, int32_t statusId) {
    return EvCMD(Cmd::WAIT_WORK_STATUS, workNo, statusId);
}

EvCMD makeEvCMD_WAIT_BGM(int32_t slot) {
    return EvCMD(Cmd::WAIT_BGM, slot);
}

EvCMD makeEvCMD_PL_AREA(const math::Vector2& area) {
    return EvCMD(Cmd::PL_AREA, 0, 0, 0, area.x, area.y);
}

EvCMD makeEvCMD_PL_AREA_LEFT(float x) {
    return EvCMD(Cmd::PL_AREA, 1, 3, 0, x);
}

EvCMD makeEvCMD_PL_AREA_OFF() {
    return EvCMD(Cmd::PL_AREA, -1);
}

EvCMD makeEvCMD_WAIT_PL_LAND() {
    return EvCMD(Cmd::WAIT_PL_LAND);
}

EvCMD makeEvCMD_SET_TALK_DEMO_PARAM_FILENAME(QorString fileName) {
    EvCMD command(Cmd::SET_TALK_DEMO_PARAM_FILENAME);
    command.mText = std::move(fileName);
    return command;
}

EvCMD makeEvCMD_SET_TALK_DEMO_PARAM_LABEL(QorString label) {
    EvCMD command(Cmd::SET_TALK_DEMO_PARAM_LABEL);
    command.mText = std::move(label);
    return command;
}

EvCMD makeEvCMD_SET_TALK_DEMO_PARAM_NO(int32_t number) {
    return EvCMD(Cmd::SET_TALK_DEMO_PARAM_NO, number);
}

EvCMD makeEvCMD_TALK_DEMO() {
    return EvCMD(Cmd::TALK_DEMO);
}

EvCMD makeEvCMD_SET_FLAG(int32_t flagNo, bool value) {
    return EvCMD(Cmd::SET_FLAG, flagNo, flag(value));
}

EvCMD makeEvCMD_SET_SKIP_ENABLE(bool enable) {
    return EvCMD(Cmd::SET_SKIP_ENABLE, flag(enable));
}

EvCMD makeEvCMD_SKIP_BREAK() {
    return EvCMD(Cmd::SKIP_BREAK);
}

EvCMD makeEvCMD_SCENE_PAUSE(bool pause) {
    return EvCMD(Cmd::SCENE_PAUSE, flag(pause));
}

EvCMD makeEvCMD_SET_COK_STATE_ON() {
    return EvCMD(Cmd::SET_COK_STATE, 1);
}

EvCMD makeEvCMD_SET_COK_STATE_OFF() {
    return EvCMD(Cmd::SET_COK_STATE, 0);
}

EvCMD makeEvCMD_SET_JOY_STATE(int32_t state, float value) {
    return EvCMD(Cmd::SET_JOY_STATE, state, 0, 0, value);
}

EvCMD makeEvCMD_CLEAR_JOY_STATE() {
    return EvCMD(Cmd::CLEAR_JOY_STATE);
}

EvCMD makeEvCMD_PL_PAUSE(bool pause0, bool pause1) {
    return EvCMD(Cmd::PL_PAUSE, flag(pause0), flag(pause1));
}

EvCMD makeEvCMD_PL_WARP(const math::Vector2& position, bool value) {
    return EvCMD(Cmd::PL_WARP, flag(value), 0, 0, position.x, position.y);
}

EvCMD makeEvCMD_WARP_WORK(int32_t workNo, const math::Vector3& position) {
    return EvCMD(Cmd::WARP_WORK, workNo, 0, 0, position.x, position.y, position.z);
}

EvCMD makeEvCMD_SET_FLIPH_WORK(int32_t workNo, float direction) {
    return EvCMD(Cmd::SET_FLIPH_WORK, workNo, 0, 0, direction);
}

EvCMD makeEvCMD_PL_DEMO(int32_t action, float value, float arg0, float arg1, float arg2, float arg3,
                        float arg4, float arg5, float arg6) {
    return EvCMD(Cmd::PL_DEMO, 0, action, 0, value, arg0, arg1, arg2, arg3, arg4, arg5, arg6);
}

EvCMD makeEvCMD_WAIT_PL_DEMO() {
    return EvCMD(Cmd::WAIT_PL_DEMO);
}

EvCMD makeEvCMD_PL_AWAKENING(bool enable) {
    return EvCMD(Cmd::PL_AWAKENING, flag(enable));
}

EvCMD makeEvCMD_PL_DEMO_ZARU_MODE(int32_t mode) {
    return EvCMD(Cmd::PL_DEMO_ZARU_MODE, 0, mode);
}

EvCMD makeEvCMD_PL_DEMO_ZARU_EX_WEAPON(int32_t weapon) {
    return EvCMD(Cmd::PL_DEMO_ZARU_EX_WEAPON, 0, weapon);
}

EvCMD makeEvCMD_PL_DEMO_HOVER_ENABLE(bool enable) {
    return EvCMD(Cmd::PL_DEMO_HOVER_ENABLE, flag(enable));
}

EvCMD makeEvCMD_PL_DEMO_OVER_DRIVE_DISABLE(bool disable) {
    return EvCMD(Cmd::PL_DEMO_OVER_DRIVE_DISABLE, flag(disable));
}

EvCMD makeEvCMD_PL_EVENT_FLAG_SET() {
    return EvCMD(Cmd::PL_EVENT_FLAG, 0, 0);
}

EvCMD makeEvCMD_PL_EVENT_FLAG_CLEAR() {
    return EvCMD(Cmd::PL_EVENT_FLAG, 0, 1);
}

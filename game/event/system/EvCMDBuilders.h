#pragma once
// Builders of the command records that events write in code: each returns a
// complete record with its command's code and the arguments in their words,
// every other word 0, an empty text and index 0.
//
//   std::vector<cEventSystemTask::EvCMD> steps = {makeEvCMD_FADE_IN(30.0f, 0), makeEvCMD_WAIT_FADE(),
//                               makeEvCMD_BOOT_HUD_BEGIN(), makeEvCMD_WAIT_FRAME(60.0f)};
//
// Integers and flags (1 or 0) go into words 0 to 2, times, positions and
// speeds into words 3 to 10; what each word means is told with its command.
// Commands without a builder come only from event data files.

#include "game/event/system/EvCMD.h"

#include "engine/math/Vector.h"

#include <cstdint>

cEventSystemTask::EvCMD makeEvCMD_WAIT_FRAME(float time);
cEventSystemTask::EvCMD makeEvCMD_WAIT_FADE();
cEventSystemTask::EvCMD makeEvCMD_WAIT_CAMERA_MOVE();
cEventSystemTask::EvCMD makeEvCMD_WAIT_WORK(int32_t workNo);
cEventSystemTask::EvCMD makeEvCMD_FADE_IN(float time, int32_t fadeType);
cEventSystemTask::EvCMD makeEvCMD_FADE_OUT(float time, int32_t fadeType);
// The one flag stored as a float: word 3 = 1.0 or 0.0.
cEventSystemTask::EvCMD makeEvCMD_JOY_CTRL(bool enable);
cEventSystemTask::EvCMD makeEvCMD_SET_CAMERA_POS_FIX(const math::Vector3& position);
cEventSystemTask::EvCMD makeEvCMD_SET_CAMERA_POS_SMOOTH(const math::Vector3& position);
cEventSystemTask::EvCMD makeEvCMD_SET_CAMERA_MOVE_SPEED(const math::Vector3& speed);
cEventSystemTask::EvCMD makeEvCMD_SET_CAMERA_PL_AIM();
// A box by its centre and size, as its top, bottom, left and right limits in
// words 3 to 6.
cEventSystemTask::EvCMD makeEvCMD_SET_CAMERA_LIMIT_OF_MOVE(float centreX, float centreY, float width,
                                                           float height);
cEventSystemTask::EvCMD makeEvCMD_CLEAR_CAMERA_LIMIT_OF_MOVE();
// The creation values go into words 7 to 10 as floats; word 6 stays 0.
cEventSystemTask::EvCMD makeEvCMD_BOOT_WORK(int32_t workNo, int32_t kind, int32_t number,
                                            const math::Vector3& position, uint32_t value0 = 0,
                                            uint32_t value1 = 0, uint32_t value2 = 0, uint32_t value3 = 0);
// The action parameter (word 2) stays 0.
cEventSystemTask::EvCMD makeEvCMD_ACTION_WORK(int32_t workNo, int32_t actionId, float arg0 = 0.0f,
                                              float arg1 = 0.0f, float arg2 = 0.0f, float arg3 = 0.0f,
                                              float arg4 = 0.0f, float arg5 = 0.0f, float arg6 = 0.0f,
                                              float arg7 = 0.0f);
cEventSystemTask::EvCMD makeEvCMD_REMOVE_WORK(int32_t workNo);
// Both show the begin banner: (1, 1) and (1, 0).
cEventSystemTask::EvCMD makeEvCMD_BOOT_HUD_BEGIN_END();
cEventSystemTask::EvCMD makeEvCMD_BOOT_HUD_BEGIN();
cEventSystemTask::EvCMD makeEvCMD_WAIT_PL();
cEventSystemTask::EvCMD makeEvCMD_PL_RUN(float value);
cEventSystemTask::EvCMD makeEvCMD_SET_SMOOTH_CAMERA_SPEED_MAX(const math::Vector3& speed);
cEventSystemTask::EvCMD makeEvCMD_SET_EVENT_CAMERA_MODE(int32_t mode);
cEventSystemTask::EvCMD makeEvCMD_BGM_OFF(float time, int32_t slot);
// The song number goes into word 4 as a float.
cEventSystemTask::EvCMD makeEvCMD_BGM_PLAY(uint32_t song, float time, int32_t slot);
cEventSystemTask::EvCMD makeEvCMD_BGM_VOLUME_CHANGE(float value0, float value1);
cEventSystemTask::EvCMD makeEvCMD_WAIT_WORK_STATUS(int32_t workNo, int32_t statusId);
cEventSystemTask::EvCMD makeEvCMD_WAIT_BGM(int32_t slot);
// Three forms of PL_AREA: a box (word 0 = 0), a left edge (1, 3, x) and off (-1).
cEventSystemTask::EvCMD makeEvCMD_PL_AREA(const math::Vector2& area);
cEventSystemTask::EvCMD makeEvCMD_PL_AREA_LEFT(float x);
cEventSystemTask::EvCMD makeEvCMD_PL_AREA_OFF();
cEventSystemTask::EvCMD makeEvCMD_WAIT_PL_LAND();
// The text is taken whole, its cached number included.
cEventSystemTask::EvCMD makeEvCMD_SET_TALK_DEMO_PARAM_FILENAME(QorString fileName);
cEventSystemTask::EvCMD makeEvCMD_SET_TALK_DEMO_PARAM_LABEL(QorString label);
cEventSystemTask::EvCMD makeEvCMD_SET_TALK_DEMO_PARAM_NO(int32_t number);
cEventSystemTask::EvCMD makeEvCMD_TALK_DEMO();
cEventSystemTask::EvCMD makeEvCMD_SET_FLAG(int32_t flag, bool value);
cEventSystemTask::EvCMD makeEvCMD_SET_SKIP_ENABLE(bool enable);
cEventSystemTask::EvCMD makeEvCMD_SKIP_BREAK();
cEventSystemTask::EvCMD makeEvCMD_SCENE_PAUSE(bool pause);
cEventSystemTask::EvCMD makeEvCMD_SET_COK_STATE_ON();
cEventSystemTask::EvCMD makeEvCMD_SET_COK_STATE_OFF();
cEventSystemTask::EvCMD makeEvCMD_SET_JOY_STATE(int32_t state, float value);
cEventSystemTask::EvCMD makeEvCMD_CLEAR_JOY_STATE();
cEventSystemTask::EvCMD makeEvCMD_PL_PAUSE(bool pause0, bool pause1);
cEventSystemTask::EvCMD makeEvCMD_PL_WARP(const math::Vector2& position, bool flag);
cEventSystemTask::EvCMD makeEvCMD_WARP_WORK(int32_t workNo, const math::Vector3& position);
cEventSystemTask::EvCMD makeEvCMD_SET_FLIPH_WORK(int32_t workNo, float direction);
// Word 1 = the integer, words 3 to 10 = the floats; words 0 and 2 stay 0.
cEventSystemTask::EvCMD makeEvCMD_PL_DEMO(int32_t action, float value, float arg0 = 0.0f, float arg1 = 0.0f,
                                          float arg2 = 0.0f, float arg3 = 0.0f, float arg4 = 0.0f,
                                          float arg5 = 0.0f, float arg6 = 0.0f);
cEventSystemTask::EvCMD makeEvCMD_WAIT_PL_DEMO();
cEventSystemTask::EvCMD makeEvCMD_PL_AWAKENING(bool enable);
cEventSystemTask::EvCMD makeEvCMD_PL_DEMO_ZARU_MODE(int32_t mode);
cEventSystemTask::EvCMD makeEvCMD_PL_DEMO_ZARU_EX_WEAPON(int32_t weapon);
cEventSystemTask::EvCMD makeEvCMD_PL_DEMO_HOVER_ENABLE(bool enable);
cEventSystemTask::EvCMD makeEvCMD_PL_DEMO_OVER_DRIVE_DISABLE(bool disable);
// Event flag 0 of the player: set is (0, 0), clear (0, 1).
cEventSystemTask::EvCMD makeEvCMD_PL_EVENT_FLAG_SET();
cEventSystemTask::EvCMD makeEvCMD_PL_EVENT_FLAG_CLEAR();

#pragma once
// The event commands, one row each: the code stored in event data files and
// compiled into events that build their lists in code, and the name that
// names the command's coroutine (co_WAIT_FRAME), its argument record
// (QorCoArgsco_WAIT_FRAME) and its builder (makeEvCMD_WAIT_FRAME). Related
// commands are spread over the numbering: the codes are fixed by the data.

#include <cstdint>

#define OZ_EVENT_COMMANDS(X)                                                                                 \
    X(1, TEST_EVENT)                                                                                         \
    X(2, WAIT_FRAME)                                                                                         \
    X(3, WAIT_FADE)                                                                                          \
    X(4, WAIT_CAMERA_MOVE)                                                                                   \
    X(5, WAIT_CAMERA_SHAKE)                                                                                  \
    X(6, WAIT_WORK)                                                                                          \
    X(7, WAIT_TEXT)                                                                                          \
    X(8, FADE_IN)                                                                                            \
    X(9, FADE_OUT)                                                                                           \
    X(10, JOY_CTRL)                                                                                          \
    X(11, SET_CAMERA_POS_FIX)                                                                                \
    X(12, SET_CAMERA_POS_SMOOTH)                                                                             \
    X(13, SET_CAMERA_MOVE_SPEED)                                                                             \
    X(14, SET_CAMERA_PL_AIM)                                                                                 \
    X(15, SET_CAMERA_LIMIT_OF_MOVE)                                                                          \
    X(16, CLEAR_CAMERA_LIMIT_OF_MOVE)                                                                        \
    X(17, SHAKE_CAMERA_X)                                                                                    \
    X(18, SHAKE_CAMERA_Y)                                                                                    \
    X(19, SHAKE_CAMERA_XY)                                                                                   \
    X(20, BOOT_WORK)                                                                                         \
    X(21, ACTION_WORK)                                                                                       \
    X(22, REMOVE_WORK)                                                                                       \
    X(23, REMOVE_ALL_WORK)                                                                                   \
    X(24, TEXT_SET_JSON)                                                                                     \
    X(25, TEXT_SET_TEXT)                                                                                     \
    X(26, TEXT_EXIT)                                                                                         \
    X(27, WAIT_WORK_LIFE)                                                                                    \
    X(28, BOOT_HUD_BEGIN_END)                                                                                \
    X(29, BOOT_HUD_BS_GAUGE)                                                                                 \
    X(30, WAIT_PL)                                                                                           \
    X(31, PL_RUN)                                                                                            \
    X(32, SET_SMOOTH_CAMERA_SPEED_MAX)                                                                       \
    X(33, SET_EVENT_CAMERA_MODE)                                                                             \
    X(34, WAIT_SHUTTER)                                                                                      \
    X(35, SHUTTER_OPEN)                                                                                      \
    X(36, SHUTTER_CLOSE)                                                                                     \
    X(37, PL_SHUTTER)                                                                                        \
    X(38, BGM_OFF)                                                                                           \
    X(39, BGM_PLAY)                                                                                          \
    X(40, BGM_VOLUME_CHANGE)                                                                                 \
    X(41, AMB_OFF)                                                                                           \
    X(42, AMB_PLAY)                                                                                          \
    X(43, AMB_VOLUME_CHANGE)                                                                                 \
    X(44, WAIT_WORK_STATUS)                                                                                  \
    X(45, MIDDLE_BOSS_EXPLOSION)                                                                             \
    X(46, WAIT_BGM)                                                                                          \
    X(47, PL_AREA)                                                                                           \
    X(48, WAIT_PL_LAND)                                                                                      \
    X(49, SET_TALK_DEMO_PARAM_FILENAME)                                                                      \
    X(50, SET_TALK_DEMO_PARAM_LABEL)                                                                         \
    X(51, SET_TALK_DEMO_PARAM_NO)                                                                            \
    X(52, TALK_DEMO)                                                                                         \
    X(53, SET_FLAG)                                                                                          \
    X(54, SET_SKIP_ENABLE)                                                                                   \
    X(55, SKIP_BREAK)                                                                                        \
    X(56, SCENE_PAUSE)                                                                                       \
    X(57, SET_COK_STATE)                                                                                     \
    X(58, SET_JOY_STATE)                                                                                     \
    X(59, CLEAR_JOY_STATE)                                                                                   \
    X(60, PL_PAUSE)                                                                                          \
    X(61, PL_WARP)                                                                                           \
    X(62, WARP_WORK)                                                                                         \
    X(63, SET_FLIPH_WORK)                                                                                    \
    X(64, PL_DEMO)                                                                                           \
    X(65, WAIT_PL_DEMO)                                                                                      \
    X(66, PL_AWAKENING)                                                                                      \
    X(67, PL_DEMO_ZARU_MODE)                                                                                 \
    X(68, PL_DEMO_ZARU_EX_WEAPON)                                                                            \
    X(69, PL_DEMO_HOVER_ENABLE)                                                                              \
    X(70, PL_DEMO_OVER_DRIVE_DISABLE)                                                                        \
    X(71, PL_SET_SKIP_INFO)                                                                                  \
    X(72, PL_RESET_SKIP_INFO)                                                                                \
    X(73, PL_EVENT_FLAG)

namespace EventCommand {

// The codes by name: EventCommand::WAIT_FRAME is 2.
enum Code : int32_t {
#define OZ_EVENT_COMMAND_CODE(code, name) name = code,
    OZ_EVENT_COMMANDS(OZ_EVENT_COMMAND_CODE)
#undef OZ_EVENT_COMMAND_CODE
};

inline constexpr int32_t kFirst = 1;
inline constexpr int32_t kLast = 73;

// Whether a record's code starts a command; any other code does nothing.
constexpr bool isCommand(int32_t code) {
    return code >= kFirst && code <= kLast;
}

// The command's name ("WAIT_FRAME"), or null for a code that is no command.
const char* getName(int32_t code);

} // namespace EventCommand

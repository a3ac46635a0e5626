#pragma once
// The commands the event characters' requests become. Each sets its kind;
// kinds from 2 mean something only to the class that receives them.
//
//     "move"         cCommand_Move (0)                   every character
//     "end"          cCommand_End (1)                    every character
//     "charaFadeOut" cCommand_CharaFadeOut (2), "charaFadeIn" (3)   Devava
//     "pray" cCommand_Pray (2), "blockNoise" (3), "flowerGraden" (4) Null
//     "fall" cCommand_Fall (2), "outage" (3)                 AnotherZaRu
//     "warmHoleIn" (2), "warmHoleScreenCenter" (3)           WarmHole

#include "game/event/chara/cEventCharaBase.h"

#define EVENT_CHARA_COMMAND(Class, kind)                                                                     \
    class Class : public cEventCharaBase::cCommand_Base {                                                    \
        QOR_DECLARE_DTI(Class)                                                                               \
        Class() : cCommand_Base(kind) {}                                                                     \
        ~Class() override;                                                                                   \
    };

#define EVENT_CHARA_PAYLOAD_COMMAND(Class, kind, field)                                                      \
    class Class : public cEventCharaBase::cCommand_Base {                                                    \
        QOR_DECLARE_DTI(Class)                                                                               \
        explicit Class(float value) : cCommand_Base(kind), field(value) {}                                   \
        ~Class() override;                                                                                   \
        float field;                                                                                         \
    };

// Signed horizontal distance in world units.
EVENT_CHARA_PAYLOAD_COMMAND(cCommand_Move, 0, mDistance)
EVENT_CHARA_COMMAND(cCommand_End, 1)
// Fade times in frames at normal speed.
EVENT_CHARA_PAYLOAD_COMMAND(cCommand_CharaFadeOut, 2, mTime)
EVENT_CHARA_PAYLOAD_COMMAND(cCommand_CharaFadeIn, 3, mTime)
EVENT_CHARA_COMMAND(cCommand_Pray, 2)
EVENT_CHARA_COMMAND(cCommand_BlockNoise, 3)
EVENT_CHARA_COMMAND(cCommand_FlowerGarden, 4)
EVENT_CHARA_COMMAND(cCommand_Fall, 2)
EVENT_CHARA_COMMAND(cCommand_Outage, 3)
EVENT_CHARA_COMMAND(cCommand_WarmHoleIn, 2)
EVENT_CHARA_COMMAND(cCommand_WarmHoleScreenCenter, 3)

#undef EVENT_CHARA_PAYLOAD_COMMAND
#undef EVENT_CHARA_COMMAND

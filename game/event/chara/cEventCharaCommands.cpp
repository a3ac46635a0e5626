#include "game/event/chara/cEventCharaCommands.h"

// Descriptors with the extra value 1 and no factory.
#define EVENT_CHARA_COMMAND_DTI(Class)                                                                       \
    QOR_DEFINE_DTI_EX(Class, #Class, &cEventCharaBase::cCommand_Base::sMyDTI, 1, nullptr)                    \
    Class::~Class() = default;

QOR_DEFINE_DTI_EX(cEventCharaBase::cCommand_Base, "cEventCharaBase::cCommand_Base", &QorObject::sMyDTI, 1,
                  nullptr)
cEventCharaBase::cCommand_Base::~cCommand_Base() = default;

EVENT_CHARA_COMMAND_DTI(cCommand_Move)
EVENT_CHARA_COMMAND_DTI(cCommand_End)
EVENT_CHARA_COMMAND_DTI(cCommand_CharaFadeOut)
EVENT_CHARA_COMMAND_DTI(cCommand_CharaFadeIn)
EVENT_CHARA_COMMAND_DTI(cCommand_Pray)
EVENT_CHARA_COMMAND_DTI(cCommand_BlockNoise)
EVENT_CHARA_COMMAND_DTI(cCommand_FlowerGarden)
EVENT_CHARA_COMMAND_DTI(cCommand_Fall)
EVENT_CHARA_COMMAND_DTI(cCommand_Outage)
EVENT_CHARA_COMMAND_DTI(cCommand_WarmHoleIn)
EVENT_CHARA_COMMAND_DTI(cCommand_WarmHoleScreenCenter)

#include "game/app/GameParamTables.h"

#include "game/hud/cHudWorkAbility.h"
#include "game/item/cItmWork.h"
#include "game/item/cItmWork02.h"
#include "game/work/effect/cEffWorkBossDead.h"

namespace {

// Every class's registration in boot order. A null entry is a class whose code
// has not landed; it takes its function here when it does.
constexpr GameParamRegistration kManifest[] = {
    {"registerSoundAttenuationParams", &registerSoundAttenuationParams},
    {"registerPlWork00Params", &registerPlWork00Params},
    {"registerZkWork01Params", nullptr},
    {"registerZkWork02Params", nullptr},
    {"registerZkWork03Params", nullptr},
    {"registerZkWork04Params", nullptr},
    {"registerZkWork05Params", nullptr},
    {"registerZkWork06Params", &registerZkWork06Params},
    {"registerZkWork07Params", nullptr},
    {"registerZkWork08Params", nullptr},
    {"registerZkWork09Params", &registerZkWork09Params},
    {"registerZkWork10Params", &registerZkWork10Params},
    {"registerZkWork12Params", &registerZkWork12Params},
    {"registerZkWork13Params", nullptr},
    {"registerZkWork14Params", nullptr},
    {"registerZkWork15Params", &registerZkWork15Params},
    {"registerZkWork16Params", nullptr},
    {"registerZkWork17Params", &registerZkWork17Params},
    {"registerZkWork18Params", &registerZkWork18Params},
    {"registerZkWork19Params", &registerZkWork19Params},
    {"registerZkWork20Params", &registerZkWork20Params},
    {"registerZkWork21Params", nullptr},
    {"registerZkWork22Params", &registerZkWork22Params},
    {"registerZkWork24Params", &registerZkWork24Params},
    {"registerZkWork25Params", nullptr},
    {"registerZkWork26Params", nullptr},
    {"registerZkWork27Params", nullptr},
    {"registerZkWork28Params", nullptr},
    {"registerZkWork29Params", nullptr},
    {"registerZkWork30Params", nullptr},
    {"registerZkWork31Params", &registerZkWork31Params},
    {"registerZkWork32Params", nullptr},
    {"registerZkWork33Params", nullptr},
    {"registerZkWork34Params", nullptr},
    {"registerMBsWork01Params", nullptr},
    {"registerMBsWork02Params", nullptr},
    {"registerMBsWork03Params", nullptr},
    {"registerMBsWork04Params", &registerMBsWork04Params},
    {"registerBsWorkYpsilonCommonParams", nullptr},
    {"registerBsWork01Params", nullptr},
    {"registerBsWork02Params", nullptr},
    {"registerBsWork03Params", nullptr},
    {"registerBsWork04Params", nullptr},
    {"registerBsWork05Params", nullptr},
    {"registerBsWork06Params", nullptr},
    {"registerBsWork07Params", nullptr},
    {"registerBsWork08Params", nullptr},
    {"registerBsWork09Params", nullptr},
    {"registerBsWork10Params", nullptr},
    {"registerBsWork11Params", nullptr},
    {"registerBsWork12Params", nullptr},
    {"registerBsWork13Params", nullptr},
    {"registerBsWork14Params", nullptr},
    {"registerBsWork15Params", nullptr},
    {"registerBsWork16Params", nullptr},
    {"registerBsWork17Params", nullptr},
    {"registerBsWork18Params", nullptr},
    {"registerGmkWork01Params", &registerGmkWork01Params},
    {"registerGmkWork02Params", &registerGmkWork02Params},
    {"registerGmkWork03Params", &registerGmkWork03Params},
    {"registerGmkWork04Params", &registerGmkWork04Params},
    {"registerGmkWork05Params", &registerGmkWork05Params},
    {"registerGmkWork07Params", &registerGmkWork07Params},
    {"registerGmkWork08Params", &registerGmkWork08Params},
    {"registerGmkWork16Params", &registerGmkWork16Params},
    {"registerGmkWork17Params", &registerGmkWork17Params},
    {"registerGmkWork19Params", &registerGmkWork19Params},
    {"registerGmkWork20Params", &registerGmkWork20Params},
    {"registerGmkWork22Params", &registerGmkWork22Params},
    {"registerGmkWork25Params", &registerGmkWork25Params},
    {"registerGmkWork26Params", &registerGmkWork26Params},
    {"registerGmkWork27Params", &registerGmkWork27Params},
    {"registerGmkWork28Params", &registerGmkWork28Params},
    {"registerGmkWork29Params", &registerGmkWork29Params},
    {"registerGmkWork30Params", &registerGmkWork30Params},
    {"registerGmkWork33Params", &registerGmkWork33Params},
    {"registerGmkWork35Params", &registerGmkWork35Params},
    {"registerItmWorkParams", &cItmWork::registerParams},
    {"registerItmWork01Params", &registerItmWork01Params},
    {"registerItmWork02Params", &cItmWork02::registerParams},
    {"registerItmWork03Params", &registerItmWork03Params},
    {"registerItmWork05Params", &registerItmWork05Params},
    {"registerEffWorkBossDeadParams", &cEffWorkBossDead::registerParams},
    {"registerEffWorkBs11Params", &registerEffWorkBs11Params},
    {"registerHudWorkAbilityParams", &cHudWorkAbility::registerParams},
};

} // namespace

void registerGameParamTables() {
    for (const GameParamRegistration& entry : kManifest)
        if (entry.mRegister) entry.mRegister();
}

std::span<const GameParamRegistration> getGameParamManifest() {
    return kManifest;
}

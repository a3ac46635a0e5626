#pragma once
// The boot registration of every game class's titled parameter table. Boot
// calls registerGameParamTables once, after the application exists; it walks
// one ordered manifest of class registration functions, each of which stores
// its class's tables in the parameter registry:
//
//     registerGameParamTables();
//     static const uint32_t title = calcNameHash("[Itm01] エネルギアコア");
//     int32_t small = getParamInt(title, calcNameHash("EC(小)")); // 30
//
// A class whose code has not landed yet keeps its place in the manifest with
// no function, and registers nothing until it lands.

#include <span>

struct GameParamRegistration {
    const char* mName;
    void (*mRegister)(); // null until the class lands
};

void registerGameParamTables();
// The registration functions in call order.
std::span<const GameParamRegistration> getGameParamManifest();

// The tables whose contents this folder holds.
void registerSoundAttenuationParams();
void registerPlWork00Params();
void registerZkWork06Params();
void registerZkWork09Params();
void registerZkWork10Params();
void registerZkWork12Params();
void registerZkWork15Params();
void registerZkWork17Params();
void registerZkWork18Params();
void registerZkWork19Params();
void registerZkWork20Params();
void registerZkWork22Params();
void registerZkWork24Params();
void registerZkWork31Params();
void registerMBsWork04Params();
void registerGmkWork01Params();
void registerGmkWork02Params();
void registerGmkWork03Params();
void registerGmkWork04Params();
void registerGmkWork05Params();
void registerGmkWork07Params();
void registerGmkWork08Params();
void registerGmkWork16Params();
void registerGmkWork17Params();
void registerGmkWork19Params();
void registerGmkWork20Params();
void registerGmkWork22Params();
void registerGmkWork25Params();
void registerGmkWork26Params();
void registerGmkWork27Params();
void registerGmkWork28Params();
void registerGmkWork29Params();
void registerGmkWork30Params();
void registerGmkWork33Params();
void registerGmkWork35Params();
void registerItmWork01Params();
void registerItmWork03Params();
void registerItmWork05Params();
void registerEffWorkBs11Params();

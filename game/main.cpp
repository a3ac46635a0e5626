#include "engine/runtime/QorEngineMain.h"
#include "engine/main/QorEngineStart.h"
#include "game/app/bootGame.h"
#include "game/cipher/cDataCipher.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    std::string error;
    if (!parseCommandLine(argc, argv, getCommandLine(), error)) {
        std::fprintf(stderr, "orvanta-zephrin-2: %s\n%s", error.c_str(), commandLineUsage());
        return 2;
    }
    if (getCommandLine().help) {
        std::fputs(commandLineUsage(), stdout);
        return 0;
    }
    if (!checkDataKey(getDataKeySetting(), error)) {
        std::fprintf(stderr, "orvanta-zephrin-2: %s\n", error.c_str());
        return 2;
    }
    installGame();
    return runEngineMain();
}

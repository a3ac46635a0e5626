#include "game/work/cWorkLanguage.h"

#include "game/data/cOZR2Suffix.h"

bool isLanguageOutsideJaZhTwKo() {
    const int8_t language = getCurrentLanguage();
    return language != 0 && language != 10 && language != 11;
}

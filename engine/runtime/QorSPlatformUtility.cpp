#include "engine/runtime/QorSPlatformUtility.h"

#include "engine/platform/Locale.h"
#include "engine/platform/Steam.h"
#include "engine/runtime/QorSFrameWindow.h"

#include <cstring>
#include <string>

class QorSPlatformUtility::QorImpl {
public:
    uint32_t getLanguage() const {
        std::string name;
        if (platform::steam::currentGameLanguage(name)) return languageFromSteamName(name.c_str());
        return languageFromLocaleId(platform::userDefaultLocaleId());
    }
};

QorSPlatformUtility::QorSPlatformUtility() : mImpl(std::make_unique<QorImpl>()) {}
QorSPlatformUtility::~QorSPlatformUtility() = default;

uint32_t QorSPlatformUtility::getLanguage() const {
    return mImpl->getLanguage();
}

bool QorSPlatformUtility::isOverlayActive() const {
    QorSFrameWindow* frameWindow = QorSFrameWindow::getInstance();
    return frameWindow && frameWindow->isOverlayActive();
}

void QorSPlatformUtility::destroyMainWindow() {
    if (QorSFrameWindow* frameWindow = QorSFrameWindow::getInstance()) frameWindow->destroyWindow();
}

uint32_t QorSPlatformUtility::languageFromSteamName(const char* name) {
    static constexpr const char* kNames[] = {
        "japanese", "english", "french",   "italian",  "german",  "spanish",   "portuguese",
        "russian",  "dutch",   "schinese", "tchinese", "koreana", "brazilian",
    };
    if (name)
        for (uint32_t i = 0; i < sizeof(kNames) / sizeof(kNames[0]); ++i)
            if (std::strcmp(name, kNames[i]) == 0) return i;
    return kEnglish;
}

uint32_t QorSPlatformUtility::languageFromLocaleId(uint32_t localeId) {
    const uint32_t sub = platform::localeSubLanguage(localeId);
    switch (platform::localePrimaryLanguage(localeId)) {
    case 4:
        return sub == 1 || sub == 3 || sub == 5 ? kChineseTraditional : kChineseSimplified;
    case 7:
        return kGerman;
    case 10:
        return kSpanish;
    case 12:
        return kFrench;
    case 16:
        return kItalian;
    case 17:
        return kJapanese;
    case 18:
        return kKorean;
    case 19:
        return kDutch;
    case 22:
        return sub == 1 ? kPortugueseBrazil : kPortuguese;
    case 25:
        return kRussian;
    default:
        return kEnglish;
    }
}

#pragma once
// The platform utility: the player's language and two window conveniences.

#include "engine/runtime/QorSingleton.h"

#include <cstdint>
#include <memory>

class QorSPlatformUtility : public QorTSingleton<QorSPlatformUtility> {
public:
    // Platform language indices; the text system names them "ja", "en", "fr",
    // "it", "de", "es", "pt", "ru", "nl", "zh-cn", "zh-tw", "ko", "pt".
    enum : uint32_t {
        kJapanese,
        kEnglish,
        kFrench,
        kItalian,
        kGerman,
        kSpanish,
        kPortuguese,
        kRussian,
        kDutch,
        kChineseSimplified,
        kChineseTraditional,
        kKorean,
        kPortugueseBrazil,
    };

    QorSPlatformUtility();
    ~QorSPlatformUtility() override;

    // From the Steam client's game language when it reports one, else from
    // the user's locale.
    uint32_t getLanguage() const;
    bool isOverlayActive() const;
    void destroyMainWindow();

    // The two mappings, apart from where their input comes from.
    static uint32_t languageFromSteamName(const char* name);
    static uint32_t languageFromLocaleId(uint32_t localeId);

private:
    class QorImpl;
    std::unique_ptr<QorImpl> mImpl;
};

#include "game/data/cOZR2Suffix.h"

#include "engine/font/QorSFontEng.h"
#include "engine/resource/QorSFileEng.h"
#include "engine/runtime/QorSPlatformUtility.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace {

constexpr std::array<const char*, 13> kLanguageCodes = {"ja", "en", "fr",    "it",    "de", "es", "pt",
                                                        "ru", "nl", "zh-cn", "zh-tw", "ko", "pt"};
constexpr std::array<const char*, 13> kFontNames = {"main",    "main",   "main", "main", "main",
                                                    "main",    "main",   "main", "main", "chinese",
                                                    "chinese", "hangul", "thai"};
constexpr std::array<int8_t, 13> kDefaultChoice = {0, 1, 2, 3, 4, 5, 6, 1, 1, 10, 10, 11, 6};
constexpr std::array<const char*, 6> kPlatformNames = {"win",         "nx",         "orbis",
                                                       "GDKScarlett", "GDKXboxOne", "Prospero"};

template <size_t N> const char* at(const std::array<const char*, N>& table, uint64_t index) {
    if (index >= N) throw std::out_of_range("invalid array<T, N> subscript");
    return table[index];
}

QorTWeakPointer<cOZR2Suffix>& currentSuffix() {
    static QorTWeakPointer<cOZR2Suffix> current;
    return current;
}

} // namespace

cOZR2Suffix::cOZR2Suffix() {
    setLanguage(getDefaultLanguage());
    setPlatform(getPlatformName(0));
}

cOZR2Suffix::~cOZR2Suffix() = default;

void cOZR2Suffix::setLanguage(int32_t language) {
    const char* code = getLanguageCode(language);
    mLanguage = int8_t(language);
    if (QorSFileEng* fileEng = QorSFileEng::getInstance())
        fileEng->setVariable("lang", code, kLanguageCodes[0]);
    if (QorSFontEng* fontEng = QorSFontEng::getInstance()) {
        fontEng->mLanguage = code;
        fontEng->mLanguageChanged = true;
    }
    // A listener may add or remove listeners (its owner may end): each key is
    // looked up again before its call, and keys added meanwhile wait for the next change.
    std::vector<const void*> keys;
    for (const Entry& entry : mListeners) keys.push_back(entry.key);
    for (const void* key : keys) {
        auto it = std::find_if(mListeners.begin(), mListeners.end(),
                               [key](const Entry& e) { return e.key == key; });
        if (it == mListeners.end()) continue;
        const Listener listener = it->listener;
        listener(key, mLanguage);
    }
}

void cOZR2Suffix::setPlatform(const char* name) {
    if (QorSFileEng* fileEng = QorSFileEng::getInstance()) fileEng->setVariable("platform", name);
}

void cOZR2Suffix::addLanguageCallback(const void* key, Listener listener) {
    auto it =
        std::find_if(mListeners.begin(), mListeners.end(), [key](const Entry& e) { return e.key == key; });
    if (it != mListeners.end())
        it->listener = std::move(listener);
    else
        mListeners.push_back({key, std::move(listener)});
}

void cOZR2Suffix::removeLanguageCallback(const void* key) {
    std::erase_if(mListeners, [key](const Entry& e) { return e.key == key; });
}

const char* cOZR2Suffix::getFontName(int32_t language) {
    return at(kFontNames, uint64_t(uint32_t(language)));
}

const char* cOZR2Suffix::getLanguageCode(int32_t language) {
    return at(kLanguageCodes, uint64_t(uint32_t(language)));
}

const char* cOZR2Suffix::getPlatformName(uint32_t platform) {
    return at(kPlatformNames, platform);
}

int8_t getDefaultLanguage() {
    const QorSPlatformUtility* utility = QorSPlatformUtility::getInstance();
    const uint32_t platformLanguage = utility ? utility->getLanguage() : QorSPlatformUtility::kEnglish;
    return platformLanguage < kDefaultChoice.size() ? kDefaultChoice[platformLanguage] : 1;
}

void setCurrentSuffix(cOZR2Suffix* suffix) {
    currentSuffix() = suffix;
}

cOZR2Suffix::SPtr getCurrentSuffix() {
    return currentSuffix().lock();
}

int8_t getCurrentLanguage() {
    const cOZR2Suffix::SPtr suffix = getCurrentSuffix();
    return suffix ? suffix->getLanguage() : getDefaultLanguage();
}

uint32_t getLanguageLogoResId(int32_t language) {
    return language == 0 ? 0x061BC508u : language == 10 ? 0xCEEAB49Cu : 0xD252A2A7u;
}

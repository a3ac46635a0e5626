#pragma once
// The file-name suffix resolver: holds the language index (0 to 12), publishes
// its code as the file engine's variable "lang" (with "ja" second) and the
// platform as "platform", hands the code to the font engine, and tells the
// registered listeners of every change. One resolver is current at a time;
// each start of the game flow makes a new one, and weak holders of the old
// one find it gone.
//
// Listeners are keyed by their owner and run in the order they were first
// registered; an owner removes its key before it dies.

#include "engine/core/QorFunction.h"
#include "engine/core/QorSharedPointer.h"

#include <cstdint>
#include <vector>

class cOZR2Suffix : public QorTSharedInstance<cOZR2Suffix> {
public:
    using SPtr = QorTSharedPointer<cOZR2Suffix>;
    using Listener = std::function<void(const void* key, int8_t language)>;

    static constexpr int8_t kLanguageCount = 13;

    // Starts in getDefaultLanguage() on the platform "win".
    cOZR2Suffix();
    ~cOZR2Suffix() override;

    // Throws std::out_of_range "invalid array<T, N> subscript" for an index
    // outside 0 to 12, changing nothing.
    void setLanguage(int32_t language);
    int8_t getLanguage() const { return mLanguage; }
    void setPlatform(const char* name);

    // A key already registered keeps its place and takes the new function.
    void addLanguageCallback(const void* key, Listener listener);
    void removeLanguageCallback(const void* key);

    static const char* getFontName(int32_t language);
    // Both throw std::out_of_range "invalid array<T, N> subscript" outside their tables.
    static const char* getLanguageCode(int32_t language);
    static const char* getPlatformName(uint32_t platform);

private:
    struct Entry {
        const void* key;
        Listener listener;
    };

    int8_t mLanguage = 1;
    std::vector<Entry> mListeners;
};

// The language the platform's language maps to: Russian, Dutch and unknown
// languages give English, Simplified Chinese Traditional Chinese, Brazilian
// Portuguese Portuguese.
int8_t getDefaultLanguage();

// The current resolver: the holder of the strong reference (the application)
// makes it current; it is held here weakly.
void setCurrentSuffix(cOZR2Suffix* suffix);
cOZR2Suffix::SPtr getCurrentSuffix();
// The current resolver's language; getDefaultLanguage() while there is none.
int8_t getCurrentLanguage();
// The language's logo picture: Japanese and Traditional Chinese have their
// own, every other language shares one.
uint32_t getLanguageLogoResId(int32_t language);

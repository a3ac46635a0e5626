#pragma once
// The sound engine.

#include "engine/runtime/QorSingleton.h"

#include <cstdint>
#include <map>
#include <vector>

class QorSharedBuffer;

class QorSSoundEng : public QorTSingleton<QorSSoundEng> {
public:
    class QorPlayer;

    // A voice category: two parameter words, then the players sounding in it.
    struct QorCategory {
        uint32_t mParams[2] = {0, 64};
        std::vector<QorPlayer*> mVoices;
    };

    QorSSoundEng();
    ~QorSSoundEng() override;

    // The category of the key, made with its defaults when missing.
    QorCategory& getCategory(uint32_t key) { return mCategories[key]; }
    // Null when the key has no category.
    const QorCategory* findCategory(uint32_t key) const;
    const std::map<uint32_t, QorCategory>& getCategories() const { return mCategories; }

    // Deciphers a stored ".bisar" archive in place and copies each entry over
    // its category's parameters, later entries winning. An archive whose header
    // or entries leave the buffer, or whose entries are shorter than a key or
    // longer than the parameters, changes nothing and gives false. Each stored
    // buffer is registered once: a second call deciphers it again.
    bool registerArchive(QorSharedBuffer* buffer);

private:
    std::map<uint32_t, QorCategory> mCategories;
};

#include "game/text/cOZR2FontManager.h"

#include "engine/core/QorNameHash.h"
#include "engine/font/QorSFontEng.h"
#include "engine/platform/Platform.h"
#include "engine/resource/QorResKindHandler.h"
#include "engine/resource/QorResSCLFont.h"
#include "engine/resource/QorResUpdaterLoadSFB.h"
#include "engine/resource/QorSFileEng.h"
#include "engine/resource/QorSResPool.h"

// The fonts' resource ids; collections are stored as "ttf" too, since
// FreeType reads their first face all the same.
const cOZR2FontManager::FontTable& cOZR2FontManager::getFontTable() {
    static const FontTable table = {{
        {0x1989991Du, "main", 1.0f, 1.0f},
        {0x28CB0F61u, "hangul", 1.0f, 0.5f},
        {0x574BA8CBu, "thai", 1.0f, 1.0f},
        {0x2DE41DA8u, "chinese", 1.0f, 1.0f},
    }};
    return table;
}

void cOZR2FontManager::registerKinds(QorSFileEng& fileEng) {
    fileEng.registerHandler("otf", makeResKindHandler<QorResUpdaterLoadSFB>());
    fileEng.registerHandler("ttf", makeResKindHandler<QorResUpdaterLoadSFB>());
}

bool cOZR2FontManager::registerFont(const FontEntry& entry) {
    QorSResPool* pool = QorSResPool::getInstance();
    QorSFontEng* fontEng = QorSFontEng::getInstance();
    if (!pool || !fontEng) return false;
    auto* font = dynamic_cast<QorResSCLFont*>(pool->find(entry.resHash));
    if (!font) {
        platform::debugPrint("font manager: no font %08x for \"%s\"\n", entry.resHash, entry.family);
        return false;
    }
    QorResSCLFont::SPtr hold(font);
    font->setScale(entry.ascentScale, entry.descentScale);
    fontEng->addFont(entry.family, font);
    return true;
}

int cOZR2FontManager::registerFonts() {
    int count = 0;
    for (const FontEntry& entry : getFontTable()) count += registerFont(entry) ? 1 : 0;
    return count;
}

void cOZR2FontManager::addFont(uint32_t id, const char* name, float first, float second) {
    Font& entry = mFonts[id];
    entry.name = name ? name : "";
    entry.resource.reset();
    QorSResPool* pool = QorSResPool::getInstance();
    auto* font = pool ? dynamic_cast<QorResSCLFont*>(pool->find(id)) : nullptr;
    if (!font) {
        platform::debugPrint("font manager: no font %08x for \"%s\"\n", id, entry.name.c_str());
        return;
    }
    entry.resource = font;
    font->setScale(first, second);
    if (QorSFontEng* fontEng = QorSFontEng::getInstance()) fontEng->addFont(entry.name.c_str(), font);
}

const cOZR2FontManager::Font* cOZR2FontManager::findFont(uint32_t id) const {
    const auto found = mFonts.find(id);
    return found == mFonts.end() ? nullptr : &found->second;
}

cOZR2FontManager& cOZR2FontManager::getShared() {
    static cOZR2FontManager manager;
    return manager;
}

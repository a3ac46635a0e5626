#include "game/text/cOZR2FontManager.h"

#include "engine/core/QorNameHash.h"
#include "engine/font/QorSFontEng.h"
#include "engine/platform/Platform.h"
#include "engine/resource/QorResKindHandler.h"
#include "engine/resource/QorResSCLFont.h"
#include "engine/resource/QorResUpdaterLoadSFB.h"
#include "engine/resource/QorSFileEng.h"
#include "engine/resource/QorSResPool.h"

// The fonts' data-tree paths; collections are stored as "ttf" too, since
// FreeType reads their first face all the same.
const cOZR2FontManager::FontTable& cOZR2FontManager::getFontTable() {
    static const FontTable table = {{
        {calcNameHash("Font/Main.ttf"), "main", 1.0f, 1.0f},
        {calcNameHash("Font/Hangul.ttf"), "hangul", 1.0f, 0.5f},
        {calcNameHash("Font/Thai.ttf"), "thai", 1.0f, 1.0f},
        {calcNameHash("Font/Chinese.ttf"), "chinese", 1.0f, 1.0f},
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

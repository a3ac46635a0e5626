#include "engine/font/QorSFontEng.h"

#include "engine/core/QorNameHash.h"
#include "engine/core/QorSync.h"
#include "engine/font/QorFontFace.h"
#include "engine/font/QorFontTexture.h"
#include "engine/platform/Platform.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

std::string& systemFontFolder() {
    static std::string folder = "/usr/share/fonts/truetype";
    return folder;
}

// The system's own names first; the two after them stand in for a Unicode
// system font on this platform.
constexpr const char* kSystemFontNames[] = {"ARIALUNI.TTF", "meiryo.ttc", "msgothic.ttc"};

} // namespace

void QorSFontEng::QorGlyphList::addGlyph(QorGlyph* glyph) {
    mGlyphs.emplace_back(glyph);
    const QorFontFace* face = glyph->getFace();
    if (!face || !face->isValid()) return;
    const FT_Size_Metrics& metrics = face->mFace->size->metrics;
    const auto ascent = static_cast<int32_t>(static_cast<float>(metrics.ascender) * glyph->mScaleX);
    const auto descent = static_cast<int32_t>(static_cast<float>(-metrics.descender) * glyph->mScaleY);
    if (ascent > mAscent) mAscent = ascent;
    if (descent > mDescent) mDescent = descent;
}

QorSFontEng::TextStyle::TextStyle(float size_, const QorVector4& color_, QorString fontName_, float maxWidth_,
                                  float maxHeight_, float lineSpacing_)
    : size(size_), color(color_), fontName(std::move(fontName_)), useTags(1), antialias(1), maxWidth(maxWidth_),
      maxHeight(maxHeight_), lineSpacing(lineSpacing_), firstChar(0), charCount(0xFFFFFFFFu) {}

QorSFontEng::QorSFontEng() : mLanguage("ja"), mLock(new QorCriticalSection) {
    mNamedColors[calcNameHash("red")] = QorVector4(1.0f, 0.5f, 0.5f, 1.0f);
    mNamedColors[calcNameHash("blue")] = QorVector4(0.5f, 0.5f, 1.0f, 1.0f);
    mNamedColors[calcNameHash("green")] = QorVector4(0.5f, 1.0f, 0.5f, 1.0f);
}

QorSFontEng::~QorSFontEng() {
    delete mLock;
    mLock = nullptr;
    mTextures.clear();
    mGlyphLists.clear();
    mFamilies.clear();
    mDefaultFonts.clear();
    mEmojis.clear();
    mNamedColors.clear();
}

const char* QorSFontEng::getSystemFontFolder() {
    return systemFontFolder().c_str();
}

void QorSFontEng::setSystemFontFolder(const char* folder) {
    systemFontFolder() = folder ? folder : "";
}

std::vector<std::string>& QorSFontEng::getFallbackFontPaths() {
    static std::vector<std::string> paths = {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                                             "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
    return paths;
}

QorSharedBuffer* QorSFontEng::loadDefaultFont() {
    const uint32_t key = calcNameHash("");
    if (auto it = mDefaultFonts.find(key); it != mDefaultFonts.end()) return it->second.get();
    std::vector<std::string> paths;
    for (const char* name : kSystemFontNames) paths.push_back(systemFontFolder() + "/" + name);
    for (const std::string& path : getFallbackFontPaths()) paths.push_back(path);
    for (const std::string& path : paths) {
        std::string bytes;
        if (!platform::readFile(path, bytes) || bytes.empty()) continue;
        QorSharedBuffer* buffer =
            QorSharedBuffer::createCopy(bytes.data(), static_cast<uint32_t>(bytes.size()));
        mDefaultFonts[key] = buffer;
        return buffer;
    }
    return nullptr;
}

QorSFontEng::QorGlyphList* QorSFontEng::getGlyphList(QorString& key) {
    const QorString fontName = mFontStack.empty() ? QorString() : mFontStack.back();
    const float size = mSizeStack.empty() ? TextStyle().size : mSizeStack.back();
    QorSharedBuffer* defaultFont = nullptr;
    if (fontName.isEmpty() && !(defaultFont = loadDefaultFont())) return nullptr;

    key = fontName;
    key += "/";
    key += QorString(size);
    const uint32_t hash = key.getHash();
    if (auto it = mGlyphLists.find(hash); it != mGlyphLists.end()) return it->second.get();

    QorGlyphList::SPtr list(new QorGlyphList);
    if (!fontName.isEmpty()) {
        auto family = mFamilies.find(fontName.getHash());
        if (family == mFamilies.end()) return nullptr;
        for (const QorResSCLFont::SPtr& font : family->second) {
            QorGlyph::SPtr glyph(new QorGlyph(font->getData(), size));
            glyph->mScaleX = font->getScaleX();
            glyph->mScaleY = font->getScaleY();
            list->addGlyph(glyph.get());
        }
    } else {
        list->addGlyph(QorGlyph::SPtr(new QorGlyph(defaultFont, size)).get());
    }
    mGlyphLists[hash] = list;
    return list.get();
}

void QorSFontEng::addFont(const char* family, QorResSCLFont* font) {
    mFamilies[calcNameHash(family ? family : "")].emplace_back(font);
}

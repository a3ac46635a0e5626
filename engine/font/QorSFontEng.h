#pragma once
// The font engine: the registered font families, the faces of each font at
// each size, and the state text layout works on.

#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"
#include "engine/font/QorGlyph.h"
#include "engine/math/QorVector.h"
#include "engine/resource/QorResSCLFont.h"
#include "engine/runtime/QorSingleton.h"

#include <cfloat>
#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class QorCriticalSection;

class QorSFontEng : public QorTSingleton<QorSFontEng> {
public:
    struct TextStyle {
        TextStyle() = default;
        // A preset: tags and antialiasing on, the first character 0 and all
        // characters; the font name comes whole, its cached hash with it.
        TextStyle(float size, const QorVector4& color, QorString fontName, float maxWidth, float maxHeight,
                  float lineSpacing);

        float size = 16.0f;
        QorVector4 color{1.0f, 1.0f, 1.0f, 1.0f};
        QorString fontName;
        uint8_t useTags = 0;
        uint8_t antialias = 1;
        float maxWidth = FLT_MAX;
        float maxHeight = FLT_MAX;
        float lineSpacing = 10.0f;
        uint32_t firstChar = 0;
        uint32_t charCount = 0xFFFFFFFFu;
    };

    // The faces of one font at one size in fallback order, and the line's
    // ascent and descent (26.6), each the largest over the faces.
    class QorGlyphList : public QorTSharedInstance<QorGlyphList> {
    public:
        using SPtr = QorTSharedPointer<QorGlyphList>;
        void addGlyph(QorGlyph* glyph);

        std::vector<QorGlyph::SPtr> mGlyphs;
        int32_t mAscent = 0;
        int32_t mDescent = 0;
    };

    // What a text is laid out on and drawn as, and the shared textures its
    // glyph images are packed into (QorTextSprite.h, QorFontTexture.h).
    class QorTextSprite;
    class QorFontTexture;
    // The layout's working records (QorTextLayout.h).
    struct TextVertex;
    struct GlyphRecord;
    // Name hash to text: the caller's variables for "var" tags.
    using VariableMap = std::map<uint32_t, QorString>;

    QorSFontEng();
    ~QorSFontEng() override;

    // Lays the UTF-8 text out on the sprite: placements, anchors, bounds and
    // character count, and with `build` its glyphs in a font texture and its
    // geometry. Alignments: 0 left or top, 1 centre, 2 right or bottom.
    void layoutText(QorTextSprite* sprite, int32_t horizontalAlign, int32_t verticalAlign,
                    const QorString& text, bool build, const VariableMap& variables);
    // A new empty 2048 x 2048 texture, appended to mTextures.
    QorFontTexture* createFontTexture();

    // The list for the tops of the font and size stacks; key receives
    // "<font name>/<size>". Null for an unregistered family, or for the empty
    // name when no default system font can be read.
    QorGlyphList* getGlyphList(QorString& key);
    // Appends the font to the family; the order of calls is the fallback order.
    void addFont(const char* family, QorResSCLFont* font);

    // Where the default system font is looked for.
    static const char* getSystemFontFolder();
    static void setSystemFontFolder(const char* folder);
    // Files tried after the system font folder's own names, by full path.
    static std::vector<std::string>& getFallbackFontPaths();

    QorCriticalSection* getLock() const { return mLock; }

    std::vector<float> mSizeStack;
    std::vector<QorVector4> mColorStack;
    std::vector<QorString> mFontStack;
    std::map<uint32_t, QorSharedBuffer::SPtr> mDefaultFonts;
    std::map<uint32_t, QorGlyphList::SPtr> mGlyphLists;
    QorString mLanguage;
    // Set with every new language text; whoever follows the language clears it.
    bool mLanguageChanged = false;
    std::map<uint32_t, QorVector4> mNamedColors;
    std::map<uint32_t, std::list<QorResSCLFont::SPtr>> mFamilies;
    std::map<uint32_t, std::pair<QorString, uint16_t>> mEmojis;
    // In creation order; the first one a text fits in takes it.
    std::list<QorTSharedPointer<QorFontTexture>> mTextures;

private:
    QorSharedBuffer* loadDefaultFont();
    // The layout's last step: glyph placement, upload, texture coordinates and geometry.
    void buildText(QorTextSprite& sprite, std::vector<GlyphRecord>& records,
                   std::vector<TextVertex>& vertices, const std::vector<uint32_t>& quadRecords,
                   const std::set<uint32_t>& previous);
    // Places every record's glyph in the texture, or nothing changes and false.
    static bool placeGlyphs(QorFontTexture& texture, std::vector<GlyphRecord>& records,
                            std::vector<size_t>& fresh);

    QorCriticalSection* mLock = nullptr;
};

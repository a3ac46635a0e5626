// Text layout: the character loop, the inline tags and line finishing. The
// pen starts at (0, 0) and y grows upward, so every finished line moves the
// pen down by its height; lines and the block are aligned once they are
// known. Building the glyphs into a font texture is QorTextBuild.cpp.

#include "engine/font/QorTextLayout.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorSync.h"
#include "engine/font/QorTextSprite.h"
#include "engine/graphics/QorSOSprite.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

using QorTextSprite = QorSFontEng::QorTextSprite;
using TextVertex = QorSFontEng::TextVertex;
using GlyphRecord = QorSFontEng::GlyphRecord;

constexpr float kAlignFactors[3] = {0.0f, 0.5f, 1.0f};
// A variable that names itself would otherwise expand for ever.
constexpr int kMaxVariableExpansions = 64;
constexpr size_t kReservedVertices = 1024;
constexpr size_t kReservedChars = 256;

float alignFactor(int32_t align) {
    return kAlignFactors[std::clamp(align, 0, 2)];
}

float tokenNumber(const std::string& token) {
    return QorString(token.c_str(), token.size()).getFloat();
}

// One UTF-16 code unit as UTF-8; a lone surrogate stands for nothing, so it
// becomes the replacement character.
QorString codeUnitText(uint32_t unit) {
    if (unit >= 0xD800 && unit <= 0xDFFF) unit = 0xFFFD;
    const char bytes[2] = {char(unit & 0xFF), char(unit >> 8)};
    QorString utf8;
    QorString(bytes, 2).convertEncoding(utf8, QorString::kUtf16, QorString::kUtf8);
    return utf8;
}

class TextLayout {
public:
    TextLayout(QorSFontEng& engine, QorTextSprite& sprite, int32_t horizontalAlign, int32_t verticalAlign,
               const QorString& text, const QorSFontEng::VariableMap& variables)
        : mEngine(engine), mSprite(sprite), mStyle(sprite.mStyle), mVariables(variables),
          mText(text.getText(), text.getByteLength()), mHorizontal(alignFactor(horizontalAlign)),
          mVertical(alignFactor(verticalAlign)) {}

    // False when the layout ended early: the sprite then keeps its bounds as
    // cleared and its previous build.
    bool run(bool build);
    void finish();
    uint32_t getCharCount() const { return mCharIndex; }

    std::vector<TextVertex> mVertices;
    std::vector<GlyphRecord> mRecords;
    // The record of each quad.
    std::vector<uint32_t> mQuadRecords;
    std::set<uint32_t> mPrevious;

private:
    char byteAt(uint32_t pos) const { return pos < mText.getByteLength() ? mText.getText()[pos] : 0; }
    void fetchGlyphList();
    void applyTag();
    void applyTokens(const std::vector<std::string>& tokens);
    // Reading goes on at the inserted text, followed by the rest of the text.
    void insert(const QorString& inserted);
    QorGlyph::QorGlyphData* findGlyph(const QorString& character, bool emoji) const;
    void appendQuad(const QorGlyph::QorGlyphData& glyph, bool emoji);
    void finishLine(size_t nextLineRecord);

    QorSFontEng& mEngine;
    QorTextSprite& mSprite;
    const QorSFontEng::TextStyle& mStyle;
    const QorSFontEng::VariableMap& mVariables;
    QorString mText;
    uint32_t mPos = 0;
    const float mHorizontal;
    const float mVertical;
    int mExpansions = 0;

    QorSFontEng::QorGlyphList* mList = nullptr;
    QorString mListKey;
    float mPenX = 0.0f;
    float mPenY = 0.0f;
    int32_t mAscent = 0;
    int32_t mDescent = 0;
    uint32_t mCharIndex = 0;
    float mWidest = 0.0f;
    size_t mLineQuad = 0;
    size_t mLineChar = 0;
    size_t mLineRecord = 0;
};

void TextLayout::fetchGlyphList() {
    mList = mEngine.getGlyphList(mListKey);
}

void TextLayout::applyTag() {
    std::vector<std::string> tokens;
    std::string token;
    uint32_t p = mPos + 1;
    for (char c; (c = byteAt(p)) != 0;) {
        ++p;
        if (c != '/' && c != '>') {
            token += c;
            continue;
        }
        tokens.push_back(std::move(token));
        token.clear();
        if (c == '>') break;
    }
    // A tag cut off by the end of the text is made of the tokens it ended.
    mPos = p;
    if (!tokens.empty()) applyTokens(tokens);
}

void TextLayout::applyTokens(const std::vector<std::string>& tokens) {
    const std::string& name = tokens[0];
    const size_t count = tokens.size();
    if (name == "size") {
        if (count == 1 && mEngine.mSizeStack.size() > 1) mEngine.mSizeStack.pop_back();
        if (count == 2) mEngine.mSizeStack.push_back(tokenNumber(tokens[1]));
        fetchGlyphList();
    } else if (name == "color") {
        if (count == 1 && mEngine.mColorStack.size() > 1) mEngine.mColorStack.pop_back();
        if (count == 2) {
            auto it = mEngine.mNamedColors.find(calcNameHash(tokens[1].c_str()));
            if (it != mEngine.mNamedColors.end()) mEngine.mColorStack.push_back(it->second);
        }
        if (count == 5)
            mEngine.mColorStack.emplace_back(tokenNumber(tokens[1]), tokenNumber(tokens[2]),
                                             tokenNumber(tokens[3]), tokenNumber(tokens[4]));
    } else if (name == "name") {
        if (count == 1 && mEngine.mFontStack.size() > 1) mEngine.mFontStack.pop_back();
        if (count == 2) mEngine.mFontStack.emplace_back(tokens[1].c_str(), tokens[1].size());
        fetchGlyphList();
    } else if (count < 2) {
        return;
    } else if (name == "var") {
        auto it = mVariables.find(calcNameHash(tokens[1].c_str()));
        if (it == mVariables.end() || mExpansions >= kMaxVariableExpansions) return;
        ++mExpansions;
        insert(it->second);
    } else if (name == "pos") {
        mSprite.mAnchors[calcNameHash(tokens[1].c_str())] = {mPenX, mPenY, 0};
    } else if (name == "code") {
        insert(codeUnitText(uint32_t(std::strtoull(tokens[1].c_str(), nullptr, 0) & 0xFFFF)));
    } else if (name == "emoji") {
        auto it = mEngine.mEmojis.find(calcNameHash(tokens[1].c_str()));
        if (it == mEngine.mEmojis.end()) return;
        QorString replacement;
        replacement.format("<name/%s><code/0x%04x><name>", it->second.first.getText(), it->second.second);
        insert(replacement);
    }
}

void TextLayout::insert(const QorString& inserted) {
    QorString rest;
    if (mPos < mText.getByteLength()) rest.assign(mText.getText() + mPos, mText.getByteLength() - mPos);
    mText = inserted + rest;
    mPos = 0;
}

QorGlyph::QorGlyphData* TextLayout::findGlyph(const QorString& character, bool emoji) const {
    for (const QorGlyph::SPtr& face : mList->mGlyphs)
        if (QorGlyph::QorGlyphData* glyph = face->getGlyphData(character, emoji, mStyle.antialias != 0))
            return glyph;
    return nullptr;
}

void TextLayout::appendQuad(const QorGlyph::QorGlyphData& glyph, bool emoji) {
    const float left = float(glyph.mBearingX) / 64.0f + mPenX, top = float(glyph.mBearingY) / 64.0f + mPenY;
    const float right = left + float(glyph.mWidth - 1), bottom = top - float(glyph.mHeight - 1);
    const QorVector4 color = emoji ? QorVector4(1.0f, 1.0f, 1.0f, 1.0f) : mEngine.mColorStack.back();
    for (const auto& [x, y] : {std::pair{left, top}, {right, top}, {left, bottom}, {right, bottom}})
        mVertices.push_back({x, y, 0.0f, 0.0f, 0.0f, color.x, color.y, color.z, color.w});
    mQuadRecords.push_back(uint32_t(mRecords.size() - 1));
}

void TextLayout::finishLine(size_t nextLineRecord) {
    const float width = mPenX;
    const float ascent = float(mAscent) / 64.0f;
    const float height = float(mAscent + mDescent) / 64.0f + mStyle.lineSpacing;
    for (size_t v = mLineQuad * 4; v < mVertices.size(); ++v) {
        mVertices[v].x -= width * mHorizontal;
        mVertices[v].y -= ascent;
    }
    for (size_t c = mLineChar; c < mSprite.mChars.size(); ++c) {
        QorTextSprite::CharPlacement& placement = mSprite.mChars[c];
        placement.x -= width * mHorizontal;
        placement.y -= height;
        placement.lineHeight = height;
    }
    mWidest = std::max(mWidest, width);
    mPenX = 0.0f;
    mPenY -= height;
    mAscent = mList ? mList->mAscent : 0;
    mDescent = mList ? mList->mDescent : 0;
    mLineQuad = mQuadRecords.size();
    mLineChar = mSprite.mChars.size();
    mLineRecord = nextLineRecord;
}

bool TextLayout::run(bool build) {
    mVertices.reserve(kReservedVertices);
    mRecords.reserve(kReservedChars);
    mSprite.clearLayout();
    mSprite.mChars.reserve(kReservedChars);
    mSprite.mBounds.height = mEngine.mSizeStack.back();
    fetchGlyphList();
    if (mList) {
        mAscent = mList->mAscent;
        mDescent = mList->mDescent;
    }
    if (build)
        for (const auto& entry : mSprite.mGlyphRects) mPrevious.insert(entry.first);

    while (byteAt(mPos) != 0) {
        if (mStyle.useTags) {
            while (byteAt(mPos) == '<') applyTag();
            if (byteAt(mPos) == 0) break;
        }
        const bool lineBreak = byteAt(mPos) == '\n';
        bool emoji = false;
        uint32_t next = mPos + 1;
        if (lineBreak) {
            if (byteAt(next) == 0) break;
        } else {
            next = std::max(mText.nextCharPos(mPos, emoji), mPos + 1);
        }
        if (!mList) return false;

        QorGlyph::QorGlyphData* glyph = nullptr;
        float advance = 0.0f;
        if (!lineBreak) {
            const QorString character(mText.getText() + mPos, next - mPos);
            QorString key = mListKey;
            key += "/";
            key += character;
            const bool tab = next - mPos == 1 && byteAt(mPos) == '\t';
            if ((glyph = findGlyph(tab ? QorString(" ") : character, emoji)))
                advance = float(glyph->mAdvance) / 64.0f * (tab ? 4.0f : 1.0f);
            else if ((glyph = findGlyph("?", emoji)))
                advance = float(glyph->mAdvance) / 64.0f;
            const uint32_t hash = key.getHash();
            mRecords.push_back({hash, glyph, {}});
            mPrevious.erase(hash);
        }
        if (glyph && mPenX + advance > mStyle.maxWidth) {
            if (mSprite.mChars.size() == mLineChar) return false;
            finishLine(mRecords.size() - 1);
        }
        if (lineBreak) finishLine(mRecords.size());
        if (glyph) {
            mAscent = std::max(mAscent, mList->mAscent);
            mDescent = std::max(mDescent, mList->mDescent);
            if (-mStyle.maxHeight > mPenY - float(mAscent + mDescent) / 64.0f) {
                // Out of height: this line's quads and records go; its placements stay.
                mVertices.resize(mLineQuad * 4);
                mQuadRecords.resize(mLineQuad);
                mRecords.resize(mLineRecord);
                break;
            }
            const uint32_t first = mStyle.firstChar;
            if (mCharIndex >= first && mCharIndex - first < mStyle.charCount &&
                mQuadRecords.size() < QorSOSprite::kMaxQuads)
                appendQuad(*glyph, emoji);
            mSprite.mChars.push_back({mPenX, mPenY, advance, 0.0f});
            ++mCharIndex;
            mPenX += advance;
        }
        mPos = next;
    }
    finishLine(mRecords.size());
    return true;
}

void TextLayout::finish() {
    const float offset = mPenY * mVertical;
    for (TextVertex& v : mVertices) v.y -= offset;
    for (QorTextSprite::CharPlacement& c : mSprite.mChars) c.y -= offset;
    mSprite.mBounds = {-(mWidest * mHorizontal), -offset, mWidest, -mPenY};
}

} // namespace

void QorSFontEng::layoutText(QorTextSprite* sprite, int32_t horizontalAlign, int32_t verticalAlign,
                             const QorString& text, bool build, const VariableMap& variables) {
    if (!sprite) return;
    QorScopedLock lock(mLock);
    QorTextSprite::SPtr hold(sprite);
    const TextStyle& style = sprite->mStyle;
    mSizeStack = {style.size};
    mColorStack = {style.color};
    mFontStack = {style.fontName};

    TextLayout layout(*this, *sprite, horizontalAlign, verticalAlign, text, variables);
    if (!layout.run(build)) return;
    layout.finish();
    if (build) buildText(*sprite, layout.mRecords, layout.mVertices, layout.mQuadRecords, layout.mPrevious);
    QorTextSprite::Bounds& bounds = sprite->mBounds;
    bounds = {std::floor(bounds.x), std::floor(bounds.y), std::floor(bounds.width),
              std::floor(bounds.height)};
    sprite->mCharCount = layout.getCharCount();
}

#include "engine/window/QorWndEdit.h"

#include "engine/core/QorSharedBuffer.h"
#include "engine/font/QorTextSprite.h"
#include "engine/graphics/QorSceneGraph.h"
#include "engine/runtime/QorSClipboard.h"
#include "engine/runtime/QorSFrameWindow.h"
#include "engine/window/QorSCursor.h"
#include "engine/window/QorSWndEng.h"
#include "engine/window/QorWndQuads.h"
#include "engine/window/QorWndScrollBar.h"
#include "engine/window/QorWndScrollView.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace {

constexpr float kContentOffset = 8.0f;
// Theme colours 10 (selection) and 2 (frame), for a box made without a window engine.
constexpr float kSelectionColor[4] = {0.0f, 0.25f, 0.45f, 1.0f};
constexpr float kFrameColor[4] = {0.15f, 0.15f, 0.25f, 1.0f};
constexpr const char* kFace = "QorWndPartsFace";

const float* editThemeColor(int32_t index, const float* fallback) {
    QorSWndEng* engine = QorSWndEng::getInstance();
    return engine ? engine->getThemeColor(index) : fallback;
}

// The byte offset of a character index; the byte length at or past the end.
uint32_t byteOffset(const QorString& text, int32_t index) {
    uint32_t pos = 0;
    bool emoji = false;
    for (int32_t i = 0; i < index && pos < text.getByteLength(); ++i) {
        const uint32_t next = text.nextCharPos(pos, emoji);
        if (next <= pos) return text.getByteLength();
        pos = next;
    }
    return std::min(pos, text.getByteLength());
}

void insertAt(QorString& text, int32_t index, const QorString& insert) {
    const uint32_t at = byteOffset(text, index);
    const std::string bytes(text.getText(), text.getByteLength());
    const std::string result =
        bytes.substr(0, at) + std::string(insert.getText(), insert.getByteLength()) + bytes.substr(at);
    text.assign(result.data(), result.size());
}

void eraseAt(QorString& text, int32_t index, int32_t count) {
    if (count <= 0) return;
    const uint32_t from = byteOffset(text, index);
    uint32_t to = from;
    bool emoji = false;
    for (int32_t i = 0; i < count && to < text.getByteLength(); ++i) {
        const uint32_t next = text.nextCharPos(to, emoji);
        if (next <= to) break;
        to = next;
    }
    std::string bytes(text.getText(), text.getByteLength());
    bytes.erase(from, to - from);
    text.assign(bytes.data(), bytes.size());
}

QorString subString(const QorString& text, int32_t first, int32_t count) {
    QorString part;
    text.getSubString(part, first, count);
    return part;
}

// The first byte of the character at the index; 0 at or past the end.
char charAt(const QorString& text, int32_t index) {
    const uint32_t at = byteOffset(text, index);
    return at < text.getByteLength() ? text.getText()[at] : 0;
}

int32_t lengthOf(const QorString& text) {
    return int32_t(text.getLength());
}

QorString digitsOf(const QorString& text) {
    QorString digits;
    for (uint32_t i = 0; i < text.getByteLength(); ++i)
        if (const char c = text.getText()[i]; c >= '0' && c <= '9') digits += c;
    return digits;
}

void addQuad(QorWndQuads& quads, float left, float right, float top, float bottom, const float* color) {
    quads.add(kFace, (left + right) / 2.0f, (top + bottom) / 2.0f, right - left, top - bottom, color);
}

} // namespace

QorWndEdit::QorWndEdit(QorWnd* parent, int32_t mode, int32_t numeric)
    : QorWnd(parent), mFrameSprite(new QorSOSprite), mCaretSprite(new QorSOSprite),
      mSelectionSprite(new QorSOSprite), mUnderlineSprite(new QorSOSprite), mMode(mode), mNumeric(numeric) {
    mSelAnchorLine = mSelEndLine = mLines.end();
    mCaretTimer.restart();
    mFrameSprite->mParentParams = this;
    addHandler(new QorWndEditHandler());
    forEachHandler([this](QorHandler& h) { h.onResize(this); });

    mScrollView = new QorWndScrollView(this, true, true);
    mScrollView->mOffsetX = kContentOffset;
    mScrollView->mOffsetY = -kContentOffset;
    mScrollView->mOffsetZ = 0.0f;
    mScrollView->setHorizontalMargins(1.0f, 1.0f);
    mScrollView->setVerticalMargins(1.0f, 1.0f);
    notifyUpdate();

    QorWnd* contents = getContents();
    const float h = getTextSize();
    QorWndQuads caret;
    caret.add(kFace, 0.0f, -h / 2.0f, 2.0f, h, QorWndQuads::kWhite);
    caret.applyTo(*mCaretSprite);
    for (QorSOSprite* object : {mCaretSprite.get(), mSelectionSprite.get(), mUnderlineSprite.get()})
        object->mParentParams = contents;

    mContentHandler = new QorWndEditContentHandler(this);
    contents->addHandler(mContentHandler.get());
    contents->forEachHandler([contents](QorHandler& h) { h.onResize(contents); });

    insertLine(contents, mLines.end());
    mFirstVisible = mLastVisible = mCursorLine;
    clearSelection();
    mContentWidth = mContentHeight = 0.0f;
    mScrollView->setContentSize(0.0f, 0.0f);
}

QorWndEdit::~QorWndEdit() {
    if (mContentHandler) mContentHandler->mEdit = nullptr;
}

void QorWndEdit::setScrollBarsShown(bool horizontal, bool vertical) {
    if (mScrollView) mScrollView->setScrollBarsShown(horizontal, vertical);
}

QorWnd* QorWndEdit::getContents() const {
    return mScrollView ? mScrollView->getContents() : nullptr;
}

// Text.

QorString QorWndEdit::getText() const {
    QorString text;
    for (auto it = mLines.begin(); it != mLines.end(); ++it) {
        if (it != mLines.begin()) text += "\n";
        text += (*it)->mText;
    }
    return text;
}

void QorWndEdit::setText(const QorString& text) {
    selectAll();
    deleteSelection();
    insertText(text);
}

void QorWndEdit::clampColumn() {
    mCursorColumn = std::min(mCursorColumn, lengthOf((*mCursorLine)->mText));
}

void QorWndEdit::insertAtCursor(const QorString& text) {
    insertAt((*mCursorLine)->mText, mCursorColumn, text);
    mCursorColumn += lengthOf(text);
}

void QorWndEdit::insertText(const QorString& text) {
    onImeCompositionEnd();
    QorWnd* contents = getContents();
    QorString run;
    const char* bytes = text.getText();
    for (uint32_t i = 0; i < text.getByteLength() && bytes[i] != 0; ++i) {
        const char c = bytes[i];
        if (c == '\n') {
            if (mMode != kMultiLine) continue;
            insertAtCursor(run);
            layoutLine(contents, mCursorLine, false);
            insertLine(contents, mCursorLine);
            run = "";
        } else if (mNumeric == 1) {
            if (c >= '0' && c <= '9') run += c;
        } else if (c != '\r') {
            run += c;
        }
    }
    if (!run.isEmpty()) {
        insertAtCursor(run);
        layoutLine(contents, mCursorLine, false);
    }
    updateCaret();
}

void QorWndEdit::getSelectionRange(LineIt& startLine, int32_t& startColumn, LineIt& endLine,
                                   int32_t& endColumn) const {
    const int32_t anchorIndex = (*mSelAnchorLine)->mIndex, endIndex = (*mSelEndLine)->mIndex;
    const bool anchorFirst =
        anchorIndex < endIndex || (anchorIndex == endIndex && mSelAnchorColumn <= mSelEndColumn);
    startLine = anchorFirst ? mSelAnchorLine : mSelEndLine;
    startColumn = anchorFirst ? mSelAnchorColumn : mSelEndColumn;
    endLine = anchorFirst ? mSelEndLine : mSelAnchorLine;
    endColumn = anchorFirst ? mSelEndColumn : mSelAnchorColumn;
}

void QorWndEdit::deleteSelection() {
    if (!hasSelection()) return;
    QorWnd* contents = getContents();
    LineIt upper, lower;
    int32_t upperColumn = 0, lowerColumn = 0;
    getSelectionRange(upper, upperColumn, lower, lowerColumn);
    if (upper == lower) {
        eraseAt((*upper)->mText, upperColumn, lowerColumn - upperColumn);
        layoutLine(contents, upper, false);
        mCursorLine = upper;
        mCursorColumn = upperColumn;
        updateCaret();
    } else {
        (*upper)->mText =
            subString((*upper)->mText, 0, upperColumn) + subString((*lower)->mText, lowerColumn, -1);
        layoutLine(contents, upper, false);
        mCursorLine = upper;
        mCursorColumn = upperColumn;
        updateCaret();
        for (LineIt it = std::next(upper);;) {
            const bool last = it == lower;
            const LineIt next = std::next(it);
            removeLine(it);
            if (last) break;
            it = next;
        }
    }
    clearSelection();
}

void QorWndEdit::selectAll() {
    mSelAnchorLine = mLines.begin();
    mSelAnchorColumn = 0;
    mSelEndLine = std::prev(mLines.end());
    mSelEndColumn = lengthOf((*mSelEndLine)->mText);
    drawSelection(true);
}

void QorWndEdit::clearSelection() {
    mSelAnchorLine = mSelEndLine = mLines.end();
    mSelectionSprite->setGeometry(nullptr, 0);
}

void QorWndEdit::beginSelection() {
    mSelAnchorLine = mSelEndLine = mCursorLine;
    mSelAnchorColumn = mSelEndColumn = mCursorColumn;
}

void QorWndEdit::updateSelection(bool shift) {
    if (!shift) {
        clearSelection();
        return;
    }
    if (!hasSelection()) return;
    mSelEndLine = mCursorLine;
    mSelEndColumn = mCursorColumn;
    drawSelection(false);
}

void QorWndEdit::drawSelection(bool all) {
    const float* color = editThemeColor(10, kSelectionColor);
    const float b = mContentWidth;
    QorWndQuads quads;
    if (all) {
        const QorLineData& last = *mLines.back();
        addQuad(quads, 0.0f, b, getLineTop(*mLines.front()), getLineTop(last) - getLineHeight(last), color);
    } else {
        LineIt s, e;
        int32_t sc = 0, ec = 0;
        getSelectionRange(s, sc, e, ec);
        const float xS = getCharX(**s, sc), xE = getCharX(**e, ec);
        const float tS = getLineTop(**s), hS = getLineHeight(**s), tE = getLineTop(**e),
                    hE = getLineHeight(**e);
        if (s == e) {
            addQuad(quads, xS, xE, tS, tS - hS, color);
        } else {
            addQuad(quads, xS, b, tS, tS - hS, color);
            addQuad(quads, 0.0f, b, tS - hS, tE, color);
            addQuad(quads, 0.0f, xE, tE, tE - hE, color);
        }
    }
    quads.applyTo(*mSelectionSprite);
}

// Clipboard.

void QorWndEdit::copySelection() {
    if (mMode == kPassword || !hasSelection()) return;
    LineIt s, e;
    int32_t sc = 0, ec = 0;
    getSelectionRange(s, sc, e, ec);
    QorString text;
    if (s == e) {
        text = subString((*s)->mText, sc, ec - sc);
    } else {
        text = subString((*s)->mText, sc, -1);
        text += "\n";
        for (LineIt it = std::next(s); it != e; ++it) {
            text += (*it)->mText;
            text += "\n";
        }
        text += subString((*e)->mText, 0, ec);
    }
    if (QorSClipboard* clipboard = QorSClipboard::getInstance()) clipboard->setText(text.getText());
}

void QorWndEdit::copyLine() {
    if (mMode == kPassword) return;
    QorString text = (*mCursorLine)->mText;
    text += "\n";
    if (QorSClipboard* clipboard = QorSClipboard::getInstance()) clipboard->setText(text.getText());
}

void QorWndEdit::paste() {
    QorSClipboard* clipboard = QorSClipboard::getInstance();
    const QorSharedBuffer::SPtr buffer = clipboard ? clipboard->getText() : nullptr;
    if (!buffer) return;
    deleteSelection();
    clampColumn();
    const char* data = reinterpret_cast<const char*>(buffer->getData());
    // The block may lack its terminating zero; never read past it.
    const size_t length = data ? strnlen(data, buffer->getSize()) : 0;
    insertText(QorString(data ? data : "", length));
}

// Input.

void QorWndEdit::tellChanging(QorWnd* contents, const TextEvent& event) {
    contents->forEachHandler([&](QorHandler& h) { h.onEditInput(contents, event); });
}

void QorWndEdit::tellChanged(QorWnd* contents, const TextEvent& event) {
    contents->forEachHandler([&](QorHandler& h) { h.onEditChanged(contents, event); });
}

bool QorWndEdit::beginUserEdit(QorWnd* contents, const TextEvent& event) {
    if (mReadOnly) return false;
    tellChanging(contents, event);
    mCaretTimer.restart();
    clampColumn();
    return true;
}

void QorWndEdit::onCharInput(QorWnd* contents, const TextEvent& event) {
    if (!beginUserEdit(contents, event)) return;
    deleteSelection();
    const QorString typed(event.text.data(), event.text.size());
    insertAtCursor(mNumeric == 1 ? digitsOf(typed) : typed);
    layoutLine(contents, mCursorLine, false);
    updateCaret();
    tellChanged(contents, event);
}

void QorWndEdit::onDeleteKey(QorWnd* contents, const TextEvent& event) {
    if (!beginUserEdit(contents, event)) return;
    if (!hasSelection()) {
        QorString& text = (*mCursorLine)->mText;
        const LineIt next = std::next(mCursorLine);
        if (mCursorColumn < lengthOf(text)) {
            eraseAt(text, mCursorColumn, 1);
        } else if (next != mLines.end()) {
            text += (*next)->mText;
            removeLine(next);
        }
    } else {
        deleteSelection();
    }
    layoutLine(contents, mCursorLine, false);
    updateCaret();
    tellChanged(contents, event);
}

void QorWndEdit::onBackspaceKey(QorWnd* contents, const TextEvent& event) {
    if (!beginUserEdit(contents, event)) return;
    if (!hasSelection()) {
        if (mCursorColumn > 0) {
            eraseAt((*mCursorLine)->mText, mCursorColumn - 1, 1);
            layoutLine(contents, mCursorLine, false);
            --mCursorColumn;
        } else if (mCursorLine != mLines.begin()) {
            const LineIt current = mCursorLine;
            mCursorLine = std::prev(current);
            mCursorColumn = lengthOf((*mCursorLine)->mText);
            (*mCursorLine)->mText += (*current)->mText;
            layoutLine(contents, mCursorLine, false);
            removeLine(current);
        }
    } else {
        deleteSelection();
    }
    updateCaret();
    tellChanged(contents, event);
}

bool QorWndEdit::isWordChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool QorWndEdit::moveLeft() {
    clampColumn();
    if (mCursorColumn > 0) {
        --mCursorColumn;
        return false;
    }
    if (mCursorLine != mLines.begin()) {
        --mCursorLine;
        mCursorColumn = lengthOf((*mCursorLine)->mText);
    }
    return true;
}

bool QorWndEdit::moveRight() {
    ++mCursorColumn;
    const int32_t length = lengthOf((*mCursorLine)->mText);
    if (mCursorColumn <= length) return false;
    if (std::next(mCursorLine) != mLines.end()) {
        ++mCursorLine;
        mCursorColumn = 0;
    } else {
        mCursorColumn = length;
    }
    return true;
}

void QorWndEdit::moveWordLeft() {
    if (moveLeft()) return;
    const QorString& text = (*mCursorLine)->mText;
    if (!isWordChar(charAt(text, mCursorColumn))) return;
    while (mCursorColumn > 0 && isWordChar(charAt(text, mCursorColumn - 1))) --mCursorColumn;
}

void QorWndEdit::moveWordRight() {
    while (!moveRight() && isWordChar(charAt((*mCursorLine)->mText, mCursorColumn))) {
    }
}

void QorWndEdit::moveHome() {
    const QorString& text = (*mCursorLine)->mText;
    const int32_t length = lengthOf(text);
    int32_t first = 0;
    while (first < length && (charAt(text, first) == ' ' || charAt(text, first) == '\t')) ++first;
    mCursorColumn = mCursorColumn == first ? 0 : first;
}

void QorWndEdit::onKeyDown(QorWnd* contents, const KeyEvent& event) {
    const bool shift = (event.modifiers & kShift) != 0, ctrl = (event.modifiers & kCtrl) != 0;
    const bool composing = !mCompositionText.isEmpty();
    const TextEvent empty;
    switch (event.keyCode) {
    case kKeyA:
        mCaretTimer.restart();
        if (ctrl && !composing) selectAll();
        return;
    case kKeyC:
        mCaretTimer.restart();
        if (!ctrl) return;
        if (hasSelection() && (mSelAnchorLine != mSelEndLine || mSelAnchorColumn != mSelEndColumn))
            copySelection();
        else
            copyLine();
        return;
    case kKeyV:
    case kKeyX:
        mCaretTimer.restart();
        if (mReadOnly || !ctrl || composing) return;
        tellChanging(contents, empty);
        if (event.keyCode == kKeyV) {
            paste();
        } else {
            copySelection();
            deleteSelection();
        }
        tellChanged(contents, empty);
        return;
    case kKeyEnter:
        mCaretTimer.restart();
        if (mReadOnly || mMode != kMultiLine || composing) return;
        tellChanging(contents, empty);
        deleteSelection();
        insertLine(contents, mCursorLine);
        tellChanged(contents, empty);
        return;
    case kKeyLeft:
    case kKeyRight:
    case kKeyUp:
    case kKeyDown:
    case kKeyEnd:
    case kKeyHome:
        break;
    default:
        return;
    }
    mCaretTimer.restart();
    if (composing) return;
    if (shift && !hasSelection()) beginSelection();
    const bool collapse = hasSelection() && !shift;
    LineIt s, e;
    int32_t sc = 0, ec = 0;
    if (collapse) getSelectionRange(s, sc, e, ec);
    switch (event.keyCode) {
    case kKeyLeft:
    case kKeyUp:
        if (collapse) {
            mCursorLine = s;
            mCursorColumn = sc;
        } else if (event.keyCode == kKeyUp) {
            if (mCursorLine != mLines.begin()) --mCursorLine;
        } else if (ctrl) {
            moveWordLeft();
        } else {
            moveLeft();
        }
        break;
    case kKeyRight:
    case kKeyDown:
        if (collapse) {
            mCursorLine = e;
            mCursorColumn = ec;
        } else if (event.keyCode == kKeyDown) {
            if (std::next(mCursorLine) != mLines.end()) ++mCursorLine;
        } else if (ctrl && isWordChar(charAt((*mCursorLine)->mText, mCursorColumn))) {
            moveWordRight();
        } else {
            moveRight();
        }
        break;
    case kKeyEnd:
        mCursorColumn = lengthOf((*mCursorLine)->mText);
        break;
    default:
        moveHome();
        break;
    }
    updateCaret();
    updateSelection(shift);
}

void QorWndEdit::onImeComposition(QorWnd* contents, const TextEvent& event) {
    deleteSelection();
    mCaretTimer.restart();
    clampColumn();
    QorString& text = (*mCursorLine)->mText;
    eraseAt(text, mCursorColumn, lengthOf(mCompositionText));
    mCompositionText.assign(event.text.data(), event.text.size());
    insertAt(text, mCursorColumn, mCompositionText);
    layoutLine(contents, mCursorLine, false);
    updateCaret();
    drawUnderline(event.selectionStart, event.selectionLength);
}

void QorWndEdit::onImeCompositionEnd() {
    clampColumn();
    eraseAt((*mCursorLine)->mText, mCursorColumn, lengthOf(mCompositionText));
    mCompositionText = "";
    layoutLine(getContents(), mCursorLine, false);
    updateCaret();
    mUnderlineSprite->setGeometry(nullptr, 0);
}

void QorWndEdit::moveCursorTo(const float* localPos) {
    LineIt line;
    int32_t column = 0;
    if (!hitTest(localPos, line, column)) return;
    mCursorLine = line;
    mCursorColumn = column;
    updateCaret();
}

void QorWndEdit::onLButtonDown(const float* localPos) {
    moveCursorTo(localPos);
    clearSelection();
    beginSelection();
    mDragging = 1;
}

void QorWndEdit::onMouseMove(const float* localPos) {
    if (!mDragging) return;
    moveCursorTo(localPos);
    updateSelection(true);
}

void QorWndEdit::onLButtonUp() {
    if (hasSelection() && mSelAnchorLine == mSelEndLine && mSelAnchorColumn == mSelEndColumn)
        clearSelection();
    mDragging = 0;
}

void QorWndEdit::onMouseWheel(const QorSInputEng::PointerEvent& event) {
    float position[3];
    mScrollView->getScrollPosition(position);
    mScrollView->mHorizontalBar->setScrollPos(-(position[0] + event.movement[0]));
    if (mScrollView->mVerticalBar) mScrollView->mVerticalBar->setScrollPos(position[1] - event.movement[1]);
}

// Lines and display.

float QorWndEdit::getCharX(const QorLineData& line, int32_t index) {
    const auto& chars = line.mTextSprite->mChars;
    if (index >= 0 && size_t(index) < chars.size()) return chars[size_t(index)].x;
    if (chars.empty()) return 0.0f;
    return chars.back().x + chars.back().advance;
}

float QorWndEdit::getLineTop(const QorLineData& line) {
    const QorSFontEng::QorTextSprite& sprite = *line.mTextSprite;
    return sprite.mSprite->mLocalMatrix.get(3, 1) + sprite.mBounds.y;
}

float QorWndEdit::getLineHeight(const QorLineData& line) {
    return line.mTextSprite->mBounds.height;
}

void QorWndEdit::layoutLine(QorWnd* contents, LineIt line, bool makeGlyphs) {
    QorSFontEng::QorTextSprite& sprite = *(*line)->mTextSprite;
    const float oldWidth = sprite.mBounds.width;
    sprite.mStyle = QorSFontEng::TextStyle();
    sprite.mStyle.size = getTextSize();
    if (mMode == kPassword) {
        // The text's own characters never reach the font engine.
        QorString stars;
        for (int32_t i = lengthOf((*line)->mText); i > 0; --i) stars += '*';
        sprite.layout(0, 0, stars, makeGlyphs, {});
    } else {
        sprite.layout(0, 0, (*line)->mText, makeGlyphs, {});
    }
    sprite.mSprite->mParentParams = contents;
    if (sprite.mBounds.width != oldWidth) updateLineWidth(line);
}

void QorWndEdit::updateLineWidth(LineIt line) {
    QorLineData& data = **line;
    if (data.mInWidthList) mWidthList.erase(data.mWidthNode);
    const float width = data.mTextSprite->mBounds.width;
    auto it = mWidthList.begin();
    while (it != mWidthList.end() && (*it)->mTextSprite->mBounds.width > width) ++it;
    data.mWidthNode = mWidthList.insert(it, *line);
    data.mInWidthList = true;
    mContentWidth = mWidthList.front()->mTextSprite->mBounds.width;
    mScrollView->setContentSize(mContentWidth, mContentHeight);
}

void QorWndEdit::renumberLines(int32_t index, LineIt from, float top) {
    for (LineIt it = from; it != mLines.end(); ++it) {
        (*it)->mIndex = index++;
        (*it)->mTextSprite->mSprite->mLocalMatrix.setTranslation(0.0f, top, 0.0f);
        top -= getLineHeight(**it);
    }
    mContentHeight = -top;
    mScrollView->setContentSize(mContentWidth, mContentHeight);
}

void QorWndEdit::insertLine(QorWnd* contents, LineIt line) {
    LinePtr fresh(new QorLineData);
    fresh->mTextSprite = new QorSFontEng::QorTextSprite;
    fresh->mWidthNode = mWidthList.end();
    int32_t index = 0;
    float top = 0.0f;
    LineIt position = mLines.end();
    if (line == mLines.end()) {
        index = int32_t(mLines.size());
    } else {
        top = getLineTop(**line) - getLineHeight(**line);
        fresh->mText = subString((*line)->mText, mCursorColumn, -1);
        (*line)->mText = subString((*line)->mText, 0, mCursorColumn);
        layoutLine(contents, line, false);
        index = (*line)->mIndex + 1;
        position = std::next(line);
    }
    mCursorLine = mLines.insert(position, fresh);
    layoutLine(contents, mCursorLine, false);
    renumberLines(index, mCursorLine, top);
    mCursorColumn = 0;
    updateCaret();
}

void QorWndEdit::removeLine(LineIt line) {
    QorLineData& data = **line;
    if (data.mInWidthList) {
        mWidthList.erase(data.mWidthNode);
        data.mInWidthList = false;
        mContentWidth = mWidthList.empty() ? 0.0f : mWidthList.front()->mTextSprite->mBounds.width;
        mScrollView->setContentSize(mContentWidth, mContentHeight);
    }
    if (mFirstVisible == line) mFirstVisible = std::next(line);
    if (mLastVisible == line) mLastVisible = std::next(line);
    const int32_t index = data.mIndex;
    const float top = getLineTop(data);
    data.mTextSprite->releaseGlyphs();
    data.mTextSprite->mSprite->unlink();
    const LineIt next = mLines.erase(line);
    if (mFirstVisible == mLines.end()) mFirstVisible = std::prev(mLines.end());
    if (mLastVisible == mLines.end()) mLastVisible = std::prev(mLines.end());
    renumberLines(index, next, top);
}

void QorWndEdit::updateCaret() {
    const QorLineData& line = **mCursorLine;
    const float x = getCharX(line, mCursorColumn + lengthOf(mCompositionText));
    const float top = getLineTop(line), h = getLineHeight(line);
    QorWndQuads caret;
    caret.add(kFace, 0.0f, -h / 2.0f, 2.0f, h, QorWndQuads::kWhite);
    caret.applyTo(*mCaretSprite);
    mCaretSprite->mLocalMatrix.setTranslation(x, top, 0.0f);

    // Keep the cursor 2 from the left edge, within the right one, and its whole line in view.
    float position[3];
    mScrollView->getScrollPosition(position);
    float sx = position[0], sy = position[1];
    const QorSize clip = mScrollView->getClipSize();
    bool changed = false;
    const float t = mScrollView->mOffsetX + x + sx;
    if (t < 2.0f) {
        sx -= t - 2.0f;
        changed = true;
    } else if (t > clip.width) {
        sx -= t - clip.width;
        changed = true;
    }
    const float v = mScrollView->mOffsetY + top + sy;
    if (v > 0.0f) {
        sy -= v;
        changed = true;
    } else if (const float d = h - v; d > clip.height) {
        sy += d - clip.height;
        changed = true;
    }
    if (!changed) return;
    mScrollView->mHorizontalBar->setScrollPos(-sx);
    if (mScrollView->mVerticalBar) mScrollView->mVerticalBar->setScrollPos(sy);
}

void QorWndEdit::drawUnderline(int32_t clauseStart, int32_t clauseLength) {
    const QorLineData& line = **mCursorLine;
    const int32_t c = mCursorColumn, n = lengthOf(mCompositionText);
    const float bottom = getLineTop(line) - getLineHeight(line);
    const float yb = bottom - 1.0f;
    const float left2 = getCharX(line, c + clauseStart),
                right2 = getCharX(line, c + clauseStart + clauseLength);
    QorWndQuads quads;
    addQuad(quads, getCharX(line, c), getCharX(line, c + n), yb + 0.5f, yb - 0.5f, QorWndQuads::kWhite);
    addQuad(quads, left2, right2, yb + 1.5f, yb - 1.5f, QorWndQuads::kWhite);
    quads.applyTo(*mUnderlineSprite);
    QorSFrameWindow* frame = QorSFrameWindow::getInstance();
    QorWnd* contents = getContents();
    if (!frame || !contents) return;
    const QorMatrix world = contents->getWorldTransform();
    const float x = world.get(3, 0) + (left2 + right2) / 2.0f;
    const float y = world.get(3, 1) + bottom - 8.0f;
    frame->setImePosition(int(std::lround(x)), int(std::lround(y)));
}

void QorWndEdit::updateVisibleRange() {
    float position[3];
    mScrollView->getScrollPosition(position);
    const float c = position[1] - kContentOffset;
    const float H = mScrollView->getSize().height;
    auto bottomAbove = [&](LineIt it) { return c + getLineTop(**it) - getLineHeight(**it) > 0.0f; };
    auto topBelow = [&](LineIt it) { return c + getLineTop(**it) <= -H; };

    LineIt first = mFirstVisible;
    if (bottomAbove(first)) {
        while (first != mLines.end() && bottomAbove(first)) ++first;
        if (first == mLines.end()) first = std::prev(mLines.end());
    } else {
        while (first != mLines.begin() && !bottomAbove(std::prev(first))) --first;
    }
    LineIt last = mLastVisible;
    if (topBelow(last)) {
        while (last != mLines.begin() && topBelow(last)) --last;
    } else {
        for (LineIt next = std::next(last); next != mLines.end() && !topBelow(next); ++next) last = next;
    }
    mFirstVisible = first;
    mLastVisible = last;
}

void QorWndEdit::onRender(QorWnd* contents) {
    QorSceneGraph* graph = contents->findSceneGraph();
    const uint32_t priority = uint32_t(getDrawPriority());
    if (graph) graph->addSOByPriority(mSelectionSprite.get(), priority);

    // Last frame's visible lines, by their place in the text, so the order never depends on addresses.
    std::map<int32_t, LinePtr> shown;
    for (LineIt it = mFirstVisible; it != mLines.end() && (*it)->mIndex <= (*mLastVisible)->mIndex; ++it) {
        (*it)->mTextSprite->mSprite->unlink();
        shown[(*it)->mIndex] = *it;
    }
    updateVisibleRange();
    for (LineIt it = mFirstVisible; it != mLines.end() && (*it)->mIndex <= (*mLastVisible)->mIndex; ++it) {
        if (graph) graph->addSOByPriority((*it)->mTextSprite->mSprite.get(), priority + 1);
        layoutLine(contents, it, true);
        shown.erase((*it)->mIndex);
    }
    for (const auto& [index, line] : shown) line->mTextSprite->releaseGlyphs();
    if (graph) {
        graph->addSOByPriority(mCaretSprite.get(), priority);
        graph->addSOByPriority(mUnderlineSprite.get(), priority);
    }
}

bool QorWndEdit::hitTest(const float* point, LineIt& line, int32_t& column) {
    const float px = point[0], py = point[1];
    for (LineIt it = mFirstVisible; it != mLines.end() && (*it)->mIndex <= (*mLastVisible)->mIndex; ++it) {
        const QorLineData& data = **it;
        if (!data.mTextSprite) continue;
        const float top = getLineTop(data), h = getLineHeight(data);
        if (!(top - h < py && py <= top)) continue;
        if (px < 0.0f) {
            line = it;
            column = 0;
            return true;
        }
        if (px > data.mTextSprite->mBounds.width) {
            line = it;
            column = lengthOf(data.mText);
            return true;
        }
        const auto& chars = data.mTextSprite->mChars;
        for (size_t i = 0; i < chars.size(); ++i) {
            const float left = chars[i].x, right = left + chars[i].advance;
            if (left <= px && px < right) {
                line = it;
                column = int32_t(i) + (px >= (left + right) / 2.0f ? 1 : 0);
                return true;
            }
        }
    }
    return false;
}

CO_FUNC(QorWndEdit, wndMain) {
    CO_BEGIN(wndMain);
    for (;;) {
        if (mCaretTimer.getElapsed() > 1.0f) mCaretTimer.restart();
        {
            QorSWndEng* engine = QorSWndEng::getInstance();
            const bool focused = engine && getContents() && engine->getFocus() == getContents();
            mCaretSprite->mModColor.a = focused ? 1.0f - mCaretTimer.getElapsed() : 0.0f;
        }
        CO_SLEEP(0);
    }
    CO_END;
}

// Handlers.

QorWndEditHandler::~QorWndEditHandler() = default;

void QorWndEditHandler::onResize(QorWnd* wnd) {
    auto* edit = dynamic_cast<QorWndEdit*>(wnd);
    if (!edit || !edit->mFrameSprite) return;
    QorWndQuads quads;
    quads.addFrameLines(edit->getSize().width, edit->getSize().height, editThemeColor(2, kFrameColor));
    quads.applyTo(*edit->mFrameSprite);
}

void QorWndEditHandler::onDraw(QorWnd* wnd) {
    if (auto* edit = dynamic_cast<QorWndEdit*>(wnd)) addToNearestGraph(edit, edit->mFrameSprite.get());
}

QorWndEditContentHandler::~QorWndEditContentHandler() = default;

void QorWndEditContentHandler::onLButtonUp(QorWnd*, const PointerEvent&, const float*) {
    if (mEdit) mEdit->onLButtonUp();
}

void QorWndEditContentHandler::onLButtonDown(QorWnd*, const PointerEvent&, const float* localPos) {
    if (mEdit) mEdit->onLButtonDown(localPos);
}

void QorWndEditContentHandler::onMouseMove(QorWnd*, const PointerEvent&, const float* localPos) {
    if (mEdit) mEdit->onMouseMove(localPos);
}

void QorWndEditContentHandler::onMouseEnter(QorWnd*, const PointerEvent&, const float*) {
    if (QorSCursor* cursor = QorSCursor::getInstance()) cursor->setCursor(1);
}

void QorWndEditContentHandler::onMouseWheel(QorWnd*, const PointerEvent& event, const float*) {
    if (mEdit) mEdit->onMouseWheel(event);
}

void QorWndEditContentHandler::onResize(QorWnd*) {}

void QorWndEditContentHandler::onDraw(QorWnd* wnd) {
    if (mEdit) mEdit->onRender(wnd);
}

void QorWndEditContentHandler::onFocusQuery(QorWnd*, bool& answer) {
    answer = true;
    if (mEdit) mEdit->mCaretTimer.restart();
}

void QorWndEditContentHandler::onFocusGained(QorWnd*) {
    if (QorSFrameWindow* frame = QorSFrameWindow::getInstance()) frame->setImeEnabled(true);
    if (mEdit && mEdit->mSelectAllOnFocus) mEdit->selectAll();
}

void QorWndEditContentHandler::onFocusLost(QorWnd*) {
    if (QorSFrameWindow* frame = QorSFrameWindow::getInstance()) frame->setImeEnabled(false);
}

void QorWndEditContentHandler::onTextComposition(QorWnd* wnd, const TextEvent& event) {
    if (mEdit) mEdit->onImeComposition(wnd, event);
}

void QorWndEditContentHandler::onTextCompositionEnd(QorWnd*, const TextEvent&) {
    if (mEdit) mEdit->onImeCompositionEnd();
}

void QorWndEditContentHandler::onTextInput(QorWnd* wnd, const TextEvent& event) {
    if (mEdit) mEdit->onCharInput(wnd, event);
}

void QorWndEditContentHandler::onDeleteKey(QorWnd* wnd, const TextEvent& event) {
    if (mEdit) mEdit->onDeleteKey(wnd, event);
}

void QorWndEditContentHandler::onBackspaceKey(QorWnd* wnd, const TextEvent& event) {
    if (mEdit) mEdit->onBackspaceKey(wnd, event);
}

void QorWndEditContentHandler::onKeyDown(QorWnd* wnd, const KeyEvent& event) {
    if (mEdit) mEdit->onKeyDown(wnd, event);
}

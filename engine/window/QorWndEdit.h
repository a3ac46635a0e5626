#pragma once
// A text edit box: UTF-8 text in lines, a cursor, a selection, the clipboard
// commands and IME composition. The box holds a scroll view; its contents
// window carries the lines (one text sprite each, the first line's top at
// y 0, each next line directly below), the caret, the selection highlight
// and the composition underline, and it takes the focus and the input.
//
// Modes: 0 multi-line, 1 single-line (line feeds are dropped), 2 password
// (single-line, drawn as one "*" per character). Numeric 1 lets only the
// digits 0 to 9 in. Columns count characters, never bytes:
//
//     auto* field = new QorWndEdit(panel, 1, 1); // the tree owns it
//     field->setText("12a3");                    // "123": the filter drops the letter
//
// User edits reach the contents window's handlers as onEditInput before and
// onEditChanged after the change; the program's own calls tell nobody.

#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"
#include "engine/core/QorTimer.h"
#include "engine/font/QorSFontEng.h"
#include "engine/graphics/QorSOSprite.h"
#include "engine/window/QorWnd.h"
#include "engine/window/QorWndHandlerBase.h"

#include <cstdint>
#include <list>

class QorWndScrollView;
class QorWndEditContentHandler;

class QorWndEdit : public QorWnd {
public:
    enum : int32_t { kMultiLine, kSingleLine, kPassword };
    // The engine's key codes the box answers, and the modifier flags.
    enum : int32_t {
        kKeyA = 1,
        kKeyC = 3,
        kKeyV = 22,
        kKeyX = 24,
        kKeyEnter = 27,
        kKeyLeft = 28,
        kKeyRight = 29,
        kKeyUp = 30,
        kKeyDown = 31,
        kKeyEnd = 81,
        kKeyHome = 82
    };
    enum : uint32_t { kShift = 1, kCtrl = 2 };

    class QorLineData;
    using LinePtr = QorTSharedPointer<QorLineData>;
    using LineList = std::list<LinePtr>;
    using LineIt = LineList::iterator;
    using TextEvent = QorSInputEng::TextEvent;
    using KeyEvent = QorSInputEng::KeyEvent;

    explicit QorWndEdit(QorWnd* parent = nullptr, int32_t mode = kMultiLine, int32_t numeric = 0);
    ~QorWndEdit() override;

    void setScrollBarsShown(bool horizontal, bool vertical);
    QorWnd* getContents() const;
    // From now on the whole text is selected whenever the contents window gains the focus.
    void enableSelectAllOnFocus() { mSelectAllOnFocus = 1; }

    // The lines joined with "\n", no trailing line feed.
    QorString getText() const;
    // Select all, delete, insert; nobody is told.
    void setText(const QorString& text);
    // At the cursor: CR always dropped, LF splits lines in mode 0 only, the
    // numeric filter applied. The selection stays; nobody is told.
    void insertText(const QorString& text);
    void selectAll();
    void deleteSelection();
    void clearSelection();
    const QorString& getCompositionText() const { return mCompositionText; }
    bool hasSelection() const { return mSelAnchorLine != mLines.end(); }

    void copySelection();
    void copyLine();
    void paste();

    // The input, forwarded by the contents window's handler.
    void onKeyDown(QorWnd* contents, const KeyEvent& event);
    void onCharInput(QorWnd* contents, const TextEvent& event);
    void onDeleteKey(QorWnd* contents, const TextEvent& event);
    void onBackspaceKey(QorWnd* contents, const TextEvent& event);
    void onImeComposition(QorWnd* contents, const TextEvent& event);
    void onImeCompositionEnd();
    void onLButtonDown(const float* localPos);
    void onMouseMove(const float* localPos);
    void onLButtonUp();
    void onMouseWheel(const QorSInputEng::PointerEvent& event);

    // Cursor moves; true when the cursor changed lines or could not move.
    bool moveLeft();
    bool moveRight();
    static bool isWordChar(char c);

    // Lines and their display.
    void layoutLine(QorWnd* contents, LineIt line, bool makeGlyphs);
    void updateLineWidth(LineIt line);
    void renumberLines(int32_t index, LineIt from, float top);
    // Splits the line at the cursor; the lines' end appends the first line.
    void insertLine(QorWnd* contents, LineIt line);
    void removeLine(LineIt line);
    // The line and column at a point of the contents window, among the visible lines.
    bool hitTest(const float* point, LineIt& line, int32_t& column);
    // Places the caret and scrolls the cursor into view.
    void updateCaret();
    void beginSelection();
    void updateSelection(bool shift);
    // Each frame: the visible lines with their glyphs, the highlight, caret and underline.
    void onRender(QorWnd* contents);
    // The caret's fading.
    bool wndMain(QorContext& coContext, Stack& coStack) override;

    // Where a character index lies on a line (the end of its last glyph past it).
    static float getCharX(const QorLineData& line, int32_t index);
    static float getLineTop(const QorLineData& line);
    static float getLineHeight(const QorLineData& line);

    QorTimer mCaretTimer;
    QorSOSprite::SPtr mFrameSprite;
    QorSOSprite::SPtr mCaretSprite;
    QorSOSprite::SPtr mSelectionSprite;
    QorSOSprite::SPtr mUnderlineSprite;
    QorTSharedPointer<QorWndScrollView> mScrollView;
    // Never empty while the box exists.
    LineList mLines;
    // The lines ever laid out, widest first.
    LineList mWidthList;
    int32_t mCursorColumn = 0;
    LineIt mCursorLine;
    LineIt mFirstVisible;
    LineIt mLastVisible;
    // Both the lines' end without a selection; the anchor stays, the end follows the cursor.
    LineIt mSelAnchorLine;
    LineIt mSelEndLine;
    int32_t mSelAnchorColumn = 0;
    int32_t mSelEndColumn = 0;
    QorString mCompositionText;
    float mContentWidth = 0.0f;
    float mContentHeight = 0.0f;
    int32_t mMode = kMultiLine;
    int32_t mNumeric = 0;
    uint8_t mDragging = 0;
    uint8_t mReadOnly = 0;
    uint8_t mSelectAllOnFocus = 0;
    // Cut loose when the box goes, so a contents window kept alive elsewhere forwards nothing.
    QorTSharedPointer<QorWndEditContentHandler> mContentHandler;

private:
    void clampColumn();
    // A user edit's start: nothing when read-only; else tells onEditInput, restarts the caret and clamps.
    bool beginUserEdit(QorWnd* contents, const TextEvent& event);
    // Where the point hits a visible line; elsewhere the cursor stays.
    void moveCursorTo(const float* localPos);
    // Inserts at the cursor and moves the cursor past the text.
    void insertAtCursor(const QorString& text);
    void tellChanging(QorWnd* contents, const TextEvent& event);
    void tellChanged(QorWnd* contents, const TextEvent& event);
    // The selection's earlier (start) and later (end) position.
    void getSelectionRange(LineIt& startLine, int32_t& startColumn, LineIt& endLine,
                           int32_t& endColumn) const;
    void moveWordLeft();
    void moveWordRight();
    void moveHome();
    void drawSelection(bool all);
    void drawUnderline(int32_t clauseStart, int32_t clauseLength);
    void updateVisibleRange();
};

class QorWndEdit::QorLineData : public QorTSharedInstance<QorWndEdit::QorLineData> {
public:
    int32_t mIndex = 0;
    QorTSharedPointer<QorSFontEng::QorTextSprite> mTextSprite;
    // Never holds a line feed.
    QorString mText;
    LineIt mWidthNode;
    bool mInWidthList = false;
};

// The edit box window's own handler: its frame.
class QorWndEditHandler : public QorWnd::QorHandler {
public:
    ~QorWndEditHandler() override;
    void onResize(QorWnd* wnd) override;
    void onDraw(QorWnd* wnd) override;
};

// On the contents window: forwards its input to the box it serves.
class QorWndEditContentHandler : public QorWnd::QorHandler {
public:
    explicit QorWndEditContentHandler(QorWndEdit* edit) : mEdit(edit) {}
    ~QorWndEditContentHandler() override;
    void onLButtonUp(QorWnd* wnd, const PointerEvent& event, const float* localPos) override;
    void onLButtonDown(QorWnd* wnd, const PointerEvent& event, const float* localPos) override;
    void onMouseMove(QorWnd* wnd, const PointerEvent& event, const float* localPos) override;
    void onMouseEnter(QorWnd* wnd, const PointerEvent& event, const float* localPos) override;
    void onMouseWheel(QorWnd* wnd, const PointerEvent& event, const float* localPos) override;
    void onResize(QorWnd* wnd) override;
    void onDraw(QorWnd* wnd) override;
    void onFocusQuery(QorWnd* wnd, bool& answer) override;
    void onFocusGained(QorWnd* wnd) override;
    void onFocusLost(QorWnd* wnd) override;
    void onTextComposition(QorWnd* wnd, const TextEvent& event) override;
    void onTextCompositionEnd(QorWnd* wnd, const TextEvent& event) override;
    void onTextInput(QorWnd* wnd, const TextEvent& event) override;
    void onDeleteKey(QorWnd* wnd, const TextEvent& event) override;
    void onBackspaceKey(QorWnd* wnd, const TextEvent& event) override;
    void onKeyDown(QorWnd* wnd, const KeyEvent& event) override;

    // The box owns the scroll view that owns the contents window.
    QorWndEdit* mEdit;
};

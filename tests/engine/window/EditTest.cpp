#include "engine/font/QorFontTexture.h"
#include "engine/platform/Clipboard.h"
#include "engine/runtime/QorSClipboard.h"
#include "engine/window/QorWndEdit.h"
#include "engine/window/QorWndScrollBar.h"
#include "engine/window/QorWndScrollView.h"

#include "tests/engine/window/ControlEngines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;
using Lines = std::vector<std::string>;

// Writes the edit notifications the contents window hears, with their texts.
class EditLog : public QorWnd::QorHandler {
public:
    explicit EditLog(Log& log) : mLog(log) {}
    void onEditInput(QorWnd*, const TextEvent& e) override { mLog.push_back("changing " + e.text); }
    void onEditChanged(QorWnd*, const TextEvent& e) override { mLog.push_back("changed " + e.text); }
    Log& mLog;
};

class EditTest : public ControlEngines {
protected:
    void SetUp() override {
        ControlEngines::SetUp();
        mClipboard = QorSClipboard::create();
        mClipboard->setText("before");
    }
    void TearDown() override {
        QorSClipboard::destroy();
        ControlEngines::TearDown();
    }
    // A focused box of 300 x 100 at the screen's centre, listened to.
    QorWndEdit* box(int32_t mode = 0, int32_t numeric = 0, float height = 100.0f) {
        auto* e = new QorWndEdit(nullptr, mode, numeric); // the tree owns it
        e->setRect(0.0f, 0.0f, 300.0f, height);
        e->getContents()->addHandler(new EditLog(mLog));
        mWindows->setFocus(e->getContents());
        frames(2);
        return e;
    }
    void text(int32_t kind, const std::string& t = "") {
        QorSInputEng::TextEvent e;
        e.kind = kind;
        e.text = t;
        mInput->pushTextEvent(e);
        frames();
    }
    void type(const std::string& t) { text(2, t); }
    void press(int32_t code, uint32_t modifiers = 0) {
        key(code, modifiers);
        frames();
    }
    static Lines lines(const QorWndEdit& e) {
        Lines out;
        for (const auto& line : e.mLines) out.emplace_back(line->mText.getText());
        return out;
    }
    static void place(QorWndEdit& e, int32_t line, int32_t column) {
        e.mCursorLine = std::next(e.mLines.begin(), line);
        e.mCursorColumn = column;
    }
    std::string clipboard() {
        QorSharedBuffer::SPtr b = mClipboard->getText();
        return b ? std::string(reinterpret_cast<const char*>(b->getData())) : "(none)";
    }

    static constexpr uint32_t kShift = QorWndEdit::kShift, kCtrl = QorWndEdit::kCtrl;
    QorSClipboard* mClipboard = nullptr;
    Log mLog;
};

TEST_F(EditTest, NewBoxHoldsOneEmptyLine) {
    QorWndEdit* e = box();
    EXPECT_EQ(lines(*e), Lines{""});
    EXPECT_STREQ(e->getText().getText(), "");
    EXPECT_FALSE(e->hasSelection());
    EXPECT_EQ(e->getContents()->getHandlers().size(), 3u); // default, content handler, log
}

TEST_F(EditTest, InsertTextFollowsModeAndFilter) {
    struct Case {
        int32_t mode, numeric;
        const char* text;
        Lines lines;
    };
    const Case cases[] = {
        {0, 0, "a\r\nb", {"a", "b"}},
        {1, 0, "a\r\nb", {"ab"}},
        {2, 0, "a\r\nb", {"ab"}},
        {0, 1, "1a\n2", {"1", "2"}},
        {1, 1, "1a\n2", {"12"}},
        {0, 0, "x\n\ny", {"x", "", "y"}},
        {0, 0, "\xC3\xA9t\xC3\xA9", {"\xC3\xA9t\xC3\xA9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QorWndEdit* e = box(c.mode, c.numeric);
        e->insertText(c.text);
        EXPECT_EQ(lines(*e), c.lines);
        EXPECT_EQ(e->mCursorLine, std::prev(e->mLines.end()));
        EXPECT_EQ(e->mCursorColumn, int32_t(e->mLines.back()->mText.getLength()));
        EXPECT_TRUE(mLog.empty()); // the program's own calls tell nobody
    }
}

TEST_F(EditTest, SetTextReplacesEverythingAndSelectAllCoversAllLines) {
    QorWndEdit* e = box();
    e->setText("one\ntwo");
    e->setText("three\nfour\nfive");
    EXPECT_STREQ(e->getText().getText(), "three\nfour\nfive");
    int32_t index = 0;
    for (const auto& line : e->mLines) EXPECT_EQ(line->mIndex, index++);
    EXPECT_FLOAT_EQ(e->mContentHeight, 3.0f * QorWndEdit::getLineHeight(*e->mLines.front()));
    e->selectAll();
    const auto quads = quadsOf(*e->mSelectionSprite);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0].width, e->mContentWidth);
    EXPECT_FLOAT_EQ(quads[0].height, e->mContentHeight);
    EXPECT_FLOAT_EQ(quads[0].color[2], 0.45f);
}

TEST_F(EditTest, TypingIntoANumericBoxDeletesTheSelectionAndTellsBoth) {
    QorWndEdit* e = box(1, 1);
    e->setText("123");
    e->selectAll();
    type("a");
    EXPECT_EQ(lines(*e), Lines{""});
    EXPECT_EQ(mLog, (Log{"changing a", "changed a"}));
    mLog.clear();
    type("4");
    type("\t");
    EXPECT_EQ(lines(*e), Lines{"4"});
    EXPECT_EQ(mLog.size(), 4u);
}

TEST_F(EditTest, EnterSplitsOnlyMultiLineBoxes) {
    for (int32_t mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        mLog.clear();
        QorWndEdit* e = box(mode);
        e->setText("abcd");
        place(*e, 0, 2);
        press(kEnter);
        if (mode == 0) {
            EXPECT_EQ(lines(*e), (Lines{"ab", "cd"}));
            EXPECT_EQ(e->mCursorLine, std::next(e->mLines.begin()));
            EXPECT_EQ(e->mCursorColumn, 0);
            EXPECT_EQ(mLog, (Log{"changing ", "changed "}));
        } else {
            EXPECT_EQ(lines(*e), Lines{"abcd"});
            EXPECT_TRUE(mLog.empty());
        }
        e->queryClose();
    }
}

TEST_F(EditTest, DeleteAndBackspaceJoinLinesAndAreAlwaysAnnounced) {
    struct Case {
        int32_t kind; // 3 Delete, 4 Backspace
        int32_t line, column;
        Lines after;
        int32_t cursorLine, cursorColumn;
    };
    const Case cases[] = {
        {4, 1, 0, {"abcd"}, 0, 2},     {3, 0, 2, {"abcd"}, 0, 2},    {4, 0, 0, {"ab", "cd"}, 0, 0},
        {3, 1, 2, {"ab", "cd"}, 1, 2}, {4, 0, 2, {"a", "cd"}, 0, 1}, {3, 0, 0, {"b", "cd"}, 0, 0},
        {4, 1, 9, {"ab", "c"}, 1, 1}, // a column past the end is clamped first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " at " + std::to_string(c.line) + ":" +
                     std::to_string(c.column));
        mLog.clear();
        QorWndEdit* e = box();
        e->setText("ab\ncd");
        place(*e, c.line, c.column);
        text(c.kind);
        EXPECT_EQ(lines(*e), c.after);
        EXPECT_EQ(e->mCursorLine, std::next(e->mLines.begin(), c.cursorLine));
        EXPECT_EQ(e->mCursorColumn, c.cursorColumn);
        EXPECT_EQ(mLog, (Log{"changing ", "changed "}));
        e->queryClose();
    }
}

TEST_F(EditTest, ReadOnlyBoxIgnoresEditsButMovesTheCursor) {
    QorWndEdit* e = box();
    e->setText("ab\ncd");
    e->mReadOnly = 1;
    place(*e, 0, 1);
    type("x");
    text(3);
    text(4);
    press(kEnter);
    press(QorWndEdit::kKeyV, kCtrl);
    press(QorWndEdit::kKeyX, kCtrl);
    press(QorWndEdit::kKeyRight);
    EXPECT_STREQ(e->getText().getText(), "ab\ncd");
    EXPECT_TRUE(mLog.empty());
    EXPECT_EQ(e->mCursorColumn, 2);
}

TEST_F(EditTest, HomeAndWordMovesStopWhereTheyShould) {
    struct Case {
        const char* text;
        int32_t key;
        uint32_t modifiers;
        std::vector<int32_t> columns; // start, then after each press
    };
    const Case cases[] = {
        {"  x", QorWndEdit::kKeyHome, 0, {3, 2, 0, 2}},
        {"", QorWndEdit::kKeyHome, 0, {0, 0}},
        {"abc def", QorWndEdit::kKeyRight, kCtrl, {0, 3, 4, 7, 7}},
        {"abc def", QorWndEdit::kKeyLeft, kCtrl, {5, 4, 3, 0, 0}},
        {"abc", QorWndEdit::kKeyEnd, 0, {1, 3}},
        {"a\xC3\xA9z", QorWndEdit::kKeyRight, 0, {0, 1, 2, 3, 3}}, // characters, not bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " key " + std::to_string(c.key));
        QorWndEdit* e = box();
        e->setText(c.text);
        place(*e, 0, c.columns[0]);
        for (size_t i = 1; i < c.columns.size(); ++i) {
            press(c.key, c.modifiers);
            EXPECT_EQ(e->mCursorColumn, c.columns[i]) << "press " << i;
        }
        e->queryClose();
    }
}

TEST_F(EditTest, ArrowsCrossLinesAndStopAtTheTextsEnds) {
    QorWndEdit* e = box();
    e->setText("ab\ncdef");
    place(*e, 1, 4);
    press(QorWndEdit::kKeyUp);
    EXPECT_EQ(e->mCursorLine, e->mLines.begin());
    EXPECT_EQ(e->mCursorColumn, 4); // kept; the next edit clamps it
    EXPECT_FLOAT_EQ(e->mCaretSprite->mLocalMatrix.get(3, 0), QorWndEdit::getCharX(*e->mLines.front(), 2));
    press(QorWndEdit::kKeyLeft);
    EXPECT_EQ(e->mCursorColumn, 1);
    press(QorWndEdit::kKeyRight);
    press(QorWndEdit::kKeyRight);
    EXPECT_EQ(e->mCursorLine, std::next(e->mLines.begin()));
    EXPECT_EQ(e->mCursorColumn, 0);
    press(QorWndEdit::kKeyLeft);
    EXPECT_EQ(e->mCursorLine, e->mLines.begin());
    EXPECT_EQ(e->mCursorColumn, 2);
    place(*e, 1, 4);
    press(QorWndEdit::kKeyRight);
    press(QorWndEdit::kKeyDown);
    EXPECT_EQ(e->mCursorLine, std::next(e->mLines.begin()));
    EXPECT_EQ(e->mCursorColumn, 4);
}

TEST_F(EditTest, ShiftSelectsAndAPlainArrowCollapses) {
    QorWndEdit* e = box();
    e->setText("abcdef");
    place(*e, 0, 1);
    press(QorWndEdit::kKeyRight, kShift);
    press(QorWndEdit::kKeyRight, kShift);
    EXPECT_EQ(e->mSelAnchorColumn, 1);
    EXPECT_EQ(e->mSelEndColumn, 3);
    const auto quads = quadsOf(*e->mSelectionSprite);
    ASSERT_EQ(quads.size(), 1u);
    const QorWndEdit::QorLineData& line = *e->mLines.front();
    EXPECT_FLOAT_EQ(quads[0].x - quads[0].width / 2.0f, QorWndEdit::getCharX(line, 1));
    EXPECT_FLOAT_EQ(quads[0].x + quads[0].width / 2.0f, QorWndEdit::getCharX(line, 3));
    press(QorWndEdit::kKeyC, kCtrl);
    EXPECT_EQ(clipboard(), "bc");
    press(QorWndEdit::kKeyLeft);
    EXPECT_EQ(e->mCursorColumn, 1);
    EXPECT_FALSE(e->hasSelection());
    EXPECT_EQ(e->mSelectionSprite->getMeshRecord(), nullptr);
}

TEST_F(EditTest, MultiLineSelectionDeletesCopiesAndHighlightsInThreeQuads) {
    QorWndEdit* e = box();
    e->setText("abcd\nefgh\nijkl");
    place(*e, 2, 1);
    press(QorWndEdit::kKeyUp, kShift);
    press(QorWndEdit::kKeyUp, kShift);
    press(QorWndEdit::kKeyRight, kShift); // from 2:1 back to 0:2
    EXPECT_EQ(quadsOf(*e->mSelectionSprite).size(), 3u);
    press(QorWndEdit::kKeyC, kCtrl);
    EXPECT_EQ(clipboard(), "cd\nefgh\ni");
    e->deleteSelection();
    EXPECT_EQ(lines(*e), Lines{"abjkl"});
    EXPECT_EQ(e->mCursorLine, e->mLines.begin());
    EXPECT_EQ(e->mCursorColumn, 2);
    EXPECT_FALSE(e->hasSelection());
    EXPECT_EQ(e->mLines.front()->mIndex, 0);
}

TEST_F(EditTest, ClipboardCopiesTheLineCutsAndPastesUpToTheFirstZero) {
    QorWndEdit* e = box();
    e->setText("one\ntwo");
    press(QorWndEdit::kKeyC, kCtrl); // no selection: the cursor line
    EXPECT_EQ(clipboard(), "two\n");
    place(*e, 0, 0);
    press(QorWndEdit::kKeyV, kCtrl);
    EXPECT_EQ(lines(*e), (Lines{"two", "one", "two"}));
    EXPECT_EQ(mLog, (Log{"changing ", "changed "}));

    e->setText("ab");
    ASSERT_TRUE(platform::putClipboardUnicode(std::string("x\0\0\0y\0\0\0", 8)));
    press(QorWndEdit::kKeyV, kCtrl);
    EXPECT_EQ(lines(*e), Lines{"abx"});
    ASSERT_TRUE(platform::putClipboardUnicode(std::string("\0\0", 2)));
    press(QorWndEdit::kKeyV, kCtrl);
    EXPECT_EQ(lines(*e), Lines{"abx"});

    place(*e, 0, 0);
    press(QorWndEdit::kKeyRight, kShift);
    press(QorWndEdit::kKeyX, kCtrl);
    EXPECT_EQ(lines(*e), Lines{"bx"});
    EXPECT_EQ(clipboard(), "a");
}

TEST_F(EditTest, PasswordBoxShowsStarsAndNeverCopies) {
    QorWndEdit* e = box(2);
    type("a");
    type("b");
    type("c");
    frames();
    EXPECT_STREQ(e->getText().getText(), "abc");
    // Only the star ever reached the font engine: one glyph image in all.
    size_t glyphs = 0;
    for (const auto& texture : mFonts->mTextures) glyphs += texture->mGlyphRects.size();
    EXPECT_EQ(glyphs, 1u);
    EXPECT_EQ(e->mLines.front()->mTextSprite->mBounds.width, measure("***")->mBounds.width);

    ASSERT_TRUE(platform::putClipboardUnicode(std::string("k\0\0\0", 4)));
    press(QorWndEdit::kKeyC, kCtrl);
    EXPECT_EQ(clipboard(), "k");
    press(QorWndEdit::kKeyA, kCtrl);
    press(QorWndEdit::kKeyC, kCtrl);
    EXPECT_EQ(clipboard(), "k");
    press(QorWndEdit::kKeyX, kCtrl);
    EXPECT_STREQ(e->getText().getText(), "");
    EXPECT_EQ(clipboard(), "k");
}

TEST_F(EditTest, CaretIsOpaqueAfterAnEditAndFadesOverASecond) {
    QorWndEdit* e = box();
    EXPECT_FLOAT_EQ(e->mCaretSprite->mLocalMatrix.get(3, 0), 0.0f); // an empty line: x 0
    type("ab");
    EXPECT_NEAR(e->mCaretSprite->mModColor.a, 1.0f, 0.05f);
    EXPECT_FLOAT_EQ(e->mCaretSprite->mLocalMatrix.get(3, 0), QorWndEdit::getCharX(*e->mLines.front(), 2));
    const auto caret = quadsOf(*e->mCaretSprite);
    ASSERT_EQ(caret.size(), 1u);
    EXPECT_FLOAT_EQ(caret[0].width, 2.0f);
    EXPECT_FLOAT_EQ(caret[0].height, QorWndEdit::getLineHeight(*e->mLines.front()));

    e->mCaretTimer.setElapsed(0.25f);
    frames();
    EXPECT_NEAR(e->mCaretSprite->mModColor.a, 0.75f, 0.05f);
    e->mCaretTimer.setElapsed(1.5f);
    frames();
    EXPECT_NEAR(e->mCaretSprite->mModColor.a, 1.0f, 0.05f); // restarted
    mWindows->setFocus(nullptr);
    frames();
    EXPECT_EQ(e->mCaretSprite->mModColor.a, 0.0f);
}

TEST_F(EditTest, FocusSelectsAllWhenAskedAndShowsTheCaretAtOnce) {
    QorWndEdit* e = box();
    e->setText("ab\ncd");
    e->enableSelectAllOnFocus();
    mWindows->setFocus(nullptr);
    frames();
    e->mCaretTimer.setElapsed(0.5f);
    mWindows->setFocus(e->getContents());
    EXPECT_LT(e->mCaretTimer.getElapsed(), 0.1f); // asking for the focus restarted it
    EXPECT_TRUE(e->hasSelection());
    EXPECT_EQ(e->mSelAnchorLine, e->mLines.begin());
    EXPECT_EQ(e->mSelEndColumn, 2);
    type("x");
    EXPECT_EQ(lines(*e), Lines{"x"});
}

TEST_F(EditTest, CursorScrollsIntoViewAndWidthFollowsTheWidestLine) {
    QorWndEdit* e = box(0, 0, 100.0f);
    e->setText("1\n2\n3\n4\n5\n6\n7\n8\n9\n10");
    frames(2);
    place(*e, 0, 0);
    e->updateCaret();
    float pos[3];
    e->mScrollView->getScrollPosition(pos);
    EXPECT_FLOAT_EQ(pos[1], 8.0f); // back at the top: the first line's top meets the area's top
    for (int i = 0; i < 9; ++i) press(QorWndEdit::kKeyDown);
    e->mScrollView->getScrollPosition(pos);
    const QorWndEdit::QorLineData& last = *e->mLines.back();
    const float bottom = -8.0f + QorWndEdit::getLineTop(last) - QorWndEdit::getLineHeight(last) + pos[1];
    EXPECT_NEAR(bottom, -e->mScrollView->getClipSize().height, 0.5f);
    frames();
    EXPECT_EQ(e->mLastVisible, std::prev(e->mLines.end()));
    EXPECT_NE(e->mFirstVisible, e->mLines.begin());
    // Lines that left the view gave their glyphs back.
    EXPECT_TRUE(e->mLines.front()->mTextSprite->mGlyphRects.empty());
    EXPECT_FALSE(last.mTextSprite->mGlyphRects.empty());

    e->setText("wide line here\nmid line\nx");
    const float mid = std::next(e->mLines.begin())->get()->mTextSprite->mBounds.width;
    EXPECT_FLOAT_EQ(e->mContentWidth, e->mLines.front()->mTextSprite->mBounds.width);
    place(*e, 0, 0);
    press(QorWndEdit::kKeyEnd, kShift);
    text(3);
    text(3); // joins the middle line into the now empty first one
    EXPECT_EQ(lines(*e), (Lines{"mid line", "x"}));
    EXPECT_FLOAT_EQ(e->mContentWidth, mid);
    EXPECT_FLOAT_EQ(e->mScrollView->mHorizontalBar->getContentSize(), mid + 16.0f);
}

TEST_F(EditTest, MouseDragSelectsAndAClickMovesTheCursor) {
    QorWndEdit* e = box();
    e->setText("abcdef\nxy");
    frames();
    const float origin[3] = {e->getContents()->getWorldTransform().get(3, 0),
                             e->getContents()->getWorldTransform().get(3, 1), 0.0f};
    const QorWndEdit::QorLineData& first = *e->mLines.front();
    const float h = QorWndEdit::getLineHeight(first);
    // Just right of the middle of "b" lands after it; far right of line 2 at its end.
    const float bx = QorWndEdit::getCharX(first, 1) +
                     0.75f * (QorWndEdit::getCharX(first, 2) - QorWndEdit::getCharX(first, 1));
    mouse(kDown, origin[0] + bx, origin[1] - h / 2.0f);
    frames();
    EXPECT_EQ(e->mCursorColumn, 2);
    mouse(kMove, origin[0] + 250.0f, origin[1] - 1.5f * h);
    frames();
    mouse(kUp, origin[0] + 250.0f, origin[1] - 1.5f * h);
    frames();
    EXPECT_EQ(e->mCursorLine, std::next(e->mLines.begin()));
    EXPECT_EQ(e->mCursorColumn, 2);
    press(QorWndEdit::kKeyC, kCtrl);
    EXPECT_EQ(clipboard(), "cdef\nxy");

    mouse(kDown, origin[0] - 4.0f, origin[1] - h / 2.0f);
    frames();
    mouse(kUp, origin[0] - 4.0f, origin[1] - h / 2.0f);
    frames();
    EXPECT_EQ(e->mCursorLine, e->mLines.begin());
    EXPECT_EQ(e->mCursorColumn, 0);
    EXPECT_FALSE(e->hasSelection()); // an empty selection ends with the click
}

TEST_F(EditTest, CompositionLivesAfterTheCursorUntilItEnds) {
    QorWndEdit* e = box();
    e->setText("ab");
    place(*e, 0, 1);
    QorSInputEng::TextEvent c;
    c.kind = 0;
    c.text = "xyz";
    c.selectionStart = 1;
    c.selectionLength = 2;
    mInput->pushTextEvent(c);
    frames();
    EXPECT_EQ(lines(*e), Lines{"axyzb"});
    EXPECT_EQ(e->mCursorColumn, 1);
    const QorWndEdit::QorLineData& line = *e->mLines.front();
    EXPECT_FLOAT_EQ(e->mCaretSprite->mLocalMatrix.get(3, 0), QorWndEdit::getCharX(line, 4));
    const auto underline = quadsOf(*e->mUnderlineSprite);
    ASSERT_EQ(underline.size(), 2u);
    EXPECT_FLOAT_EQ(underline[0].height, 1.0f);
    EXPECT_FLOAT_EQ(underline[0].width, QorWndEdit::getCharX(line, 4) - QorWndEdit::getCharX(line, 1));
    EXPECT_FLOAT_EQ(underline[1].height, 3.0f);
    EXPECT_FLOAT_EQ(underline[1].width, QorWndEdit::getCharX(line, 4) - QorWndEdit::getCharX(line, 2));
    press(QorWndEdit::kKeyLeft); // guarded while composing
    EXPECT_EQ(e->mCursorColumn, 1);

    type("Q"); // the result arrives before the end
    text(1);
    EXPECT_EQ(lines(*e), Lines{"aQb"});
    EXPECT_EQ(e->getCompositionText().getByteLength(), 0u);
    EXPECT_EQ(e->mUnderlineSprite->getMeshRecord(), nullptr);
}

TEST_F(EditTest, FrameHugsTheBoxAndTheWheelScrolls) {
    QorWndEdit* e = box(0, 0, 60.0f);
    const auto frame = quadsOf(*e->mFrameSprite);
    ASSERT_EQ(frame.size(), 4u);
    EXPECT_FLOAT_EQ(frame[0].x, 1.0f - 150.0f);
    EXPECT_FLOAT_EQ(frame[0].height, 60.0f);
    EXPECT_FLOAT_EQ(frame[3].y, 30.0f);
    EXPECT_FLOAT_EQ(frame[3].width, 300.0f);

    e->setText("1\n2\n3\n4\n5\n6");
    place(*e, 0, 0);
    e->updateCaret();
    frames(2);
    float before[3];
    e->mScrollView->getScrollPosition(before);
    QorSInputEng::PointerEvent wheel;
    wheel.kind = 10;
    wheel.movement[1] = -20.0f; // backward: towards the end
    mInput->pushPointerEvent(wheel);
    frames();
    float pos[3];
    e->mScrollView->getScrollPosition(pos);
    EXPECT_NEAR(pos[1], before[1] + 20.0f, 0.01f);
}

} // namespace

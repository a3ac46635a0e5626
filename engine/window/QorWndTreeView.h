#pragma once
// A tree view of named items: a framed window showing one item tree as
// indented rows in a scroll view, with expand arrows, single or multiple
// selection, dragging rows onto rows, label editing in place and deletion by
// key. The view never moves or deletes an item on the user's behalf: it asks
// its handlers (the records below) and a handler makes the change, typically
// with moveItem or removeItem. Menus and pull-down lists are tree views too.
//
//     auto* tree = new QorWndTreeView(panel, 1, 1); // the window tree owns it
//     QorWndTreeView::QorItem::SPtr item(new QorWndTreeView::QorItem(tree, "Label", "name"));
//     tree->moveItem(nullptr, item.get(), 3);        // the root's last child
//
// Rows run downward from y 0 of the scroll view's contents (y up); an item's
// row sits 30 to the right per level below the root.

#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"
#include "engine/core/QorTNamedNode.h"
#include "engine/window/QorWnd.h"

#include <cstdint>
#include <list>

class QorSOSprite;
class QorSceneGraph;
class QorWndEdit;
class QorWndScrollView;

class QorWndTreeView : public QorWnd {
public:
    class QorWndExpandButton;
    class QorItem;
    using WidthList = std::list<QorItem*>;

    // One row: a reflected parameter block whose translation places the row in
    // the contents window and whose visible flag is the row's shown state, and
    // a named node whose links make the tree (the thread is the display order).
    class QorItem : public QorObjParams, public QorTNamedNode<QorItem> {
    public:
        using SPtr = QorTSharedPointer<QorItem>;
        struct QorSprites;

        // With a tree view the item gets sprites that follow it and an expand
        // button in the contents window; it belongs to that tree view for life.
        QorItem(QorWndTreeView* treeView, const QorString& label, const QorString& name);
        ~QorItem() override;
        QorItem(const QorItem&) = delete;
        QorItem& operator=(const QorItem&) = delete;

        // The process-wide item with empty name and label that lookups of a
        // missing child give; never freed.
        static QorItem* getEmpty();
        static QorItem* getInvalid() { return getEmpty(); }
        bool isEmptyItem() const { return this == getEmpty(); }

        // Width: icon, gap and label with its margins; height: label height + 2.
        virtual void getSize(float& width, float& height) const;
        // Measures the label and places the icon, label and background bar.
        virtual void updateLabel();
        virtual void addToScene(QorSceneGraph* graph);
        virtual void releaseLabelGlyphs();
        virtual void removeFromScene();

        bool isExpanded() const { return mExpanded != 0; }
        bool isHidden() const { return mHidden != 0; }
        bool isSelected() const { return mSelected != 0; }
        void setNotifySelect(bool value) { mNotifySelect = value; }
        void setAcceptsChildren(bool value) { mAcceptsChildren = value; }
        void setDraggable(bool value) { mDraggable = value; }
        void setLabelEditable(bool value) { mLabelEditable = value; }
        void setDeletable(bool value) { mDeletable = value; }
        const QorString& getLabel() const { return mLabel; }
        QorSOSprite* getHighlightSprite() const;
        QorSOSprite* getIconSprite() const;
        QorSOSprite* getLabelSprite() const;
        // The row's position in the contents window.
        float getRowX() const;
        float getRowY() const;
        float getRowZ() const;
        float getRowHeight() const;

        // Null for an item made without a tree view; the window tree owns the button.
        QorWndExpandButton* getExpandButton() const;

        QorTWeakPointer<QorWnd> mExpandButton;
        QorString mLabel;
        // A parts image drawn as the row's icon; empty draws none.
        QorString mIconName;
        QorSprites* mSprites; // owned; a plain pointer keeps <memory> out of this header
        uint8_t mNotifySelect = 1;
        uint8_t mExpanded = 1;
        uint8_t mSelected = 0;
        uint8_t mAcceptsChildren = 1;
        uint8_t mDraggable = 1;
        uint8_t mLabelEditable = 1;
        uint8_t mDeletable = 1;
        // The item and its subtree take no rows.
        uint8_t mHidden = 0;
        // The entry in the tree view's width list; the list's end when not filed.
        WidthList::iterator mWidthEntry{};
        bool mFiled = false;
        float mIconSize = 16.0f;
    };

    // Asks (with a permission flag, true when sent) and the reports that follow them.
    struct QorMoveInfo {
        QorItem* item = nullptr;
        QorItem* target = nullptr;
        // 0 before the target, 1 after it, 2 its first child, 3 its last child.
        int32_t placement = 0;
        bool permission = true;
    };
    struct QorRemoveSelectedInfo {
        QorItem* item = nullptr;
        QorItem* next = nullptr; // the item that follows the item's subtree
        bool permission = true;
        uint32_t flags = 0;
    };
    struct QorRemoveInfo {
        QorItem* item = nullptr;
        bool permission = true;
    };
    struct QorEditInfo {
        QorItem* item = nullptr;
        QorString text; // the new label, at the end of editing
        bool permission = true;
    };
    struct QorDropInfo {
        QorItem* target = nullptr;
        QorItem* dragged = nullptr;
        int32_t placement = 0;
    };
    struct QorSelectInfo {
        QorItem* item = nullptr;
        bool rightButton = false;
        bool byClick = false;
        float position[2] = {0.0f, 0.0f};
        uint32_t flags = 0;
    };
    struct QorExpandInfo {
        QorItem* item = nullptr;
        bool expanded = false;
    };
    struct QorMenuItemInfo {
        QorItem* item = nullptr;
    };
    struct QorMenuItemShowInfo {
        QorItem* menuNode = nullptr;
        QorItem* item = nullptr;
    };

    // The engine's key codes the view answers, and the modifier flags.
    enum : int32_t {
        kKeyA = 1,
        kKeyEnter = 27,
        kKeyLeft = 28,
        kKeyRight = 29,
        kKeyUp = 30,
        kKeyDown = 31,
        kKeyDelete = 33,
        kKeyEscape = 36,
        kKeyF2 = 38
    };
    enum : uint32_t { kShift = 1, kCtrl = 2 };
    static constexpr float kIndent = 30.0f;

    QorWndTreeView(QorWnd* parent, int32_t multiSelect, int32_t allowNesting);
    ~QorWndTreeView() override;

    bool wndMain(QorContext& coContext, Stack& coStack) override;
    // One frame of wndMain: scrolling while a row is dragged, the hover glow.
    void stepFrame();

    QorItem* getRoot() const { return mRootItem.get(); }
    QorWndScrollView* getScrollView() const { return mScrollView; }
    QorWnd* getContents() const;
    QorWndEdit* getLabelEdit() const { return mLabelEdit; }
    float getContentWidth() const { return mContentSize[0]; }
    float getContentHeight() const { return mContentSize[1]; }

    // Placement as in QorMoveInfo; no target (or the empty item) means the
    // root, with 0 becoming 3 and 1 becoming 2. The item must not already be
    // linked in this view.
    void moveItem(QorItem* target, QorItem* item, int32_t placement);
    void removeItem(QorItem* item);
    // Nobody is told.
    void removeAllItems();
    void setItemExpanded(QorItem* item, bool expanded);
    void setItemHidden(QorItem* item, bool hidden);
    void setItemText(QorItem* item, const QorString& text);
    // Without nesting an item accepts no children.
    void prepareItem(QorItem* item);
    void updateItemWidth(QorItem* item);
    void updateContentWidth();
    float getShownHeight(QorItem* item) const;
    int32_t countShownRows() const;
    void updateShown(QorItem* item);
    void layoutRows(QorItem* start);
    // The row at the contents position, or null.
    QorItem* itemAt(const float* position) const;
    QorItem* getPrevItem(QorItem* item) const;
    QorItem* getNextItem(QorItem* item) const;

    void setItemSelected(QorItem* item, bool selected, bool byClick, bool rightButton, const float* position,
                         uint32_t flags);
    void setAllSelected(bool value);
    void selectRange(QorItem* from, QorItem* to, bool byClick);
    void selectOnly(QorItem* item);
    void deleteSelectedItems(uint32_t flags);

    void renderRows();
    // Moves the drop indicator by the row and returns the drop placement (0, 1 or 2).
    int32_t placeDropIndicator(QorItem* item, const float* position);
    void onKey(int32_t key, uint32_t flags);

    void beginLabelEdit();
    void endLabelEdit(QorItem* item);
    void cancelLabelEdit();
    bool isLabelEditOpen() const;

    bool isInSubtree(const QorItem* item, const QorItem* top) const;
    void sendContentSize();
    template <class F> void tell(F&& f);

    QorTSharedPointer<QorSOSprite> mFrameSprite;
    QorTSharedPointer<QorSOSprite> mDropIndicator;
    QorWndScrollView* mScrollView = nullptr;
    QorWndEdit* mLabelEdit = nullptr;
    float mContentSize[2] = {0.0f, 0.0f};
    QorItem::SPtr mRootItem;
    QorItem* mFirstInView = nullptr;
    QorItem* mLastInView = nullptr;
    QorItem* mAnchorItem = nullptr;
    QorItem* mFocusItem = nullptr;
    QorItem* mDragItem = nullptr;
    QorItem* mHoverItem = nullptr;
    WidthList mWidthList;
    int32_t mMultiSelect = 0;
    // 0 every selection tells the handlers, 1 only selections by click.
    int32_t mSelectNotifyMode = 0;
    int32_t mAllowNesting = 0;
    float mMousePos[3] = {0.0f, 0.0f, 0.0f};
    float mMouseScreenPos[3] = {0.0f, 0.0f, 0.0f};
    uint8_t mLabelEditEnabled = 1;
    uint8_t mDragEnabled = 1;
    uint8_t mDeleteEnabled = 1;
    uint8_t mHovering = 0;
    uint8_t mDropEnabled = 1;
};

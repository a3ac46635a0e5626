#pragma once
// A drop-down selector: a one-line field showing the selected item's label,
// a "▼" button beside it, and a list of items (a tree view) that opens below
// the field over every other window. Choosing an item, or Up and Down on the
// focused field, selects it and tells the pull-down's handlers
// onSelectionChanged.
//
//     auto* pull = new QorWndPullDown(panel, 256.0f); // the window tree owns it
//     QorWndTreeView::QorItem::SPtr item = pull->createItem("Keyboard");
//     item->setName("0");
//     pull->addItem(item.get());
//     pull->selectByName("0", false);

#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"
#include "engine/font/QorSFontEng.h"
#include "engine/window/QorWnd.h"
#include "engine/window/QorWndTreeView.h"

class QorSOSprite;
class QorSceneGraph;
class QorWndButton;
class QorWndView;

class QorWndPullDown : public QorWnd {
public:
    // A list item: a tree-view item with an empty name.
    class QorItem : public QorWndTreeView::QorItem {
    public:
        QorItem(QorWndTreeView* treeView, const QorString& label);
        ~QorItem() override;
    };

    QorWndPullDown(QorWnd* parent, float maxListHeight);
    ~QorWndPullDown() override;

    bool wndMain(QorContext& coContext, Stack& coStack) override;
    // Lays the selected label out and draws the field's frame on the item view.
    virtual void updateFace(QorWnd* itemView);
    virtual void addSceneObjects(QorSceneGraph* graph);

    // An item for the list; the caller names it and adds it.
    QorWndTreeView::QorItem::SPtr createItem(const QorString& label);
    // The item becomes the list's last item.
    void addItem(QorWndTreeView::QorItem* item);
    // Null clears the selection; with notify the handlers hear onSelectionChanged.
    void setSelectedItem(QorWndTreeView::QorItem* item, bool notify);
    // The found item, or the shared empty item (and nothing changes) when no item has the name.
    QorWndTreeView::QorItem* selectByName(const QorString& name, bool notify);
    // Tells the handlers the selection became null, then empties the list.
    void clearItems();
    // Opening lifts the list above every window, below the field, and focuses it.
    void openList(bool open);
    bool isListOpen() const;

    QorWndTreeView::QorItem* getSelectedItem() const { return mSelectedItem; }
    QorWndTreeView* getItemList() const { return mItemList; }
    QorWndView* getItemView() const { return mItemView; }
    QorWndButton* getDropButton() const { return mDropButton; }

    QorTSharedPointer<QorSOSprite> mFrameSprite;
    QorTSharedPointer<QorSFontEng::QorTextSprite> mTextSprite;
    QorWndView* mItemView = nullptr;
    QorWndButton* mDropButton = nullptr;
    QorWndTreeView* mItemList = nullptr;
    // The list's item holds the reference.
    QorWndTreeView::QorItem* mSelectedItem = nullptr;
    float mMaxListHeight = 0.0f;

private:
    // Ends the list when it outlives its stay under the root view.
    QorTWeakPointer<QorWnd> mListRef;
};

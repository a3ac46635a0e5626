#pragma once
// A horizontal menu bar: a row of entries, in code order, each a caption
// that opens a drop-down item list (a tree view) when it is clicked or, once
// the bar holds the focus, when the pointer moves onto it. Before a list
// opens its items are offered to the bar's handlers (onMenuItemShow) to be
// enabled, checked or relabelled; choosing one tells onMenuItem and closes
// the lists.
//
//     auto* bar = new QorWndMenu(frame); // the window tree owns it
//     QorWndTreeView* tools = bar->addEntry(1, QorVariant(QorString("Tools")));
//     QorWndTreeView::QorItem::SPtr item(
//         new QorWndMenu::QorItem(tools, "Key settings", QorVariant(QorString("KeySettings"))));
//     tools->moveItem(nullptr, item.get(), 0);

#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVariant.h"
#include "engine/font/QorSFontEng.h"
#include "engine/window/QorWnd.h"
#include "engine/window/QorWndTreeView.h"

#include <cstdint>
#include <map>

class QorSOSprite;

class QorWndMenu : public QorWnd {
public:
    // A menu item; its value is the command the item stands for.
    class QorItem : public QorWndTreeView::QorItem {
    public:
        // The command's text is also the item's name.
        QorItem(QorWndTreeView* itemList, const QorString& label, const QorVariant& command);
        ~QorItem() override;
        QorVariant mCommand;
    };

    struct QorEntry {
        QorTSharedPointer<QorSOSprite> entrySprite;
        QorTSharedPointer<QorSFontEng::QorTextSprite> captionSprite;
        // Hidden while closed; a child of the bar.
        QorWndTreeView* itemList = nullptr;
        QorVariant caption;
    };

    explicit QorWndMenu(QorWnd* parent = nullptr);
    ~QorWndMenu() override;

    // The glow of the entry under the pointer, once a frame.
    bool wndMain(QorContext& coContext, Stack& coStack) override;
    void stepFrame();

    // Adds the entry (or recaptions the one with the code) and returns its
    // item list, to which the caller adds QorWndMenu::QorItems.
    QorWndTreeView* addEntry(uint32_t code, const QorVariant& caption);
    QorEntry* findEntry(uint32_t code);
    // The entry whose list has that root (the record of onMenuItemShow names it); ~0 when none.
    uint32_t codeOf(const QorWndTreeView::QorItem* listRoot) const;

    // Offers the items, closes every list, takes the focus unless mNoFocus,
    // lights the entry and shows its list below its caption.
    void openEntry(QorEntry* entry);
    void closeAll();
    // The first entry within 12 of its caption at x (bar coordinates), or null.
    QorEntry* entryAt(float x);
    // The bar's height follows the text size; captions from the left in code order.
    void layOut();
    // The bar, the entries' lights and captions; the glow of all but the current entry fades.
    void render();

    QorTSharedPointer<QorSOSprite> mBarSprite;
    std::map<uint32_t, QorEntry> mEntries;
    QorEntry* mCurrentEntry = nullptr;
    // Screen position of the last mouse event told to the bar.
    float mPointer[2] = {0.0f, 0.0f};
    bool mHover = false;
    // When 0 opening an entry gives the bar the keyboard focus.
    int32_t mNoFocus = 0;
};

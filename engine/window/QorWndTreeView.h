#pragma once
// A tree view of named items; the toolkit's menus and pull-down lists are tree
// views too. The records its handlers receive are defined here.

#include "engine/window/QorWnd.h"

#include "engine/core/QorString.h"

#include <cstdint>

class QorWndTreeView : public QorWnd {
public:
    class QorItem {
    public:
        // A copy: the text and every other field as they stand.
        QorString getName() const { return mName; }

        QorString mName;
    };

    // Asks (with a permission flag, true when sent) and the reports that follow them.
    struct QorMoveInfo {
        QorItem* item = nullptr;
        QorItem* target = nullptr;
        int32_t placement = 0;
        bool permission = true;
    };
    struct QorRemoveSelectedInfo {
        QorItem* item = nullptr;
        QorItem* next = nullptr; // the item that follows the item's subtree
        bool permission = true;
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
};

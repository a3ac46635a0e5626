#pragma once
// A tree-view item of a fixed size named by its label, so rows and list
// sizes do not depend on the font.

#include "engine/window/QorWndTreeView.h"

class FixedItem : public QorWndTreeView::QorItem {
public:
    FixedItem(QorWndTreeView* tree, const char* label, float width, float height)
        : QorItem(tree, label, label), mWidth(width), mHeight(height) {}
    void getSize(float& width, float& height) const override {
        width = mWidth;
        height = mHeight;
    }
    float mWidth;
    float mHeight;
};

#pragma once
// The quads of a control's face, gathered from parts images and handed to a
// sprite in one go. The list keeps the image rectangles the quads point at,
// so it stays valid until it is applied.

#include "engine/graphics/QorSOSprite.h"

#include <cstdint>
#include <deque>
#include <vector>

class QorWnd;

class QorWndQuads {
public:
    // A quad of the parts image (unknown: no texture region) centred at (x, y),
    // every corner in the colour.
    void add(uint32_t imageHash, float x, float y, float width, float height, const float color[4]);
    void add(const char* image, float x, float y, float width, float height, const float color[4]);
    // The same with a colour per corner: lower-left, upper-left, upper-right, lower-right.
    void add(const char* image, float x, float y, float width, float height, const float colors[4][4]);
    // The four 1-pixel lines that frame a w x h window from the inside.
    void addFrameLines(float width, float height, const float color[4]);
    // Gives the quads to the sprite with the window engine's parts texture
    // set; without a window engine the sprite keeps what it had.
    void applyTo(QorSOSprite& sprite) const;
    size_t size() const { return mQuads.size(); }

    static constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};

private:
    std::vector<QorSOSprite::QuadDesc> mQuads;
    std::deque<QorSOSprite::PixelRect> mRegions;
};

// Puts the object into the graph of the nearest window from wnd upward that
// has one, at the window's draw priority.
void addToNearestGraph(QorWnd* wnd, QorSceneGraph::QorSO* object);

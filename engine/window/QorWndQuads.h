#pragma once
// Quads cut from the window parts texture, collected and then handed to a
// sprite in one go; controls build their faces with it.

#include "engine/graphics/QorSOSprite.h"

#include <vector>

class QorWnd;

class QorWndQuads {
public:
    // A quad of the named parts image centred at (x, y), all four corners in
    // the colour; a name the texture lacks gives an untextured quad.
    void add(const char* image, float x, float y, float width, float height, const float color[4]);
    // The quads become the sprite's, on the parts texture.
    void apply(QorSOSprite& sprite) const;

private:
    std::vector<QorSOSprite::QuadDesc> mQuads;
    // One per quad; an empty region means the image was missing.
    std::vector<QorSOSprite::PixelRect> mRegions;
};

// Puts the object into the graph of the nearest window from wnd upward that
// has one, at the window's draw priority.
void addToNearestGraph(QorWnd* wnd, QorSceneGraph::QorSO* object);

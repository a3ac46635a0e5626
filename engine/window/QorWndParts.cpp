#include "engine/window/QorWndParts.h"

#include "engine/window/QorSWndEng.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

struct Rgba {
    uint8_t r, g, b, a;
};

constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kLight{220, 220, 230, 255};
constexpr Rgba kDark{40, 40, 48, 255};

// A picture in the program's own byte order (R, G, B, A); the engine swaps it
// into the texture's order when it registers it.
class Canvas {
public:
    Canvas(int width, int height) : mWidth(width), mHeight(height), mPixels(size_t(width) * height * 4, 0) {}

    // Paints every pixel whose centre (x, y from the picture's centre, y up) the shape holds.
    void paint(const std::function<bool(float x, float y)>& shape, Rgba colour) {
        for (int row = 0; row < mHeight; ++row) {
            for (int column = 0; column < mWidth; ++column) {
                const float x = float(column) + 0.5f - float(mWidth) / 2.0f;
                const float y = float(mHeight) / 2.0f - float(row) - 0.5f;
                if (!shape(x, y)) continue;
                uint8_t* p = &mPixels[(size_t(row) * mWidth + column) * 4];
                p[0] = colour.r;
                p[1] = colour.g;
                p[2] = colour.b;
                p[3] = colour.a;
            }
        }
    }
    void fill(Rgba colour) {
        paint([](float, float) { return true; }, colour);
    }
    void add(QorSWndEng& engine, const char* name) {
        engine.addPartsImage(name, mPixels.data(), mWidth, mHeight);
    }
    int width() const { return mWidth; }
    int height() const { return mHeight; }

private:
    int mWidth, mHeight;
    std::vector<uint8_t> mPixels;
};

auto disc(float radius) {
    return [radius](float x, float y) { return x * x + y * y <= radius * radius; };
}
auto ring(float outer, float inner) {
    return [outer, inner](float x, float y) {
        const float d = x * x + y * y;
        return d <= outer * outer && d >= inner * inner;
    };
}
auto box(float halfWidth, float halfHeight) {
    return [halfWidth, halfHeight](float x, float y) {
        return std::fabs(x) <= halfWidth && std::fabs(y) <= halfHeight;
    };
}
auto frame(float half, float thickness) {
    return [half, thickness](float x, float y) {
        const float m = std::max(std::fabs(x), std::fabs(y));
        return m <= half && m >= half - thickness;
    };
}
// A triangle pointing along (dx, dy), filling the picture across.
auto arrow(float dx, float dy, float length, float halfBase) {
    return [=](float x, float y) {
        const float along = x * dx + y * dy; // -length/2 at the base, +length/2 at the tip
        const float across = std::fabs(-x * dy + y * dx);
        const float t = (length / 2.0f - along) / length;
        return t >= 0.0f && t <= 1.0f && across <= halfBase * t;
    };
}

void shadow(QorSWndEng& engine, const char* name, int dx, int dy) {
    // Darkest towards the frame: dx, dy point away from it (0: along the edge).
    Canvas c(4, 4);
    for (int level = 0; level < 4; ++level) {
        const uint8_t alpha = uint8_t(96 - 24 * level);
        c.paint(
            [=](float x, float y) {
                const float ax = dx ? (x * float(dx) + 2.0f) : 0.0f, ay = dy ? (y * float(dy) + 2.0f) : 0.0f;
                return int(std::max(ax, ay)) == level;
            },
            Rgba{0, 0, 0, alpha});
    }
    c.add(engine, name);
}

void icon(QorSWndEng& engine, const char* name, Rgba body, const std::function<void(Canvas&)>& mark) {
    Canvas c(66, 66);
    c.paint(disc(30.0f), body);
    mark(c);
    c.add(engine, name);
}

} // namespace

void addWindowParts(QorSWndEng& engine) {
    Canvas face(3, 3);
    face.fill(kWhite);
    face.add(engine, "QorWndPartsFace");

    Canvas cursor(18, 18);
    cursor.paint([](float x, float y) { return x >= -9.0f && y <= 9.0f && (9.0f - y) >= 1.4f * (x + 9.0f); },
                 kDark);
    cursor.paint([](float x, float y) { return x >= -8.0f && y <= 8.0f && (7.0f - y) >= 1.4f * (x + 8.0f); },
                 kWhite);
    cursor.add(engine, "QorWndPartsCursor");

    Canvas close(32, 32);
    close.paint(
        [](float x, float y) {
            return std::fabs(std::fabs(x) - std::fabs(y)) <= 1.5f && std::fabs(x) <= 9.0f;
        },
        kLight);
    close.add(engine, "QorWndPartsClose");

    shadow(engine, "QorWndPartsShadowLT", -1, 1);
    shadow(engine, "QorWndPartsShadowT", 0, 1);
    shadow(engine, "QorWndPartsShadowRT", 1, 1);
    shadow(engine, "QorWndPartsShadowR", 1, 0);
    shadow(engine, "QorWndPartsShadowRB", 1, -1);
    shadow(engine, "QorWndPartsShadowB", 0, -1);
    shadow(engine, "QorWndPartsShadowLB", -1, -1);
    shadow(engine, "QorWndPartsShadowL", -1, 0);

    const Rgba folder{230, 190, 80, 255};
    Canvas open(26, 26);
    open.paint(
        [](float x, float y) { return box(11.0f, 8.0f)(x, y + 1.0f) || box(5.0f, 2.0f)(x + 6.0f, y - 8.0f); },
        folder);
    open.paint(
        [](float x, float y) {
            return y <= 2.0f && y >= -8.0f && std::fabs(x - 2.0f) <= 11.0f + (y - 2.0f) / 4.0f;
        },
        Rgba{250, 215, 120, 255});
    open.add(engine, "QorWndPartsFldOpen");
    Canvas shut(26, 26);
    shut.paint(
        [](float x, float y) { return box(11.0f, 8.0f)(x, y + 1.0f) || box(5.0f, 2.0f)(x + 6.0f, y - 8.0f); },
        folder);
    shut.add(engine, "QorWndPartsFldClose");

    Canvas pointer(17, 17);
    pointer.paint(arrow(1.0f, 0.0f, 12.0f, 6.0f), kLight);
    pointer.add(engine, "QorWndPartsArrow");
    Canvas left(8, 13), right(8, 13), up(13, 8), down(13, 8);
    left.paint(arrow(-1.0f, 0.0f, 7.0f, 6.0f), kLight);
    right.paint(arrow(1.0f, 0.0f, 7.0f, 6.0f), kLight);
    up.paint(arrow(0.0f, 1.0f, 7.0f, 6.0f), kLight);
    down.paint(arrow(0.0f, -1.0f, 7.0f, 6.0f), kLight);
    left.add(engine, "QorWndPartsArrowL");
    right.add(engine, "QorWndPartsArrowR");
    up.add(engine, "QorWndPartsArrowU");
    down.add(engine, "QorWndPartsArrowD");

    Canvas point(13, 13);
    point.paint(disc(4.0f), kLight);
    point.add(engine, "QorWndPartsPoint");

    Canvas unchecked(20, 20), checked(20, 20);
    unchecked.paint(frame(8.0f, 1.5f), kLight);
    checked.paint(frame(8.0f, 1.5f), kLight);
    checked.paint(box(4.5f, 4.5f), kWhite);
    unchecked.add(engine, "QorWndPartsBox");
    checked.add(engine, "QorWndPartsBoxChecked");

    Canvas radio(20, 20), chosen(20, 20);
    radio.paint(ring(8.5f, 7.0f), kLight);
    chosen.paint(ring(8.5f, 7.0f), kLight);
    chosen.paint(disc(4.0f), kWhite);
    radio.add(engine, "QorWndPartsRadio");
    chosen.add(engine, "QorWndPartsRadioChecked");

    icon(engine, "QorWndPartsInfo", Rgba{40, 110, 200, 255}, [](Canvas& c) {
        c.paint(box(3.0f, 12.0f), kWhite);
        c.paint([](float x, float y) { return disc(3.5f)(x, y - 18.0f); }, kWhite);
    });
    icon(engine, "QorWndPartsCaution", kClear, [](Canvas& c) {
        c.paint(arrow(0.0f, 1.0f, 56.0f, 30.0f), Rgba{240, 190, 40, 255});
        c.paint([](float x, float y) { return box(3.0f, 10.0f)(x, y - 2.0f); }, kDark);
        c.paint([](float x, float y) { return disc(3.5f)(x, y + 18.0f); }, kDark);
    });
    icon(engine, "QorWndPartsError", Rgba{200, 50, 50, 255}, [](Canvas& c) {
        c.paint(
            [](float x, float y) {
                return std::fabs(std::fabs(x) - std::fabs(y)) <= 3.0f && std::fabs(x) <= 14.0f;
            },
            kWhite);
    });

    Canvas item(34, 34);
    item.paint(box(11.0f, 14.0f), kLight);
    item.paint(
        [](float x, float y) {
            return box(7.0f, 1.0f)(x, std::fmod(y + 14.0f, 6.0f) - 3.0f) && std::fabs(y) < 10.0f;
        },
        kDark);
    item.add(engine, "QorWndPartsItem");

    Canvas spuit(34, 34);
    spuit.paint([](float x, float y) { return std::fabs(x + y) <= 2.5f && std::fabs(x - y) <= 26.0f; },
                kLight);
    spuit.paint([](float x, float y) { return disc(6.0f)(x - 9.0f, y - 9.0f); }, kLight);
    spuit.add(engine, "QorWndPartsSpuit");
}

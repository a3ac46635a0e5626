#pragma once
// Debris: small pictures thrown out of a broken work, one at a time or as a
// scatter of several kinds of piece around a centre. For now only the scatter
// description and its entry point stand; the flying pieces themselves are not
// made yet, and spawnScatter hands the description to an observer (test
// recorders) instead. An enemy that bursts describes its pieces once:
//
//     static const cEffWork02::PieceKind kinds[] = {...};
//     cEffWork02::ScatterParams scatter;
//     scatter.defaultResource = resource;
//     scatter.kinds = kinds;
//     scatter.kindCount = std::size(kinds);
//     cEffWork02::spawnScatter(scatter);

#include "game/work/effect/cEffWork.h"

#include <cstdint>

class cEffWork02 : public cEffWork {
public:
    // One kind of piece in a scatter.
    struct PieceKind {
        // 0: the scatter's default resource.
        uint32_t resource = 0;
        uint32_t sequence = 0;
        // Played when the piece lands; 0 for none.
        uint32_t landingSequence = 0;
        // The piece's tilt and spin follow its horizontal speed over the radius.
        float radius = 0.0f;
        // The terrain body: offset x, offset y, width, height.
        int32_t terrainBody[4] = {};
        uint32_t count = 0;
        // Up to this many more pieces, drawn at random.
        uint32_t extraCount = 0;
        int32_t unread[2] = {};
        // Width and height of the spread of start points around the origin.
        float wobbleX = 0.0f;
        float wobbleY = 0.0f;
        // Bit 0 map collision, 1 terrain adjustment option, 2 landing smoke,
        // 3 and 4 random signs of scale x and y, 5 random angle, 6 spin from
        // the velocity, 7 alternate pieces into the background, 8 follow the
        // map variant.
        uint32_t flags = 0;
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        float angle = 0.0f;
    };

    // A scatter: every piece kind thrown around the origin.
    struct ScatterParams {
        // For the kinds whose own resource is 0.
        uint32_t defaultResource = 0;
        const PieceKind* kinds = nullptr;
        uint32_t kindCount = 0;
        float origin[3] = {};
        // x negative mirrors the pieces; z is not read.
        float scale[3] = {1.0f, 1.0f, 1.0f};
        int32_t unread[3] = {};
        int32_t layer = 9;
        int32_t drawPriority = 168;
        // The pieces leave this point (origin + offset) behind them.
        float centreOffset[3] = {};
        float speedMin = 6.0f;
        float speedRange = 4.0f;
        float gravityDelayMin = 0.0f;
        float gravityDelayRange = 0.0f;
        // Radians; straight up.
        float mainDirection = 1.5707964f;
        // 0 throws every piece along the main direction, 1 straight away from the centre.
        float outwardSpread = 0.5f;
        float randomSpread = 0.2617994f;
        float life = 180.0f;
        int32_t bounceCount = 4;
        uint8_t noSpeedInheritance = 0;
        uint8_t useColours = 0;
        float addColour[4] = {};
        float modColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    };

    // The pieces of every kind of the description; none are made yet.
    static void spawnScatter(const ScatterParams& params);
    // Told of every scatter asked for (test recorders); null by default.
    static void (*sScatterObserver)(const ScatterParams& params);
};

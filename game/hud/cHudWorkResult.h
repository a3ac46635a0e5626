#pragma once
// The result card of a cleared mission. It draws nothing yet; its main action
// ends after one frame and it keeps the values it was set up with.

#include "game/hud/cHudWorkBaseMenu.h"

#include <cstdint>
#include <vector>

class cHudWorkResult : public cHudMenuWork {
public:
    using SPtr = QorTSharedPointer<cHudWorkResult>;
    struct Values {
        int32_t mission = 0;
        int32_t score = 0;
        int32_t bonus = 0;
        int32_t rank = 0;
        uint8_t newBestScore = 0;
        // In 1/120 s.
        int64_t time = 0;
        int32_t timeGrade = 0;
        uint8_t newBestTime = 0;
    };

    // The card's own resources for the mission and the rank.
    static void appendResIds(std::vector<uint32_t>& ids, int32_t mission, int32_t rank);
    // For missions 24 to 28 the picture of the current character.
    static void appendCharaResId(std::vector<uint32_t>& ids, int32_t mission);
    void setup(const Values& values);
    void startActionMain();
    // Closes over `time` frames; a close already asked for stands.
    void requestClose(float time);

    Values mValues;
    uint8_t mSetUp = 0;
    uint8_t mClosing = 0;
    float mCloseTime = 0.0f;
};

// The result screen's common resources.
inline constexpr const char* kResultHudResource = "Hud/Result";
void appendResultHudResources(std::vector<uint32_t>& ids);

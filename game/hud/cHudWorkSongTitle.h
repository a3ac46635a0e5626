#pragma once
// The title of a newly started song: a small plate that comes in (24
// frames), rests (300) and goes out (10) with the song's localised title
// from the text file "SongName" fading in after the in-animation and out
// with the out-animation. Songs are known by their 64-bit sound ids; other
// ids show nothing and leave a running display alone. A new display cuts a
// running one short; a display cut short hides the piece, one that has run
// its course leaves the plate at the end of its out-animation.

#include "engine/core/QorString.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/hud/cHudWork.h"

#include <cstdint>
#include <map>

class cTaskTextSprite;

// Song id to the label of its title, "Song00" to "Song15"; matched exactly.
const std::map<uint64_t, QorString>& songTitleLabels();

class cHudWorkSongTitle : public cHudWork {
    WORK_DECLARE_DTI(cHudWorkSongTitle)

    static constexpr uint32_t kLayoutResource = 0x35FDA2BEu;
    static constexpr uint8_t kTextStyle = 28;

    cHudWorkSongTitle();
    cHudWorkSongTitle(int32_t a, int32_t b, int32_t c, int32_t d);
    ~cHudWorkSongTitle() override;

    void show(uint64_t songId);
    // The title text hangs under the plate's node "テキスト" (at the root of
    // the parameter tree when the node is missing).
    void attachText();

    CO_FUNC_PROTO(coActionMove, );
    // Waits `delay` frames, then goes from `from` to `to` over `duration`
    // frames and holds `to` until its group is ended.
    CO_FUNC_PROTO(coAnimTextFade, float delay = 0.0f; float from = 0.0f; float to = 0.0f;
                  float duration = 0.0f;);

    QorTSharedPointer<QorCoArgs> mActionArgs;
    QorObjSeq::SPtr mTitle;
    QorString mPlayerName{"main"};
    cTaskTextSprite* mText = nullptr;

private:
    void build();
};

#include "game/hud/cHudWorkSongTitle.h"

#include "engine/core/QorNameHash.h"
#include "game/text/TextStylePresets.h"
#include "game/text/cTaskTextSprite.h"

#include <algorithm>

WORK_DEFINE_DTI(cHudWorkSongTitle, cHudWork)

namespace {

struct SongTitleNames {
    uint32_t in = calcNameHash("曲名表示_イン");
    uint32_t layout = calcNameHash("曲名表示_レイアウト");
    uint32_t out = calcNameHash("曲名表示_アウト");
    uint32_t textNode = calcNameHash("テキスト");
};
const SongTitleNames kSongTitleNames;

constexpr float kSongInFrames = 24.0f;
constexpr float kSongRestFrames = 300.0f;
constexpr float kSongOutFrames = 10.0f;

} // namespace

const std::map<uint64_t, QorString>& songTitleLabels() {
    static const std::map<uint64_t, QorString> labels = {
        {0x80008D545638ull, "Song00"}, {0x800089E19D01ull, "Song01"}, {0x8000866EE3CAull, "Song02"},
        {0x800082FC2A93ull, "Song03"}, {0x80007F89715Cull, "Song04"}, {0x80007C16B825ull, "Song05"},
        {0x800078A3FEEEull, "Song06"}, {0x80008B3954EEull, "Song07"}, {0x800087C69BB7ull, "Song08"},
        {0x800079FBB6DBull, "Song09"}, {0x80008453E280ull, "Song10"}, {0x800080E12949ull, "Song11"},
        {0x80007D6E7012ull, "Song12"}, {0x80007688FDA4ull, "Song13"}, {0x800032894D69ull, "Song14"},
        {0x80007EB4967Aull, "Song15"},
    };
    return labels;
}

cHudWorkSongTitle::cHudWorkSongTitle() : cHudWork(0, 0, 0, 0) {
    build();
}

cHudWorkSongTitle::cHudWorkSongTitle(int32_t a, int32_t b, int32_t c, int32_t d) : cHudWork(a, b, c, d) {
    build();
}

cHudWorkSongTitle::~cHudWorkSongTitle() {
    mActionArgs.reset();
}

void cHudWorkSongTitle::build() {
    // Traditional Chinese sits 4 units higher on the plate.
    const float k = getCurrentLanguageIndex() == 10 ? 4.0f : 0.0f;
    mTitle = createObjSeqUi(kLayoutResource, nullptr);
    mTitle->setDrawPriority(kHudLayoutPriority);
    mText = new cTaskTextSprite(getTextStylePreset(kTextStyle), kHudLayoutPriority, "SongName", true);
    mText->mLocalMatrix.setTranslation(0.0f, k, 0.0f);
    addChild(mText);
    mVisible = 0;
    finishHudConstruction();
}

void cHudWorkSongTitle::show(uint64_t songId) {
    const auto& labels = songTitleLabels();
    const auto found = labels.find(songId);
    if (found == labels.end()) return;
    mText->setLabel(found->second.getText(), 0, 0);
    mText->mModColor.a = 0.0f;
    mActionArgs = HUD_CHANGE_ACTION(coActionMove);
}

void cHudWorkSongTitle::attachText() {
    QorObjSeq::QorNode* node = mTitle->findNode(kSongTitleNames.textNode);
    mText->mParentParams = node;
}

CO_FUNC(cHudWorkSongTitle, coActionMove) {
    struct QorCoLocalImpl : QorCoLocal {
        bool finished = false;
    };
    CO_BEGIN(coActionMove);
    mVisible = 1;
    CO_CALL_ASYNC(coAnimTextFade, kGroupAction, {kSongInFrames, 0.0f, 1.0f, 8.0f});
    mTitle->playSequence(kSongTitleNames.in, mPlayerName, 0, 0.0f);
    attachText();
    CO_CALL(waitProc, {kSongInFrames});
    mTitle->playSequence(kSongTitleNames.layout, mPlayerName, 0, 0.0f);
    attachText();
    CO_CALL(waitProc, {kSongRestFrames});
    CO_CALL_ASYNC(coAnimTextFade, kGroupAction, {3.0f, 1.0f, 0.0f, 3.0f});
    mTitle->playSequence(kSongTitleNames.out, mPlayerName, 0, 0.0f);
    attachText();
    CO_CALL(waitProc, {kSongOutFrames});
    coLocal.finished = true;
    CO_CLEANUP;
    // Cut short by a new display or the piece's end.
    if (!coLocal.finished) mVisible = 0;
    CO_END;
}

CO_FUNC(cHudWorkSongTitle, coAnimTextFade) {
    struct QorCoLocalImpl : QorCoLocal {
        float t = 0.0f;
    };
    CO_BEGIN(coAnimTextFade);
    if (coArgs.delay > 0.0f) CO_CALL(waitProc, {coArgs.delay});
    coLocal.t = coArgs.duration;
    for (;;) {
        coLocal.t -= getTimeScale();
        {
            const float c = std::clamp(coLocal.t / coArgs.duration, 0.0f, 1.0f);
            mText->mModColor.a = c * coArgs.from + (1.0f - c) * coArgs.to;
        }
        CO_SLEEP(0);
    }
    CO_END;
}

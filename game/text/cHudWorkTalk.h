#pragma once
// The talk window, as far as talk demos need it: startActionDemo plays one
// sequence of a localised talk file page by page in a text task under the
// window's block, moving on at Decide, or by itself after a page's automatic
// time, and ends after the last page. Creation values: mode, draw priority.

#include "engine/core/QorString.h"
#include "game/text/cTaskTalkSeq.h"
#include "game/text/cTaskTextSprite.h"
#include "game/work/cWork.h"

#include <cstdint>

class cHudWorkTalk : public cWork {
    WORK_DECLARE_DTI(cHudWorkTalk)
    using SPtr = QorTSharedPointer<cHudWorkTalk>;

    static constexpr uint32_t kActionGroup = 128;
    static constexpr uint32_t kActionEndGroup = 384;
    static constexpr uint32_t kPostProcGroup = 512;

    cHudWorkTalk() : cHudWorkTalk(0, 0, 0, 0) {}
    cHudWorkTalk(int32_t mode, int32_t drawPriority, int32_t c, int32_t d);
    ~cHudWorkTalk() override;

    CO_FUNC_PROTO(coActionDemo, QorString file; QorString label; int32_t number = 0;);

    // Ends the running action and plays the talk "<label><number>_NN" of the
    // file; the record's isEnd turns true once the talk has ended.
    QorTSharedPointer<QorCoArgscoActionDemo> startActionDemo(const char* file, const char* label,
                                                             int32_t number);

    cTaskTalkSeq::SPtr mTalkSeq;
    cTaskTextSprite::SPtr mText;
};

#pragma once
// A talk sequence task: holds a talk file (localised files follow the
// language) and steps one sequence of its pages for the talk window:
//
//     seq->setTextFile("Talk", true);               // "Talk_en.bin" in English
//     auto player = seq->createPlayer("Talk_", 0);  // pages "Talk_00_00", ...
//     while (player->mPage < player->mPageCount) {
//         QorString label = seq->getPageLabel();   // the page's text entry
//         seq->parsePage();                        // its tag into the page state
//         ... stage the page from *player ...
//     }
//
// The task does nothing per frame of its own.

#include "engine/core/QorJSONValue.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorString.h"
#include "game/text/cTalkCmd.h"
#include "game/work/cOz3Task.h"

#include <array>
#include <cstdint>
#include <vector>

class cOZR2Suffix;

class cTaskTalkSeq : public cOz3Task {
public:
    using SPtr = QorTSharedPointer<cTaskTalkSeq>;

    // One run of a sequence: its pages, the names its tags use, and the state
    // of the page scanned last.
    class QorPlayer : public QorTSharedInstance<QorPlayer>, public cTalkPageState {
    public:
        using SPtr = QorTSharedPointer<QorPlayer>;

        QorString mName;
        int32_t mNumber = 0;
        int32_t mPage = 0;
        int32_t mPageCount = 0;
        std::vector<uint32_t> mCharas;
        std::vector<uint32_t> mImages;
        std::vector<uint32_t> mBackgrounds;
    };

    // Follows the current resolver's language, when there is one.
    cTaskTalkSeq();
    ~cTaskTalkSeq() override;

    // A name loads "<name>_<code>.bin" when localised (with a resolver), else
    // "<name>.bin"; null or "" drops the file and the name.
    void setTextFile(const char* name, bool localised);
    // A localised task reloads its file; player and page stay.
    void onLanguageChanged(int32_t language);
    // A new current player at page 0, its page count and name lists from the
    // file (none without a file); the previous player is released.
    QorPlayer::SPtr createPlayer(const char* name, int32_t number);
    // "<name><number>_<page>", both at least two digits; empty without a player.
    QorString getPageLabel() const;
    // Scans the current page's tag into the player and moves to the next
    // page; nothing without a player or past the last page.
    void parsePage();

    QorJSONValue::SPtr mTextFile;
    QorString mFileName;
    uint8_t mLocalised = 0;
    QorPlayer::SPtr mPlayer;
    std::array<cTalkCmdAnalyzor::SPtr, kTalkCommandCount> mMatchers;

private:
    QorTWeakPointer<cOZR2Suffix> mSuffix;
};

#include "game/text/cTaskTalkSeq.h"

#include "game/data/cGameResourceManager.h"
#include "game/data/cOZR2Suffix.h"
#include "game/text/cTaskTextSprite.h"

#include <string>

cTaskTalkSeq::cTaskTalkSeq() {
    for (int i = 0; i < kTalkCommandCount; ++i)
        mMatchers[size_t(i)] = new cTalkCmdAnalyzor(getTalkCommandWord(i));
    if (const cOZR2Suffix::SPtr suffix = getCurrentSuffix()) {
        suffix->addLanguageCallback(this,
                                    [this](const void*, int8_t language) { onLanguageChanged(language); });
        mSuffix = suffix.get();
    }
}

cTaskTalkSeq::~cTaskTalkSeq() {
    if (cOZR2Suffix* suffix = mSuffix.get()) suffix->removeLanguageCallback(this);
    mSuffix.reset();
    QorSharedInstanceLock lock;
    for (cTalkCmdAnalyzor::SPtr& matcher : mMatchers) matcher.reset();
    mPlayer.reset();
    mTextFile.reset();
}

void cTaskTalkSeq::setTextFile(const char* name, bool localised) {
    if (!name || !*name) {
        mFileName = "";
        QorSharedInstanceLock lock;
        mTextFile.reset();
        return;
    }
    // The name may be this task's own (a reload).
    const std::string kept(name);
    mFileName = QorString(kept.c_str());
    mLocalised = localised ? 1 : 0;
    QorJSONValue::SPtr file =
        cOZR2GameResManager::loadJSON(cTaskTextSprite::makeFilePath(kept.c_str(), localised).c_str());
    QorSharedInstanceLock lock;
    mTextFile = file;
}

void cTaskTalkSeq::onLanguageChanged(int32_t) {
    if (!mLocalised) return;
    const std::string name(mFileName.getText());
    setTextFile(name.c_str(), true);
}

cTaskTalkSeq::QorPlayer::SPtr cTaskTalkSeq::createPlayer(const char* name, int32_t number) {
    QorPlayer::SPtr player(new QorPlayer);
    player->mName = QorString(name ? name : "");
    player->mNumber = number;
    if (mTextFile) {
        cTalkPrescan prescan = prescanTalkSequence(*mTextFile, player->mName.getText(), number);
        player->mPageCount = prescan.mPageCount;
        player->mCharas = std::move(prescan.mCharas);
        player->mImages = std::move(prescan.mImages);
        player->mBackgrounds = std::move(prescan.mBackgrounds);
    }
    QorSharedInstanceLock lock;
    mPlayer = player;
    return player;
}

QorString cTaskTalkSeq::getPageLabel() const {
    if (!mPlayer) return QorString("");
    return talkPageLabel(mPlayer->mName.getText(), mPlayer->mNumber, mPlayer->mPage);
}

void cTaskTalkSeq::parsePage() {
    if (!mPlayer || mPlayer->mPage >= mPlayer->mPageCount) return;
    const QorString label = getPageLabel();
    const QorString tag = mTextFile ? mTextFile->getChild(label)->getChild("tag")->getValue() : QorString("");
    cTalkCmdAnalyzor* matchers[kTalkCommandCount];
    for (int i = 0; i < kTalkCommandCount; ++i) matchers[i] = mMatchers[size_t(i)].get();
    scanTalkPage(tag.getText(), *mPlayer, matchers);
    ++mPlayer->mPage;
}

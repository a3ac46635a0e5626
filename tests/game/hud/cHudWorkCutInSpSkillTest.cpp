#include "game/hud/cHudWorkCutInSpSkill.h"

#include "engine/graphics/QorImplRecord.h"
#include "engine/graphics/QorSOSprite.h"
#include "engine/scene/QorSSetEng.h"
#include "engine/sound/QorSSoundEng.h"
#include "engine/sound/QorVideoPlayer.h"
#include "game/frame/cRenderingInfo.h"
#include "game/frame/cSceneManager.h"
#include "game/hud/CutInTable.h"
#include "game/work/cActWork.h"
#include "tests/game/hud/HudFixture.h"
#include "tests/game/work/HeldResources.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace {

using SpCutIn = cHudWorkCutInSpSkill;

constexpr int32_t kVideoKind = 0;
constexpr int32_t kNoVideoKind = 5;
constexpr int32_t kSilentKind = 9;
constexpr int32_t kPairedVoiceKind = 13;

class CutInSpSkill : public HudFixture {
public:
    void SetUp() override {
        HudFixture::SetUp();
        manager = new cSceneManager(application.get(), nullptr, nullptr);
        scene->mSceneManager = manager.get();
        app->addTask(manager.get());
        static const std::string layout = tools::makeSampleCutInLayout();
        static const std::string labels[2] = {tools::makeSampleCutInLabels(tools::kSampleCutInLabelKeys[0]),
                                              tools::makeSampleCutInLabels(tools::kSampleCutInLabelKeys[1])};
        addSequenceResource(tools::kSampleCutInKey, layout);
        for (int i = 0; i < 2; ++i) addSequenceResource(tools::kSampleCutInLabelKeys[i], labels[i]);
        starter = new cActWork();
        starter->mNodeType = 77;
    }
    void TearDown() override {
        manager->removeAllChildren();
        manager->detach(false);
        manager.reset();
        starter.reset();
        if (QorSSoundEng::getInstance()) QorSSoundEng::destroy();
        bank.reset();
        if (videoUsed) {
            // Later tests find no video.
            getCommandLine().dataFolder.clear();
            setupFolders();
        }
        HudFixture::TearDown();
    }

    // The sample video under kind 0's name in a data folder of its own.
    void useVideo() {
        static const std::string root = [] {
            const std::string folder = std::string(OZ_BINARY_DIR) + "/scratch/CutInSpSkill";
            const std::string path =
                folder + "/" + getEngineSettings().platformName + "/" + cutInTable[kVideoKind].video;
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            EXPECT_TRUE(platform::writeFileAtomic(path, tools::makeSampleVideo()));
            return folder;
        }();
        getCommandLine().dataFolder = root;
        setupFolders();
        videoUsed = true;
    }
    // Sounds that play until stopped under these cues.
    void holdSounds(const std::vector<uint64_t>& codes) { bank = held_resources::startHeldSounds(codes); }

    SpCutIn* start(int32_t kind) {
        handle = starter->startCutInSpSkill(kind);
        return handle ? static_cast<SpCutIn*>(handle->getCutIn()) : nullptr;
    }
    bool frozen() const { return scene->mSkip != 0; }
    QorObjParams* effectBlock() const { return scene->getInterfacePassParams(); }
    bool pauseBlocked() const { return scene->mContext.mNoPauseBits & 1u; }
    bool nameCuePlayed() const { return std::count(cues.begin(), cues.end(), SpCutIn::kNameCue) != 0; }
    // Steps until the name shows.
    void stepToName() {
        for (int frame = 0; frame < 200 && !nameCuePlayed(); ++frame) step();
        EXPECT_TRUE(nameCuePlayed());
    }
    // Steps while the cut-in plays.
    void stepToEnd() {
        for (int frame = 0; frame < 1000 && handle->isPlaying(); ++frame) step();
        EXPECT_FALSE(handle->isPlaying());
    }
    // The playing sound of the cue, or null.
    static QorSSoundEng::QorPlayer* findPlayer(uint64_t cue) {
        for (uint8_t category = 0; category < QorSSoundEng::kCategoryCount; ++category)
            for (QorSSoundEng::QorPlayer* player : QorSSoundEng::getInstance()->getPlayers(category))
                if (player->getSoundId() == uint32_t(cue)) return player;
        return nullptr;
    }
    // What the running cut-ins froze stands again and they go.
    void endCutIns() {
        manager->removeAllChildren();
        scene->mSkip = 0;
        effectBlock()->mVisible = 1;
        cues.clear();
    }

    // Before the fixture's graphics engine: its screen width is the settings'.
    QorSGraEng::QorImplRecord::QorScopedSelect recording;
    QorTSharedPointer<cSceneManager> manager;
    cActWork::SPtr starter;
    CutIn::cPlayer::SPtr handle;
    QorSharedBuffer::SPtr bank;
    bool videoUsed = false;
};

TEST_F(CutInSpSkill, AStartMakesTheCutInUnderTheManagerWithAHandleBothHold) {
    gameManager->mTimeDelayingCtrl.mRate = 0.25f;
    SpCutIn* first = start(11);
    const CutIn::cPlayer::SPtr firstHandle = handle;
    SpCutIn* cutIn = start(kNoVideoKind);
    ASSERT_TRUE(first && cutIn);
    EXPECT_EQ(gameManager->mTimeDelayingCtrl.getRate(), 1.0f) << "time delaying ended";
    EXPECT_EQ(manager->mSPSkillCutIn.get(), cutIn) << "the link names the latest";
    EXPECT_EQ(cutIn->getParent(), manager.get());
    EXPECT_EQ(first->getParent(), manager.get());
    EXPECT_EQ(cutIn->getKind(), kNoVideoKind);
    EXPECT_EQ(cutIn->mNodeType, 77u);
    EXPECT_EQ(cutIn->mParentParams, effectBlock());
    EXPECT_EQ(cutIn->mInheritFlags & QorObjParams::kInheritVisible, 0);
    EXPECT_EQ(cutIn->mHandle.get(), handle.get());
    EXPECT_EQ(handle->getRefCount(), 2) << "the cut-in's reference and ours";
    EXPECT_EQ(cutIn->getPlayerHandle().get(), handle.get());
    EXPECT_EQ(cutIn->mVideo.get(), nullptr) << "kind 5 has no video";
    EXPECT_NE(first->mVideo.get(), nullptr);
    EXPECT_FALSE(pauseBlocked());

    for (int32_t kind : {-1, kCutInKindCount}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(starter->startCutInSpSkill(kind).get(), nullptr);
        EXPECT_EQ(manager->mSPSkillCutIn.get(), cutIn);
    }

    first->end();
    EXPECT_FALSE(firstHandle->isPlaying()) << "the end flag counts at once";
    step();
    EXPECT_EQ(firstHandle->getCutIn(), nullptr);
    EXPECT_TRUE(pauseBlocked()) << "from the cut-in's first step";
}

TEST_F(CutInSpSkill, KindZeroPlaysItsVideoThenShowsItsNameOverTheFrozenStage) {
    useVideo();
    for (const uint8_t language : {0, 1}) {
        SCOPED_TRACE(int(language));
        cues.clear();
        suffix->setLanguage(language);
        holdSounds({cutInTable[kVideoKind].cue, getVoiceCue(496, getSoundSettings().mVoiceLanguage)});
        SpCutIn* cutIn = start(kVideoKind);
        ASSERT_NE(cutIn, nullptr);
        const QorTSharedPointer<QorVideoPlayer> video = cutIn->mVideo;
        ASSERT_NE(video.get(), nullptr);
        const QorObjSeq::SPtr back[2] = {cutIn->mSeq[SpCutIn::kSeqBack0], cutIn->mSeq[SpCutIn::kSeqBack1]};
        EXPECT_EQ(video->getSprite()->mVisible, 0);

        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!video->mStartedFlag && std::chrono::steady_clock::now() < deadline) {
            step();
            EXPECT_FALSE(frozen());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(video->mStartedFlag);
        EXPECT_TRUE(cues.empty());
        EXPECT_TRUE(effectBlock()->mVisible);
        step();
        EXPECT_TRUE(frozen()) << "from the step the video reports started";
        EXPECT_FALSE(effectBlock()->mVisible);
        EXPECT_EQ(video->getSprite()->mVisible, 1);
        EXPECT_EQ(cues, (std::vector<uint64_t>{SpCutIn::kFreezeCue, cutInTable[kVideoKind].cue}));
        EXPECT_EQ(back[0]->mEnded, 1);
        EXPECT_EQ(back[1]->mEnded, 1);
        EXPECT_EQ(cutIn->mSeq[SpCutIn::kSeqBack0].get(), nullptr);

        step(59);
        EXPECT_FALSE(nameCuePlayed());
        step();
        ASSERT_TRUE(nameCuePlayed()) << "60 frames after the freeze";
        EXPECT_EQ(cutIn->mSeq[SpCutIn::kSeqLayout]->getSequenceId(), calcNameHash("レイアウト_技名表示"));
        EXPECT_EQ(cutIn->mSeq[SpCutIn::kSeqName]->getSequenceId(), calcNameHash("技名"));
        EXPECT_EQ(cutIn->mSeq[SpCutIn::kSeqReading]->getSequenceId(), calcNameHash("技名読み"));
        EXPECT_EQ(cutIn->mSeq[SpCutIn::kSeqName]->getResourceKey(), tools::kSampleCutInLabelKeys[language]);
        EXPECT_EQ(voiceNumbers(), std::vector<uint32_t>{496});

        // The voice lasts 200 frames: the name holds past its 120.
        step(199);
        EXPECT_TRUE(frozen());
        QorSSoundEng::QorPlayer* voice = findPlayer(getVoiceCue(496, getSoundSettings().mVoiceLanguage));
        ASSERT_NE(voice, nullptr);
        voice->stop(0.0f, 0.0f);
        QorSSoundEng::QorPlayer* cue = findPlayer(cutInTable[kVideoKind].cue);
        ASSERT_NE(cue, nullptr);
        EXPECT_EQ(cue->getFlags() & QorSSoundEng::QorPlayer::kStopping, 0u);
        step();
        EXPECT_NE(cue->getFlags() & QorSSoundEng::QorPlayer::kStopping, 0u);
        EXPECT_EQ(cue->getFadeOutTime(), 30.0f);
        step(29);
        EXPECT_TRUE(frozen());
        EXPECT_TRUE(pauseBlocked());
        EXPECT_TRUE(handle->isPlaying());
        step();
        EXPECT_FALSE(frozen()) << "30 frames after the fade began";
        EXPECT_TRUE(effectBlock()->mVisible);
        EXPECT_FALSE(pauseBlocked());
        EXPECT_FALSE(handle->isPlaying()) << "the end flag, before the cut-in goes";
        EXPECT_EQ(handle->getCutIn(), nullptr);
        EXPECT_TRUE(manager->mSPSkillCutIn.isNull());
        EXPECT_EQ(video->mEnd, 1) << "the cut-in ended its video";
        QorSSoundEng::destroy();
    }
}

TEST_F(CutInSpSkill, AKindWithoutVideoFreezesAfterItsFirstYieldUntilItEnds) {
    QorSSetEng* sets = QorSSetEng::create();
    sets->setContext(&scene->mContext.mSet);
    ASSERT_NE(start(kNoVideoKind), nullptr);
    const auto switches = [&] {
        return std::vector<int>{scene->mSkip, effectBlock()->mVisible, scene->mContext.mSet.mStepNewWorks};
    };
    step();
    EXPECT_EQ(switches(), (std::vector<int>{0, 1, 0}));
    step();
    EXPECT_EQ(switches(), (std::vector<int>{1, 0, 1})) << "the scene skipped, its effect layers hidden";
    stepToEnd();
    EXPECT_EQ(switches(), (std::vector<int>{0, 1, 0}));
    QorSSetEng::destroy();
}

TEST_F(CutInSpSkill, AVideoThatCannotBeReadCountsAsNone) {
    SpCutIn* cutIn = start(kVideoKind);
    ASSERT_NE(cutIn, nullptr);
    step(2);
    EXPECT_TRUE(frozen());
    EXPECT_EQ(cutIn->mVideo->getSprite()->mVisible, 0);
}

TEST_F(CutInSpSkill, TheAddOnKindShowsNoNameAndPlaysItsExtraCue) {
    SpCutIn* cutIn = start(SpCutIn::kNamelessKind);
    ASSERT_NE(cutIn, nullptr);
    stepToName();
    const uint64_t expected[] = {SpCutIn::kFreezeCue, cutInTable[SpCutIn::kNamelessKind].cue,
                                 SpCutIn::kAddonFreezeCue, SpCutIn::kNameCue};
    ASSERT_GE(cues.size(), std::size(expected));
    EXPECT_EQ(std::vector<uint64_t>(cues.begin(), cues.begin() + std::ssize(expected)),
              std::vector<uint64_t>(std::begin(expected), std::end(expected)))
        << "its voice follows";
    for (int i = SpCutIn::kSeqLayout; i < SpCutIn::kSeqCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cutIn->mSeq[i]->getPlayer(), nullptr);
    }
    EXPECT_EQ(cutIn->mLineSeq[SpCutIn::kReadingLine].get(), nullptr);
}

TEST_F(CutInSpSkill, TheReadingLineShowsInJapaneseAndMostlyInTraditionalChinese) {
    struct Case {
        uint8_t language;
        int32_t kind;
        bool shown;
    };
    const Case cases[] = {{0, 0, true},    {0, 20, true},   {10, 0, true}, {10, 17, true}, {10, 19, false},
                          {10, 20, false}, {10, 21, false}, {1, 0, false}, {2, 0, false},  {11, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.language) << "/" << c.kind);
        suffix->setLanguage(c.language);
        SpCutIn* cutIn = start(c.kind);
        ASSERT_NE(cutIn, nullptr);
        stepToName();
        for (int i = SpCutIn::kLineAnime; i <= SpCutIn::kNameLine; ++i)
            ASSERT_NE(cutIn->mLineSeq[i].get(), nullptr);
        EXPECT_EQ(cutIn->mLineSeq[SpCutIn::kReadingLine]->mVisible != 0, c.shown);
        EXPECT_EQ(cutIn->mLineSeq[SpCutIn::kLineAnime]->getDrawPriority(), SpCutIn::kBackPriority);
        EXPECT_EQ(cutIn->mLineSeq[SpCutIn::kReadingLine]->getDrawPriority(), SpCutIn::kBackPriority);
        EXPECT_EQ(cutIn->mLineSeq[SpCutIn::kNameLine]->getDrawPriority(), SpCutIn::kFrontPriority);
        endCutIns();
    }
}

TEST_F(CutInSpSkill, VoicesFollowTheLanguageGroup) {
    struct Case {
        int32_t kind;
        uint8_t language;
        std::vector<uint32_t> voices;
    };
    const Case cases[] = {{kPairedVoiceKind, 0, {397, 408}}, {kPairedVoiceKind, 11, {397, 408}},
                          {kPairedVoiceKind, 1, {396, 407}}, {kPairedVoiceKind, 4, {396, 407}},
                          {1, 10, {cutInTable[1].voiceA}},   {1, 2, {cutInTable[1].voiceB}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << "/" << int(c.language));
        suffix->setLanguage(c.language);
        ASSERT_NE(start(c.kind), nullptr);
        stepToName();
        EXPECT_EQ(voiceNumbers(), c.voices);
        endCutIns();
    }
}

TEST_F(CutInSpSkill, WithoutAVoiceTheNameHolds120Frames) {
    // Kind 9 has no voice line; kind 1's voice cannot start without a sound engine.
    for (const int32_t kind : {kSilentKind, 1}) {
        SCOPED_TRACE(kind);
        ASSERT_NE(start(kind), nullptr);
        stepToName();
        EXPECT_TRUE(voiceNumbers().empty() || kind != kSilentKind);
        step(119);
        EXPECT_TRUE(frozen());
        step();
        EXPECT_FALSE(frozen()) << "no cue handle: no fade to wait for";
        EXPECT_FALSE(handle->isPlaying());
        endCutIns();
    }
}

TEST_F(CutInSpSkill, ScreenContentIsScaledToTheScreenWidth) {
    for (const uint16_t width : {960, 1920}) {
        SCOPED_TRACE(width);
        getEngineSettings().screenWidth = width;
        SpCutIn* cutIn = start(kVideoKind);
        ASSERT_NE(cutIn, nullptr);
        const float w = float(width) / 1920.0f;
        const QorObjParams* scaled[] = {cutIn->mSeq[SpCutIn::kSeqLayout].get(),
                                        cutIn->mSeq[SpCutIn::kSeqName].get(),
                                        cutIn->mSeq[SpCutIn::kSeqReading].get(), cutIn->mVideo->getSprite()};
        for (const QorObjParams* params : scaled) {
            EXPECT_EQ(params->mLocalMatrix.isIdentity(), w == 1.0f);
            EXPECT_EQ(params->mLocalMatrix.get(0, 0), w);
            EXPECT_EQ(params->mLocalMatrix.get(1, 1), w);
            EXPECT_EQ(params->mLocalMatrix.get(2, 2), 1.0f);
            EXPECT_EQ(params->mParentParams, effectBlock());
            EXPECT_EQ(params->mInheritFlags & QorObjParams::kInheritVisible, 0);
        }
        EXPECT_TRUE(cutIn->mSeq[SpCutIn::kSeqBack0]->mLocalMatrix.isIdentity());
        EXPECT_EQ(cutIn->mSeq[SpCutIn::kSeqBack0]->getDrawList(), scene->mRenderingInfo->getInterfaceGraph());
        EXPECT_EQ(cutIn->mSeq[SpCutIn::kSeqLayout]->getDrawList(), scene->mContext.mDrawList.get());
        EXPECT_EQ(cutIn->mVideo->getSprite()->mShaderSet.get() != nullptr, true) << "the \"Video\" set";
        manager->removeAllChildren();
    }
}

TEST_F(CutInSpSkill, DestroyingTheCutInEndsItsVideo) {
    SpCutIn* cutIn = start(kVideoKind);
    ASSERT_NE(cutIn, nullptr);
    const QorTSharedPointer<QorVideoPlayer> video = cutIn->mVideo;
    manager->removeAllChildren();
    EXPECT_EQ(handle->getCutIn(), nullptr);
    EXPECT_EQ(video->mEnd, 1);
}

TEST(CutInTable, KindZeroIsTheSampleTreesAndKind22ItsTwin) {
    EXPECT_STREQ(cutInTable[0].video, tools::kSampleVideoName);
    EXPECT_EQ(cutInTable[0].labels.japanese, tools::kSampleCutInLabelKeys[0]);
    EXPECT_EQ(cutInTable[0].labels.english, tools::kSampleCutInLabelKeys[1]);
    EXPECT_EQ(std::memcmp(&cutInTable[0].labels, &cutInTable[22].labels, sizeof(CutInLabelResources)), 0);
    EXPECT_STREQ(cutInTable[22].video, cutInTable[0].video);
    for (const int kind : {0, 22}) {
        EXPECT_EQ(cutInTable[kind].voiceA, 496u);
        EXPECT_EQ(cutInTable[kind].voiceB, 496u);
        EXPECT_EQ(cutInTable[kind].cue, 0x8000CA3FE6CDull);
    }
    EXPECT_EQ(cutInTable[kNoVideoKind].video, nullptr);
    for (int kind = 16; kind <= 21; ++kind)
        EXPECT_EQ(std::string(cutInTable[kind].video).rfind("Addon:", 0), 0u) << kind;
    const CutInLabelResources& labels = cutInTable[3].labels;
    const uint32_t byLanguage[13] = {labels.japanese,
                                     labels.english,
                                     labels.french,
                                     labels.italian,
                                     labels.german,
                                     labels.spanish,
                                     labels.portuguese,
                                     labels.english,
                                     labels.english,
                                     labels.english,
                                     labels.traditionalChinese,
                                     labels.korean,
                                     labels.english};
    for (uint8_t language = 0; language < 13; ++language)
        EXPECT_EQ(labels.forLanguage(language), byLanguage[language]) << int(language);
}

} // namespace

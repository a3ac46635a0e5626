#include "game/hud/cHudWorkCokKudos.h"

#include "engine/sound/QorSSoundEng.h"
#include "game/sound/cOZR2SoundBGMController.h"
#include "tests/game/hud/HudFixture.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using KudosPiece = QorTSharedPointer<cHudWorkCokKudos>;
using testing::FloatNear;
using testing::Pointwise;

uint32_t kudosHash(const std::string& name) {
    return calcNameHash(name.c_str());
}

class CokKudos : public HudFixture {
public:
    void SetUp() override {
        HudFixture::SetUp();
        static const std::string layout = tools::makeSampleCokKudosLayout();
        addSequenceResource(tools::kSampleCokKudosLayoutKey, layout);
    }

    // A piece whose main has run its first entry.
    KudosPiece make(uint32_t kudos = 0, float rate = 0.0f) {
        KudosPiece piece = addTopLevel(new cHudWorkCokKudos);
        if (kudos) piece->setKudos(kudos, true);
        if (rate != 0.0f) piece->setRate(rate, true);
        step();
        cues.clear();
        return piece;
    }

    // The digit d of the row the sequence plays, or -1.
    static int digitOf(const QorObjSeq* seq, uint32_t row) {
        for (uint32_t d = 0; d < 10; ++d)
            if (seq && seq->getSequenceId() == cHudWorkCokKudos::kudosDigitAnimHash(row, d)) return int(d);
        return -1;
    }
    // The shown digits, most significant first; '?' for another animation.
    static std::string shownDigits(const QorObjSeq::SPtr* digits, uint32_t count, uint32_t row) {
        std::string text;
        for (uint32_t i = count; i-- > 0;)
            if (digits[i] && digits[i]->mVisible) {
                const int d = digitOf(digits[i].get(), row);
                text += d < 0 ? '?' : char('0' + d);
            }
        return text;
    }
    static std::string kudosText(const KudosPiece& piece) {
        return shownDigits(piece->mKudosDigits, 5, cHudWorkCokKudos::kRowKudos);
    }
    static std::string rateText(const KudosPiece& piece) {
        return shownDigits(piece->mRateDigits, 3, cHudWorkCokKudos::kRowRate);
    }
    static std::vector<float> colour(const QorObjSeq* seq) {
        return {seq->mModColor.r, seq->mModColor.g, seq->mModColor.b, seq->mModColor.a};
    }
    // Restarts the noise digits when the first one's time goes back.
    struct NoiseWatch {
        float last = 1e9f;
        bool restarted(const KudosPiece& piece) {
            const QorObjSeq::QorPlayer* player = piece->mNoiseDigits[0]->getPlayer();
            const bool back = player->mTime < last;
            last = player->mTime;
            return back;
        }
    };
};

TEST_F(CokKudos, ThePieceTakesTheLayoutsNodesAndMakesThreeDigitsOfEachKindAtTheirPitch) {
    EXPECT_STREQ(cHudWorkCokKudos::sMyDTI.getName(), "cHudWorkCokKudos");
    EXPECT_EQ(cHudWorkCokKudos::sMyDTI.getParent(), &cHudWork::sMyDTI);
    application->getBGMController()->setSlot3Enabled(true);
    KudosPiece piece(static_cast<cHudWorkCokKudos*>(cHudWorkCokKudos::sMyDTI.createWithArgs(1, 2, 3, 4)));
    piece->attachToHudLayer();
    EXPECT_EQ(piece->mCreateArg1, 2);
    EXPECT_EQ(piece->mAwakening, 1) << "read from the music controller";
    EXPECT_EQ(piece->mInheritFlags & 0x58, 0);
    EXPECT_EQ(piece->mLayout->getSequenceId(), kudosHash("レイアウト_1000"));
    EXPECT_EQ(piece->mLayout->mLocalMatrix.getPosition().x, -720.0f);

    // The layout's sequences keep the inherited colour, and so the opacity.
    for (const QorObjSeq* seq : {piece->mBase.get(), piece->mNoise.get(), piece->mRateNodes[2].get(),
                                 piece->mDigitNodes[1].get(), piece->mNoiseNodes[1].get()}) {
        ASSERT_NE(seq, nullptr);
        EXPECT_EQ(seq->mInheritFlags & 0x58, 0x08);
    }
    EXPECT_EQ(piece->mBase->getSequenceId(), kudosHash("ベース"));
    EXPECT_EQ(piece->mKudosDigits[1], piece->mDigitNodes[1]);
    EXPECT_EQ(piece->mNoiseDigits[0], piece->mNoiseNodes[0]);
    EXPECT_EQ(piece->mRateDigits[2], piece->mRateNodes[2]);
    // The speaker hangs on the piece and fades with nothing.
    const QorObjSeq* speaker = piece->mSpeaker.get();
    ASSERT_NE(speaker, nullptr);
    EXPECT_EQ(speaker->mParentParams, static_cast<QorObjParams*>(piece.get()));
    EXPECT_EQ(speaker->mVisible, 0);
    EXPECT_EQ(speaker->mInheritFlags & 0x78, 0);

    const QorObjParams* parent = piece->mLayout->findNode(kudosHash("基礎点"));
    const float pitch = tools::kSampleKudosDigitX[1] - tools::kSampleKudosDigitX[0];
    for (uint32_t i = 2; i < 5; ++i) {
        SCOPED_TRACE(i);
        for (const auto& [seq, row] :
             {std::pair{piece->mKudosDigits[i].get(), 0u}, {piece->mNoiseDigits[i].get(), 1u}}) {
            ASSERT_NE(seq, nullptr);
            EXPECT_EQ(seq->mParentParams, parent);
            EXPECT_EQ(seq->mLocalMatrix.getPosition().x, tools::kSampleKudosDigitX[0] + float(i) * pitch);
            EXPECT_EQ(seq->getDrawPriority(), 224);
            EXPECT_EQ(digitOf(seq, row), 0);
            EXPECT_EQ(seq->mInheritFlags & 0x58, 0x08);
        }
    }

    struct Row {
        uint32_t row;
        uint32_t digit;
        const char* name;
    };
    for (const Row& row : {Row{0, 0, "基礎点0"},
                           {0, 9, "基礎点9"},
                           {1, 3, "基礎点3_ノイズ"},
                           {2, 7, "基礎点7_ノイズ1000"},
                           {3, 5, "係数点5"}})
        EXPECT_EQ(cHudWorkCokKudos::kudosDigitAnimHash(row.row, row.digit), kudosHash(row.name)) << row.name;
    piece->detach(false);
}

TEST_F(CokKudos, DigitsHideLeadingZerosAndKeepTheirAnimationTime) {
    KudosPiece piece = make();
    for (const auto& [kudos, text] :
         {std::pair{7u, "7"}, {10070u, "10070"}, {0u, "0"}, {99999u, "99999"}, {100u, "100"}}) {
        SCOPED_TRACE(kudos);
        piece->setKudos(kudos, true);
        EXPECT_EQ(kudosText(piece), text);
    }
    for (const auto& [rate, text] : {std::pair{29.9f, "299"}, {10.0f, "100"}, {0.5f, "05"}, {99.9f, "999"}}) {
        SCOPED_TRACE(rate);
        piece->setRate(rate, true);
        EXPECT_EQ(piece->mRateShown, piece->mRateTarget);
        EXPECT_EQ(rateText(piece), text) << "a third digit comes back once the rate reaches 10.0";
    }

    // A digit that changes goes on from where its animation stood.
    piece->setKudos(12, true);
    QorObjSeq::QorPlayer* player = piece->mKudosDigits[0]->getPlayer();
    player->mFinished = 0;
    player->mTime = 0.75f;
    piece->setKudos(13, true);
    EXPECT_EQ(piece->mKudosDigits[0]->getPlayer()->mTime, 0.75f);
    player->mFinished = 1;
    piece->setKudos(14, true);
    EXPECT_EQ(piece->mKudosDigits[0]->getPlayer()->mTime, 0.0f) << "an ended one starts again";
}

TEST_F(CokKudos, TheCountersClimbByTheStepTablesAndNeverPassTheirTargets) {
    struct Step {
        uint32_t distance;
        uint32_t kudos;
        uint32_t rate;
    };
    for (const Step& row : {Step{1000, 123, 13},
                            {999, 17, 13},
                            {100, 17, 13},
                            {99, 9, 7},
                            {10, 9, 7},
                            {9, 1, 1},
                            {1, 1, 1},
                            {0, 0, 0}}) {
        SCOPED_TRACE(row.distance);
        EXPECT_EQ(cHudWorkCokKudos::calcKudosStep(row.distance, 0), row.kudos);
        EXPECT_EQ(cHudWorkCokKudos::calcKudosStep(7, 7 + row.distance), row.kudos);
        EXPECT_EQ(cHudWorkCokKudos::calcRateStep(3, 3 + row.distance), row.rate);
    }

    KudosPiece piece = make(1, 10.0f);
    piece->setKudos(0, true);
    piece->setKudos(1234, false);
    piece->setRate(29.9f, false);
    ASSERT_EQ(piece->mRateTarget, 299u);
    std::vector<uint32_t> kudos, rate;
    for (int i = 0; i < 75; ++i) {
        step();
        kudos.push_back(piece->mKudosShown);
        rate.push_back(piece->mRateShown);
    }
    std::vector<uint32_t> expected = {123, 246};
    while (1234 - expected.back() >= 100) expected.push_back(expected.back() + 17);
    while (1234 - expected.back() >= 10) expected.push_back(expected.back() + 9);
    while (expected.back() < 1234) expected.push_back(expected.back() + 1);
    EXPECT_EQ(expected.size(), 70u);
    expected.resize(75, 1234);
    EXPECT_EQ(kudos, expected);
    EXPECT_EQ(kudosText(piece), "1234");

    expected = {113};
    while (299 - expected.back() >= 100) expected.push_back(expected.back() + 13);
    EXPECT_EQ(expected.back(), 204u);
    while (299 - expected.back() >= 10) expected.push_back(expected.back() + 7);
    EXPECT_EQ(expected.back(), 295u);
    while (expected.back() < 299) expected.push_back(expected.back() + 1);
    EXPECT_EQ(expected.size(), 25u);
    expected.resize(75, 299);
    EXPECT_EQ(rate, expected);
    EXPECT_EQ(rateText(piece), "299");

    // Targets below the shown values change nothing.
    piece->setKudos(500, false);
    piece->setRate(12.0f, false);
    step(3);
    EXPECT_EQ(piece->mKudosShown, 1234u);
    EXPECT_EQ(piece->mRateShown, 299u);
}

TEST_F(CokKudos, TheOverdriveLookNeedsTargetAndShownAtAThousand) {
    KudosPiece piece = make(990);
    ASSERT_EQ(piece->mBase->getSequenceId(), kudosHash("ベース"));
    piece->setKudos(1010, false);
    step();
    EXPECT_EQ(piece->mKudosShown, 999u);
    EXPECT_EQ(piece->mBase->getSequenceId(), kudosHash("ベース"));
    step();
    EXPECT_EQ(piece->mKudosShown, 1008u);
    EXPECT_EQ(piece->mHighBase, 1);
    EXPECT_EQ(piece->mBase->getSequenceId(), kudosHash("ベース_1000"));
    EXPECT_EQ(piece->mNoise->getSequenceId(), kudosHash("ノイズ"));

    // The running overlays show the gold row; ended ones are off.
    piece->startCoroutine(&cHudWorkCokKudos::coAnimNoise, new cHudWorkCokKudos::QorCoArgscoAnimNoise(), 256);
    step(2);
    for (uint32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(piece->mNoiseDigits[i]->mVisible, 1);
        EXPECT_EQ(digitOf(piece->mNoiseDigits[i].get(), cHudWorkCokKudos::kRowNoiseHigh),
                  int(std::to_string(piece->mKudosShown)[3 - i] - '0'));
    }
    EXPECT_EQ(piece->mNoiseDigits[4]->mVisible, 0) << "a leading zero";
    step(int(tools::kSampleKudosNoiseFrames) + 2);
    EXPECT_EQ(piece->mNoiseDigits[0]->mVisible, 0) << "the noise has run out";

    // A target below 1000 takes the look back even while 1000 are shown.
    piece->setKudos(999, true);
    piece->setKudos(1500, true);
    piece->setKudos(800, false);
    step();
    EXPECT_EQ(piece->mBase->getSequenceId(), kudosHash("ベース"));
}

TEST_F(CokKudos, TheNoiseRestartsAtRandomIntervalsShorterInTheOverdriveLook) {
    application->mRand.seed(1, 2, 3, 4);
    QorRand predicted = application->mRand;
    KudosPiece piece = addTopLevel(new cHudWorkCokKudos);
    piece->setKudos(500, true);
    NoiseWatch watch;
    std::vector<int> restarts;
    for (int frame = 0; frame < 700; ++frame) {
        if (frame == 400) piece->setKudos(1000, true);
        step();
        if (watch.restarted(piece)) restarts.push_back(frame);
    }
    // At once, then after ceil(200 + 40 r) frames; in the frame after the
    // look changes, then after ceil(100 + 40 r).
    const auto interval = [&](float base) {
        return int(std::ceil(base + 40.0f * float(predicted.next()) * 2.3283064e-10f));
    };
    std::vector<int> expected = {0};
    for (int next = interval(200.0f); expected.back() + next <= 400; next = interval(200.0f))
        expected.push_back(expected.back() + next);
    expected.push_back(401);
    for (int next = interval(100.0f); expected.back() + next < 700; next = interval(100.0f))
        expected.push_back(expected.back() + next);
    ASSERT_GE(expected.size(), 5u);
    EXPECT_EQ(restarts, expected);
}

TEST_F(CokKudos, ALossCountsTheRedDigitsDownThenStaysAndFadesOut) {
    KudosPiece piece = make(540);
    piece->startLost();
    EXPECT_TRUE(piece->isBusy());
    EXPECT_EQ(piece->mKudosTarget, 0u);
    std::vector<uint32_t> shown;
    while (piece->mKudosShown != 0 && shown.size() < 60) {
        step();
        shown.push_back(piece->mKudosShown);
        if (shown.size() == 1) {
            EXPECT_EQ(cues, (std::vector<uint64_t>{cHudWorkCokKudos::kSeLost}));
            EXPECT_EQ(colour(piece->mKudosDigits[2].get()), (std::vector<float>{1.0f, 0.2f, 0.2f, 1.0f}));
            for (const QorObjSeq::SPtr& noise : piece->mNoiseDigits) EXPECT_EQ(noise->mVisible, 0);
        }
    }
    ASSERT_EQ(shown.size(), 44u);
    EXPECT_EQ(
        (std::vector<uint32_t>{shown[0], shown[1], shown[2], shown[25], shown[26], shown[35], shown[36]}),
        (std::vector<uint32_t>{523, 506, 489, 98, 89, 8, 7}));
    EXPECT_EQ(kudosText(piece), "0");
    EXPECT_EQ(piece->mState, cHudWorkCokKudos::kStateLost);
    step();
    EXPECT_EQ(piece->mState, cHudWorkCokKudos::kStateFadingOut);
    EXPECT_FALSE(piece->isBusy()) << "the controller may feed the next record during the fade-out";
    step(119);
    EXPECT_EQ(piece->mModColor.a, 1.0f);
    std::vector<float> alphas;
    for (int i = 0; i < 11; ++i) {
        step();
        alphas.push_back(piece->mModColor.a);
    }
    EXPECT_THAT(alphas, Pointwise(FloatNear(1e-6f),
                                  {0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 0.0f, 0.0f}));
    EXPECT_EQ(piece->mState, cHudWorkCokKudos::kStateHidden);
}

// Keeps the handle of the last sound the piece plays.
class KudosSoundProbe : public cHudWorkCokKudos {
public:
    void playSe(PlayerHandle& out, uint64_t cue, float delay, int32_t order, bool pitchFollow) override {
        cHudWorkCokKudos::playSe(out, cue, delay, order, pitchFollow);
        mLastSound = out;
    }
    PlayerHandle mLastSound;
};

TEST_F(CokKudos, TheLostSoundFadesOutWhenTheCountEndsOrIsCutShort) {
    QorSSoundEng::create();
    for (const bool cutShort : {false, true}) {
        SCOPED_TRACE(cutShort);
        QorTSharedPointer<KudosSoundProbe> piece = addTopLevel(new KudosSoundProbe);
        piece->setKudos(540, true);
        step();
        piece->startLost();
        step(3);
        const cWork::PlayerHandle sound = piece->mLastSound;
        ASSERT_FALSE(sound.isNull());
        EXPECT_FALSE(sound->getFlags() & QorSSoundEng::QorPlayer::kStopping);
        if (cutShort)
            piece->setKudos(5, true);
        else
            step(41);
        EXPECT_EQ(sound->getFlags() & QorSSoundEng::QorPlayer::kStopping, cutShort ? 2u : 0u);
        step();
        EXPECT_EQ(piece->mState, cutShort ? cHudWorkCokKudos::kStateStay : cHudWorkCokKudos::kStateFadingOut);
        EXPECT_TRUE(sound->getFlags() & QorSSoundEng::QorPlayer::kStopping);
        const float gain = sound->getFadeGain();
        sound->update();
        EXPECT_FLOAT_EQ(gain - sound->getFadeGain(), 1.0f / 6.0f) << "a fade of six frames";
        piece->detach(false);
    }
    QorSSoundEng::destroy();
}

TEST_F(CokKudos, ABankingPlaysTheSettlementFadesTheDigitsAndHides) {
    KudosPiece piece = make(300, 12.0f);
    piece->setKudos(450, false);
    piece->startLiquidate();
    EXPECT_EQ(piece->mKudosShown, 450u) << "the banked amount shows at once";
    EXPECT_EQ(kudosText(piece), "450");
    EXPECT_EQ(piece->mKudosTarget, 0u);
    EXPECT_TRUE(piece->isBusy());
    step();
    EXPECT_EQ(piece->mState, cHudWorkCokKudos::kStateLiquidating);
    EXPECT_EQ(piece->mBase->getSequenceId(), kudosHash("精算"));
    step(49);
    EXPECT_EQ(piece->mKudosDigits[0]->mModColor.a, 1.0f);
    std::vector<float> alphas;
    for (int i = 0; i < 9; ++i) {
        step();
        alphas.push_back(piece->mRateDigits[2]->mModColor.a);
        ASSERT_EQ(piece->mNoiseDigits[1]->mModColor.a, alphas.back());
    }
    EXPECT_THAT(alphas, Pointwise(FloatNear(1e-6f), {0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f}));
    EXPECT_TRUE(piece->isBusy());
    step();
    EXPECT_FALSE(piece->isBusy());
    EXPECT_EQ(piece->mKudosShown, 0u);
    EXPECT_EQ(piece->mModColor.a, 0.0f);
    EXPECT_EQ(piece->mKudosDigits[0]->mModColor.a, 1.0f) << "the digits' own alpha is back";
    step();
    EXPECT_EQ(piece->mState, cHudWorkCokKudos::kStateHidden);
}

TEST_F(CokKudos, KudosArrivingWhileHiddenFadeThePieceInWithTheRateFromTen) {
    KudosPiece piece = make();
    EXPECT_EQ(piece->mState, cHudWorkCokKudos::kStateHidden);
    EXPECT_EQ(piece->mModColor.a, 0.0f);
    piece->setRate(15.0f, false);
    piece->setKudos(500, false);
    std::vector<float> alphas;
    std::vector<uint32_t> rates;
    for (int i = 0; i < 10; ++i) {
        step();
        if (i < 9) {
            EXPECT_EQ(piece->mState, cHudWorkCokKudos::kStateFadingIn) << i;
        }
        alphas.push_back(piece->mModColor.a);
        rates.push_back(piece->mRateShown);
    }
    EXPECT_THAT(alphas,
                Pointwise(FloatNear(1e-6f), {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f}));
    // Nine counts during the fade, the tenth from stay in the same frame.
    EXPECT_EQ(rates, (std::vector<uint32_t>{107, 114, 121, 128, 135, 142, 143, 144, 145, 146}));
    EXPECT_EQ(piece->mKudosShown, 10u * 17u) << "counted up from 0";
    EXPECT_EQ(piece->mState, cHudWorkCokKudos::kStateStay);
    EXPECT_EQ(colour(piece->mKudosDigits[0].get()), (std::vector<float>{1.0f, 1.0f, 1.0f, 1.0f}));
}

TEST_F(CokKudos, AnImmediateValueShowsOrHidesAtOnce) {
    KudosPiece piece = make(700);
    piece->startLost();
    step(2);
    piece->setKudos(0, true);
    EXPECT_EQ(piece->mModColor.a, 0.0f);
    step();
    EXPECT_EQ(piece->mState, cHudWorkCokKudos::kStateHidden);
    EXPECT_EQ(kudosText(piece), "0");

    piece->startLost();
    step();
    piece->setKudos(12, true);
    EXPECT_EQ(colour(piece->mKudosDigits[1].get()), (std::vector<float>{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(piece->mModColor.a, 1.0f);
    step();
    EXPECT_EQ(piece->mState, cHudWorkCokKudos::kStateStay);
    EXPECT_EQ(kudosText(piece), "12");
}

TEST_F(CokKudos, TheLayoutSlidesAndTheSpeakerShowsOnlyWhileTheCockpitIsOn) {
    KudosPiece piece = make();
    const auto x = [&] { return piece->mLayout->mLocalMatrix.getPosition().x; };
    const QorObjSeq* speaker = piece->mSpeaker.get();
    piece->setShown(1, 0);
    step(19);
    EXPECT_EQ(x(), -36.0f);
    step();
    EXPECT_EQ(x(), 0.0f);
    EXPECT_EQ(speaker->mVisible, 0) << "neither awakened nor at 1000";

    struct Row {
        bool awakening;
        uint32_t kudos;
        int32_t shown;
        uint8_t speakerOn;
    };
    for (const Row& row :
         {Row{true, 0, 1, 1}, {false, 1000, 1, 1}, {false, 999, 1, 0}, {true, 1000, 0, 0}, {true, 0, 2, 0}}) {
        SCOPED_TRACE(row.kudos);
        piece->setAwakening(row.awakening);
        piece->setKudos(row.kudos, true);
        piece->setShown(row.shown, 1);
        step();
        EXPECT_EQ(piece->mSpeakerOn, row.speakerOn);
        EXPECT_EQ(speaker->mVisible, row.speakerOn);
        if (row.speakerOn) {
            EXPECT_EQ(speaker->getSequenceId(), kudosHash("スピーカー"));
            EXPECT_EQ(speaker->mModColor.a, 1.0f);
        }
    }
    EXPECT_EQ(piece->mModColor.a, 0.0f) << "the last rows hid the piece, not the speaker";

    piece->setShown(0, 0);
    step(20);
    EXPECT_EQ(x(), -720.0f);
}

using CokKudosWithoutLayout = HudFixture;

TEST_F(CokKudosWithoutLayout, ThePieceRunsWithNothingToShow) {
    KudosPiece piece = addTopLevel(new cHudWorkCokKudos);
    piece->setShown(1, 0);
    piece->setAwakening(true);
    piece->setKudos(1500, false);
    piece->setRate(20.0f, false);
    step(120);
    EXPECT_EQ(piece->mKudosShown, 1500u);
    piece->startLost();
    step(60);
    piece->setKudos(300, false);
    piece->startLiquidate();
    step(70);
    EXPECT_EQ(piece->mState, cHudWorkCokKudos::kStateHidden);
}

} // namespace

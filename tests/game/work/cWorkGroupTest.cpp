#include "game/work/cWorkGroup.h"
#include "game/work/cActWork.h"
#include "game/work/cWorkEvent.h"
#include "tests/game/work/WorkFixture.h"

#include <cfloat>
#include <functional>
#include <vector>

namespace {

using WorkGroup = WorkFixture;

// An action work at a place, that may do something when its centre is asked.
class Placed : public cActWork {
public:
    explicit Placed(float x, float y = 0.0f) {
        getTween().setChannel(QorTween::kPositionX, x);
        getTween().setChannel(QorTween::kPositionY, y);
    }
    math::Vector3 getCenterPos() override {
        if (onVisit) onVisit();
        return cActWork::getCenterPos();
    }
    std::function<void()> onVisit;
};

TEST_F(WorkGroup, NearestActWorkIsStrictlyWithinTheMaximumAndNeverAPlainWork) {
    cWorkGroup group;
    cWork::SPtr plain(new cWork());
    QorTSharedPointer<Placed> atLimit(new Placed(100.0f)), far(new Placed(-150.0f)),
        near(new Placed(0.0f, 60.0f)), tie(new Placed(0.0f, -60.0f));
    QorWorkGroup::add(&group, plain.get());
    QorWorkGroup::add(&group, atLimit.get());
    QorWorkGroup::add(&group, far.get());
    const math::Vector3 origin{};
    EXPECT_EQ(group.findNearestActWork(origin, 100.0f), nullptr);
    EXPECT_EQ(group.findNearestActWork(origin, FLT_MAX), atLimit.get());
    EXPECT_EQ(group.findNearestActWork(origin, 100.5f), atLimit.get());

    // Equally near members: the earlier one wins.
    QorWorkGroup::add(&group, near.get());
    QorWorkGroup::add(&group, tie.get());
    EXPECT_EQ(group.findNearestActWork(origin, 100.0f), near.get());
    EXPECT_EQ(group.findNearestActWorkX({90.0f, 0.0f, 0.0f}, 50.0f), atLimit.get());
    EXPECT_EQ(group.findNearestActWorkX({90.0f, 0.0f, 0.0f}, 10.0f), nullptr);

    std::vector<cActWork*> inRange;
    group.findActWorksInRange(inRange, origin, 100.0f, 61.0f);
    EXPECT_EQ(inRange, (std::vector<cActWork*>{near.get(), tie.get()}));

    // The hit works among them, strictly within, in group order; a plain
    // hit work counts, a plain work does not.
    cHitWork::SPtr hit(new cHitWork());
    QorWorkGroup::add(&group, hit.get());
    std::vector<cHitWork*> hitInRange;
    group.findHitWorksInRange(hitInRange, origin, 100.0f, 60.0f);
    EXPECT_EQ(hitInRange, std::vector<cHitWork*>{hit.get()}) << "60 away is not within 60";
    hitInRange.clear();
    group.findHitWorksInRange(hitInRange, origin, 100.5f, 61.0f);
    EXPECT_EQ(hitInRange, (std::vector<cHitWork*>{atLimit.get(), near.get(), tie.get(), hit.get()}));
}

// Stands for the player's class, which the work library cannot name.
class cPlWork : public cActWork {
    WORK_DECLARE_DTI(cPlWork)
    cPlWork() = default;
    cPlWork(int32_t a, int32_t b, int32_t c, int32_t d) : cActWork(a, b, c, d) {}
};

} // namespace

WORK_DEFINE_DTI(cPlWork, cActWork)

namespace {

TEST_F(WorkGroup, NearestPlayerWorkXSkipsOtherActionWorks) {
    cWorkGroup group;
    QorTSharedPointer<Placed> enemy(new Placed(1.0f));
    QorTSharedPointer<cPlWork> player(new cPlWork());
    player->getTween().setChannel(QorTween::kPositionX, 30.0f);
    QorWorkGroup::add(&group, enemy.get());
    QorWorkGroup::add(&group, player.get());
    EXPECT_EQ(group.findNearestActWorkX({}, 100.0f), enemy.get());
    EXPECT_EQ(group.findNearestPlWorkX({}, 100.0f), player.get());
    EXPECT_EQ(group.findNearestPlWorkX({}, 30.0f), nullptr);
}

TEST_F(WorkGroup, AMemberLeavingDuringItsVisitKeepsTheSearchGoing) {
    cWorkGroup group;
    QorTSharedPointer<Placed> first(new Placed(50.0f)), leaving(new Placed(10.0f)), last(new Placed(20.0f));
    for (Placed* work : {first.get(), leaving.get(), last.get(), last.get()}) QorWorkGroup::add(&group, work);
    int visitsOfLast = 0;
    last->onVisit = [&] { ++visitsOfLast; };
    leaving->onVisit = [&] {
        for (const auto& handler : leaving->getHandlerList()) handler->onDetach(leaving.get());
    };
    EXPECT_EQ(group.findNearestActWork({}, FLT_MAX), leaving.get());
    EXPECT_EQ(group.getCount(), 3u);
    // Added twice: two entries, visited twice.
    EXPECT_EQ(visitsOfLast, 2);
    EXPECT_EQ(group.findNearestActWork({}, FLT_MAX), last.get());
}

TEST_F(WorkGroup, AWorkDestroyedWithoutDetachLeavesItsGroup) {
    cWorkGroup& group = getEmWorkGroup();
    const size_t before = group.getCount();
    {
        QorTSharedPointer<Placed> work(new Placed(0.0f));
        QorWorkGroup::add(&group, work.get());
        EXPECT_EQ(group.getCount(), before + 1);
    }
    EXPECT_EQ(group.getCount(), before);
}

TEST(cWorkEvent, PhasesOnlyGrowAndAppearActsFromTheStartOnly) {
    cWorkEvent::SPtr link(new cWorkEvent());
    EXPECT_FALSE(link->isPhase1());
    link->requestAppear();
    EXPECT_TRUE(link->isPhase1());
    link->setPhase4();
    link->setPhase3();
    EXPECT_EQ(link->mPhase, 4);
    EXPECT_FALSE(link->isPhase3());
    EXPECT_TRUE(link->isPhase4());

    cWorkEvent::SPtr appeared(new cWorkEvent());
    appeared->setPhase2();
    appeared->requestAppear();
    EXPECT_TRUE(appeared->isPhase2());
    appeared->raiseTo(8);
    appeared->setPhase6();
    EXPECT_EQ(appeared->mPhase, 8);
    EXPECT_FALSE(appeared->isPhase6());
}

} // namespace

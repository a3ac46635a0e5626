#include "engine/graphics/QorScrollCollision.h"
#include "engine/math/QorVector.h"
#include "engine/scene/QorSScrollEng.h"
#include "game/work/cWork.h"
#include "tests/game/work/WorkFixture.h"
#include "tests/support/WrittenChipMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A camera grid of 480 x 270 cells, codes row by row from y 0; free (0x0F)
// where not set.
class GridMap : public QorScrollCollision {
public:
    GridMap(int32_t columns, int32_t rows)
        : mColumns(columns), mRows(rows), mCodes(size_t(columns * rows), 0x0F) {}
    void set(int32_t column, int32_t row, uint32_t code) { mCodes[size_t(row * mColumns + column)] = code; }
    uint32_t getChipAttr(const QorVector3&) const override { return 0; }
    float getCeilingOffset(const QorVector3&, uint32_t, bool& found) const override {
        return found = false, 0.0f;
    }
    float getFloorOffset(const QorVector3&, uint32_t, bool& found) const override {
        return found = false, 0.0f;
    }
    float getLeftWallOffset(const QorVector3&, uint32_t, bool& found) const override {
        return found = false, 0.0f;
    }
    float getRightWallOffset(const QorVector3&, uint32_t, bool& found) const override {
        return found = false, 0.0f;
    }
    uint32_t getCellCode(const QorVector3& point) const override {
        const int32_t column = std::clamp(int32_t(point.x / 480.0f), 0, mColumns - 1);
        const int32_t row = std::clamp(int32_t(point.y / 270.0f), 0, mRows - 1);
        return mCodes[size_t(row * mColumns + column)];
    }
    float getCellWidth() const override { return 480.0f; }
    float getCellHeight() const override { return 270.0f; }

private:
    int32_t mColumns, mRows;
    std::vector<uint32_t> mCodes;
};

struct Camera : WorkFixture {
    void SetUp() override {
        WorkFixture::SetUp();
        scroll = QorSScrollEng::create();
        map = new GridMap(8, 8);
        stage.mScroll = map;
        scroll->setStage(&stage);
        player = new cWork();
        camera->mFollowWorks[0] = player.get();
    }
    void TearDown() override {
        camera->mFollowWorks[0] = camera->mFollowWorks[1] = nullptr;
        player.reset();
        focus.reset();
        scroll->setStage(nullptr);
        QorSScrollEng::destroy();
        WorkFixture::TearDown();
    }
    static void place(cWork* work, float x, float y) {
        work->getTween().setChannel(QorTween::kPositionX, x);
        work->getTween().setChannel(QorTween::kPositionY, y);
    }
    math::Vector3 target() {
        math::Vector3 out{};
        camera->calcTargetPos(out, camera->mZoom);
        return out;
    }

    QorSScrollEng* scroll = nullptr;
    QorSScrollEng::QorStage stage;
    GridMap* map = nullptr;
    cWork::SPtr player;
    cWork::SPtr focus;
};

} // namespace

TEST_F(Camera, FollowsThePlayerWithSnapsAndSmoothMoves) {
    place(player.get(), 1000, 500);
    camera->mPos = {1000, 524, 0};
    const math::Vector3 t = target();
    EXPECT_FLOAT_EQ(t.x, 1000.0f);
    EXPECT_FLOAT_EQ(t.y, 524.0f);

    // Six units a frame never starts a smooth move.
    for (int frame = 1; frame <= 5; ++frame) {
        place(player.get(), 1000.0f + 6.0f * float(frame), 500);
        camera->step();
        EXPECT_FLOAT_EQ(camera->mPos.x, 1000.0f + 6.0f * float(frame));
        EXPECT_FALSE(camera->mSmoothingX);
    }

    // A jump: a quarter of the rest, at most 8, then a snap under one unit.
    place(player.get(), 1030, 500);
    camera->mPos.x = 1000;
    std::vector<float> xs;
    for (int frame = 0; frame < 30 && camera->mPos.x != 1030.0f; ++frame) {
        camera->step();
        xs.push_back(camera->mPos.x);
    }
    ASSERT_GE(xs.size(), 4u);
    EXPECT_FLOAT_EQ(xs[0], 1007.5f);
    EXPECT_FLOAT_EQ(xs[1], 1007.5f + 22.5f * 0.25f);
    EXPECT_EQ(xs.back(), 1030.0f);
    EXPECT_FALSE(camera->mSmoothingX);
    EXPECT_GT(1030.0f - xs[xs.size() - 2], 0.0f);
    EXPECT_LT(1030.0f - xs[xs.size() - 2], 1.0f) << "the snap comes once the rest is under one unit";

    place(player.get(), 1530, 500);
    camera->step();
    EXPECT_FLOAT_EQ(camera->mPos.x, 1038.0f) << "capped by the follow speed";
}

TEST_F(Camera, MoveLimitsKeepTheViewInside) {
    struct Case {
        float playerX;
        float limit[4];
        float expected;
    };
    for (const Case& c : {Case{100, {0, -1, 1000, -1}, 240}, Case{900, {0, -1, 1000, -1}, 760},
                          Case{500, {0, -1, 1000, -1}, 500}, Case{500, {100, -1, 300, -1}, 60}}) {
        place(player.get(), c.playerX, 500);
        camera->mPos = {c.playerX, 524, 0};
        std::copy(std::begin(c.limit), std::end(c.limit), camera->mMoveLimit);
        camera->step();
        EXPECT_FLOAT_EQ(camera->mPos.x, c.expected) << c.playerX;
    }
}

TEST_F(Camera, FocusIsTakenWithinHalfAScreenAndKeptUpToAWhole) {
    focus = new cWork();
    camera->mFollowWorks[1] = focus.get();
    place(player.get(), 1000, 500);
    place(focus.get(), 1300, 500);
    EXPECT_FLOAT_EQ(target().x, 1000.0f);
    EXPECT_EQ(camera->mFocusFlags[1], 0);
    place(focus.get(), 1200, 500);
    EXPECT_FLOAT_EQ(target().x, 1100.0f);
    EXPECT_EQ(camera->mFocusFlags[1], 1);
    place(focus.get(), 1450, 500);
    EXPECT_FLOAT_EQ(target().x, 1225.0f) << "kept beyond 240";
    place(focus.get(), 1490, 500);
    EXPECT_FLOAT_EQ(target().x, 1000.0f) << "lost beyond 480";
    EXPECT_EQ(camera->mFocusFlags[1], 0);
}

TEST_F(Camera, GridAreasAndWallsBoundTheTarget) {
    // Area 1 shifts the target.
    map->set(2, 1, 0x1F);
    place(player.get(), 1000, 276);
    camera->mPos = {1000, 300, 0};
    math::Vector3 t = target();
    EXPECT_FLOAT_EQ(t.x, 1160.0f);
    EXPECT_FLOAT_EQ(t.y, 364.0f);

    // The camera stands in a walled cell; free neighbours count as walls,
    // so the view is held within the camera's cell on three sides.
    map->set(2, 1, 0x00);
    map->set(1, 1, 0x00);
    map->set(2, 0, 0x00);
    camera->mPos = {700, 400, 0};
    place(player.get(), 900, 376);
    t = target();
    EXPECT_FLOAT_EQ(t.x, 900.0f);
    EXPECT_FLOAT_EQ(t.y, 405.0f);
    map->set(2, 1, 0x02);
    t = target();
    EXPECT_FLOAT_EQ(t.x, 960.0f - 240.0f) << "a wall towards the right-hand neighbour";
    EXPECT_EQ(camera->calcTargetPos(t, 1.0f), 0);

    // Without a map the grid gives nothing to bound by.
    scroll->setStage(nullptr);
    t = target();
    EXPECT_FLOAT_EQ(t.x, 900.0f);
}

TEST_F(Camera, ViewIsTranslatedByWholeUnitsWithTheShake) {
    camera->mPos = {100.7f, 50.2f, 0};
    camera->updateView({});
    EXPECT_EQ(camera->mLocalMatrix.get(3, 0), -100.0f);
    EXPECT_EQ(camera->mLocalMatrix.get(3, 1), -50.0f);
    camera->mZoom = 2.0f;
    camera->updateView({3.9f, 0, 0});
    EXPECT_EQ(camera->mLocalMatrix.get(0, 0), 2.0f);
    EXPECT_EQ(camera->mLocalMatrix.get(3, 0), -96.0f * 2.0f);

    // setPos jumps to the fitted target; a requested shake knows the view centre.
    place(player.get(), 1000, 500);
    camera->mZoom = 1.0f;
    camera->setPos({10, 10, 0}, false);
    EXPECT_FLOAT_EQ(camera->mPos.x, 1000.0f);
    EXPECT_FLOAT_EQ(camera->mPos.y, 524.0f);
    camera->startShake({4, 4, 0}, 10);
    EXPECT_TRUE(camera->mShake.isRunning());

    // Without a running scene the camera keeps still.
    application->setCurrentScene(nullptr);
    math::Vector3 out{7, 7, 7};
    EXPECT_EQ(camera->calcTargetPos(out, 1.0f), 0);
    EXPECT_EQ(out.x, 7.0f);
}

TEST_F(Camera, AWrittenMapsCameraGridShiftsTheTargetInAreaOne) {
    // Cells of 30 x 15 chips of 16 x 18: 480 x 270, as the fake grid's.
    tools::ScrollMapFile file = chipGridFile(30, 15, 30, 15, std::vector<uint32_t>(450, 0));
    file.chipHeightA = 18;
    std::vector<uint32_t> codes(8 * 8, 0x0F);
    codes[1 * 8 + 2] = 0x1F;
    file.codeGrids.push_back({.width = 8, .height = 8, .codes = codes, .id = 0});
    QorScroll::SPtr written = openScrollMap(tools::writeScrollMap(file));
    stage.mScroll = written;
    ASSERT_EQ(scroll->getCellCode(QorVector3(1000, 276, 0)), 0x1Fu);
    ASSERT_EQ(written->getCellWidth(), 480.0f);
    place(player.get(), 1000, 276);
    camera->mPos = {1000, 300, 0};
    math::Vector3 t = target();
    EXPECT_FLOAT_EQ(t.x, 1160.0f);
    EXPECT_FLOAT_EQ(t.y, 364.0f);
}

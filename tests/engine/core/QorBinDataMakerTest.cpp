// The record holder destroys its records in the order they were added.

#include "engine/core/QorBinDataMaker.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class Marked : public QorBinDataMaker::Record {
public:
    Marked(std::vector<int>& log, int id) : mLog(log), mId(id) {}
    ~Marked() override { mLog.push_back(mId); }

private:
    std::vector<int>& mLog;
    int mId;
};

TEST(QorBinDataMaker, DestroysItsRecordsInOrder) {
    std::vector<int> log;
    {
        auto maker = std::make_unique<QorBinDataMaker>();
        for (int id : {3, 1, 2}) maker->addRecord(std::make_unique<Marked>(log, id));
        maker->addRecord(nullptr);
        EXPECT_EQ(maker->getRecordCount(), 3u);
        EXPECT_TRUE(log.empty());
    }
    EXPECT_EQ(log, (std::vector<int>{3, 1, 2}));
}

} // namespace

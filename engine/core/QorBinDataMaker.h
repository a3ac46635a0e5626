#pragma once
// An owner of a sequence of records of one polymorphic type. Destroying it
// destroys the records in the order they were added.

#include <memory>
#include <vector>

class QorBinDataMaker {
public:
    class Record {
    public:
        virtual ~Record() = default;
    };

    QorBinDataMaker() = default;
    virtual ~QorBinDataMaker();
    QorBinDataMaker(const QorBinDataMaker&) = delete;
    QorBinDataMaker& operator=(const QorBinDataMaker&) = delete;

    // Takes ownership; a null record is not kept.
    void addRecord(std::unique_ptr<Record> record);
    size_t getRecordCount() const { return mRecords.size(); }

private:
    std::vector<std::unique_ptr<Record>> mRecords;
};

#include "engine/core/QorBinDataMaker.h"

#include <utility>

QorBinDataMaker::~QorBinDataMaker() {
    // The vector's own destructor does not promise an order.
    for (std::unique_ptr<Record>& record : mRecords) record.reset();
}

void QorBinDataMaker::addRecord(std::unique_ptr<Record> record) {
    if (record) mRecords.push_back(std::move(record));
}

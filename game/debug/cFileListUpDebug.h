#pragma once
// The records of a debug file listing: a listing holds two lists of entries,
// each entry a name. Nothing fills or shows a listing; both classes exist so
// that a debug tool can create them by class name:
//
//     QorDTI::findByName("cFileListUpDebug")->create();
//     QorDTI::findByName("cFileListUpDebug::cFileName")->create();

#include "engine/core/QorDTI.h"
#include "engine/core/QorObject.h"

#include <cstdint>
#include <list>
#include <memory>

class cFileListUpDebug : public QorObject {
    QOR_DECLARE_DTI(cFileListUpDebug)
    using SPtr = QorTSharedPointer<cFileListUpDebug>;
    using EntryList = std::list<QorObject::SPtr>;

    class cFileName;

    cFileListUpDebug() = default;
    // Releases every entry; an entry nothing else holds goes with it.
    ~cFileListUpDebug() override;

    uint64_t mFirstValue = 0;
    uint64_t mSecondValue = 0;
    EntryList mFirstList;
    EntryList mSecondList;
};

class cFileListUpDebug::cFileName : public QorObject {
    QOR_DECLARE_DTI(cFileListUpDebug::cFileName)
    using SPtr = QorTSharedPointer<cFileName>;

    cFileName() = default;
    ~cFileName() override;

    // Owned; null while empty.
    std::unique_ptr<char[]> mName;
};

#include "game/debug/cFileListUpDebug.h"

#include <gtest/gtest.h>

namespace {

template <class T> QorTSharedPointer<T> createByName(const char* name) {
    const QorDTI* dti = QorDTI::findByName(name);
    EXPECT_NE(dti, nullptr) << name;
    return QorTSharedPointer<T>(dti ? dynamic_cast<T*>(dti->create()) : nullptr);
}

class FileListUpDebug : public ::testing::Test {
protected:
    void SetUp() override { QorDTI::buildTree(); }
};

TEST_F(FileListUpDebug, BothClassesAreMadeByNameUnderTheObjectClass) {
    for (const char* name : {"cFileListUpDebug", "cFileListUpDebug::cFileName"}) {
        const QorDTI* dti = QorDTI::findByName(name);
        ASSERT_NE(dti, nullptr) << name;
        EXPECT_TRUE(dti->isKindOf(&QorObject::sMyDTI)) << name;
    }
    cFileListUpDebug::SPtr listing = createByName<cFileListUpDebug>("cFileListUpDebug");
    ASSERT_NE(listing.get(), nullptr);
    EXPECT_EQ(listing->mFirstValue, 0u);
    EXPECT_EQ(listing->mSecondValue, 0u);
    EXPECT_TRUE(listing->mFirstList.empty());
    EXPECT_TRUE(listing->mSecondList.empty());
    EXPECT_EQ(listing->getDTI(), &cFileListUpDebug::sMyDTI);

    cFileListUpDebug::cFileName::SPtr entry =
        createByName<cFileListUpDebug::cFileName>("cFileListUpDebug::cFileName");
    ASSERT_NE(entry.get(), nullptr);
    EXPECT_EQ(entry->mName, nullptr);
}

TEST_F(FileListUpDebug, ADestroyedListingReleasesItsEntries) {
    cFileListUpDebug::SPtr listing = createByName<cFileListUpDebug>("cFileListUpDebug");
    auto only = createByName<cFileListUpDebug::cFileName>("cFileListUpDebug::cFileName");
    auto shared = createByName<cFileListUpDebug::cFileName>("cFileListUpDebug::cFileName");
    shared->mName.reset(new char[8]{'a', '.', 'b', 'i', 'n', 0});
    listing->mFirstList.emplace_back(only.get());
    listing->mSecondList.emplace_back(shared.get());
    listing->mSecondList.emplace_back(shared.get());
    QorTWeakPointer<QorObject> onlyRef(only.get()), sharedRef(shared.get());
    only.reset();

    listing.reset();
    EXPECT_TRUE(onlyRef.isNull()) << "held by the listing alone";
    ASSERT_FALSE(sharedRef.isNull());
    EXPECT_EQ(shared->getRefCount(), 1);
    EXPECT_STREQ(shared->mName.get(), "a.bin");
}

} // namespace

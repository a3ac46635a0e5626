#include "engine/core/QorDTI.h"
#include "engine/core/QorMemberRecord.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class TestShape : public QorObject {
    QOR_DECLARE_DTI(TestShape)
};
class TestCircle : public TestShape {
    QOR_DECLARE_DTI(TestCircle)
    int mRadius = 7;
};
// Reports its base's descriptor, having none of its own.
class TestRing : public TestCircle {};

} // namespace

QOR_DEFINE_DTI(TestShape, QorObject)
QOR_DEFINE_DTI(TestCircle, TestShape)

namespace {

// Children registered out of order under one parent; "dup" twice to show the
// sort keeps equal names in registration order.
QorDTI gSortParent("SortParent", nullptr, 0, 0);
QorDTI gSortCa("ca", &gSortParent, 0, 0);
QorDTI gSortTaskNode("TaskNode", &gSortParent, 0, 0);
QorDTI gSortDupFirst("dup", &gSortParent, 0, 0);
QorDTI gSortCA("cA", &gSortParent, 0, 0);
QorDTI gSortTask("Task", &gSortParent, 0, 0);
QorDTI gSortDupSecond("dup", &gSortParent, 0, 0);
QorDTI gSortHigh("\xE3\x81\x82", &gSortParent, 0, 0);

// Two names with one name hash.
QorDTI gHashA("KindatKbf", nullptr, 0, 0);
QorDTI gHashAChild("KindChild", &gHashA, 0, 0);
QorDTI gHashB("KindlaaAa", nullptr, 0, 0);

class QorDTITest : public ::testing::Test {
protected:
    void SetUp() override { QorDTI::buildTree(); }
};

std::vector<std::string> childNames(const QorDTI& dti) {
    std::vector<std::string> names;
    for (const QorDTI* child = dti.getFirstChild(); child; child = child->getNextSibling())
        names.emplace_back(child->getName() ? child->getName() : "");
    return names;
}

// Every sibling list of the subtree is in ascending unsigned byte order.
void expectSorted(const QorDTI& dti) {
    std::string previous;
    bool first = true;
    for (const QorDTI* child = dti.getFirstChild(); child; child = child->getNextSibling()) {
        std::string name = child->getName() ? child->getName() : "";
        if (!first) {
            EXPECT_LE(previous, name) << "under " << (dti.getName() ? dti.getName() : "root");
        }
        EXPECT_EQ(child->getParent(), &dti);
        previous = name;
        first = false;
        expectSorted(*child);
    }
}

TEST_F(QorDTITest, BuildTreeSortsEveryChildListByBytes) {
    EXPECT_EQ(childNames(gSortParent),
              (std::vector<std::string>{"Task", "TaskNode", "cA", "ca", "dup", "dup", "\xE3\x81\x82"}));
    const QorDTI* firstDup = gSortParent.findChildByName("dup");
    EXPECT_EQ(firstDup, &gSortDupFirst);
    EXPECT_EQ(firstDup->getNextSibling(), &gSortDupSecond);
    expectSorted(QorDTI::getRoot());

    // Building again relinks instead of linking twice.
    QorDTI::buildTree();
    EXPECT_EQ(childNames(gSortParent).size(), 7u);
}

TEST_F(QorDTITest, RegistrationFillsFieldsAndBuckets) {
    const QorDTI& base = QorObjectBase::sMyDTI;
    EXPECT_STREQ(base.getName(), "QorObjectBase");
    EXPECT_EQ(base.getParent(), &QorDTI::getRoot());
    EXPECT_EQ(base.getExtra(), 1u);
    EXPECT_EQ(QorObject::sMyDTI.getParent(), &base);
    EXPECT_EQ(QorObject::sMyDTI.getExtra(), 0u);
    EXPECT_EQ(QorObject::sMyDTI.getObjectSize(), sizeof(QorObject));
    EXPECT_EQ(QorObjectAtomic::sMyDTI.getParent(), &base);
    EXPECT_EQ(TestCircle::sMyDTI.getObjectSize(), sizeof(TestCircle));
    EXPECT_EQ(TestCircle::sMyDTI.getNameHash(), calcNameHash("TestCircle"));
    EXPECT_EQ(QorDTI::hashClassName("TestCircle"), calcNameHash("TestCircle"));

    // A descriptor without a parent sits beside QorObjectBase under the root.
    EXPECT_EQ(gSortParent.getParent(), &QorDTI::getRoot());
    std::vector<std::string> rootChildren = childNames(QorDTI::getRoot());
    EXPECT_NE(std::find(rootChildren.begin(), rootChildren.end(), "QorObjectBase"), rootChildren.end());
    EXPECT_NE(std::find(rootChildren.begin(), rootChildren.end(), "SortParent"), rootChildren.end());

    // Colliding names share a bucket, in registration order.
    const QorDTI* chain = QorDTI::getBucketHead(gHashA.getNameHash() & 0xFF);
    while (chain && chain != &gHashA) chain = chain->getBucketLink();
    ASSERT_EQ(chain, &gHashA);
    while (chain && chain != &gHashB) chain = chain->getBucketLink();
    EXPECT_EQ(chain, &gHashB);
    // The root is not in the table.
    EXPECT_EQ(QorDTI::getRoot().getName(), nullptr);
}

TEST_F(QorDTITest, FindByName) {
    EXPECT_EQ(QorDTI::findByName(nullptr), nullptr);
    EXPECT_EQ(QorDTI::findByName("QorObject"), &QorObject::sMyDTI);
    EXPECT_EQ(QorDTI::findByName("QorObjectBase"), &QorObjectBase::sMyDTI);
    EXPECT_EQ(QorDTI::findByName("TestCircle"), &TestCircle::sMyDTI);
    EXPECT_EQ(QorDTI::findByName("NobodyRegisteredThis"), nullptr);
    EXPECT_EQ(QorDTI::findByName("Test"), nullptr); // a prefix is no match
    EXPECT_EQ(gSortParent.findChildByName("SortParent"), nullptr);
}

TEST_F(QorDTITest, KindTestsWalkTheParentChain) {
    struct Case {
        const QorDTI* dti;
        const QorDTI* target;
        bool kind;
    };
    const Case cases[] = {
        {&TestCircle::sMyDTI, &TestCircle::sMyDTI, true},
        {&TestCircle::sMyDTI, &TestShape::sMyDTI, true},
        {&TestCircle::sMyDTI, &QorObjectBase::sMyDTI, true},
        {&TestShape::sMyDTI, &TestCircle::sMyDTI, false},
        {&QorObject::sMyDTI, &QorObjectAtomic::sMyDTI, false},
        {&TestCircle::sMyDTI, nullptr, false},
        // Equal name hashes are the same kind.
        {&gHashAChild, &gHashB, true},
        {&gHashB, &gHashAChild, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.dti->isKindOf(c.target), c.kind)
            << c.dti->getName() << " of " << (c.target ? c.target->getName() : "null");
    }
}

TEST_F(QorDTITest, CastTo) {
    QorObjectBase base;
    TestCircle circle;
    TestRing ring;
    EXPECT_EQ(QorDTI::castTo(static_cast<QorObjectBase*>(nullptr), &QorObject::sMyDTI), nullptr);
    EXPECT_EQ(QorDTI::castTo(&circle, &QorObjectBase::sMyDTI), &circle);
    EXPECT_EQ(QorDTI::castTo(&base, &QorObject::sMyDTI), nullptr);
    EXPECT_EQ(QorDTI::castTo<TestShape>(&circle), &circle);
    EXPECT_EQ(QorDTI::castTo<TestCircle>(static_cast<QorObjectBase*>(&ring)), &ring);
    TestShape shape;
    EXPECT_EQ(QorDTI::castTo<TestCircle>(static_cast<QorObjectBase*>(&shape)), nullptr);
    EXPECT_EQ(ring.getDTI(), &TestCircle::sMyDTI);
}

TEST_F(QorDTITest, CreateByClassName) {
    QorObjectBase* made = QorDTI::findByName("TestCircle")->create();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getDTI(), &TestCircle::sMyDTI);
    TestCircle::SPtr circle(QorDTI::castTo<TestCircle>(made));
    EXPECT_EQ(circle->getRefCount(), 1);
    EXPECT_EQ(static_cast<TestCircle*>(circle.get())->mRadius, 7);

    QorObjectBase* plain = QorDTI::findByName("QorObject")->create();
    ASSERT_NE(plain, nullptr);
    QorObject::SPtr object(QorDTI::castTo<QorObject>(plain));
    EXPECT_EQ(object->getRefCount(), 1);
    EXPECT_FALSE(object->getWeakRing().isLinked());

    QorObjectAtomic::SPtr atomic(QorDTI::castTo<QorObjectAtomic>(QorObjectAtomic::sMyDTI.create()));
    EXPECT_EQ(atomic->getRefCount(), 1);

    EXPECT_EQ(QorObjectBase::sMyDTI.create(), nullptr);
    EXPECT_EQ(gSortParent.create(), nullptr);
}

TEST(QorObjectId, FreedIdsAreReusedLastFirst) {
    EXPECT_EQ(QorObject::allocObjectId(), 0);
    EXPECT_EQ(QorObject::allocObjectId(), 1);
    EXPECT_EQ(QorObject::allocObjectId(), 2);
    QorObject::freeObjectId(1);
    QorObject::freeObjectId(0);
    // Ids not in use are ignored, so nothing is handed out twice.
    QorObject::freeObjectId(0);
    QorObject::freeObjectId(-1);
    QorObject::freeObjectId(99);
    EXPECT_EQ(QorObject::allocObjectId(), 0);
    EXPECT_EQ(QorObject::allocObjectId(), 1);
    EXPECT_EQ(QorObject::allocObjectId(), 3);
}

TEST(QorMemberList, AppendFillsTheRecord) {
    QorObject owner;
    int member = 0;
    QorMemberList members;
    owner.listMembers(members);
    EXPECT_EQ(members.size(), 0u);
    const QorMemberRecord& record = members.append(&owner, &member, 21, -1, 17, -1, "mTbl");
    EXPECT_EQ(record.mNameHash, calcNameHash("mTbl"));
    EXPECT_EQ(record.mReserved1, 0u);
    EXPECT_EQ(record.mCount, -1);
}

} // namespace

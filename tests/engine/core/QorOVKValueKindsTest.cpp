// The value operations every type info gets from the typed layer, by kind of
// value: plain, zeroed, object, shared instance and shared pointer.

#include "engine/core/QorOVKTypeRegistry.h"
#include "engine/core/QorTOVKTypeInfoImpl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

struct Plain {
    int32_t mA, mB, mC;
    QOR_DECLARE_OVK_TYPE_INFO
};

struct Zeroed {
    float mChannels[4];
    static constexpr bool kOVKZeroedValue = true;
    QOR_DECLARE_OVK_TYPE_INFO
};

// Logs its constructions and destructions in order.
std::vector<const void*> gLog;

struct Logged {
    Logged() { gLog.push_back(this); }
    ~Logged() { gLog.push_back(this); }
    int32_t mValue = 5;
    QOR_DECLARE_OVK_TYPE_INFO
};

class Shared : public QorTSharedInstance<Shared> {
public:
    Shared() = default;
    explicit Shared(int* deaths) : mDeaths(deaths) {}
    ~Shared() override {
        if (mDeaths) ++*mDeaths;
    }
    int32_t mValue = 0;
    int* mDeaths = nullptr;
    QOR_DECLARE_OVK_TYPE_INFO
};

class Shared2 : public Shared {
public:
    using Shared::Shared;
};

using SharedPtr = QorTSharedPointer<Shared>;

QOR_DEFINE_OVK_SHARED_POINTER_TYPE_INFO(sharedPtrType, Shared, "test::Shared::SPtr")
QOR_DEFINE_OVK_SHARED_POINTER_TYPE_INFO(shared2PtrType, Shared2, "test::Shared2::SPtr")

} // namespace

#define TEST_TYPE_INFO(Class, Name)                                                                          \
    class Class::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<Class> {                              \
    public:                                                                                                  \
        QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(nullptr, Name) {}                                         \
        void registerOperators() override {}                                                                 \
    };                                                                                                       \
    QOR_DEFINE_OVK_TYPE_INFO(Class)

TEST_TYPE_INFO(Plain, "test::kinds::Plain")
TEST_TYPE_INFO(Zeroed, "test::kinds::Zeroed")
TEST_TYPE_INFO(Logged, "test::kinds::Logged")
TEST_TYPE_INFO(Shared, "test::kinds::Shared")

namespace {

class OVKValueKinds : public ::testing::Test {
protected:
    void SetUp() override {
        initOVKTypeSystem();
        gLog.clear();
    }
};

TEST_F(OVKValueKinds, SizeAndAlignedSizeAgreeForEveryRegisteredType) {
    uint32_t types = 0;
    for (uint32_t bucket = 0; bucket < kOVKTypeBucketCount; ++bucket) {
        for (const QorOVKTypeNode* node = getOVKTypeBucketHead(bucket); node; node = node->mNext) {
            if (!node->mTypeInfo) continue;
            SCOPED_TRACE(node->mTypeInfo->getNameText());
            EXPECT_EQ(node->mTypeInfo->getSize(), node->mTypeInfo->getAlignedSize());
            ++types;
        }
    }
    EXPECT_GT(types, 0u);
    EXPECT_EQ(Plain::getOVKStaticTypeInfo().getSize(), 12u);
}

TEST_F(OVKValueKinds, PlainAndZeroedValues) {
    QorOVKTypeInfo& plain = Plain::getOVKStaticTypeInfo();
    QorOVKTypeInfo& zeroed = Zeroed::getOVKStaticTypeInfo();

    // A zeroed value has every field 0, whatever the storage held.
    Zeroed colours[2];
    std::memset(colours, 0x5A, sizeof colours);
    zeroed.constructValues(colours, 2);
    for (const Zeroed& colour : colours)
        for (float channel : colour.mChannels) EXPECT_EQ(channel, 0.0f);
    auto* fresh = static_cast<Zeroed*>(zeroed.newValue());
    EXPECT_EQ(fresh->mChannels[3], 0.0f);
    zeroed.deleteValue(fresh);

    // Both copy their bytes.
    const Plain source{1, -2, 3};
    Plain target{};
    plain.copyValue(&target, &source);
    EXPECT_EQ(std::memcmp(&target, &source, sizeof source), 0);
    const Zeroed red{{1.0f, 0.0f, 0.0f, 1.0f}};
    zeroed.copyValue(&colours[1], &red);
    EXPECT_EQ(std::memcmp(&colours[1], &red, sizeof red), 0);
}

TEST_F(OVKValueKinds, ObjectsAreBuiltAndDestroyedFirstToLast) {
    QorOVKTypeInfo& type = Logged::getOVKStaticTypeInfo();
    alignas(Logged) unsigned char storage[3 * sizeof(Logged)];
    auto* values = reinterpret_cast<Logged*>(storage);

    type.constructValues(storage, 0);
    type.destructValues(storage, 0);
    EXPECT_TRUE(gLog.empty());

    type.constructValues(storage, 3);
    EXPECT_EQ(values[2].mValue, 5);
    type.destructValues(storage, 3);
    const std::vector<const void*> expected = {&values[0], &values[1], &values[2],
                                               &values[0], &values[1], &values[2]};
    EXPECT_EQ(gLog, expected);
}

TEST_F(OVKValueKinds, SharedInstancesStartUncountedAndKeepTheirCountOnCopy) {
    QorOVKTypeInfo& type = Shared::getOVKStaticTypeInfo();
    auto* made = static_cast<Shared*>(type.newValue());
    EXPECT_EQ(made->getRefCount(), 0);
    SharedPtr holder(made);
    EXPECT_EQ(made->getRefCount(), 1);

    // The copy takes the data; the target keeps its count and its observers.
    QorTWeakPointer<Shared> observer(made);
    Shared source;
    source.mValue = 9;
    type.copyValue(made, &source);
    EXPECT_EQ(made->mValue, 9);
    EXPECT_EQ(made->getRefCount(), 1);
    EXPECT_EQ(observer.get(), made);

    // Destruction in place runs the virtual destructor and clears observers.
    int deaths = 0;
    alignas(Shared2) unsigned char storage[sizeof(Shared2)];
    auto* derived = new (storage) Shared2(&deaths);
    QorTWeakPointer<Shared> derivedObserver(derived);
    type.destructValues(storage, 1);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(derivedObserver.isNull());
}

TEST_F(OVKValueKinds, SharedPointerArraysReleaseEachHeldObject) {
    QorOVKTypeInfo& type = sharedPtrType();
    int deaths[2] = {};
    SharedPtr first(new Shared(&deaths[0]));
    SharedPtr last(new Shared(&deaths[1]));

    alignas(SharedPtr) unsigned char storage[3 * sizeof(SharedPtr)];
    std::memset(storage, 0x5A, sizeof storage);
    auto* slots = reinterpret_cast<SharedPtr*>(storage);
    type.constructValues(storage, 3);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(slots[i].isNull());
    type.copyValue(&slots[0], &first);
    type.copyValue(&slots[2], &last);
    EXPECT_EQ(first->getRefCount(), 2);

    type.destructValues(storage, 3);
    EXPECT_EQ(first->getRefCount(), 1);
    EXPECT_EQ(last->getRefCount(), 1);
    void* words[3];
    std::memcpy(words, storage, sizeof words);
    EXPECT_EQ(words[0], nullptr);
    EXPECT_EQ(words[1], nullptr);
    EXPECT_EQ(words[2], nullptr);

    auto* fresh = static_cast<SharedPtr*>(type.newValue());
    EXPECT_TRUE(fresh->isNull());
    type.deleteValue(fresh);
}

TEST_F(OVKValueKinds, SharedPointerAssignmentReferencesBeforeReleasing) {
    QorOVKTypeInfo& type = sharedPtrType();
    int deaths = 0;
    SharedPtr only(new Shared(&deaths));
    Shared* object = only.get();

    // Onto itself, and from another pointer to the same object.
    type.copyValue(&only, &only);
    EXPECT_EQ(object->getRefCount(), 1);
    SharedPtr same(object);
    type.copyValue(&only, &same);
    EXPECT_EQ(object->getRefCount(), 2);
    same.reset();

    // From a null pointer: the only reference goes, and the object with it.
    const SharedPtr none;
    type.copyValue(&only, &none);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(only.isNull());
}

TEST_F(OVKValueKinds, SharedPointerTypesHandOutTheAddressWithoutAReference) {
    QorOVKTypeInfo& type = shared2PtrType();
    EXPECT_EQ(type.getParent(), nullptr);
    EXPECT_FALSE(type.isKindOf(&sharedPtrType()));
    EXPECT_FALSE(sharedPtrType().isKindOf(&type));

    const QorOVKFunctionEntry* entry = type.findFunction(calcNameHash("getOVKInstance"), nullptr);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->mStatic, 0);
    QorTSharedPointer<Shared2> pointer(new Shared2());
    void* addresses[2] = {};
    entry->mCallback(&pointer, &addresses[0], nullptr);
    entry->mCallback(&pointer, &addresses[1], nullptr);
    EXPECT_EQ(addresses[0], pointer.get());
    EXPECT_EQ(addresses[1], pointer.get());
    EXPECT_EQ(pointer->getRefCount(), 1);

    QorTSharedPointer<Shared2> none;
    addresses[0] = &pointer;
    entry->mCallback(&none, &addresses[0], nullptr);
    EXPECT_EQ(addresses[0], nullptr);
}

} // namespace

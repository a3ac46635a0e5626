// Reads any bytes as a run of binary records of a reflected type with an
// array, a nested record and members of several widths, through both the
// fast and the table path; every read must stay inside the buffer and move
// the cursor forward, or leave it where it was when the record is unreadable.

#include "engine/core/QorOVKTypeRegistry.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorTOVKTypeInfoImpl.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

struct FuzzInner {
    int16_t mA = 0;
    float mB[3] = {};
    QOR_DECLARE_OVK_TYPE_INFO
};

struct FuzzOuter {
    FuzzInner mInner[2];
    uint64_t mWide = 0;
    uint8_t mFlag = 0;
    QOR_DECLARE_OVK_TYPE_INFO
};

class FuzzInner::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<FuzzInner> {
public:
    QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(nullptr, "FuzzInner") {}
    void registerOperators() override {
        registerMember("a", "sint16", 1, offsetof(FuzzInner, mA));
        registerMember("b", "OVKFloat32", 3, offsetof(FuzzInner, mB));
    }
};
QOR_DEFINE_OVK_TYPE_INFO(FuzzInner)

class FuzzOuter::QorOVKTypeInfoImpl final : public QorTOVKTypeInfoImpl<FuzzOuter> {
public:
    QorOVKTypeInfoImpl() : QorTOVKTypeInfoImpl(nullptr, "FuzzOuter") {}
    void registerOperators() override {
        registerMember("inner", "FuzzInner", 2, offsetof(FuzzOuter, mInner));
        registerMember("wide", "OVKUInt64", 1, offsetof(FuzzOuter, mWide));
        registerMember("flag", "OVKBool", 1, offsetof(FuzzOuter, mFlag));
    }
};
QOR_DEFINE_OVK_TYPE_INFO(FuzzOuter)

namespace {

// Reads the buffer as alternating outer and inner records until one cannot be read.
void readRun(const QorSharedBufferBase& buffer) {
    uint32_t cursor = 0;
    for (int i = 0; cursor < buffer.getSize(); ++i) {
        const uint32_t before = cursor;
        if (i % 2) {
            FuzzInner value;
            FuzzInner::getOVKStaticTypeInfo().readBinary(&value, buffer, cursor);
        } else {
            FuzzOuter value;
            FuzzOuter::getOVKStaticTypeInfo().readBinary(&value, buffer, cursor);
        }
        // A record that cannot be read leaves the cursor where it was.
        if (cursor == before) break;
        if (cursor < before || cursor > buffer.getSize()) std::abort();
    }
}

// A well-formed run of one outer and one inner record.
const QorSharedBufferBase& sampleRun() {
    static const QorSharedBufferBase* sample = [] {
        auto* run = new QorSharedBufferBase();
        FuzzOuter outer;
        outer.mInner[1].mA = -3;
        outer.mInner[1].mB[2] = 2.75f;
        outer.mWide = 1234567;
        FuzzOuter::getOVKStaticTypeInfo().writeBinary(&outer, *run);
        FuzzInner::getOVKStaticTypeInfo().writeBinary(&outer.mInner[1], *run);
        return run;
    }();
    return *sample;
}

} // namespace

// The input is read once as it stands, and once as damage to a valid run:
// its first byte cuts the run's length, the rest are triples (two bytes of
// position, one of value) written over it, so that the checks past the
// header are reached as well.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    initOVKTypeSystem();
    if (size > (1u << 20)) return 0;
    QorSharedBufferBase buffer(static_cast<uint32_t>(size));
    if (size) std::memcpy(buffer.getData(), data, size);
    readRun(buffer);

    const QorSharedBufferBase& sample = sampleRun();
    if (!size) return 0;
    const uint32_t length = sample.getSize() - data[0] % 16;
    QorSharedBufferBase damaged(length);
    std::memcpy(damaged.getData(), sample.getData(), length);
    for (size_t i = 1; i + 2 < size; i += 3)
        damaged.getData()[(data[i] | data[i + 1] << 8) % length] = data[i + 2];
    readRun(damaged);
    return 0;
}

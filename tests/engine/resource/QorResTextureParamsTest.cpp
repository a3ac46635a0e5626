#include "engine/resource/QorResTextureParams.h"

#include "engine/resource/QorSResPool.h"
#include "tools/TextureParamsWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

QorSharedBuffer::SPtr bufferOf(const std::string& bytes) {
    QorSharedBuffer::SPtr buffer(new QorSharedBuffer(uint32_t(bytes.size())));
    std::memcpy(buffer->getData(), bytes.data(), bytes.size());
    return buffer;
}

void putWord(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = char(value >> (8 * i));
}

TEST(QorResTextureParams, KeepsTheBytesAndPointsAtTheFirstRecord) {
    QorSResPool::create();
    {
        QorSharedBuffer::SPtr buffer = bufferOf(tools::writeTextureParams({"first", "second"}));
        QorResTextureParams::SPtr params(new QorResTextureParams(0x77u, buffer.get()));
        buffer.reset();
        ASSERT_NE(params->getBuffer(), nullptr);
        EXPECT_EQ(params->getHeader(), params->getBuffer()->getData());
        ASSERT_NE(params->getFirstRecord(), nullptr);
        EXPECT_EQ(std::memcmp(params->getFirstRecord(), "firstsecond", 11), 0);
        EXPECT_EQ(params->getState(), 1);
        EXPECT_EQ(QorSResPool::getInstance()->find(0x77u), params.get());
    }
    QorSResPool::destroy();
}

TEST(QorResTextureParams, FirstRecordIsNullWithoutRecordsOrOutsideTheData) {
    const std::string good = tools::writeTextureParams({"rec"});
    std::string tableOutside = good, recordOutside = good;
    putWord(tableOutside, 0, uint32_t(good.size()) - 3);
    putWord(recordOutside, 12, uint32_t(good.size()));
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"no records", tools::writeTextureParams({})},
        {"table outside", tableOutside},
        {"record outside", recordOutside},
        {"shorter than the header", "abc"},
    };
    for (const auto& c : cases) {
        QorSharedBuffer::SPtr buffer = bufferOf(c.bytes);
        QorResTextureParams params(1u, buffer.get());
        EXPECT_EQ(params.getFirstRecord(), nullptr) << c.what;
        EXPECT_EQ(params.getBuffer(), buffer.get()) << c.what;
    }
}

} // namespace

#include "engine/resource/QorResTextureParams.h"

#include "engine/resource/QorSResPool.h"
#include "tools/LittleEndian.h"
#include "tools/TextureParamsWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

QorSharedBuffer::SPtr paramsBuffer(const std::string& bytes) {
    return QorSharedBuffer::SPtr(QorSharedBuffer::createCopy(bytes.data(), uint32_t(bytes.size())));
}

TEST(QorResTextureParams, KeepsTheBytesAndPointsAtTheFirstRecord) {
    QorSResPool::create();
    {
        QorSharedBuffer::SPtr buffer = paramsBuffer(tools::writeTextureParams({"first", "second"}));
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
    tools::putU32(tableOutside, 0, uint32_t(good.size()) - 3);
    tools::putU32(recordOutside, 12, uint32_t(good.size()));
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
        QorSharedBuffer::SPtr buffer = paramsBuffer(c.bytes);
        QorResTextureParams params(1u, buffer.get());
        EXPECT_EQ(params.getFirstRecord(), nullptr) << c.what;
        EXPECT_EQ(params.getBuffer(), buffer.get()) << c.what;
    }
}

} // namespace

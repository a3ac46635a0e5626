#include "engine/network/QorNetworkHttpHeader.h"

#include <gtest/gtest.h>

#include <string>

// The sanitizer build reports any key, value or list node left behind.
TEST(QorNetworkHttpHeader, DestroyingTheRecordFreesEveryField) {
    QorNetworkHttpHeader::SPtr header(new QorNetworkHttpHeader());
    for (int i = 0; i < 8; ++i) {
        // Long enough to live outside any inline storage of the text.
        const std::string key = "X-Editor-Field-" + std::to_string(i) + std::string(40, 'k');
        header->addField(key.c_str(), std::string(64, char('a' + i)).c_str());
    }
    ASSERT_EQ(header->getFields().size(), 8u);
    EXPECT_STREQ(header->getFields().back().mValue.getText(), std::string(64, 'h').c_str());
    QorTWeakPointer<QorNetworkHttpHeader> weak(header.get());
    header.reset();
    EXPECT_EQ(weak.get(), nullptr);
}

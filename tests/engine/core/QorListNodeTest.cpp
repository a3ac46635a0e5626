#include "engine/core/QorListNode.h"

#include <gtest/gtest.h>

TEST(QorListNode, LinksUnlinksAndLeavesRingsIntact) {
    QorListNode head, a, b;
    EXPECT_TRUE(head.isAlone());
    head.insertAfter(&b);
    head.insertAfter(&a);
    EXPECT_EQ(head.getNext(), &a);
    EXPECT_EQ(a.getNext(), &b);
    EXPECT_EQ(b.getNext(), &head);
    EXPECT_EQ(head.getPrev(), &b);

    EXPECT_EQ(a.remove(), &head);
    EXPECT_TRUE(a.isAlone());
    EXPECT_EQ(head.getNext(), &b);

    // A node moved into another ring leaves its old one.
    QorListNode other;
    other.insertAfter(&b);
    EXPECT_TRUE(head.isAlone());
    EXPECT_EQ(other.getNext(), &b);
    {
        QorListNode temporary;
        b.insertAfter(&temporary);
    }
    EXPECT_EQ(b.getNext(), &other);
    EXPECT_EQ(other.getPrev(), &b);
}

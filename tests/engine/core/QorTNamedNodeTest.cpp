#include "engine/core/QorTNamedNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A node type of the test's own, logging its hooks.
class Node : public QorTNamedNode<Node> {
public:
    using SPtr = QorTSharedPointer<Node>;

    explicit Node(const char* name, std::vector<std::string>* log = nullptr)
        : QorTNamedNode(name), mLog(log) {}
    ~Node() override {
        if (mLog) mLog->push_back(std::string("~") + getName().getText());
    }
    static Node* getInvalid() {
        static Node invalid("");
        return &invalid;
    }
    void onDetach() override {
        if (mLog) mLog->push_back(std::string("detach ") + getName().getText());
    }
    void onAttach() override {
        if (mLog) mLog->push_back(std::string("attach ") + getName().getText());
    }

private:
    std::vector<std::string>* mLog;
};

// Names along the pre-order thread from `from` through its last descendant.
std::string walk(Node* from) {
    std::string out;
    for (Node* n = from;; n = n->getThreadNext()) {
        out += n->getName().getText();
        if (n == from->getLastDescendant()) break;
    }
    return out;
}

// The whole circular thread from `from` back to it, checking prev links on the way.
std::string ring(Node* from) {
    std::string out;
    Node* n = from;
    do {
        EXPECT_EQ(n->getThreadNext()->getThreadPrev(), n);
        out += n->getName().getText();
        n = n->getThreadNext();
    } while (n != from);
    return out;
}

struct Tree {
    // r(a(b, c), d)
    Node::SPtr r{new Node("r")}, a{new Node("a")}, b{new Node("b")}, c{new Node("c")}, d{new Node("d")};
    Tree() {
        r->addChild(a.get());
        a->addChild(b.get());
        a->addChild(c.get());
        r->addChild(d.get());
    }
};

} // namespace

TEST(QorTNamedNode, AddChildKeepsPreOrderThreadAndLastDescendants) {
    Tree t;
    EXPECT_EQ(ring(t.r.get()), "rabcd");
    EXPECT_EQ(walk(t.a.get()), "abc");
    EXPECT_EQ(t.r->getLastDescendant(), t.d.get());
    EXPECT_EQ(t.a->getLastDescendant(), t.c.get());
    EXPECT_EQ(t.r->getChildCount(), 2u);
    EXPECT_EQ(t.c->getParent(), t.a.get());
    EXPECT_EQ(t.r->findChild("a"), t.a.get());
    EXPECT_EQ(t.r->findChild("b"), nullptr);
    EXPECT_EQ(t.r->getChild("b"), Node::getInvalid());
}

TEST(QorTNamedNode, RemovingALastSubtreeHandsLastDescendantBackToAncestors) {
    Tree t;
    t.d->removeFromParent();
    t.c->removeFromParent();
    EXPECT_EQ(t.r->getLastDescendant(), t.b.get());
    EXPECT_EQ(t.a->getLastDescendant(), t.b.get());
    EXPECT_EQ(ring(t.r.get()), "rab");
    EXPECT_EQ(ring(t.c.get()), "c");
    EXPECT_EQ(t.c->getParent(), nullptr);
    EXPECT_EQ(t.a->getChildCount(), 1u);
}

TEST(QorTNamedNode, AddingAChildThatHasAParentMovesItWithItsSubtree) {
    Tree t;
    t.d->addChild(t.a.get());
    EXPECT_EQ(ring(t.r.get()), "rdabc");
    EXPECT_EQ(t.r->getChildCount(), 1u);
    EXPECT_EQ(t.r->findChild("a"), nullptr);
    EXPECT_EQ(t.d->findChild("a"), t.a.get());
    EXPECT_EQ(t.r->getLastDescendant(), t.c.get());
    EXPECT_EQ(t.d->getLastDescendant(), t.c.get());
}

TEST(QorTNamedNode, AddingAnAncestorIsRefused) {
    Tree t;
    t.b->addChild(t.r.get());
    t.a->addChild(t.a.get());
    EXPECT_EQ(ring(t.r.get()), "rabcd");
    EXPECT_EQ(t.r->getParent(), nullptr);
}

TEST(QorTNamedNode, DuplicateNamesStayListedAndTheLastAddedIsFound) {
    Node::SPtr r(new Node("r")), x1(new Node("x")), x2(new Node("x"));
    r->addChild(x1.get());
    r->addChild(x2.get());
    EXPECT_EQ(r->getChildCount(), 2u);
    EXPECT_EQ(r->findChild("x"), x2.get());
    // Removing the shadowed one keeps the map entry of the other.
    x1->removeFromParent();
    EXPECT_EQ(r->findChild("x"), x2.get());
    x2->removeFromParent();
    EXPECT_EQ(r->findChild("x"), nullptr);
}

TEST(QorTNamedNode, SetNameRefilesTheChildInItsParentsMap) {
    Tree t;
    t.b->setName("z");
    EXPECT_EQ(t.a->findChild("b"), nullptr);
    EXPECT_EQ(t.a->findChild(QorString("z")), t.b.get());
    Node::SPtr loose(new Node("p"));
    loose->setName("q");
    EXPECT_EQ(std::string(loose->getName().getText()), "q");
}

TEST(QorTNamedNode, HooksRunAroundMovesAndTheTreeIsReleasedWithItsRoot) {
    std::vector<std::string> log;
    Node::SPtr p(new Node("p", &log)), q(new Node("q", &log));
    Node* child = new Node("c", &log);
    p->addChild(child);
    q->addChild(child);
    q.reset();
    // addChild detaches first even a node without a parent.
    EXPECT_EQ(log, (std::vector<std::string>{"detach c", "attach c", "detach c", "attach c", "~q", "detach c",
                                             "~c"}));
}

TEST(QorTNamedNode, InsertBeforeAfterAndFirstChildSpliceSubtreesInThreadOrder) {
    Tree t;
    Node::SPtr x(new Node("x")), y(new Node("y")), z(new Node("z")), w(new Node("w"));
    t.c->insertBefore(x.get());
    EXPECT_EQ(ring(t.r.get()), "rabxcd");
    t.a->insertAfter(y.get());
    EXPECT_EQ(ring(t.r.get()), "rabxcyd");
    // After the last subtree: every ancestor's last descendant follows.
    t.d->insertAfter(z.get());
    EXPECT_EQ(t.r->getLastDescendant(), z.get());
    // A first child of a leaf becomes the leaf's and its ancestors' last descendant.
    z->addChildFirst(w.get());
    EXPECT_EQ(ring(t.r.get()), "rabxcydzw");
    EXPECT_EQ(t.r->getLastDescendant(), w.get());
    EXPECT_EQ(z->getLastDescendant(), w.get());
    // A first child of an item with children changes no last-descendant link.
    Node::SPtr v(new Node("v"));
    t.a->addChildFirst(v.get());
    EXPECT_EQ(ring(t.r.get()), "ravbxcydzw");
    EXPECT_EQ(t.a->getLastDescendant(), t.c.get());
    EXPECT_EQ(t.a->findChild("v"), v.get());
    EXPECT_EQ(t.c->getDepth(), 2);
    EXPECT_EQ(t.r->getDepth(), 0);
}

TEST(QorTNamedNode, InsertingNextToAParentlessNodeDoesNothing) {
    Node::SPtr lone(new Node("lone")), x(new Node("x"));
    lone->insertBefore(x.get());
    lone->insertAfter(x.get());
    EXPECT_EQ(ring(lone.get()), "lone");
    EXPECT_EQ(x->getParent(), nullptr);
}

TEST(QorTNamedNode, InsertingAMovedSubtreeFixesTheOldAncestorsLastDescendants) {
    Tree t;
    // c ended a's subtree: after the move a's last descendant is b again.
    t.d->insertAfter(t.c.get());
    EXPECT_EQ(ring(t.r.get()), "rabdc");
    EXPECT_EQ(t.a->getLastDescendant(), t.b.get());
    EXPECT_EQ(t.r->getLastDescendant(), t.c.get());
    EXPECT_EQ(t.a->findChild("c"), nullptr);
    EXPECT_EQ(t.r->findChild("c"), t.c.get());
}

TEST(QorTNamedNode, RemoveAllChildrenEmptiesTheNodeAndItsThread) {
    Tree t;
    t.r->removeAllChildren();
    EXPECT_EQ(t.r->getChildCount(), 0u);
    EXPECT_EQ(ring(t.r.get()), "r");
    EXPECT_EQ(ring(t.a.get()), "abc");
}

TEST(QorTNamedNode, LookupOfThisOnALeafGivesTheSharedInvalidNode) {
    Tree t;
    EXPECT_EQ(t.b->getChild(), Node::getInvalid());
    Node::SPtr self(new Node("this"));
    t.b->addChild(self.get());
    EXPECT_EQ(t.b->getChild(), self.get());
}

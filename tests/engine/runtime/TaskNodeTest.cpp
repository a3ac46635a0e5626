#include "engine/runtime/QorTaskNode.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// A node that logs its updates and hooks; its step decides whether it finished.
struct NodeProbe : QorTaskNode {
    NodeProbe(std::string name, Names& log) : name(std::move(name)), log(log) {}
    bool update() override {
        log.push_back(name);
        return step ? step() : false;
    }
    void onDetach() override { log.push_back("detach " + name); }
    void onAttach() override { ++attaches; }

    std::string name;
    Names& log;
    std::function<bool()> step;
    int attaches = 0;
};

std::string nameOf(const QorTaskNode* node) {
    return static_cast<const NodeProbe*>(node)->name;
}

// The ring from a node back to itself, by next links.
Names ring(const QorTaskNode* start) {
    Names names;
    const QorTaskNode* node = start;
    do {
        names.push_back(nameOf(node));
        node = node->getNext();
    } while (node != start && names.size() < 100);
    return names;
}

Names children(const QorTaskNode* node) {
    Names names;
    for (const auto& child : node->getChildList()) names.push_back(nameOf(child.get()));
    return names;
}

// Every subtree is one run of the ring from the node to its last link, the
// links are inverse, and the ring closes at the root.
void expectConsistent(const QorTaskNode* root) {
    ASSERT_EQ(root->getParent(), nullptr);
    std::vector<const QorTaskNode*> order;
    const QorTaskNode* node = root;
    do {
        EXPECT_EQ(node->getNext()->getPrev(), node) << nameOf(node);
        order.push_back(node);
        node = node->getNext();
    } while (node != root && order.size() < 100);
    ASSERT_EQ(node, root);
    std::function<size_t(const QorTaskNode*)> subtreeSize = [&](const QorTaskNode* n) {
        size_t size = 1;
        for (const auto& child : n->getChildList()) {
            EXPECT_EQ(child->getParent(), n);
            size += subtreeSize(child.get());
        }
        return size;
    };
    for (size_t i = 0; i < order.size(); ++i) {
        const size_t size = subtreeSize(order[i]);
        ASSERT_LE(i + size, order.size());
        EXPECT_EQ(order[i]->getLast(), order[i + size - 1]) << nameOf(order[i]);
        for (size_t j = i + 1; j < i + size; ++j) {
            const QorTaskNode* up = order[j]->getParent();
            while (up && up != order[i]) up = up->getParent();
            EXPECT_EQ(up, order[i]) << nameOf(order[j]) << " outside " << nameOf(order[i]);
        }
    }
}

// R{X{X1,X2},Y}, built by addChild in that order. Nodes live only through the tree.
struct TreeFixture : ::testing::Test {
    void SetUp() override {
        liveBefore = QorTaskNode::getLiveCount();
        build();
    }
    void build() {
        root = make("R");
        for (const char* name : {"X", "Y"}) root->addChild(make(name));
        for (const char* name : {"X1", "X2"}) node("X")->addChild(make(name));
        log.clear();
    }
    void TearDown() override {
        root.reset();
        held.clear();
        EXPECT_EQ(QorTaskNode::getLiveCount(), liveBefore);
    }

    NodeProbe* make(const std::string& name) {
        auto* probe = new NodeProbe(name, log);
        nodes[name] = probe;
        return probe;
    }
    // Only for nodes known to be alive.
    NodeProbe* node(const std::string& name) { return nodes.at(name); }
    Names walk() {
        log.clear();
        root->updateTree();
        return log;
    }

    int32_t liveBefore = 0;
    Names log;
    std::map<std::string, NodeProbe*> nodes;
    QorTSharedPointer<NodeProbe> root;
    std::vector<QorTaskNode::SPtr> held;
};

TEST_F(TreeFixture, WalksInRingOrderWhichAddChildFirstSetsApartFromTheChildList) {
    EXPECT_EQ(walk(), (Names{"R", "X", "X1", "X2", "Y"}));
    expectConsistent(root.get());

    root->addChildFirst(make("Z"));
    EXPECT_EQ(walk(), (Names{"R", "Z", "X", "X1", "X2", "Y"}));
    EXPECT_EQ(children(root.get()), (Names{"X", "Y", "Z"}));
    EXPECT_EQ(node("Z")->attaches, 1);
    expectConsistent(root.get());

    // Into a leaf, the first child also becomes the leaf's and its ancestors' last node.
    node("Y")->addChildFirst(make("Y1"));
    EXPECT_EQ(ring(root.get()), (Names{"R", "Z", "X", "X1", "X2", "Y", "Y1"}));
    EXPECT_EQ(root->getLast(), node("Y1"));
    expectConsistent(root.get());
}

TEST_F(TreeFixture, FinishedNodeLeavesWithItsSubtreeAfterItsEndHook) {
    held.push_back(node("X"));
    node("X")->step = [] { return true; };
    EXPECT_EQ(walk(), (Names{"R", "X", "detach X", "Y"}));
    EXPECT_EQ(node("X")->mFinished, 1);
    EXPECT_EQ(root->getLast(), node("Y"));
    EXPECT_EQ(children(root.get()), (Names{"Y"}));
    expectConsistent(root.get());
    EXPECT_EQ(ring(node("X")), (Names{"X", "X1", "X2"}));
    expectConsistent(node("X"));

    EXPECT_EQ(walk(), (Names{"R", "Y"}));
}

TEST_F(TreeFixture, LastChildFinishingMovesTheLastLinksBack) {
    node("Y")->step = [] { return true; };
    walk();
    EXPECT_EQ(root->getLast(), node("X2"));
    EXPECT_EQ(node("X2")->getNext(), root.get());
    expectConsistent(root.get());

    node("X")->step = [] { return true; };
    walk();
    EXPECT_EQ(root->getLast(), root.get());
    EXPECT_EQ(ring(root.get()), (Names{"R"}));
    EXPECT_TRUE(root->getChildList().empty());
}

TEST_F(TreeFixture, NodesAttachedDuringTheWalkRunWhenTheyLandAfterTheCurrentNode) {
    // Attached by X under itself: after X's existing children, in this walk.
    node("X")->step = [this] {
        node("X")->addChild(make("N"));
        node("X")->step = nullptr;
        return false;
    };
    EXPECT_EQ(walk(), (Names{"R", "X", "X1", "X2", "N", "Y"}));

    // Attached by Y under X: before Y, so only in the next walk.
    node("Y")->step = [this] {
        node("X")->addChild(make("M"));
        node("Y")->step = nullptr;
        return false;
    };
    EXPECT_EQ(walk(), (Names{"R", "X", "X1", "X2", "N", "Y"}));
    EXPECT_EQ(walk(), (Names{"R", "X", "X1", "X2", "N", "M", "Y"}));
    expectConsistent(root.get());
}

TEST_F(TreeFixture, SkippedNodesArePassedOverWithTheirSubtrees) {
    node("X")->mSkip = 1;
    EXPECT_EQ(walk(), (Names{"R", "Y"}));

    root->mSkip = 1;
    EXPECT_TRUE(walk().empty());
    EXPECT_FALSE(root->updateTree());
}

TEST_F(TreeFixture, ReattachingMovesTheSubtreeWithoutTheEndHook) {
    node("Y")->addChild(node("X"));
    EXPECT_EQ(node("X")->attaches, 2);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(children(root.get()), (Names{"Y"}));
    EXPECT_EQ(root->getLast(), node("X2"));
    EXPECT_EQ(ring(root.get()), (Names{"R", "Y", "X", "X1", "X2"}));
    expectConsistent(root.get());

    // Back under the root, first: Y's last link must fall back to Y.
    root->addChildFirst(node("X"));
    EXPECT_EQ(node("Y")->getLast(), node("Y"));
    EXPECT_EQ(ring(root.get()), (Names{"R", "X", "X1", "X2", "Y"}));
    expectConsistent(root.get());
}

TEST_F(TreeFixture, RemoveAllChildrenEndsThemInChildListOrder) {
    held.push_back(node("X"));
    root->addChildFirst(make("Z"));
    root->removeAllChildren();
    EXPECT_EQ(log, (Names{"detach X", "detach Y", "detach Z"}));
    EXPECT_EQ(ring(root.get()), (Names{"R"}));
    EXPECT_EQ(root->getLast(), root.get());
    EXPECT_EQ(ring(node("X")), (Names{"X", "X1", "X2"}));
}

TEST_F(TreeFixture, DestroyingARootEndsItsChildren) {
    root.reset();
    EXPECT_EQ(log, (Names{"detach X", "detach X1", "detach X2", "detach Y"}));
}

TEST_F(TreeFixture, FinishedRootStopsTheWalkAndStaysFinished) {
    root->step = [] { return true; };
    EXPECT_TRUE(root->updateTree());
    EXPECT_EQ(log, (Names{"R"}));
    EXPECT_EQ(root->getChildList().size(), 2u);
    root->mSkip = 1;
    EXPECT_TRUE(root->updateTree());
}

TEST_F(TreeFixture, BareNodeRunsOnceAndLeaves) {
    const int32_t live = QorTaskNode::getLiveCount();
    root->addChild(new QorTaskNode);
    EXPECT_EQ(walk(), (Names{"R", "X", "X1", "X2", "Y"}));
    EXPECT_EQ(children(root.get()), (Names{"X", "Y"}));
    EXPECT_EQ(QorTaskNode::getLiveCount(), live);
}

TEST_F(TreeFixture, NodeLeavingOnItsOwnIsFreedAndTheWalkGoesOn) {
    // Finished or not, it is not detached again and the walk does not follow
    // its own ring; the walk's reference keeps it alive through its update.
    for (const bool finished : {true, false}) {
        SCOPED_TRACE(finished);
        root.reset();
        build();
        const int32_t live = QorTaskNode::getLiveCount();
        node("X")->step = [this, finished] {
            node("X")->detach(false);
            return finished;
        };
        EXPECT_EQ(walk(), (Names{"R", "X", "detach X1", "detach X2", "Y"}));
        EXPECT_EQ(QorTaskNode::getLiveCount(), live - 3);
        expectConsistent(root.get());
    }
}

TEST(TaskNode, AloneRootIsUpdatedOnce) {
    Names log;
    QorTSharedPointer<NodeProbe> root(new NodeProbe("R", log));
    EXPECT_FALSE(root->updateTree());
    EXPECT_EQ(log, (Names{"R"}));
    EXPECT_EQ(std::string(root->getDTI()->getName()), "QorTaskNode");
    EXPECT_EQ(std::string(root->getDTI()->getParent()->getName()), "QorTNodeBase");
}

#ifndef NDEBUG
TEST_F(TreeFixture, DetachingAnAncestorOrTheRootDuringTheWalkAsserts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    node("X1")->step = [this] {
        node("X")->detach(true);
        return false;
    };
    EXPECT_DEATH(walk(), "ancestor");
    node("X1")->step = [this] {
        make("Q")->addChild(root.get());
        return false;
    };
    EXPECT_DEATH(walk(), "root");
}
#endif

} // namespace

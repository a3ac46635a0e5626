#include "game/text/cTextObject.h"

#include "engine/graphics/QorSceneGraph.h"
#include "tests/engine/font/TextFixture.h"

#include <vector>

namespace {

using Ruby = cTextObject::cRubyObject;

class TextObject : public TextFixture {
protected:
    QorTSharedPointer<cTextObject> makeObject(float interval, float size = 32.0f) {
        QorTSharedPointer<cTextObject> object(new cTextObject);
        QorSFontEng::TextStyle style;
        style.fontName = "main";
        style.size = size;
        style.useTags = 1;
        object->createSprites(style);
        object->mRevealInterval = interval;
        return object;
    }
    static size_t quadsOf(const cTextObject::cTextSprite& sprite) {
        return vertices(*sprite.getTextSprite()).size() / 4;
    }
    static math::Vector3 positionOf(const cTextObject::cTextSprite& sprite) {
        return sprite.mTransform.mLocalMatrix.getPosition();
    }
};

TEST_F(TextObject, ParseFindsRubiesAndCountsCharactersWithoutTags) {
    struct Case {
        const char* name;
        QorString text;
        uint32_t chars;
        std::vector<std::vector<uint32_t>> rubies; // number, first, last
    } cases[] = {
        {"one ruby", "A<ruby/1/かん><pos/rubys1>B<pos/rubye1><ruby>", 2, {{1, 2, 2}}},
        {"two open, closed in order", "<ruby/1/x>A<ruby/2/y>B<ruby>C<ruby>", 3, {{1, 1, 2}, {2, 2, 3}}},
        {"closing with none open", "<ruby>AB<ruby>", 2, {}},
        {"number kept to 8 bits", "<ruby/300/x>A<ruby>", 1, {{44, 1, 1}}},
        {"never closed", "<ruby/7/x>AB", 2, {{7, 1, 0}}},
        {"unterminated tag", "AB<ruby/1/x", 2, {}},
        {"zero inside a tag", QorString("A<ru\0by/1/x>B", 13), 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cTextObject::cRubyManager manager;
        manager.parse(c.text);
        EXPECT_EQ(manager.getCharCount(), c.chars);
        ASSERT_EQ(manager.getRubyCount(), c.rubies.size());
        for (size_t i = 0; i < c.rubies.size(); ++i) {
            const Ruby& ruby = *manager.getRuby(i);
            EXPECT_EQ(ruby.mNumber, c.rubies[i][0]);
            EXPECT_EQ(ruby.mFirstBaseChar, c.rubies[i][1]);
            EXPECT_EQ(ruby.mLastBaseChar, c.rubies[i][2]);
        }
        EXPECT_EQ(manager.getRuby(c.rubies.size()), nullptr);
    }
    cTextObject::cRubyManager manager;
    manager.parse("<ruby/1/かん>A<ruby>");
    EXPECT_TRUE(manager.getRuby(0)->mText == "かん");
    EXPECT_EQ(manager.getRubyScale(), 0.5f);
}

TEST_F(TextObject, IntervalTwoShowsACharacterEveryThirdStep) {
    QorTSharedPointer<cTextObject> object = makeObject(2.0f);
    object->setText("ABC");
    EXPECT_EQ(object->mRevealCursor, 0u);
    const size_t shown[] = {1, 1, 1, 2, 2, 2, 3, 3, 3};
    for (size_t step = 0; step < std::size(shown); ++step) {
        object->update();
        EXPECT_EQ(quadsOf(*object->mMainSprite), shown[step]) << "step " << step + 1;
        EXPECT_EQ(object->mFinished, 0) << "step " << step + 1;
        EXPECT_TRUE(object->isRevealing());
    }
    // Step 10 advances past the last character; step 13 ends the reveal.
    object->update();
    EXPECT_EQ(object->mRevealCursor, 4u);
    EXPECT_EQ(object->mFinished, 1);
    EXPECT_FALSE(object->isRevealing());
    for (int step = 11; step <= 13; ++step) object->update();
    EXPECT_EQ(object->mRevealCursor, cTextObject::kAllChars);
    EXPECT_EQ(object->mCountdown, 1000.0f);
}

TEST_F(TextObject, NoIntervalShowsEverythingAtOnceAndLongIntervalsOnePerStep) {
    QorTSharedPointer<cTextObject> all = makeObject(0.0f);
    all->setText("ABC");
    EXPECT_EQ(all->mRevealCursor, cTextObject::kAllChars);
    all->update();
    EXPECT_EQ(quadsOf(*all->mMainSprite), 3u);
    EXPECT_EQ(all->mFinished, 1);

    QorTSharedPointer<cTextObject> slow = makeObject(1000.0f);
    slow->setText("ABC");
    for (size_t step = 1; step <= 3; ++step) {
        slow->update();
        EXPECT_EQ(quadsOf(*slow->mMainSprite), step);
    }
}

TEST_F(TextObject, TickCountsDownWithoutLayingOut) {
    QorTSharedPointer<cTextObject> object = makeObject(2.0f);
    object->setText("ABC");
    object->tick();
    EXPECT_EQ(object->mRevealCursor, 1u);
    EXPECT_EQ(object->mCountdown, 2.0f);
    object->tick();
    EXPECT_EQ(object->mCountdown, 1.0f);
    EXPECT_EQ(object->mMainSprite->getTextSprite()->mSprite->getGeometry(), nullptr);
}

TEST_F(TextObject, RubiesStandOverTheirAnchors) {
    struct Case {
        const char* name;
        const char* text;
        bool both;
    } cases[] = {{"both anchors", "A<ruby/1/かん><pos/rubys1>BC<pos/rubye1><ruby>", true},
                 {"start anchor only", "A<ruby/1/かん><pos/rubys1>BC<ruby>", false}};
    const float a = advanceOf("A", 32.0f), bc = advanceOf("B", 32.0f) + advanceOf("C", 32.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QorTSharedPointer<cTextObject> object = makeObject(0.0f);
        object->setText(c.text);
        object->update();
        ASSERT_EQ(object->mRubySprites.size(), 1u);
        const cTextObject::cTextSprite& ruby = *object->mRubySprites[0];
        const float x = c.both ? a + bc * 0.5f : a;
        EXPECT_EQ(object->mRubyManager->getRubyX(0), x);
        EXPECT_EQ(object->mRubyManager->getRubyY(0), 16.0f);
        EXPECT_EQ(positionOf(ruby).x, x);
        EXPECT_EQ(positionOf(ruby).y, 16.0f);
        EXPECT_EQ(ruby.mScale, 0.5f);
        EXPECT_EQ(ruby.mCentred, 1);
        EXPECT_EQ(ruby.getTextSprite()->mSprite->mVisible, 1);
        EXPECT_EQ(quadsOf(ruby), 2u);
    }
}

TEST_F(TextObject, RubyWithoutStartAnchorIsHidden) {
    QorTSharedPointer<cTextObject> object = makeObject(0.0f);
    object->setText("A<ruby/1/かん>B<ruby>");
    object->update();
    ASSERT_EQ(object->mRubySprites.size(), 1u);
    EXPECT_EQ(object->mRubySprites[0]->getTextSprite()->mSprite->mVisible, 0);
}

TEST_F(TextObject, RubyAppearsWholeWhenTheRevealReachesItsBase) {
    QorTSharedPointer<cTextObject> object = makeObject(1000.0f);
    object->setText("A<ruby/1/かな><pos/rubys1>B<pos/rubye1><ruby>C");
    const cTextObject::cTextSprite& ruby = *object->mRubySprites.at(0);
    object->update();
    EXPECT_EQ(ruby.getTextSprite()->mSprite->getGeometry(), nullptr);
    object->update();
    EXPECT_EQ(quadsOf(ruby), 2u);
}

TEST_F(TextObject, StepsDrawIntoTheSceneGraphWhenOneIsSet) {
    QorTSharedPointer<cTextObject> object = makeObject(0.0f);
    object->setText("A<ruby/1/x><pos/rubys1>B<ruby>");
    object->update();
    QorSceneGraph::QorSO* main = object->mMainSprite->getTextSprite()->mSprite.get();
    QorSceneGraph::QorSO* ruby = object->mRubySprites.at(0)->getTextSprite()->mSprite.get();
    EXPECT_FALSE(main->isLinked());
    EXPECT_FALSE(ruby->isLinked());

    QorSceneGraph::SPtr graph(new QorSceneGraph);
    object->mSceneGraph = graph.get();
    object->mDrawPriority = 7;
    object->update();
    ASSERT_EQ(graph->getDrawLists().count(7), 1u);
    // The list holds the newest object right after its head.
    const QorSceneGraph::QorSO* head = graph->getDrawLists().at(7).get();
    EXPECT_EQ(head->getPrevious(), main);
    EXPECT_EQ(main->getPrevious(), ruby);
    object->mSceneGraph = nullptr;
}

} // namespace

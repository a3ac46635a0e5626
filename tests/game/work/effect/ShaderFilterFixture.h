#pragma once
// The effect fixture with the world passes' screen filters in the
// screen-filter resource and a scene graph to draw into.

#include "engine/graphics/QorSSceneGraphEng.h"
#include "tests/game/work/effect/EffectFixture.h"

#include <bit>

struct ShaderFilterFixture : EffectFixture {
    void SetUp() override {
        EffectFixture::SetUp();
        QorSSceneGraphEng::create();
        const tools::ObjSeqFileWriter writer = tools::makeSamplePassesWriter(false);
        const std::string data = writer.sequence.sequenceData();
        const std::string geometry = writer.sequence.geometryData();
        ASSERT_EQ(shaderResource->setSequenceData(reinterpret_cast<const uint8_t*>(data.data()),
                                                  uint32_t(data.size())),
                  nullptr);
        ASSERT_EQ(shaderResource->setGeometry(reinterpret_cast<const uint8_t*>(geometry.data()),
                                              uint32_t(geometry.size())),
                  nullptr);
        context.mDrawList = new QorSceneGraph;
    }
    void TearDown() override {
        bloomSets.clear();
        EffectFixture::TearDown();
        QorSSceneGraphEng::destroy();
    }

    // The first word of the uniform on the sequence's node "Root"; -1 without one.
    static float firstWord(QorObjSeq* sequence, uint32_t uniform) {
        QorObjSeq::QorNode* node = sequence ? sequence->getMapNode(calcNameHash("Root")) : nullptr;
        const QorSceneGraph::QorUniformValueBlock* block =
            node ? node->mSprite->getUniformMap()->findBlock(uniform) : nullptr;
        return block ? std::bit_cast<float>(block->getValues()[0]) : -1.0f;
    }
    // Element 0 of the uniform on the sequence's node "Root"; empty without one.
    static std::vector<float> words(QorObjSeq* sequence, uint32_t uniform) {
        QorObjSeq::QorNode* node = sequence ? sequence->getMapNode(calcNameHash("Root")) : nullptr;
        const QorSceneGraph::QorUniformValueBlock* block =
            node ? node->mSprite->getUniformMap()->findBlock(uniform) : nullptr;
        std::vector<float> out;
        for (uint32_t i = 0; block && i < block->mElementSize; ++i)
            out.push_back(std::bit_cast<float>(block->getValues()[i]));
        return out;
    }
    // "ObjBloom" and "ObjBloomCut" of the screen-filter resource, in that order.
    void addBloomSets() {
        for (const char* name : {"ObjBloom", "ObjBloomCut"}) {
            QorSceneGraph::QorShaderSet::SPtr set(new QorSceneGraph::QorShaderSet);
            passes->setShaderSet(calcNameHash(name), set.get());
            bloomSets.push_back(set);
        }
    }
    size_t drawnCount() const {
        size_t count = 0;
        for (const auto& [priority, head] : context.mDrawList->getDrawLists())
            for (const QorSceneGraph::QorSO* at = head->getNext(); at != head.get(); at = at->getNext())
                ++count;
        return count;
    }

    std::vector<QorSceneGraph::QorShaderSet::SPtr> bloomSets;
};

#pragma once
// The screen filters' world: a running application, the scene-graph engine
// that keeps uniform values, and the sample world passes (the seven filter
// sequences with their node "Root") in the resource pool under the
// screen-filter resource's key. The scene context is current, with a draw
// list and a camera block standing at the camera position.

#include "engine/core/QorNameHash.h"
#include "engine/graphics/QorSGraEng.h"
#include "engine/graphics/QorSOMapChip.h"
#include "engine/graphics/QorSSceneGraphEng.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/objseq/QorResObjSeq.h"
#include "engine/resource/QorSResPool.h"
#include "engine/runtime/QorEngineSettings.h"
#include "engine/runtime/QorSApplication.h"
#include "engine/scene/QorSSceneContext.h"
#include "engine/scene/QorSceneObjSeq.h"
#include "tools/SampleData.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

struct FilterFixture : ::testing::Test {
    static constexpr uint32_t kFilterResource = 0x8654F6DDu;

    void SetUp() override {
        getEngineSettings().reset();
        QorSApplication::create();
        QorSGraEng::create()->newCmdBuffer();
        QorSResPool::create();
        QorSSceneGraphEng::create();
        loadFilters();
        context.mDrawList = new QorSceneGraph;
        context.mCamera.mLocalMatrix.setTranslation(-kCameraX, -kCameraY, 0.0f);
        QorSSceneContext::create()->makeCurrent(&context);
    }
    void TearDown() override {
        QorSSceneContext::getInstance()->makeCurrent(nullptr);
        QorSSceneContext::destroy();
        resource.reset();
        QorSSceneGraphEng::destroy();
        QorSResPool::destroy();
        QorSGraEng::destroy();
        QorSApplication::destroy();
    }

    // The sample's filter sequences, less the one named; it replaces the resource.
    void loadFilters(const char* without = nullptr) {
        tools::ObjSeqFileWriter writer = tools::makeSamplePassesWriter(false);
        std::erase_if(writer.sequence.sequences, [without](const tools::ObjSeqSequence& sequence) {
            return without && sequence.id == calcNameHash(without);
        });
        resource.reset();
        resource = new QorResObjSeq(kFilterResource);
        const std::string data = writer.sequence.sequenceData();
        const std::string geometry = writer.sequence.geometryData();
        ASSERT_EQ(
            resource->setSequenceData(reinterpret_cast<const uint8_t*>(data.data()), uint32_t(data.size())),
            nullptr);
        ASSERT_EQ(resource->setGeometry(reinterpret_cast<const uint8_t*>(geometry.data()),
                                        uint32_t(geometry.size())),
                  nullptr);
    }

    // A top-level sequence of the filter resource playing the named filter.
    QorObjSeq::SPtr playing(const char* sequenceName) {
        QorObjSeq::SPtr sequence = createObjSeq(kFilterResource, nullptr, 0);
        sequence->playSequence(calcNameHash(sequenceName));
        return sequence;
    }

    void frame() { QorSApplication::getInstance()->update(); }

    // The uniform's words on the scene object of the sequence's node "Root"
    // (or of the object given); none when it holds no such uniform.
    static std::optional<std::vector<float>> uniformOf(const QorSceneGraph::QorSO* object, const char* name) {
        const QorSceneGraph::QorUniformValueBlock* block =
            object ? object->getUniformMap()->findBlock(calcNameHash(name)) : nullptr;
        if (!block) return std::nullopt;
        std::vector<float> words;
        for (uint32_t i = 0; i < block->mElementSize * block->mElementCount; ++i)
            words.push_back(std::bit_cast<float>(block->getValues()[i]));
        return words;
    }
    static std::optional<std::vector<float>> uniformOf(QorObjSeq* sequence, const char* name) {
        QorObjSeq::QorNode* node = sequence ? sequence->getMapNode(calcNameHash("Root")) : nullptr;
        return uniformOf(node ? node->mSprite.get() : nullptr, name);
    }

    static constexpr float kCameraX = 1000.0f;
    static constexpr float kCameraY = 500.0f;
    QorSSceneContext::QorContext context;
    QorResObjSeq::SPtr resource;
};

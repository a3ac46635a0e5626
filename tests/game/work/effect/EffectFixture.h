#pragma once
// A scene with task roots 8 and 9 in the application's tree, the effect
// resources of the sample data in the resource pool (every sequence twelve
// frames long) and the effect shader set in the world passes' resource. Each
// frame() is one application frame; the effect controller keeps the code of
// every sound played.

#include "engine/graphics/QorResRenderingPass.h"
#include "engine/graphics/QorShaderSet.h"
#include "engine/objseq/QorObjSeq.h"
#include "engine/objseq/QorResObjSeq.h"
#include "engine/resource/QorSResPool.h"
#include "engine/scene/QorSSceneContext.h"
#include "game/sound/cSoundManager.h"
#include "game/sound/cSoundSEController.h"
#include "game/work/effect/cEffWork.h"
#include "tests/game/work/WorkFixture.h"
#include "tools/SampleData.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

struct EffectFixture : WorkFixture {
    void SetUp() override {
        WorkFixture::SetUp();
        QorSResPool::create();
        for (const tools::SampleEffectResource& resource : tools::sampleEffectResources()) load(resource);
        shaderSet = new QorSceneGraph::QorShaderSet;
        passes = new QorSceneGraph::QorResRenderingPass("");
        passes->setShaderSet(cEffWork::kShaderSet, shaderSet.get());
        shaderResource = new QorResObjSeq(cEffWork::kShaderResource);
        shaderResource->setRenderingPass(passes.get());
        QorSSceneContext::create()->makeCurrent(&context);
        for (int32_t root : kRoots) QorSApplication::getInstance()->addTask(context.getTaskRoot(root));
    }
    void TearDown() override {
        for (int32_t root : kRoots) {
            context.getTaskRoot(root)->removeAllChildren();
            context.getTaskRoot(root)->detach(false);
        }
        QorSSceneContext::getInstance()->makeCurrent(nullptr);
        QorSSceneContext::destroy();
        resources.clear();
        shaderResource.reset();
        passes.reset();
        shaderSet.reset();
        QorSResPool::destroy();
        WorkFixture::TearDown();
    }

    // The resource with its sequences, less the one named; it replaces one of its key.
    void load(const tools::SampleEffectResource& resource, const char* without = nullptr) {
        tools::SampleEffectResource kept = resource;
        std::erase_if(kept.sequences,
                      [without](const char* name) { return without && !std::strcmp(name, without); });
        const tools::ObjSeqFileWriter writer = tools::makeSampleEffectWriter(kept);
        std::erase_if(resources,
                      [&](const QorResObjSeq::SPtr& res) { return res->getKey() == resource.key; });
        QorResObjSeq::SPtr res(new QorResObjSeq(resource.key));
        const std::string data = writer.sequence.sequenceData();
        const std::string geometry = writer.sequence.geometryData();
        ASSERT_EQ(res->setSequenceData(reinterpret_cast<const uint8_t*>(data.data()), uint32_t(data.size())),
                  nullptr);
        ASSERT_EQ(
            res->setGeometry(reinterpret_cast<const uint8_t*>(geometry.data()), uint32_t(geometry.size())),
            nullptr);
        resources.push_back(res);
    }

    void frame() { QorSApplication::getInstance()->update(); }

    // The sequences the effect shows, in the order made.
    static std::vector<QorObjSeq*> sequencesOf(QorTaskNode* effect) {
        std::vector<QorObjSeq*> out;
        for (const auto& child : effect->getChildList())
            if (auto* seq = dynamic_cast<QorObjSeq*>(child.get())) out.push_back(seq);
        return out;
    }
    static QorObjSeq* sequenceOf(QorTaskNode* effect) {
        const std::vector<QorObjSeq*> all = sequencesOf(effect);
        return all.empty() ? nullptr : all.back();
    }
    // The shader set of the sequence's node "Root".
    static QorSceneGraph::QorShaderSet* rootShaderSet(QorObjSeq* seq) {
        QorObjSeq::QorNode* node = seq ? seq->findNode(calcNameHash("Root")) : nullptr;
        return node ? node->mSprite->mShaderSet.get() : nullptr;
    }
    std::vector<uint64_t> soundsPlayed() const {
        std::vector<uint64_t> codes;
        auto* controller =
            QorDTI::castTo<cSoundSEController>(application->getSoundManager()->getSEController());
        for (const cSoundSEController::Entry& entry : controller->getEntries()) codes.push_back(entry.code);
        return codes;
    }

    static constexpr int32_t kRoots[] = {8, 9};
    QorSSceneContext::QorContext context;
    std::vector<QorResObjSeq::SPtr> resources;
    QorSceneGraph::QorShaderSet::SPtr shaderSet;
    QorSceneGraph::QorResRenderingPass::SPtr passes;
    QorResObjSeq::SPtr shaderResource;
};

#pragma once
// Gimmicks stepped by whole application frames with the hit system judging
// after each, the sample's alert-lamp picture in the resource pool, task
// roots 2 and 9 in the frame, a sound engine holding the lamp's sound of
// turning on as a long tone (other plays wait for their banks), and
// recorders of the sounds played and the debris scatters asked for, each
// with its frame.

#include "engine/objseq/QorObjSeq.h"
#include "engine/objseq/QorResObjSeq.h"
#include "engine/platform/Audio.h"
#include "engine/resource/QorSResPool.h"
#include "engine/scene/QorSSceneContext.h"
#include "game/hit/OzrcHitSys.h"
#include "game/hit/QorSHitEng.h"
#include "game/sound/cSoundSEController.h"
#include "game/work/cHitInfo.h"
#include "game/work/cHitParams.h"
#include "game/work/effect/cEffWork02.h"
#include "tests/game/enemy/EnemyFixture.h"
#include "tools/SampleData.h"
#include "tools/SoundBankWriter.h"

#include <initializer_list>
#include <string>
#include <vector>

// A bank of long tones under the codes' sound ids, registered with the
// engine, whose output must be closed: nothing consumes the tones, so they
// play on.
inline QorSharedBuffer::SPtr registerToneBank(std::initializer_list<uint64_t> codes) {
    std::vector<tools::SoundBankEntry> entries;
    for (uint64_t code : codes) {
        tools::SoundBankEntry entry;
        entry.wave.soundId = uint32_t(code);
        entry.wave.channels = 1;
        entry.wave.body.assign(48000, 4000);
        entries.push_back(entry);
    }
    const std::string bytes = tools::writeSoundBank(entries);
    QorSharedBuffer::SPtr bank(QorSharedBuffer::createCopy(bytes.data(), uint32_t(bytes.size())));
    EXPECT_TRUE(QorSSoundEng::getInstance()->registerBank(bank.get()));
    return bank;
}

// A sample picture loaded into the resource pool under its key, for as long
// as the handle lives.
inline QorResObjSeq::SPtr loadSamplePicture(const tools::ObjSeqFileWriter& writer, uint32_t key) {
    QorResObjSeq::SPtr resource(new QorResObjSeq(key));
    const std::string data = writer.sequence.sequenceData();
    const std::string geometry = writer.sequence.geometryData();
    EXPECT_EQ(resource->setSequenceData(reinterpret_cast<const uint8_t*>(data.data()), uint32_t(data.size())),
              nullptr);
    EXPECT_EQ(
        resource->setGeometry(reinterpret_cast<const uint8_t*>(geometry.data()), uint32_t(geometry.size())),
        nullptr);
    return resource;
}

struct GimmickFixture : EnemyFixture {
    struct Sound {
        int frame;
        uint64_t code;
    };
    struct Scatter {
        int frame;
        cEffWork02::ScatterParams params;
        std::vector<cEffWork02::PieceKind> kinds;
    };

    void SetUp() override {
        EnemyFixture::SetUp();
        sRecorder = this;
        QorSResPool::create();
        loadLamp();
        QorSSceneContext::create()->makeCurrent(&context);
        for (int32_t root : kRoots) app->addTask(context.getTaskRoot(root));
        QorSHitEng::create()->setContext(&world);
        OzrcHitSys::create()->setHitInfo(info.get());
        cHitControl::create();
        QorSSoundEng* sound = QorSSoundEng::create();
        ASSERT_NE(sound->getAudioOutput(), nullptr);
        sound->getAudioOutput()->closeDevice();
        bank = registerToneBank({0x80001A45627Eull});
        cSoundSEController::sPlayObserver = [](const cSoundSEController::PlayParams& params) {
            sRecorder->sounds.push_back({sRecorder->frame, params.code});
        };
        cEffWork02::sScatterObserver = [](const cEffWork02::ScatterParams& params) {
            sRecorder->scatters.push_back(
                {sRecorder->frame, params, {params.kinds, params.kinds + params.kindCount}});
        };
    }
    void TearDown() override {
        cEffWork02::sScatterObserver = nullptr;
        cSoundSEController::sPlayObserver = nullptr;
        for (int32_t root : kRoots) {
            context.getTaskRoot(root)->removeAllChildren();
            context.getTaskRoot(root)->detach(false);
        }
        app->rootTask->removeAllChildren();
        cHitControl::destroy();
        OzrcHitSys::destroy();
        QorSHitEng::destroy();
        QorSSceneContext::getInstance()->makeCurrent(nullptr);
        QorSSceneContext::destroy();
        lamp.reset();
        QorSResPool::destroy();
        bank.reset();
        QorSSoundEng::destroy();
        sRecorder = nullptr;
        EnemyFixture::TearDown();
    }

    // One application frame, then the hit pass, as the action stage runs them.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            ++frame;
            app->update();
            cHitControl::getInstance()->update(1.0f);
        }
    }
    std::vector<uint64_t> soundsIn(int at) const {
        std::vector<uint64_t> codes;
        for (const Sound& sound : sounds)
            if (sound.frame == at) codes.push_back(sound.code);
        return codes;
    }
    static QorObjSeq* sequenceOf(QorTaskNode* work) {
        for (const auto& child : work->getChildList())
            if (auto* seq = dynamic_cast<QorObjSeq*>(child.get())) return seq;
        return nullptr;
    }

    QorSSceneContext::QorContext context;
    static constexpr int32_t kRoots[] = {2, 9};
    int frame = 0;
    std::vector<Sound> sounds;
    std::vector<Scatter> scatters;

private:
    void loadLamp() {
        const tools::ObjSeqFileWriter writer = tools::makeSampleAlertLampWriter();
        lamp = new QorResObjSeq(tools::kSampleAlertLampKey);
        const std::string data = writer.sequence.sequenceData();
        const std::string geometry = writer.sequence.geometryData();
        ASSERT_EQ(lamp->setSequenceData(reinterpret_cast<const uint8_t*>(data.data()), uint32_t(data.size())),
                  nullptr);
        ASSERT_EQ(
            lamp->setGeometry(reinterpret_cast<const uint8_t*>(geometry.data()), uint32_t(geometry.size())),
            nullptr);
    }

    static inline GimmickFixture* sRecorder = nullptr;
    QorResObjSeq::SPtr lamp;
    QorSharedBuffer::SPtr bank;
    QorHitContext world;
    QorTSharedPointer<cHitInfo> info{new cHitInfo()};
};

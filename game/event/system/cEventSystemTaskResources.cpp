// Resource preloading: the resources a list's commands will need, collected
// from its records and loaded one after another by co_loadResource, which
// waits a frame at a time while a text is parsed on its own thread or a
// resource is loaded by the file engine or a loader task.

#include "game/event/system/cEventSystemTask.h"

#include "engine/core/QorJSONDecoder.h"
#include "engine/core/QorJSONValue.h"
#include "engine/core/QorNameHash.h"
#include "engine/core/QorSharedInstance.h"
#include "engine/graphics/QorResUpdaterLoadSSBPI.h"
#include "engine/objseq/QorResUpdaterLoadOSB.h"
#include "engine/resource/QorResContainer.h"
#include "engine/runtime/QorEngineSettings.h"
#include "game/data/cGameResourceManager.h"
#include "game/event/system/EvCMD.h"
#include "game/work/cWorkSetKinds.h"

#include <strings.h>

#include <cstdio>

struct cEventSystemTask::QorCoArgsco_loadResource : QorCoArgs {
    QorCoArgsco_loadResource(int32_t targetLevel, const ResourceNameSet& set)
        : level(targetLevel), json(set.json), others(set.others) {}

    int32_t level = kEventLevel;
    std::map<uint32_t, QorString> json;
    std::map<uint32_t, QorString> others;
    // Containers load on the file engine's thread.
    uint8_t async = 1;
};

namespace {

// Every part of the kind's resource text goes in under its name hash.
void addKindResources(const char* resources, std::map<uint32_t, QorString>& names) {
    if (!resources || !*resources) return;
    std::vector<QorString> parts;
    QorString(resources).split(parts, getEngineSettings().listSeparator.c_str());
    for (const QorString& part : parts) names.emplace(part.getHash(), part);
}

// Hands the deciphered text of "<name>.bin" to the decoder, to be parsed on
// its own thread; false when the file does not open or is empty.
bool startDecode(QorJSONDecoder& decoder, const QorString& name) {
    // The formatted name is limited to 1023 characters.
    char fileName[1024];
    std::snprintf(fileName, sizeof fileName, "%s.bin", name.getText());
    std::vector<uint8_t> text;
    if (!readDecipheredResource(fileName, text) || text.size() <= 1) return false;
    decoder.decode(reinterpret_cast<const char*>(text.data()), text.size() - 1, true);
    return true;
}

// The parsed text under the name's hash, its root renamed to the name; a text
// that did not parse is passed over.
void storeJSON(cEventSystemTask::ResourceLevel& level, const QorString& name, const QorJSONDecoder& decoder) {
    const QorJSONValue::SPtr& root = decoder.getRoot();
    if (!decoder.isSucceeded() || !root) return;
    root->setName(name);
    QorSharedInstanceLock lock;
    level.json[name.getHash()] = root;
}

bool hasExtension(const QorString& name, const char* extension) {
    QorString found;
    found.assignExtension(name.getText());
    return strcasecmp(found.getText(), extension) == 0;
}

} // namespace

uint32_t cEventSystemTask::getBootKindCode(const EvCMD& command) {
    return command.getWord(1) << 16 | command.getWord(2);
}

void cEventSystemTask::collectResources(ResourceNameSet& set, const std::vector<EvCMD>& steps) {
    if (stateFlags & kLoading) return;
    for (const EvCMD& command : steps) {
        if (command.mCode == EventCommand::BOOT_WORK) {
            const uint32_t code = getBootKindCode(command);
            for (const QorSSetEng::QorKind& kind : getWorkSetKinds())
                if (kind.code == code) addKindResources(kind.resources, set.others);
        } else if (command.mCode == EventCommand::TEXT_SET_JSON && !command.mText.isEmpty()) {
            if (!findJSONResource(command.mText.getText()))
                set.json.emplace(command.mText.getHash(), command.mText);
        }
    }
}

void cEventSystemTask::startLoadResource(int32_t level, const ResourceNameSet& set) {
    if ((stateFlags & kLoading) || (set.json.empty() && set.others.empty())) return;
    startCoroutine(&cEventSystemTask::co_loadResource, new QorCoArgsco_loadResource(level, set), kLoadGroup);
    stateFlags |= kLoading;
}

QorJSONValue* cEventSystemTask::findJSONResource(const char* name) const {
    if (!name) return nullptr;
    const uint32_t hash = calcNameHash(name);
    for (int32_t level = kLevelCount - 1; level >= 0; --level) {
        const auto& json = resourceLevels[level].json;
        if (const auto found = json.find(hash); found != json.end()) return found->second.get();
    }
    return nullptr;
}

void cEventSystemTask::clearEventResources() {
    if (!(stateFlags & kLoading)) resourceLevels[kEventLevel] = {};
}

// A coroutine that ends while a text is being parsed lets its decoder go: the
// decoder keeps itself alive until its thread has ended, and the engine
// counts that thread until then.
CO_FUNC(cEventSystemTask, co_loadResource) {
    struct QorCoLocalImpl : QorCoLocal {
        std::vector<uint32_t> keys;
        size_t index = 0;
        QorString name;
        // One for every text of the run.
        QorJSONDecoder::SPtr decoder;
        QorTSharedPointer<QorSFileEng::QorResContainer> container;
        QorTSharedPointer<QorResUpdaterLoadOSB> objSeq;
        QorTSharedPointer<QorResUpdaterLoadSSBPI> spriteAnim;
    };
    CO_BEGIN(co_loadResource);
    coLocal.decoder = new QorJSONDecoder;
    for (const auto& entry : coArgs.json) coLocal.keys.push_back(entry.first);
    for (coLocal.index = 0; coLocal.index < coLocal.keys.size(); ++coLocal.index) {
        coLocal.name = coArgs.json.at(coLocal.keys[coLocal.index]);
        if (!startDecode(*coLocal.decoder, coLocal.name)) continue;
        while (!coLocal.decoder->isIdle()) CO_SLEEP(0);
        storeJSON(resourceLevels[coArgs.level], coLocal.name, *coLocal.decoder);
    }

    coLocal.keys.clear();
    for (const auto& entry : coArgs.others) coLocal.keys.push_back(entry.first);
    for (coLocal.index = 0; coLocal.index < coLocal.keys.size(); ++coLocal.index) {
        coLocal.name = coArgs.others.at(coLocal.keys[coLocal.index]);
        if (coLocal.name.getText()[0] == '#') {
            coLocal.container = new QorSFileEng::QorResContainer();
            coLocal.container->addKey(calcNameHash(coLocal.name.getText() + 1));
            if (QorSFileEng* files = QorSFileEng::getInstance())
                files->loadContainer(coLocal.container.get(), coArgs.async != 0);
            while (!coLocal.container->isLoaded()) CO_SLEEP(0);
            QorSharedInstanceLock lock;
            resourceLevels[coArgs.level].containers[coLocal.name.getHash()] = coLocal.container;
            coLocal.container.reset();
        } else if (hasExtension(coLocal.name, "osb")) {
            coLocal.objSeq = new QorResUpdaterLoadOSB(coLocal.name.getText(), coArgs.async != 0);
            while (!coLocal.objSeq->isResourceReady()) CO_SLEEP(0);
            QorSharedInstanceLock lock;
            resourceLevels[coArgs.level].objSeqs[coLocal.name.getHash()] = coLocal.objSeq->getResource();
            coLocal.objSeq.reset();
        } else if (hasExtension(coLocal.name, "ssbpi")) {
            coLocal.spriteAnim = new QorResUpdaterLoadSSBPI(coLocal.name.getText(), coArgs.async != 0);
            while (!coLocal.spriteAnim->isResourceReady()) CO_SLEEP(0);
            QorSharedInstanceLock lock;
            resourceLevels[coArgs.level].spriteAnims[coLocal.name.getHash()] =
                coLocal.spriteAnim->getResource();
            coLocal.spriteAnim.reset();
        }
    }
    CO_CLEANUP;
    stateFlags &= ~kLoading;
    CO_END;
}

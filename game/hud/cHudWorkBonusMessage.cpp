#include "game/hud/cHudWorkBonusMessage.h"

#include "engine/core/QorNameHash.h"

#include <algorithm>
#include <string>

WORK_DEFINE_DTI(cHudWorkBonusMessage, cHudWork)

namespace {

struct BonusNames {
    uint32_t root = calcNameHash("Root");
    uint32_t layout = calcNameHash("レイアウト");
    uint32_t caption = calcNameHash("ボーナス表記");
    uint32_t plus = calcNameHash("＋");
    uint32_t values[3] = {calcNameHash("ボーナス値1"), calcNameHash("ボーナス値2"),
                          calcNameHash("ボーナス値3")};
    uint32_t valueAnchor = calcNameHash("ボーナス値");
    uint32_t quickBreak = calcNameHash("QuickBreak");
    uint32_t aerial[5] = {calcNameHash("Aerial1"), calcNameHash("Aerial2"), calcNameHash("Aerial3"),
                          calcNameHash("Aerial4"), calcNameHash("Aerial5")};
    uint32_t aerialEx = calcNameHash("AerialEX");
    uint32_t bonus = calcNameHash("Bounus");
    uint32_t xBreak = calcNameHash("XBreak");
    uint32_t digits[10];

    BonusNames() {
        for (uint32_t d = 0; d < 10; ++d) digits[d] = calcNameHash(std::to_string(d).c_str());
    }
};
const BonusNames kBonusNames;

void clearBonusInheritance(QorObjParams* params) {
    if (params)
        params->mInheritFlags &= uint16_t(~(QorObjParams::kInheritAddColor | QorObjParams::kInheritSpeed));
}

struct BonusMessageLocal : QorTask::QorCoLocal {
    QorObjSeq::QorPlayer::SPtr player;
};

struct BonusPushLocal : QorTask::QorCoLocal {
    float timer = cHudWorkBonusMessage::kPushFrames;
    float from = 0.0f;
    float to = 0.0f;
};

} // namespace

uint32_t getBonusMessageSequenceId(uint8_t language) {
    switch (language) {
    case 0:
    case 10:
    case 11:
        return 0x1AB4AD84u;
    case 2:
        return 0x918331E9u;
    case 3:
        return 0xECFB8C6Fu;
    case 4:
        return 0xADD440E3u;
    case 5:
        return 0x600CA995u;
    case 6:
        return 0x11DB5C16u;
    default:
        return 0x6E0999ABu;
    }
}

cHudWorkBonusMessage::cHudWorkBonusMessage() : cHudWork(0, 0, 0, 0) {
    build();
}

cHudWorkBonusMessage::cHudWorkBonusMessage(int32_t a, int32_t b, int32_t c, int32_t d)
    : cHudWork(a, b, c, d) {
    build();
}

cHudWorkBonusMessage::~cHudWorkBonusMessage() = default;

void cHudWorkBonusMessage::build() {
    const uint32_t resource = getBonusMessageSequenceId(getCurrentLanguageIndex());
    for (Slot& slot : mSlots) {
        QorObjSeq* message = createObjSeqUi(resource, nullptr);
        message->setDrawPriority(kHudLayoutPriority);
        message->playSequence(kBonusNames.layout, mPlayerName, 0, 0.0f);
        message->mVisible = 0;
        slot.message = message;
        QorObjSeq::SPtr* const places[] = {&slot.caption, &slot.plus, &slot.values[0], &slot.values[1],
                                           &slot.values[2]};
        const uint32_t nodes[] = {kBonusNames.caption, kBonusNames.plus, kBonusNames.values[0],
                                  kBonusNames.values[1], kBonusNames.values[2]};
        for (size_t i = 0; i < std::size(nodes); ++i) {
            QorObjSeq::QorNode* node = message->findNode(nodes[i]);
            *places[i] = node ? node->mSubSequence.get() : nullptr;
            clearBonusInheritance(places[i]->get());
            hudNodeInterfaceShader(places[i]->get(), kBonusNames.root);
        }
        QorObjSeq::QorNode* anchor = message->findNode(kBonusNames.valueAnchor);
        QorObjSeq* fourth = createObjSeqUi(resource, anchor);
        fourth->setDrawPriority(kHudLayoutPriority);
        fourth->mLocalMatrix.setTranslation(128.0f, 0.0f, 0.0f);
        clearBonusInheritance(fourth);
        slot.values[3] = fourth;
    }
    finishHudConstruction();
}

void cHudWorkBonusMessage::playOn(QorObjSeq* sequence, uint32_t animation) {
    if (!sequence) return;
    sequence->playSequence(animation, mPlayerName, 0, 0.0f);
    hudNodeInterfaceShader(sequence, kBonusNames.root);
}

uint32_t cHudWorkBonusMessage::captionAnimation(const BonusMessageInfo& info) {
    switch (info.kind) {
    case 0:
        return kBonusNames.quickBreak;
    case 1:
        return kBonusNames.aerial[std::clamp(info.level, 1, 5) - 1];
    case 2:
        return kBonusNames.aerialEx;
    case 3:
        return kBonusNames.bonus;
    case 4:
        return kBonusNames.xBreak;
    default:
        return 0;
    }
}

void cHudWorkBonusMessage::startMessage(const BonusMessageInfo& info) {
    // The pushes under way stop where they are; the new ones set out from
    // where those were heading.
    stopCoroutines(kGroupActionCompanion);
    for (uint32_t i = 0; i < kSlotCount; ++i) {
        if (!mSlots[i].message->mVisible) continue;
        ++mSlots[i].pushCount;
        startCoroutine(&cHudWorkBonusMessage::coSubActionDown, new QorCoArgscoSubActionDown({i}),
                       kGroupActionCompanion);
    }
    const uint32_t s = mNextSlot;
    mSlots[s].pushCount = 0;
    // Beside the messages already showing, not in their place.
    startCoroutine(&cHudWorkBonusMessage::coActionMessage, new QorCoArgscoActionMessage({s, info}),
                   kGroupAction);
    mNextSlot = (s + 1) % kSlotCount;
}

CO_FUNC(cHudWorkBonusMessage, coActionMessage) {
    using QorCoLocalImpl = BonusMessageLocal;
    CO_BEGIN(coActionMessage);
    {
        Slot& slot = mSlots[coArgs.slot];
        QorObjSeq* message = slot.message.get();
        message->mLocalMatrix.setIdentity();
        message->mModColor = {1.0f, 1.0f, 1.0f, 1.0f};
        message->mVisible = 1;
        if (QorObjSeq::QorPlayer* player = message->getPlayer()) player->seek(0.0f);
        if (const uint32_t caption = captionAnimation(coArgs.info)) playOn(slot.caption.get(), caption);
        // The lowest four digits, one at least.
        uint32_t digits[kValuePlaces];
        uint32_t count = 0;
        auto rest = uint32_t(coArgs.info.value);
        do {
            digits[count++] = rest % 10;
            rest /= 10;
        } while (rest != 0 && count < kValuePlaces);
        for (uint32_t j = 0; j < kValuePlaces; ++j) {
            QorObjSeq* place = slot.values[j].get();
            if (!place) continue;
            if (j < count) {
                playOn(place, kBonusNames.digits[digits[count - 1 - j]]);
                place->mVisible = 1;
            } else {
                place->mVisible = 0;
            }
        }
        coLocal.player = message->getPlayer();
    }
    while (coLocal.player && coLocal.player->mTime < coLocal.player->mLength) CO_SLEEP(0);
    mSlots[coArgs.slot].message->mVisible = 0;
    CO_END;
}

CO_FUNC(cHudWorkBonusMessage, coSubActionDown) {
    using QorCoLocalImpl = BonusPushLocal;
    CO_BEGIN(coSubActionDown);
    {
        const Slot& slot = mSlots[coArgs.slot];
        const uint32_t n = slot.pushCount;
        coLocal.from = -kPushDistance * float(n);
        coLocal.to = coLocal.from + kPushDistance;
        slot.message->mLocalMatrix.setTranslation(0.0f, coLocal.to, 0.0f);
        slot.message->mModColor = {0.75f, 0.75f, 0.75f, 1.0f};
        if (n >= kLastPush) {
            QorObjSeq::QorPlayer* player = slot.message->getPlayer();
            if (player && player->mTime < kLastPushTime) player->seek(kLastPushTime);
            CO_RETURN();
        }
    }
    while (coLocal.timer > 0.0f) {
        {
            coLocal.timer -= getTimeScale();
            const float p = std::clamp(coLocal.timer / kPushFrames, 0.0f, 1.0f);
            const float e = p * p;
            const float y = (1.0f - e) * coLocal.from + e * coLocal.to;
            mSlots[coArgs.slot].message->mLocalMatrix.setTranslation(0.0f, y, 0.0f);
        }
        CO_SLEEP(0);
    }
    CO_END;
}

#include "game/hud/cHudWorkAbility.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorNameHash.h"
#include "engine/graphics/QorSOSprite.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/data/LvDB.h"
#include "game/data/SaveManager.h"
#include "game/debug/cParamTable.h"
#include "game/frame/cApplication.h"
#include "game/frame/sGameManager.h"
#include "game/text/TextStylePresets.h"
#include "game/text/cTaskTextSprite.h"

#include <algorithm>
#include <cstdio>

WORK_DEFINE_DTI_EX(cHudWorkAbility, "cHudWorkAbility", &cHudWork::sMyDTI, new cHudWorkAbility(),
                   new cHudWorkAbility(a, b, c, d))

namespace {

struct AbilityPrice {
    const char* name;
    int32_t price;
};
constexpr AbilityPrice kAbilityPrices[cHudWorkAbility::kListedAbilities] = {
    {"HPアップ", 0},
    {"ソングオブディーヴァ", 0},
    {"ドロップルンバー", 7000},
    {"スコアプライズ", 7000},
    {"ハイパーガード", 4000},
    {"ゴリオサポータ", 9000},
    {"マーキングリコイル", 4000},
    {"zadテンダー", 5000},
    {"ＥＸマイザー", 25000},
    {"ブーメルサーキュラー", 9000},
    {"クイックチャージ", 10000},
    {"ルシフェルメイス", 30000},
    {"EXPブースト", 20000},
    {"ディスリトライ", 15000},
    {"ＯＤガードアップ", 8000},
    {"ＯＤオートリカバー", 22000},
    {"ＯＤリミットブレイク", 20000},
    {"ＯＤムゲントリガー", 30000},
    {"ＯＤエヴォルトラスト", 65000},
    {"ＯＤイカロスウィング", 80000},
    {"ＯＤメドレーズ", 10000},
};

// The text files of the downloadable abilities 21 to 25.
constexpr const char* kAbilityDlcFiles[5] = {"DLC1_2", "DLC2", "DLC3", "DLC4", "DLC5"};

struct AbilityPageNames {
    uint32_t layout = calcNameHash("配置見本（参考用）");
    uint32_t item = calcNameHash("選択肢見本（参考用）");
    uint32_t nodes[13];
    uint32_t dots[3] = {calcNameHash("赤"), calcNameHash("白01"), calcNameHash("白02")};
    uint32_t arrows[2] = {calcNameHash("左"), calcNameHash("右")};
    uint32_t base = calcNameHash("ベース"), base1 = calcNameHash("ベース1");
    uint32_t frameNode = calcNameHash("枠"), frame = calcNameHash("説明枠");
    uint32_t descriptionNode = calcNameHash("説明枠テキスト");
    uint32_t selectAll = calcNameHash("全選択/全解除");
    uint32_t dotRed = calcNameHash("ページ_赤"), dotWhite = calcNameHash("ページ_白");
    uint32_t arrowOn = calcNameHash("矢印_オン");
    uint32_t selectedBg = calcNameHash("選択中下地（開放済み）"), line = calcNameHash("ライン"),
             check = calcNameHash("チェック"), playIcon = calcNameHash("再生アイコン"),
             selectedIcon = calcNameHash("選択中アイコン"), moneyNode = calcNameHash("お金アイコン"),
             nameNode = calcNameHash("アビリティ（曲）"), priceNode = calcNameHash("お金"),
             root = calcNameHash("Root"), overDriveNode = calcNameHash("02");
    uint32_t baseRed = calcNameHash("_ベース_赤"), baseWhite = calcNameHash("_ベース_白");
    uint32_t bought = calcNameHash("_選択中_開放済み"), locked = calcNameHash("_選択中_未開放");
    uint32_t checkIn = calcNameHash("チェック_イン_未取得"), checkOn = calcNameHash("チェック_開放済み"),
             checkOff = calcNameHash("非チェック");
    AbilityPageNames() {
        const char* const names[13] = {
            "ページ",         "矢印",       "ベース",          "選択中下地（開放済み）",
            "ライン1",        "非チェック", "チェック",        "再生アイコン",
            "選択中アイコン", "ベース1",    "選択中アイコン1", "再生中ボタンアイコン",
            "日設定"};
        for (int i = 0; i < 13; ++i) nodes[i] = calcNameHash(names[i]);
    }
};
const AbilityPageNames kAbilityNames;

constexpr uint8_t kAbilityKorean = 11;
constexpr QorColor kAbilityDimmed{0.6f, 0.6f, 0.6f, 1.0f}, kAbilityPlain{1.0f, 1.0f, 1.0f, 1.0f};

uint8_t* abilitySlot() {
    Save::cManager* save = Save::cManager::getInstance();
    return save ? save->getCurrentGameData() : nullptr;
}

bool abilityBit(uint32_t offset, int32_t ability) {
    const uint8_t* slot = abilitySlot();
    return slot && ability >= 0 && ability < 32 && (loadLE32(slot + offset) >> ability & 1);
}

void setAbilityBit(uint32_t offset, int32_t ability, bool on) {
    uint8_t* slot = abilitySlot();
    if (!slot || ability < 0 || ability >= 32) return;
    const uint32_t word = loadLE32(slot + offset), bit = 1u << ability;
    storeUnaligned<uint32_t>(slot + offset, on ? word | bit : word & ~bit);
}

uint32_t abilityMoney() {
    const uint8_t* slot = abilitySlot();
    return slot ? loadLE32(slot + Save::kMoneyOffset) : 0;
}

QorObjParams* abilityNode(QorObjSeq* seq, uint32_t name) {
    return seq ? seq->findNode(name) : nullptr;
}

QorObjSeq* abilityNodeSequence(QorObjSeq* seq, uint32_t name) {
    QorObjSeq::QorNode* node = seq ? seq->findNode(name) : nullptr;
    return node ? node->mSubSequence.get() : nullptr;
}

// A sequence shown by a node: played on the node's sub-sequence.
void playOnAbilityNode(QorObjParams* node, uint32_t sequence, const QorString& name) {
    auto* found = static_cast<QorObjSeq::QorNode*>(node);
    if (found && found->mSubSequence) found->mSubSequence->playSequence(sequence, name, 0, 0.0f);
}

void showAbilityPart(QorObjParams* part, bool shown) {
    if (part) part->mVisible = shown ? 1 : 0;
}

// A sample node's own picture hidden; what hangs under the node stays.
void hideAbilitySample(QorObjParams* node) {
    auto* found = static_cast<QorObjSeq::QorNode*>(node);
    if (found && found->mSprite) found->mSprite->mVisible = 0;
}

void setAbilityRootBlend(QorObjSeq* seq, uint32_t blend) {
    QorObjSeq::QorNode* root = seq ? seq->findNode(kAbilityNames.root) : nullptr;
    if (root && root->mSprite) root->setBlend2(blend);
}

void placeAbilityBlock(QorObjParams& block, float x) {
    if (x == 0.0f)
        block.mLocalMatrix.setIdentity();
    else
        block.mLocalMatrix.setTranslation(x, 0.0f, 0.0f);
}

} // namespace

cHudWorkAbility::cHudWorkAbility(int32_t a, int32_t b, int32_t c, int32_t d)
    : cHudWork(a, b, c, d, uint32_t(a)) {
    mVisible = 0;
    bool listed[kAbilityCount] = {};
    std::fill(listed, listed + kListedAbilities, true);
    for (int32_t n = 1; n <= 6; ++n)
        if (abilityBit(Save::kAbilityOffset, kListedAbilities - 1 + n)) {
            listed[kListedAbilities - 1 + n] = true;
            mPageCount = 4;
        }

    mLayout = createObjSeqUi(kLayoutResource, this);
    mLayout->setDrawPriority(kPriority);
    mLayout->playSequence(kAbilityNames.layout, mSeqName, 0, 0.0f);
    for (int i = 0; i < 13; ++i) {
        mNodes[i] = abilityNode(mLayout, kAbilityNames.nodes[i]);
        if (i >= 2) hideAbilitySample(mNodes[i]);
    }

    math::Vector3 rowOffset{};
    {
        QorObjParams* base = mNodes[2];
        QorObjParams* base1 = mNodes[9];
        if (base && base1) {
            const math::Vector3 from = base->mLocalMatrix.getPosition(),
                                to = base1->mLocalMatrix.getPosition();
            rowOffset = {to.x - from.x, to.y - from.y, to.z - from.z};
        }
    }

    QorObjSeq* dots = abilityNodeSequence(mLayout, kAbilityNames.nodes[0]);
    for (int i = 0; i < 3; ++i) mPageDots[i] = abilityNodeSequence(dots, kAbilityNames.dots[i]);
    for (uint32_t page = 0; page < kPageCount; ++page) {
        mPageBlocks[page].mParentParams = mNodes[2] ? mNodes[2] : static_cast<QorObjParams*>(this);
        mPageBlocks[page].mVisible = 0;
    }
    if (mPageCount > 3) {
        mPageDots[3] = createObjSeqUi(kLayoutResource, mLayout);
        mPageDots[3]->setDrawPriority(kPriority);
        mPageDots[3]->playSequence(kAbilityNames.dotWhite, mSeqName, 0, 0.0f);
        mPageDots[3]->mLocalMatrix.setTranslation(kFourthDotPos[0], kFourthDotPos[1], 0.0f);
    }
    QorObjSeq* arrows = abilityNodeSequence(mLayout, kAbilityNames.nodes[1]);
    for (int i = 0; i < 2; ++i) mArrows[i] = abilityNodeSequence(arrows, kAbilityNames.arrows[i]);

    uint32_t record = 0;
    float offsetX = 0.0f, offsetY = 0.0f;
    for (int32_t ability = 0; ability < kAbilityCount; ++ability) {
        if (!listed[ability]) continue;
        buildItem(mItems[record], ability, int32_t(record / kRows), offsetX, offsetY);
        ++record;
        if (ability == 6 || ability == 13 || ability == 20) {
            offsetX = offsetY = 0.0f;
        } else {
            offsetX += rowOffset.x;
            offsetY += rowOffset.y;
        }
    }

    mFrame = createObjSeqUi(kFrameResource, abilityNode(mLayout, kAbilityNames.frameNode));
    mFrame->setDrawPriority(kPriority);
    mFrame->playSequence(kAbilityNames.frame, mSeqName, 0, 0.0f);
    showAbilityPart(abilityNode(mLayout, kAbilityNames.selectAll), false);
    finishHudConstruction();
}

cHudWorkAbility::~cHudWorkAbility() = default;

void cHudWorkAbility::buildItem(Item& item, int32_t ability, int32_t page, float offsetX, float offsetY) {
    item.mAbility = ability;
    item.mOverDrive = ability >= kFirstOverDrive && ability < kListedAbilities;
    item.mSeq = createObjSeqUi(kLayoutResource, &mPageBlocks[page]);
    item.mSeq->setDrawPriority(kPriority);
    item.mSeq->playSequence(kAbilityNames.item, mSeqName, 0, 0.0f);
    item.mSeq->mLocalMatrix.setTranslation(offsetX, offsetY, 0.0f);
    item.mBase = abilityNode(item.mSeq, kAbilityNames.base);
    item.mSelectedBg = abilityNode(item.mSeq, kAbilityNames.selectedBg);
    item.mLine = abilityNode(item.mSeq, kAbilityNames.line);
    item.mCheck = abilityNode(item.mSeq, kAbilityNames.check);
    item.mPlayIcon = abilityNode(item.mSeq, kAbilityNames.playIcon);
    item.mSelectedIcon = abilityNode(item.mSeq, kAbilityNames.selectedIcon);
    playOnAbilityNode(item.mBase, item.mOverDrive ? kAbilityNames.baseRed : kAbilityNames.baseWhite,
                      mSeqName);
    showAbilityPart(item.mPlayIcon, false);

    item.mMoneyIcon = createObjSeqUi(kMoneyIconResource, abilityNode(item.mSeq, kAbilityNames.moneyNode));
    item.mMoneyIcon->setDrawPriority(kPriority);
    item.mMoneyIcon->playSequence(kAbilityNames.moneyNode, mSeqName, 0, 0.0f);
    item.mMoneyIcon->mLocalMatrix.setScaling(0.85f, 0.85f, 1.0f);

    const char* file = ability > 20 && ability < 26 ? kAbilityDlcFiles[ability - 21] : "PauseMenu";
    const auto addText = [&](const char* textFile, uint32_t node) {
        QorTSharedPointer<cTaskTextSprite> text(new cTaskTextSprite(kItemTextStyle, kPriority, textFile));
        QorObjParams* parent = abilityNode(item.mSeq, node);
        text->mParentParams = parent ? parent : static_cast<QorObjParams*>(item.mSeq);
        addChild(text.get());
        return text.get();
    };
    char text[32];
    item.mName = addText(file, kAbilityNames.nameNode);
    std::snprintf(text, sizeof text, "Ability%02d", ability);
    item.mName->setLabel(text, 0, 0);
    item.mPrice = addText("PauseMenu", kAbilityNames.priceNode);
    if (getCurrentLanguageIndex() == kAbilityKorean) item.mPrice->setFontStyle(QorString("main"));
    std::snprintf(text, sizeof text, "%d", getPrice(ability));
    item.mPrice->setText(text, 2, 0);
    refreshItem(item, false);
}

void cHudWorkAbility::registerParams() {
    std::vector<cParamDef> params;
    for (const AbilityPrice& row : kAbilityPrices) params.emplace_back(row.name, row.price);
    registerParamTable(kPriceTable, std::move(params), "HudAbilityParam");
}

const char* cHudWorkAbility::getAbilityName(int32_t ability) {
    return ability >= 0 && ability < kListedAbilities ? kAbilityPrices[ability].name : nullptr;
}

int32_t cHudWorkAbility::getPrice(int32_t ability) {
    const char* name = getAbilityName(ability);
    return name ? getPriceByName(name) : 0;
}

int32_t cHudWorkAbility::getPriceByName(const char* name) {
    static const uint32_t title = calcNameHash(kPriceTable);
    return getParamInt(title, calcNameHash(name));
}

void cHudWorkAbility::appendResIds(std::vector<uint32_t>& ids) {
    ids.push_back(kLayoutResource);
}

void cHudWorkAbility::open() {
    mAction = HUD_CHANGE_ACTION(coActionMove);
}

void cHudWorkAbility::close() {
    // No record of its own: the page is no longer busy while it fades out.
    HUD_CHANGE_ACTION(coActionClose);
}

bool cHudWorkAbility::isTriggered(int32_t button) {
    cHudWorkPauseMenu* menu = mOwner.get();
    return menu && menu->isButtonTriggered(button);
}

bool cHudWorkAbility::isRepeated(int32_t button) {
    cHudWorkPauseMenu* menu = mOwner.get();
    return menu && menu->isButtonRepeated(button);
}

int32_t cHudWorkAbility::getRecordAt(int32_t page, int32_t row) {
    const int32_t position = page * int32_t(kRows) + row;
    return position >= 0 && position < int32_t(kItemCount) - 1 ? position : -1;
}

void cHudWorkAbility::refreshItem(Item& item, bool animate) {
    if (item.mAbility < 0) return;
    const bool bought = abilityBit(Save::kAbilityOffset, item.mAbility);
    QorObjSeq* base = item.mBase ? static_cast<QorObjSeq::QorNode*>(item.mBase)->mSubSequence.get() : nullptr;
    QorObjParams* overDrive = item.mOverDrive ? abilityNode(base, kAbilityNames.overDriveNode) : nullptr;
    if (bought) {
        const bool equipped = abilityBit(Save::kAbility2Offset, item.mAbility);
        playOnAbilityNode(item.mSelectedBg, kAbilityNames.bought, mSeqName);
        showAbilityPart(item.mLine, true);
        showAbilityPart(item.mCheck, true);
        showAbilityPart(item.mMoneyIcon, false);
        showAbilityPart(item.mPrice, false);
        playOnAbilityNode(item.mCheck,
                          !equipped ? kAbilityNames.checkOff
                                    : (animate ? kAbilityNames.checkIn : kAbilityNames.checkOn),
                          mSeqName);
        showAbilityPart(overDrive, false);
    } else {
        playOnAbilityNode(item.mSelectedBg, kAbilityNames.locked, mSeqName);
        showAbilityPart(item.mLine, false);
        showAbilityPart(item.mCheck, false);
        showAbilityPart(item.mMoneyIcon, true);
        showAbilityPart(item.mPrice, true);
        showAbilityPart(overDrive, true);
    }
}

void cHudWorkAbility::applyColour(Item& item) {
    const bool dimmed = !abilityBit(Save::kAbilityOffset, item.mAbility) &&
                        int64_t(getPrice(item.mAbility)) > int64_t(abilityMoney());
    for (cTaskTextSprite* text : {item.mName, item.mPrice})
        if (text) text->mModColor = dimmed ? kAbilityDimmed : kAbilityPlain;
}

void cHudWorkAbility::deselectItem(Item& item) {
    if (item.mAbility < 0) return;
    applyColour(item);
    setAbilityRootBlend(item.mSeq, 1);
    showAbilityPart(item.mSelectedBg, false);
    showAbilityPart(item.mSelectedIcon, false);
}

void cHudWorkAbility::selectItem(Item& item) {
    if (item.mAbility < 0) return;
    applyColour(item);
    mSelected = item.mAbility;
    if (cTaskTextSprite* shown = mDescription.get()) shown->end();
    const char* file =
        item.mAbility > 20 && item.mAbility < 26 ? kAbilityDlcFiles[item.mAbility - 21] : "PauseMenu";
    QorTSharedPointer<cTaskTextSprite> text(new cTaskTextSprite(kDescriptionStyle, kPriority, file));
    QorObjParams* node = abilityNode(mLayout, kAbilityNames.descriptionNode);
    text->mParentParams = node ? node : static_cast<QorObjParams*>(mLayout);
    addChild(text.get());
    char label[32];
    std::snprintf(label, sizeof label, "AbilityInfo%02d", item.mAbility);
    text->setLabel(label, 0, 0);
    mDescription = text.get();
    setAbilityRootBlend(item.mSeq, 4);
    showAbilityPart(item.mSelectedBg, true);
    showAbilityPart(item.mSelectedIcon, true);
}

void cHudWorkAbility::updatePageDots(int32_t page) {
    for (int32_t i = 0; i < int32_t(kPageCount); ++i)
        if (mPageDots[i])
            mPageDots[i]->playSequence(i == page ? kAbilityNames.dotRed : kAbilityNames.dotWhite, mSeqName, 0,
                                       0.0f);
}

void cHudWorkAbility::decide() {
    const int32_t ability = mSelected;
    Item* item = nullptr;
    for (Item& candidate : mItems)
        if (candidate.mAbility == ability && ability >= 0) item = &candidate;
    if (!item) return;
    uint8_t* slot = abilitySlot();
    if (!slot) return;
    sGameManager* game = sGameManager::getInstance();
    cPlStatusBase* status = game ? game->mPlStatusControl.getStatus() : nullptr;
    QorObjSeq::QorNode* check = static_cast<QorObjSeq::QorNode*>(item->mCheck);
    if (abilityBit(Save::kAbilityOffset, ability)) {
        const bool equipped = abilityBit(Save::kAbility2Offset, ability);
        setAbilityBit(Save::kAbility2Offset, ability, !equipped);
        playMenuCue(equipped ? kOffCue : kOnCue);
        playOnAbilityNode(check, equipped ? kAbilityNames.checkOff : kAbilityNames.checkOn, mSeqName);
        if (ability == 0 && status)
            status->setVitalMax(LvDB::getVitality(equipped ? 1u : uint32_t(slot[Save::kLevelOffset])));
        return;
    }
    const int32_t price = getPrice(ability);
    const uint32_t money = abilityMoney();
    if (int64_t(money) < int64_t(price)) {
        playMenuCue(kRefuseCue);
        return;
    }
    storeUnaligned<uint32_t>(slot + Save::kMoneyOffset, money - uint32_t(std::max(price, 0)));
    setAbilityBit(Save::kAbilityOffset, ability, true);
    setAbilityBit(Save::kAbility2Offset, ability, true);
    playMenuCue(kBuyCue);
    playMenuCue(kOnCue);
    refreshItem(*item, true);
    for (Item& other : mItems)
        if (&other != item && other.mAbility >= 0 && !abilityBit(Save::kAbilityOffset, other.mAbility))
            applyColour(other);
}

CO_FUNC(cHudWorkAbility, coActionMove) {
    struct QorCoLocalImpl : QorCoLocal {
        int32_t dx = 0, dy = 0, page = 0, row = 0, record = 0, pages = 3;
    };
    CO_BEGIN(coActionMove);
    coLocal.pages = mPageCount;
    for (Item& item : mItems) deselectItem(item);
    selectItem(mItems[0]);
    for (uint32_t page = 0; page < kPageCount; ++page) {
        mPageBlocks[page].mLocalMatrix.setIdentity();
        mPageBlocks[page].mModColor.a = 1.0f;
        mPageBlocks[page].mVisible = page == 0 ? 1 : 0;
    }
    updatePageDots(0);
    if (cHudWorkPauseMenu* menu = mOwner.get()) menu->setHeaderLabel("Ability");
    mVisible = 1;
    startCoroutine(&cHudWorkAbility::coAnimFade,
                   new QorCoArgscoAnimFade({kSlideX, 0.0f, 0.0f, 1.0f, kFadeFrames}), kGroupAction);
    for (;;) {
        coLocal.dx = (isRepeated(MenuRight) ? 1 : 0) - (isRepeated(MenuLeft) ? 1 : 0);
        coLocal.dy = (isRepeated(MenuDown) ? 1 : 0) - (isRepeated(MenuUp) ? 1 : 0);
        if (coLocal.dx != 0 || coLocal.dy != 0) {
            const int32_t rows = int32_t(kRows);
            int32_t page = (coLocal.page + coLocal.dx + coLocal.pages) % coLocal.pages;
            int32_t row = (coLocal.row + coLocal.dy + rows) % rows;
            int32_t record = getRecordAt(page, row);
            const int32_t start = row;
            while (record < 0 || mItems[record].mAbility < 0) {
                row = (row + (coLocal.dy > 0 ? 1 : rows - 1)) % rows;
                if (row == start) {
                    page = row = 0;
                    record = 0;
                    break;
                }
                record = getRecordAt(page, row);
            }
            if (coLocal.dx < 0 && mArrows[0])
                mArrows[0]->playSequence(kAbilityNames.arrowOn, mSeqName, 0, 0.0f);
            if (coLocal.dx > 0 && mArrows[1])
                mArrows[1]->playSequence(kAbilityNames.arrowOn, mSeqName, 0, 0.0f);
            if (coLocal.dx != 0) {
                stopCoroutines(kGroupSubAction);
                mSubActionHash = 0;
                startCoroutine(&cHudWorkAbility::coAnimPage,
                               new QorCoArgscoAnimPage({page, float(coLocal.dx), 0.0f, 1.0f}),
                               kGroupSubAction);
                startCoroutine(&cHudWorkAbility::coAnimPage,
                               new QorCoArgscoAnimPage({coLocal.page, float(-coLocal.dx), 1.0f, 0.0f}),
                               kGroupSubAction);
                updatePageDots(page);
            }
            if (record != coLocal.record) {
                deselectItem(mItems[coLocal.record]);
                selectItem(mItems[record]);
                playMenuCue(kMoveCue);
            }
            coLocal.page = page;
            coLocal.row = row;
            coLocal.record = record;
        }
        if (isTriggered(Decide)) {
            decide();
        } else if (isTriggered(Cancel)) {
            playMenuCue(kCancelCue);
            break;
        }
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cHudWorkAbility, coActionClose) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coActionClose);
    stopCoroutines(kGroupSubAction);
    mSubActionHash = 0;
    CO_CALL(coAnimFade, {0.0f, kSlideX, 1.0f, 0.0f, kFadeFrames});
    mVisible = 0;
    CO_END;
}

CO_FUNC(cHudWorkAbility, coAnimFade) {
    struct QorCoLocalImpl : QorCoLocal {
        float countdown = 0.0f;
    };
    CO_BEGIN(coAnimFade);
    coLocal.countdown = coArgs.frames;
    while (coLocal.countdown > 0.0f) {
        coLocal.countdown -= getTimeScale();
        hudSlideFade(*mLayout, std::clamp(coLocal.countdown / coArgs.frames, 0.0f, 1.0f), coArgs.fromX,
                     coArgs.toX, coArgs.fromAlpha, coArgs.toAlpha);
        CO_SLEEP(0);
    }
    hudSlideFade(*mLayout, 0.0f, coArgs.fromX, coArgs.toX, coArgs.fromAlpha, coArgs.toAlpha);
    CO_END;
}

CO_FUNC(cHudWorkAbility, coAnimPage) {
    struct QorCoLocalImpl : QorCoLocal {
        float countdown = 4.0f;
    };
    CO_BEGIN(coAnimPage);
    mPageBlocks[coArgs.page].mVisible = 1;
    while (coLocal.countdown > 0.0f) {
        coLocal.countdown -= getTimeScale();
        {
            const float c = std::clamp(coLocal.countdown / 4.0f, 0.0f, 1.0f);
            QorObjParams& block = mPageBlocks[coArgs.page];
            placeAbilityBlock(block, (coArgs.toAlpha * c + coArgs.fromAlpha * (1.0f - c)) * kPageSlide *
                                         coArgs.direction);
            block.mModColor.a = coArgs.fromAlpha * c + coArgs.toAlpha * (1.0f - c);
        }
        CO_SLEEP(0);
    }
    CO_CLEANUP;
    {
        // However it ends, the page stands at its final place.
        QorObjParams& block = mPageBlocks[coArgs.page];
        placeAbilityBlock(block, coArgs.fromAlpha * kPageSlide * coArgs.direction);
        block.mModColor.a = coArgs.toAlpha;
        block.mVisible = coArgs.toAlpha > 0.0f ? 1 : 0;
    }
    CO_END;
}

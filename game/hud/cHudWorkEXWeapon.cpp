#include "game/hud/cHudWorkEXWeapon.h"

#include "engine/core/QorNameHash.h"
#include "engine/graphics/QorSOSprite.h"
#include "engine/objseq/QorObjSeq.h"
#include "game/data/KeyboardAssignment.h"
#include "game/data/SaveManager.h"
#include "game/data/cIniFile.h"
#include "game/frame/cApplication.h"
#include "game/frame/cPlStatusControl.h"
#include "game/frame/cScene.h"
#include "game/frame/cSceneManager.h"
#include "game/frame/sGameManager.h"
#include "game/hud/HudInput.h"
#include "game/hud/cHudWorkButtonIcon.h"
#include "game/hud/cHudWorkPopup.h"
#include "game/text/cTaskTextSprite.h"

#include <algorithm>
#include <cstdio>

WORK_DEFINE_DTI(cHudWorkEXWeapon, cHudWork)

namespace {

// Indexes of cHudWorkEXWeapon::mNodeObjects.
enum ExWeaponNodeObject : uint32_t {
    kExObjFrame0,
    kExObjCursor,
    kExObjEquipped,
    kExObjWeapon2,
    kExObjWeapon3,
    kExObjDescription,
    kExObjShortcut0,
    kExObjEscape = kExObjShortcut0 + 6,
};

struct ExWeaponNames {
    uint32_t objects[13];
    uint32_t layout = calcNameHash("レイアウト");
    uint32_t weapon1 = calcNameHash("ウェポン1");
    uint32_t weapon2 = calcNameHash("ウェポン2");
    uint32_t weapon3 = calcNameHash("ウェポン3");
    uint32_t nameText = calcNameHash("テキスト_ウェポン名1");
    uint32_t descriptionText = calcNameHash("テキスト_説明文");
    uint32_t notOwned = calcNameHash("枠_未所持");
    uint32_t hardNotOwned = calcNameHash("ハードモード_枠_未所持");
    uint32_t normal = calcNameHash("枠_通常");
    uint32_t selected = calcNameHash("枠_選択中");
    uint32_t cursor = calcNameHash("カーソル");
    uint32_t equipped = calcNameHash("決定");
    uint32_t gauge = calcNameHash("Wゲージ");
    uint32_t gaugeMask = calcNameHash("Wゲージ_マスク");
    uint32_t root = calcNameHash("Root");
    uint32_t icons[7];
    uint32_t marks[6];
    uint32_t escapeIn = calcNameHash("ESCAPE_イン");
    uint32_t escapeOut = calcNameHash("ESCAPE_アウト");
    uint32_t escapeCursor = calcNameHash("ESCAPE_カーソル");
    uint32_t cursor1 = calcNameHash("カーソル1");
    uint32_t cursor2 = calcNameHash("カーソル２");
    uint32_t backIcon = calcNameHash("ボタンアイコン_B");
    uint32_t backText = calcNameHash("テキスト_BACK");
    uint32_t itemTexts[3];

    ExWeaponNames() {
        const char* const objectNames[13] = {"ウェポン_枠",
                                             "カーソル",
                                             "決定",
                                             "ウェポン2",
                                             "ウェポン3",
                                             "テキスト_説明文",
                                             "ショートカット1_ウェポン1",
                                             "ショートカット2_ウェポン1",
                                             "ショートカット1_ウェポン2",
                                             "ショートカット2_ウェポン2",
                                             "ショートカット1_ウェポン3",
                                             "ショートカット2_ウェポン3",
                                             "ESCAPE_ボタン"};
        for (int i = 0; i < 13; ++i) objects[i] = calcNameHash(objectNames[i]);
        const char* const iconNames[7] = {"アンカーネクサス",    "スピンチョッパー",   "メギドバースト",
                                          "タイムフリーザー",    "ガトリングスコール", "ラピッドリッパー",
                                          "オプティックラウンド"};
        for (int i = 0; i < 7; ++i) icons[i] = calcNameHash(iconNames[i]);
        const char* const markNames[6] = {"ショートカット_R上",       "ショートカット_R下",
                                          "ショートカット_R左",       "ショートカット_R右",
                                          "ショートカット_R押し込み", "ショートカット_L押し込み"};
        for (int i = 0; i < 6; ++i) marks[i] = calcNameHash(markNames[i]);
        const char* const itemNames[3] = {"テキスト_RETRY", "テキスト_RESTART", "テキスト_EXIT"};
        for (int i = 0; i < 3; ++i) itemTexts[i] = calcNameHash(itemNames[i]);
    }
};
const ExWeaponNames kExWeaponNames;

constexpr int32_t kExNameStyle = 18, kExDescriptionStyle = 19, kExBackStyle = 20, kExItemStyle = 21;
constexpr const char* kExItemLabels[3] = {"EXWeaponRetry", "EXWeaponRestart", "EXWeaponExit"};
constexpr const char* kExConfirmLabels[3] = {"EXWeaponConfirmRetry", "EXWeaponConfirmRestart",
                                             "EXWeaponConfirmExit"};
const QorColor kExWhite{1.0f, 1.0f, 1.0f, 1.0f}, kExBlack{0.0f, 0.0f, 0.0f, 1.0f},
    kExGrey{0.6f, 0.6f, 0.6f, 1.0f};

// Stencil comparisons and operations of the renderer.
constexpr int32_t kExCompareNever = 0, kExCompareGreater = 3;
constexpr int32_t kExOpKeep = 0, kExOpReplace = 2;

// The confirmations of the three escape items, built on first use and kept
// for the rest of the run.
const cHudWorkPopup::CreateInfo& exWeaponConfirmation(uint32_t item) {
    static const cHudWorkPopup::CreateInfo kInfos[3] = {
        {"PauseMenu", kExConfirmLabels[0], "System", "SelectYes", "System", "SelectNo", 0},
        {"PauseMenu", kExConfirmLabels[1], "System", "SelectYes", "System", "SelectNo", 0},
        {"PauseMenu", kExConfirmLabels[2], "System", "SelectYes", "System", "SelectNo", 0},
    };
    return kInfos[item];
}

uint8_t* exWeaponSlot() {
    return getCurrentSlotData();
}

bool exWeaponOwned(uint32_t weapon) {
    const uint8_t* slot = exWeaponSlot();
    return slot && weapon < cHudWorkEXWeapon::kWeaponCount &&
           (loadLE32(slot + Save::kObtainedExWeaponsOffset) >> weapon & 1u) != 0;
}

uint8_t exWeaponEquipped() {
    const uint8_t* slot = exWeaponSlot();
    return slot ? slot[Save::kEquippedExWeaponOffset] : cHudWorkEXWeapon::kNoWeapon;
}

void exWeaponStencil(QorObjSeq* sequence, int32_t compare, int32_t reference, int32_t failOp) {
    QorObjSeq::QorNode* node = sequence ? sequence->findNode(kExWeaponNames.root) : nullptr;
    QorSOSprite* sprite = node ? node->mSprite.get() : nullptr;
    if (!sprite) return;
    sprite->mStencilTest = 1;
    sprite->mStencilFunc = compare;
    sprite->mStencilRef = reference;
    sprite->mStencilMask = 0xFF;
    sprite->mStencilFailOp = failOp;
    sprite->mStencilDepthFailOp = sprite->mStencilPassOp = kExOpKeep;
}

void exWeaponTranslate(QorObjParams* block, const math::Vector3& offset) {
    if (block) block->mLocalMatrix.setTranslation(offset.x, offset.y, offset.z);
}

math::Vector3 exNodePosition(const QorObjParams* node) {
    if (!node) return {};
    return {node->mLocalMatrix.get(3, 0), node->mLocalMatrix.get(3, 1), 0.0f};
}

void exWeaponColour(cTaskTextSprite* text, const QorColor& colour) {
    if (text) text->mModColor = colour;
}

// The icon of the pad key that cancels now (decides under the swap option):
// its place in the pad's calibration table, whose order is the icons'; -1
// when it has none.
int32_t exWeaponCancelIcon() {
    const std::shared_ptr<cApplication> application = getCurrentApplication();
    if (!application) return -1;
    Save::cManager* save = Save::cManager::getInstance();
    const bool swapped = save && save->getSystemData()[Save::kSwapConfirmOffset] == 1;
    const PadMap& pad = application->getPadMap();
    const int32_t button = swapped ? Decide : Cancel;
    if (pad.mButtons.counts[button] == 0) return -1;
    const uint8_t code = pad.mButtons.codes[button][0];
    // Without a configuration the pad keeps its default codes.
    cIniFile* config = application->getConfig();
    const int32_t* codes = config ? config->getCalibration()->mCodes : nullptr;
    for (int32_t i = 0; i < 24; ++i)
        if ((codes ? codes[i] : int32_t(cIniFile::getDefaultPadCode(i, 1))) == int32_t(code)) return i;
    return -1;
}

cSceneManager* exWeaponSceneManager() {
    cScene* scene = getCurrentScene();
    return scene ? scene->mSceneManager : nullptr;
}

struct ExWeaponMoveLocal : QorTask::QorCoLocal {
    int32_t horizontal = 0;
    int32_t vertical = 0;
    int32_t column = 0;
    int32_t line = 0;
    uint32_t weapon = 0;
    uint32_t escapeIndex = 0;
    uint8_t answer = 0;
    uint8_t confirming = 0;
};

struct ExWeaponFadeLocal : QorTask::QorCoLocal {
    float remaining = 0.0f;
};

} // namespace

cHudWorkEXWeapon::cHudWorkEXWeapon(int32_t inStage, int32_t b, int32_t c, int32_t d)
    : cHudWork(inStage, b, c, d) {
    build();
}

cHudWorkEXWeapon::~cHudWorkEXWeapon() = default;

QorObjParams* cHudWorkEXWeapon::findLayoutNode(uint32_t name) const {
    return mLayout ? mLayout->findNode(name) : nullptr;
}

QorObjSeq* cHudWorkEXWeapon::addSequence(uint32_t resource, QorObjParams* parent, int32_t priority) {
    QorObjSeq* sequence = createObjSeqUi(resource, parent ? parent : this);
    sequence->setDrawPriority(priority);
    return sequence;
}

void cHudWorkEXWeapon::playOn(QorObjSeq* sequence, uint32_t name) {
    if (sequence) sequence->playSequence(name, mSeqName, 0, 0.0f);
}

void cHudWorkEXWeapon::build() {
    static constexpr int32_t kColumns[kWeaponCount] = {0, 0, 0, 0, 1, 1, 1};
    static constexpr int32_t kLines[kWeaponCount] = {0, 1, 2, 3, 1, 2, 3};
    for (uint32_t i = 0; i < kWeaponCount; ++i) {
        mCells[i].mWeapon = i;
        mCells[i].mColumn = kColumns[i];
        mCells[i].mLine = kLines[i];
    }
    mLayout = addSequence(kLayoutResource, this, kPriority);
    playOn(mLayout, kExWeaponNames.layout);
    mLayout->mVisible = 0;

    for (uint32_t i = 0; i < 13; ++i) {
        QorObjSeq::QorNode* node = mLayout->findNode(kExWeaponNames.objects[i]);
        mNodeObjects[i] = node ? node->mSubSequence.get() : nullptr;
    }
    QorObjParams* weapon1 = findLayoutNode(kExWeaponNames.weapon1);
    const math::Vector3 origin = exNodePosition(weapon1);
    const math::Vector3 p2 = exNodePosition(findLayoutNode(kExWeaponNames.weapon2));
    const math::Vector3 p3 = exNodePosition(findLayoutNode(kExWeaponNames.weapon3));
    mShortcutAnchors[0] = findLayoutNode(kExWeaponNames.objects[kExObjShortcut0]);
    mShortcutAnchors[1] = findLayoutNode(kExWeaponNames.objects[kExObjShortcut0 + 1]);
    QorObjParams* nameNode = findLayoutNode(kExWeaponNames.nameText);
    QorObjParams* descriptionNode = findLayoutNode(kExWeaponNames.descriptionText);

    const math::Vector3 step{p2.x - origin.x, p2.y - origin.y, 0.0f};
    const math::Vector3 right{p3.x - origin.x, p3.y - origin.y, 0.0f};
    for (uint32_t k = 0; k < kWeaponCount; ++k) {
        const float n = float(k < 4 ? k : k - 4);
        const math::Vector3 base = k < 4 ? math::Vector3{} : right;
        mCells[k].mOffset = {base.x + n * step.x, base.y + n * step.y, 0.0f};
    }

    const bool hard = Save::cManager::isHardSlot();
    const uint32_t notOwnedFrame = hard ? kExWeaponNames.hardNotOwned : kExWeaponNames.notOwned;
    const std::shared_ptr<cApplication> application = getCurrentApplication();
    for (uint32_t i = 0; i < kWeaponCount; ++i) {
        Cell& cell = mCells[i];
        const bool owned = exWeaponOwned(i);
        if (i == 0) {
            cell.mFrame = mNodeObjects[kExObjFrame0];
        } else if (i == 1) {
            cell.mFrame = mNodeObjects[kExObjWeapon2];
        } else if (i == 4) {
            cell.mFrame = mNodeObjects[kExObjWeapon3];
        } else {
            cell.mFrame = addSequence(kLayoutResource, weapon1, kPriority);
            exWeaponTranslate(cell.mFrame, cell.mOffset);
        }
        if (cell.mFrame) {
            QorObjSeq::QorPlayer* player = cell.mFrame->playSequence(notOwnedFrame, mSeqName, 0, 0.0f);
            if (player)
                player->seek(hard && application ? application->randFloat(0.0f, player->mLength) : 0.0f);
        }

        cell.mIcon = addSequence(kIconResource, weapon1, kPriority);
        exWeaponTranslate(cell.mIcon, cell.mOffset);
        playOn(cell.mIcon, kExWeaponNames.icons[i]);
        cell.mIcon->mVisible = hard || owned ? 1 : 0;

        cell.mAnchor.mParentParams = weapon1 ? weapon1 : this;
        cell.mAnchor.mLocalMatrix.setTranslation(cell.mOffset.x, cell.mOffset.y, 0.0f);
        cell.mAnchor.mLocalMatrix.translate(kAnchorOffset[0], kAnchorOffset[1], 0.0f);

        cell.mGaugeMask = addSequence(kIconResource, &cell.mAnchor, kPriority);
        playOn(cell.mGaugeMask, kExWeaponNames.gaugeMask);
        exWeaponStencil(cell.mGaugeMask, kExCompareNever, int32_t(128 + i), kExOpReplace);

        cell.mGauge = addSequence(kIconResource, &cell.mAnchor, kPriority);
        playOn(cell.mGauge, kExWeaponNames.gauge);
        cell.mGauge->mVisible = owned ? 1 : 0;
        exWeaponStencil(cell.mGauge, kExCompareGreater, int32_t(128 + i), kExOpKeep);
    }

    if (mNodeObjects[kExObjCursor]) mNodeObjects[kExObjCursor]->mVisible = 0;
    mCursor = addSequence(kLayoutResource, weapon1, kPriority);
    playOn(mCursor, kExWeaponNames.cursor);
    if (mNodeObjects[kExObjEquipped]) mNodeObjects[kExObjEquipped]->mVisible = 0;
    mEquippedMark = addSequence(kLayoutResource, weapon1, kPriority);
    playOn(mEquippedMark, kExWeaponNames.equipped);

    for (uint32_t i = 0; i < kWeaponCount; ++i) {
        QorTSharedPointer<cTaskTextSprite> text(new cTaskTextSprite(kExNameStyle, kPriority, "EXWeaponName"));
        text->mParentParams = nameNode ? nameNode : this;
        exWeaponTranslate(text.get(), mCells[i].mOffset);
        text->mVisible = exWeaponOwned(i) ? 1 : 0;
        char label[24];
        std::snprintf(label, sizeof label, "EXWeapon%02u", i);
        text->setLabel(label, 0, 1);
        addChild(text.get());
        mCells[i].mName = text.get();
    }
    {
        QorTSharedPointer<cTaskTextSprite> text(
            new cTaskTextSprite(kExDescriptionStyle, kPriority, "PauseMenu"));
        text->mParentParams = descriptionNode ? descriptionNode : this;
        addChild(text.get());
        mDescription = text.get();
    }

    for (uint32_t k = 0; k < kShortcutCount; ++k)
        if (QorObjSeq* object = mNodeObjects[kExObjShortcut0 + k]) object->mVisible = 0;
    for (uint32_t k = 0; k < kShortcutCount; ++k) {
        mShortcutMarks[k] = addSequence(kLayoutResource, mShortcutAnchors[0], kPriority);
        playOn(mShortcutMarks[k], kExWeaponNames.marks[k]);
    }
    refreshShortcutMarks();

    for (Cell& cell : mCells) exWeaponColour(cell.mName, kExWhite);

    if (isInStage())
        buildEscapeMenu();
    else if (mNodeObjects[kExObjEscape])
        mNodeObjects[kExObjEscape]->mVisible = 0;

    finishHudConstruction();
}

void cHudWorkEXWeapon::buildEscapeMenu() {
    mEscapeLayout = mNodeObjects[kExObjEscape];
    QorObjParams* cursor1 = nullptr;
    QorObjParams* iconNode = nullptr;
    QorObjParams* backNode = nullptr;
    QorObjParams* itemNodes[3] = {};
    if (mEscapeLayout) {
        mEscapeLayout->setDrawPriority(kEscapePriority);
        if (QorObjSeq::QorPlayer* player =
                mEscapeLayout->playSequence(kExWeaponNames.escapeOut, mSeqName, 0, 0.0f))
            player->seek(kEscapePoseTime);
        cursor1 = mEscapeLayout->findNode(kExWeaponNames.cursor1);
        const math::Vector3 first = exNodePosition(cursor1);
        const math::Vector3 second = exNodePosition(mEscapeLayout->findNode(kExWeaponNames.cursor2));
        mEscapeStep = {second.x - first.x, second.y - first.y, 0.0f};
        iconNode = mEscapeLayout->findNode(kExWeaponNames.backIcon);
        backNode = mEscapeLayout->findNode(kExWeaponNames.backText);
        for (uint32_t i = 0; i < 3; ++i) itemNodes[i] = mEscapeLayout->findNode(kExWeaponNames.itemTexts[i]);
    }
    mEscapeCursor = addSequence(kLayoutResource, cursor1, kEscapePriority);

    mBackIcon = new cHudWorkButtonIcon(0, 0, 0, 0);
    mBackIcon->mDrawPriority = kEscapePriority;
    mBackIcon->mAlign[0] = mBackIcon->mAlign[1] = 1;
    mBackIcon->applyAlign();
    addHudChild(mBackIcon);
    mBackIcon->mParentParams = iconNode ? iconNode : this;
    mBackIcon->setIcon(kEscapeIcon);

    QorTSharedPointer<cTaskTextSprite> back(new cTaskTextSprite(kExBackStyle, kEscapePriority, "PauseMenu"));
    back->mParentParams = backNode ? backNode : this;
    addChild(back.get());
    mBackLabel = back.get();
    mBackLabel->setLabel("EXWeaponEscape", 0, 1);
    if (getCurrentLanguageIndex() == kGerman)
        mBackLabel->mLocalMatrix.setTranslation(kGermanBackShift, 0.0f, 0.0f);

    const uint8_t* slot = exWeaponSlot();
    mEscapeItems[0].mEnabled = !Save::cManager::isHardSlot() || (slot && slot[Save::kLivesOffset] >= 1);
    mEscapeItems[1].mEnabled = 1;
    mEscapeItems[2].mEnabled = slot && (slot[Save::kSlotSwitchOffset] & 1) != 0;
    for (uint32_t i = 0; i < 3; ++i) {
        QorTSharedPointer<cTaskTextSprite> text(
            new cTaskTextSprite(kExItemStyle, kEscapePriority, "PauseMenu"));
        text->mParentParams = itemNodes[i] ? itemNodes[i] : this;
        text->setLabel(kExItemLabels[i], 0, 1);
        if (!mEscapeItems[i].mEnabled) exWeaponColour(text.get(), kExGrey);
        addChild(text.get());
        mEscapeItems[i].mText = text.get();
    }
}

void cHudWorkEXWeapon::appendResIds(std::vector<uint32_t>& ids) {
    ids.push_back(kLayoutResource);
    ids.push_back(kIconResource);
}

bool cHudWorkEXWeapon::isButtonTriggered(int32_t button) {
    cHudWorkPauseMenu* owner = mOwner.get();
    return owner && owner->isButtonTriggered(button);
}

bool cHudWorkEXWeapon::isButtonRepeated(int32_t button) {
    cHudWorkPauseMenu* owner = mOwner.get();
    return owner && owner->isButtonRepeated(button);
}

void cHudWorkEXWeapon::startActionMove() {
    mAction = HUD_CHANGE_ACTION(coActionMove);
}

void cHudWorkEXWeapon::startActionClose() {
    HUD_CHANGE_ACTION(coActionClose);
}

void cHudWorkEXWeapon::refreshShortcutMarks() {
    const uint8_t* slot = exWeaponSlot();
    uint32_t counts[kWeaponCount] = {};
    for (uint32_t k = 0; k < kShortcutCount; ++k) {
        QorObjSeq* mark = mShortcutMarks[k];
        if (!mark) continue;
        const uint8_t weapon = slot ? slot[Save::kExShortcutOffset + k] : kNoWeapon;
        if (weapon >= kWeaponCount) {
            mark->mVisible = 0;
            continue;
        }
        mark->mVisible = 1;
        exWeaponTranslate(mark, mCells[weapon].mOffset);
        // Only the left-stick press takes the second place: the right-stick
        // ones on one weapon share the first.
        QorObjParams* anchor = k == 5 && counts[weapon] > 0 ? mShortcutAnchors[1] : mShortcutAnchors[0];
        mark->mParentParams = anchor ? anchor : this;
        counts[weapon] += 1;
    }
}

void cHudWorkEXWeapon::showCellInfo(Cell& cell) {
    exWeaponColour(cell.mName, kExBlack);
    exWeaponTranslate(mCursor, cell.mOffset);
    QorObjSeq* object = mNodeObjects[kExObjDescription];
    if (exWeaponOwned(cell.mWeapon)) {
        char label[24];
        std::snprintf(label, sizeof label, "EXWeaponInfo%02u", cell.mWeapon);
        mDescription->setLabel(label, 0, 0);
        mDescription->mLocalMatrix.setTranslation(0.0f, 0.0f, 0.0f);
        if (object) object->mVisible = 0;
    } else {
        mDescription->setLabel("EXWeaponInfoEmpty", 0, 0);
        mDescription->mLocalMatrix.setTranslation(180.0f, 0.0f, 0.0f);
        if (object) object->mVisible = 1;
    }
}

void cHudWorkEXWeapon::equipWeapon(Cell& cell) {
    const uint32_t weapon = cell.mWeapon;
    if (!exWeaponOwned(weapon)) {
        playMenuCue(kRefuseCue);
        return;
    }
    uint8_t* slot = exWeaponSlot();
    const uint8_t old = slot[Save::kEquippedExWeaponOffset];
    if (old < kWeaponCount) playOn(mCells[old].mFrame, kExWeaponNames.normal);
    slot[Save::kEquippedExWeaponOffset] = uint8_t(weapon);
    playMenuCue(kDecideCue);
    playOn(cell.mFrame, kExWeaponNames.selected);
    playOn(mEquippedMark, kExWeaponNames.equipped);
    exWeaponTranslate(mEquippedMark, cell.mOffset);
    if (!isInStage()) return;
    sGameManager* game = sGameManager::getInstance();
    if (game && game->mPlStatusControl.getStatus() &&
        game->mPlStatusControl.getExWeaponNo() != int32_t(weapon))
        game->mPlStatusControl.setExWeaponNo(int32_t(weapon));
}

bool cHudWorkEXWeapon::toggleTriggeredShortcut(uint32_t weapon) {
    for (uint32_t k = 0; k < kShortcutCount; ++k)
        if (isButtonTriggered(kShortcutButtons[k])) {
            toggleShortcut(weapon, k);
            return true;
        }
    return false;
}

void cHudWorkEXWeapon::toggleShortcut(uint32_t weapon, uint32_t shortcut) {
    uint8_t* slot = exWeaponSlot();
    if (slot && shortcut < kShortcutCount) {
        uint8_t& entry = slot[Save::kExShortcutOffset + shortcut];
        entry = entry == weapon ? kNoWeapon : uint8_t(weapon);
    }
    playMenuCue(kShortcutCue);
    refreshShortcutMarks();
}

void cHudWorkEXWeapon::updateGauges() {
    sGameManager* game = sGameManager::getInstance();
    const bool hasStatus = game && game->mPlStatusControl.getStatus();
    for (Cell& cell : mCells) {
        float ratio = 1.0f;
        if (isInStage())
            ratio = hasStatus ? game->mPlStatusControl.getExWeaponEnergyRate(cell.mWeapon) : 0.0f;
        if (cell.mGaugeMask) cell.mGaugeMask->mLocalMatrix.setTranslation(ratio * kGaugeTravel, 0.0f, 0.0f);
    }
}

void cHudWorkEXWeapon::setEscapeLook(bool open) {
    if (QorObjSeq::QorPlayer* player =
            mEscapeLayout ? mEscapeLayout->playSequence(
                                open ? kExWeaponNames.escapeIn : kExWeaponNames.escapeOut, mSeqName, 0, 0.0f)
                          : nullptr)
        player->seek(kEscapePoseTime);
    mBackLabel->setLabel(open ? "EXWeaponBack" : "EXWeaponEscape", 0, 1);
    const float shift = !open && getCurrentLanguageIndex() == kGerman ? kGermanBackShift : 0.0f;
    mBackLabel->mLocalMatrix.setTranslation(shift, 0.0f, 0.0f);
    if (!open) {
        mBackIcon->setIcon(kEscapeIcon);
    } else if (const int32_t icon = exWeaponCancelIcon(); icon >= 0) {
        mBackIcon->setIcon(icon);
    }
}

void cHudWorkEXWeapon::colourEscapeItem(uint32_t item, bool selected) {
    if (mEscapeItems[item].mEnabled) exWeaponColour(mEscapeItems[item].mText, selected ? kExBlack : kExWhite);
}

CO_FUNC(cHudWorkEXWeapon, coActionMove) {
    using QorCoLocalImpl = ExWeaponMoveLocal;
    CO_BEGIN(coActionMove);
    exWeaponConfirmation(0);
    for (Cell& cell : mCells) exWeaponColour(cell.mName, kExWhite);
    updateGauges();
    {
        const uint8_t equipped = exWeaponEquipped();
        for (Cell& cell : mCells) {
            if (cell.mWeapon == equipped) {
                playOn(cell.mFrame, kExWeaponNames.selected);
                exWeaponTranslate(mEquippedMark, cell.mOffset);
                coLocal.weapon = cell.mWeapon;
                coLocal.column = cell.mColumn;
                coLocal.line = cell.mLine;
            } else if (exWeaponOwned(cell.mWeapon)) {
                playOn(cell.mFrame, kExWeaponNames.normal);
            }
        }
    }
    if (mEscapeLayout) setEscapeLook(false);
    showCellInfo(mCells[coLocal.weapon]);
    if (cHudWorkPauseMenu* owner = mOwner.get()) owner->setHeaderLabel("EXWeapon");
    mLayout->mVisible = 1;
    CO_CALL_ASYNC(coSubActionOpen, kGroupAction, {kFadeFrames, 0.0f, 1.0f});
    for (;;) {
        coLocal.horizontal = (isButtonRepeated(MenuRight) ? 1 : 0) - (isButtonRepeated(MenuLeft) ? 1 : 0);
        coLocal.vertical = (isButtonRepeated(MenuDown) ? 1 : 0) - (isButtonRepeated(MenuUp) ? 1 : 0);
        if (coLocal.horizontal != 0 || coLocal.vertical != 0) {
            int32_t line = (coLocal.line + coLocal.vertical + 4) % 4;
            int32_t column = line == 0 ? 0 : (coLocal.column + coLocal.horizontal + 2) % 2;
            if (coLocal.weapon == 0 && coLocal.horizontal != 0) {
                column = coLocal.horizontal < 0 ? 0 : 1;
                line = 1;
            }
            const uint32_t target = kGrid[column * 4 + line];
            if (target != coLocal.weapon) {
                exWeaponColour(mCells[coLocal.weapon].mName, kExWhite);
                coLocal.weapon = target;
                coLocal.column = mCells[target].mColumn;
                coLocal.line = mCells[target].mLine;
                showCellInfo(mCells[target]);
                playMenuCue(kCursorCue);
            }
        }
        if (isButtonTriggered(Decide)) {
            equipWeapon(mCells[coLocal.weapon]);
        } else if (isButtonTriggered(Cancel)) {
            mResult = kResultCancel;
            playMenuCue(kCancelCue);
            CO_RETURN();
        } else {
            if (!toggleTriggeredShortcut(coLocal.weapon) && isInStage() && mEscapeLayout &&
                isButtonTriggered(BtnY)) {
                // The escape menu, until it closes or a choice is confirmed.
                coLocal.escapeIndex = 0;
                exWeaponTranslate(mEscapeCursor, {});
                playOn(mEscapeCursor, kExWeaponNames.escapeCursor);
                CO_CALL(coActionOpenEscapeMenu, );
                for (uint32_t i = 0; i < 3; ++i) colourEscapeItem(i, i == coLocal.escapeIndex);
                for (;;) {
                    coLocal.vertical =
                        (isButtonRepeated(MenuDown) ? 1 : 0) - (isButtonRepeated(MenuUp) ? 1 : 0);
                    if (coLocal.vertical != 0) {
                        colourEscapeItem(coLocal.escapeIndex, false);
                        coLocal.escapeIndex = (coLocal.escapeIndex + uint32_t(coLocal.vertical + 3)) % 3;
                        colourEscapeItem(coLocal.escapeIndex, true);
                        playMenuCue(kCursorCue);
                        exWeaponTranslate(mEscapeCursor, {mEscapeStep.x * float(coLocal.escapeIndex),
                                                          mEscapeStep.y * float(coLocal.escapeIndex), 0.0f});
                        playOn(mEscapeCursor, kExWeaponNames.escapeCursor);
                    }
                    if (isButtonTriggered(Decide)) {
                        coLocal.confirming = mEscapeItems[coLocal.escapeIndex].mEnabled;
                        playMenuCue(coLocal.confirming ? kDecideCue : kRefuseCue);
                    } else if (isButtonTriggered(Cancel)) {
                        playMenuCue(kCancelCue);
                        goto escapeClosed;
                    }
                    // The step's frame ends before the pop-up opens, so that
                    // the press that chose the item does not answer it too.
                    CO_SLEEP(0);
                    if (coLocal.confirming) break;
                }
                coLocal.confirming = 0;
                mPendingPopup =
                    cHudWorkPopup::create(exWeaponConfirmation(coLocal.escapeIndex), int32_t(mNodeType));
                mPendingPopup->startAction();
                while (mPendingPopup->isBusy()) CO_SLEEP(0);
                coLocal.answer = mPendingPopup->getResult();
                mPendingPopup->end();
                mPendingPopup.reset();
                if (coLocal.answer == 0) {
                    mBusy = 1;
                    if (cSceneManager* manager = exWeaponSceneManager()) manager->startFadeOut(0.0f);
                    for (;;) {
                        {
                            const cSceneManager* manager = exWeaponSceneManager();
                            if (!manager || !manager->isFading()) break;
                        }
                        CO_SLEEP(0);
                    }
                    mBusy = 0;
                    mResult = uint8_t(coLocal.escapeIndex);
                    CO_RETURN();
                }
            escapeClosed:
                CO_CALL(coActionCloseEscapeMenu, );
            }
        }
        CO_SLEEP(0);
    }
    CO_END;
}

CO_FUNC(cHudWorkEXWeapon, coActionClose) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coActionClose);
    CO_CALL(coSubActionOpen, {kFadeFrames, 1.0f, 0.0f});
    mLayout->mVisible = 0;
    CO_END;
}

CO_FUNC(cHudWorkEXWeapon, coSubActionOpen) {
    using QorCoLocalImpl = ExWeaponFadeLocal;
    CO_BEGIN(coSubActionOpen);
    coLocal.remaining = coArgs.duration;
    for (;;) {
        coLocal.remaining -= getTimeScale();
        if (coLocal.remaining <= 0.0f) break;
        {
            const float t = std::clamp(coLocal.remaining / coArgs.duration, 0.0f, 1.0f);
            const float value = (1.0f - t) * coArgs.to + t * coArgs.from;
            mLayout->mModColor.a = value;
            mLayout->mLocalMatrix.setTranslation((1.0f - value) * kSlide, 0.0f, 0.0f);
        }
        CO_SLEEP(0);
    }
    mLayout->mModColor.a = coArgs.to;
    mLayout->mLocalMatrix.setTranslation((1.0f - coArgs.to) * kSlide, 0.0f, 0.0f);
    CO_END;
}

CO_FUNC(cHudWorkEXWeapon, coActionOpenEscapeMenu) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coActionOpenEscapeMenu);
    setEscapeLook(true);
    playMenuCue(kDecideCue);
    CO_SLEEP(0);
    CO_END;
}

CO_FUNC(cHudWorkEXWeapon, coActionCloseEscapeMenu) {
    struct QorCoLocalImpl : QorCoLocal {};
    CO_BEGIN(coActionCloseEscapeMenu);
    setEscapeLook(false);
    CO_SLEEP(0);
    CO_END;
}

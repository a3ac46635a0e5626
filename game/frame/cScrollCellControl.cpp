#include "game/frame/cScrollCellControl.h"

#include "engine/graphics/QorScrollCollision.h"
#include "game/frame/CellOptionTable.h"
#include "game/frame/cApplication.h"
#include "game/frame/cTaskCamera.h"
#include "game/sound/SoundSettings.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

struct Offset {
    int32_t dx, dy;
};

// The neighbours a shape looks at, in order; {0, 0} ends a list.
constexpr Offset kLookedAt[16][2] = {
    {{-1, 0}, {1, 0}},  {{-1, 0}, {1, 0}},  {{0, 1}, {0, -1}}, {{0, 1}, {0, -1}},
    {{0, -1}, {1, 0}},  {{0, -1}, {-1, 0}}, {{0, 1}, {1, 0}},  {{0, 1}, {-1, 0}},
    {{1, 0}, {0, 0}},   {{-1, 0}, {0, 0}},  {{0, 1}, {1, 0}},  {{0, 1}, {-1, 0}},
    {{1, 0}, {-1, -1}}, {{-1, 0}, {1, -1}}, {{-1, 0}, {1, 1}}, {{1, 0}, {-1, 1}},
};
constexpr uint8_t kDebrisDirection[16] = {2, 6, 4, 0, 3, 1, 5, 7, 7, 5, 1, 3, 2, 2, 2, 2};

bool isPartial(uint32_t attr) {
    const uint32_t code = attr & 0xFF;
    return (code & 0x0F) != 0 && code < 32;
}

bool isIn(uint32_t shape, std::initializer_list<uint32_t> shapes) {
    return std::find(shapes.begin(), shapes.end(), shape) != shapes.end();
}

// Full level within 230 units of the camera, silence from 410.
float distanceFactor(float dx) {
    return std::clamp(1.0f - (std::fabs(dx) - 230.0f) / 180.0f, 0.0f, 1.0f);
}

} // namespace

QorTask* (*cScrollCellControl::sCreateDebris)(const Debris& debris) = nullptr;
void (*cScrollCellControl::sPlayDebrisSe)(QorTask* debris, uint64_t soundId, PlayerHandle& out) = nullptr;

cScrollCellControl::cScrollCellControl() = default;
cScrollCellControl::~cScrollCellControl() = default;

void cScrollCellControl::setScroll(QorScrollCollision* scroll) {
    mScroll = scroll;
}

void cScrollCellControl::setCamera(cTaskCamera* camera) {
    mCamera = camera;
}

void cScrollCellControl::setBreakEnabled(uint32_t bit, bool enable) {
    if (bit >= 32) return;
    if (enable)
        mDisableMask &= ~(1u << bit);
    else
        mDisableMask |= 1u << bit;
}

void cScrollCellControl::resetCellSize() {
    mCellWidth = 16;
    mCellHeight = 16;
}

bool cScrollCellControl::isBreakableChip(uint32_t chip) const {
    return chip >= mConfig.firstChip && chip <= mConfig.lastChip;
}

bool cScrollCellControl::isBroken(int32_t layer, int32_t column, int32_t row) const {
    const QorScrollCollision* scroll = mScroll.get();
    const uint32_t chip = scroll ? scroll->getCell(layer, column, row) : 0;
    return isBreakableChip(chip) && chip >= mConfig.firstChip + mConfig.blockSize;
}

cScrollCellControl::Cell cScrollCellControl::cellOf(const QorVector3& point) const {
    return {int32_t(std::trunc(point.x)) / mCellWidth, int32_t(std::trunc(point.y)) / mCellHeight};
}

uint32_t cScrollCellControl::shapeFromChipAttr(uint32_t attr) {
    if (!isPartial(attr)) return kInnerShape;
    switch (attr & 0xFF) {
    case 1:
    case 2:
    case 4:
    case 8:
        return 12;
    case 17:
    case 18:
    case 20:
    case 24:
        return 13;
    default:
        return 0;
    }
}

uint32_t cScrollCellControl::getCellShape(const QorVector3& point) const {
    static constexpr Offset kNeighbours[8] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0},
                                              {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    const QorScrollCollision* scroll = mScroll.get();
    bool solid[8] = {};
    for (int i = 0; i < 8; ++i) {
        const QorVector3 probe(point.x + float(mCellWidth * kNeighbours[i].dx),
                               point.y + float(mCellHeight * kNeighbours[i].dy), point.z);
        const uint32_t attr = scroll ? scroll->getChipAttr(probe) : 0;
        if (i == 0 && isPartial(attr)) return (attr & 0x10) ? 15 : 14;
        solid[i] = (attr & 0xFF) != 0;
    }
    const bool up = solid[0], down = solid[1], left = solid[2], right = solid[3];
    if (!up) return !right ? 5 : left ? 0 : 4;
    if (down) {
        if (!right) return 3;
        if (!left) return 2;
        if (!solid[4]) return 10;
        if (!solid[5]) return 11;
        if (!solid[6]) return 8;
        if (!solid[7]) return 9;
        return kInnerShape;
    }
    return !right ? 7 : left ? 1 : 6;
}

uint32_t cScrollCellControl::shapeAt(const QorVector3& point, uint32_t attr) const {
    const uint32_t own = shapeFromChipAttr(attr);
    return own != kInnerShape ? own : getCellShape(point);
}

bool cScrollCellControl::applyCellChange(uint32_t shape, int32_t layer, int32_t column, int32_t row,
                                         bool chain) {
    QorScrollCollision* scroll = mScroll.get();
    if (!scroll || mConfig.blockSize == 0) return false;
    const uint32_t first = mConfig.firstChip;
    const uint32_t m = mConfig.blockSize;
    const uint32_t chip = scroll->getCell(layer, column, row);
    if (!isBreakableChip(chip) || (chain && chip < first + m)) return false;

    uint32_t raise = m;
    const auto raiseIf = [&](bool broken, uint32_t alone) {
        if (broken) raise = raise > m ? 6 * m : alone * m;
    };
    if (isIn(shape, {2, 3, 6, 7, 10, 11}) && isBroken(layer, column, row + 1)) raise = 2 * m;
    raiseIf(isIn(shape, {2, 3, 4, 5}) && isBroken(layer, column, row - 1), 3);
    raiseIf(isIn(shape, {0, 1, 5, 7, 9, 11, 13, 14}) && isBroken(layer, column - 1, row), 4);
    raiseIf(isIn(shape, {0, 1, 4, 6, 8, 10, 12, 15}) && isBroken(layer, column + 1, row), 5);
    raiseIf(shape == 12 && isBroken(layer, column - 1, row - 1), 4);
    raiseIf(shape == 13 && isBroken(layer, column + 1, row - 1), 5);
    raiseIf(shape == 14 && isBroken(layer, column + 1, row + 1), 5);
    raiseIf(shape == 15 && isBroken(layer, column - 1, row + 1), 4);

    const auto retiled = [&](uint32_t g) { return uint16_t((g - first) % m + first + raise); };
    const uint16_t changed = retiled(chip);
    if (changed == chip) return false;
    scroll->setCell(layer, column, row, changed);

    // Cells drawn together with this one in its column take the same block.
    std::vector<int32_t> linkedRows;
    if (isIn(shape, {0, 4, 5, 12, 13})) linkedRows.push_back(row + 1);
    if (isIn(shape, {12, 13})) linkedRows.push_back(row - 1);
    if (isIn(shape, {14, 15})) linkedRows.insert(linkedRows.end(), {row + 1, row + 2});
    for (int32_t linked : linkedRows) {
        const uint32_t g = scroll->getCell(layer, column, linked);
        if (isBreakableChip(g)) scroll->setCell(layer, column, linked, retiled(g));
    }
    return true;
}

bool cScrollCellControl::changeCell(const QorVector3& point, bool chain) {
    const QorScrollCollision* scroll = mScroll.get();
    const uint32_t attr = scroll ? scroll->getChipAttr(point) : 0;
    if ((attr & 0xFF) == 0) return false;
    const uint32_t shape = shapeAt(point, attr);
    if (shape == kInnerShape) return false;
    const Cell cell = cellOf(point);
    if (!applyCellChange(shape, 0, cell.column, cell.row, chain)) return false;
    if (mConfig.secondLayer) applyCellChange(shape, mConfig.secondLayerIndex, cell.column, cell.row, chain);
    return true;
}

void cScrollCellControl::breakCell(const QorVector3& point, uint8_t effects) {
    const QorScrollCollision* scroll = mScroll.get();
    if (mDisableMask != 0 || !scroll || mCellWidth == 0 || mCellHeight == 0) return;
    const float width = float(mCellWidth), height = float(mCellHeight);
    const QorVector3 snapped((std::trunc(point.x / width) + 0.5f) * width,
                             std::trunc(point.y / height) * height, point.z);
    const uint32_t attr = scroll->getChipAttr(snapped);
    if ((attr & 0xFF) == 0) return;
    const uint32_t shape = shapeAt(snapped, attr);
    if (shape == kInnerShape) return;
    const Cell cell = cellOf(snapped);
    const uint32_t chip = scroll->getCell(0, cell.column, cell.row);

    const bool changed = changeCell(snapped, false);
    if (changed) {
        for (const Offset& n : kLookedAt[shape]) {
            if (n.dx == 0 && n.dy == 0) break;
            changeCell(
                QorVector3(snapped.x + width * float(n.dx), snapped.y + height * float(n.dy), snapped.z),
                true);
        }
    }
    if (isBreakableChip(chip) && effects != 0) playBreakEffects(snapped, cell, shape, chip, changed);
}

void cScrollCellControl::playBreakEffects(const QorVector3& snapped, Cell cell, uint32_t shape, uint32_t chip,
                                          bool changed) {
    const std::vector<CellOptionEntry>& table = cellOptionTable();
    if (mConfig.optionEntry >= table.size() || mConfig.blockSize == 0) return;
    const CellOptionEntry& entry = table[mConfig.optionEntry];
    const bool intact = chip < mConfig.firstChip + mConfig.blockSize;

    const uint32_t base = (chip - mConfig.firstChip) % mConfig.blockSize + mConfig.firstChip;
    const CellRule* rule = nullptr;
    for (const CellRule& candidate : entry.rules) {
        if (candidate.chip > base) break;
        rule = &candidate;
    }
    uint32_t effect = 0;
    bool extraPieces = false;
    if (rule) {
        effect = intact || rule->sec == 0 ? rule->effect : rule->sec;
        extraPieces = intact && (!rule->inf || rule->sec != 0);
    }

    if (rule && rule->inf) {
        const uint32_t key = uint32_t(cell.column) * 4096u + uint32_t(cell.row);
        if (mHitCoolDowns.count(key)) return;
        const std::shared_ptr<cApplication> application = getCurrentApplication();
        const float u = application ? float(application->randInt()) * 0x1p-32f : 0.0f;
        mHitCoolDowns[key] = 15.0f + 15.0f * u;
    } else if (!changed) {
        return;
    }
    if (effect == 0 || effect > mConfig.effects.size()) return;
    const BreakEffect& record = mConfig.effects[effect - 1];

    const float rise = (shape == 14 || shape == 15) ? 2.0f : 1.0f;
    const QorVector3 position(snapped.x, snapped.y + rise * float(mCellHeight), snapped.z);
    if (entry.debrisResource == 0 || !sCreateDebris) return;
    Debris debris;
    debris.resource = entry.debrisResource;
    debris.effect = effect;
    debris.pieceKind = uint8_t(record.pieceKind);
    debris.direction = kDebrisDirection[shape];
    debris.debrisA = uint8_t(record.debrisA);
    debris.debrisB = uint8_t(record.debrisB);
    debris.extraPieces = extraPieces;
    debris.position = position;
    if (QorTask* made = sCreateDebris(debris)) playBreakSound(made, record, snapped.x);
}

void cScrollCellControl::playBreakSound(QorTask* debris, const BreakEffect& record, float x) {
    if (record.soundId == kNoSound || !sPlayDebrisSe) return;
    BreakSound& sound = mBreakSounds[record.soundId];
    if (sound.timeLeft > 0.0f) return;
    const cTaskCamera* camera = mCamera.get();
    const float dx = x - (camera ? camera->mPos.x : 0.0f);
    QorSSoundEng::QorPlayer* old = sound.player.get();
    if (old && old->isPlaying() && !(old->getFlags() & QorSSoundEng::QorPlayer::kStopping))
        old->stop(2.0f, 0.0f);
    PlayerHandle played;
    sPlayDebrisSe(debris, record.soundId, played);
    sound.player = played;
    if (QorSSoundEng::QorPlayer* player = sound.player.get()) {
        player->setVolume(breakSoundVolume(dx));
        player->setPan(breakSoundPan(dx));
    }
    sound.timeLeft = 30.0f;
}

float cScrollCellControl::breakSoundVolume(float dx) {
    return getSoundSettings().getSeFactor() * distanceFactor(dx);
}

float cScrollCellControl::breakSoundPan(float dx) {
    return std::clamp(dx / 240.0f, -1.0f, 1.0f);
}

void cScrollCellControl::update(float step) {
    for (auto it = mHitCoolDowns.begin(); it != mHitCoolDowns.end();) {
        it->second -= step;
        it = it->second <= 0.0f ? mHitCoolDowns.erase(it) : std::next(it);
    }
    const float level = getSoundSettings().getSeFactor();
    for (auto it = mBreakSounds.begin(); it != mBreakSounds.end();) {
        BreakSound& sound = it->second;
        sound.timeLeft -= step;
        if (QorSSoundEng::QorPlayer* player = sound.player.get(); player && player->isPlaying()) {
            player->setVolume(level);
            ++it;
            continue;
        }
        it = mBreakSounds.erase(it);
    }
}

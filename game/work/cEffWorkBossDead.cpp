#include "game/work/cEffWorkBossDead.h"

WORK_DEFINE_DTI(cEffWorkBossDead, cActWork)

cEffWorkBossDead::~cEffWorkBossDead() = default;

QorTSharedPointer<cEffWorkBossDead> cEffWorkBossDead::createDarkPanel() {
    QorTSharedPointer<cEffWorkBossDead> panel(new cEffWorkBossDead(kDarkPanel, 0, 0, 0));
    const math::Vector3 camera = panel->getCameraPos();
    panel->mTween.setChannel(QorTween::kPositionX, camera.x);
    panel->mTween.setChannel(QorTween::kPositionY, camera.y);
    panel->mTween.commitPosition();
    QorWorkBase::setLayer(panel.get(), kTaskRoot);
    return panel;
}

void cEffWorkBossDead::startBlackInOut(float power, float) {
    shakeCamera(power, 0, 0, {0.0f, 0.0f, 0.0f, 0.0f});
    mActions.push_back("BlackInOut");
}

void cEffWorkBossDead::startBlackPanel(float, float, bool endWhenDone) {
    mActions.push_back("BlackPanel");
    if (endWhenDone) end();
}

void cEffWorkBossDead::startBlackThunder(uint32_t) {
    mActions.push_back("BlackThunder");
}

void cEffWorkBossDead::startCubePillar(uint32_t) {
    mActions.push_back("CubePillar");
    mState |= kStateDone;
}

void cEffWorkBossDead::startCube(const void*, uint32_t, bool first) {
    mActions.push_back(first ? "FirstCube" : "Cube");
}

void cEffWorkBossDead::startChangeExplosion() {
    mActions.push_back("ChangeExplosion");
}

void cEffWorkBossDead::startExplosionReady() {
    mActions.push_back("ExplosionReady");
    end();
}

void cEffWorkBossDead::startExplosion() {
    mActions.push_back("Explosion");
}

void cEffWorkBossDead::startWhiteChip() {
    mActions.push_back("WhiteChip");
}

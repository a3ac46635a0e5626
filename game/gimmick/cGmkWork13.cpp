#include "game/gimmick/cGmkWork13.h"

#include "game/player/cPlWork.h"

namespace {
// The player lies below the gimmicks and makes its board through this hook.
[[maybe_unused]] const bool kPlayerMakesBoards = [] {
    cPlWork::sCreateTutorialBoard = &cGmkWork13::createBoard;
    return true;
}();
} // namespace

GMK_DEFINE_DTI(cGmkWork13, cGmkWork)

cGmkWork13::cGmkWork13(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeTag)
    : cGmkWork(a, b, c, d, nodeTag) {}

cGmkWork13::cGmkWork13(const math::Vector3& position, int32_t panel)
    : cGmkWork(panel, 0, 0, 0, 0), mBasePos(position) {
    mLocalMatrix.setTranslation(position.x, position.y, position.z);
    for (int32_t axis = 0; axis < 3; ++axis)
        mTween.setChannel(QorTween::kPositionX + axis, (&position.x)[axis]);
    mTween.commitPosition();
}

QorTSharedPointer<cWork> cGmkWork13::createBoard(int32_t entry, int32_t layer, uint8_t displayMode) {
    QorTSharedPointer<cGmkWork13> board(new cGmkWork13(entry, 0, 0, 0, 0));
    board->mDisplayMode = displayMode;
    QorWorkBase::setLayer(board.get(), layer);
    return board;
}

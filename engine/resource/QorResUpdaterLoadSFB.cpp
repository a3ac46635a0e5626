#include "engine/resource/QorResUpdaterLoadSFB.h"

#include "engine/core/QorNameHash.h"
#include "engine/resource/QorSFileEng.h"

namespace {

uint32_t kindOf(uint32_t nameHash) {
    const QorSFileEng* files = QorSFileEng::getInstance();
    const tFileTableWin::QorRecord record = files ? files->findEntry(nameHash) : tFileTableWin::QorRecord();
    return record ? record.getKind() : 0;
}

} // namespace

QorResUpdaterLoadSFB::QorResUpdaterLoadSFB(uint32_t nameHash, QorSharedBuffer* buffer)
    : QorTResUpdaterLoad(nameHash, buffer) {
    startCoroutine(&QorResUpdaterLoadSFB::load, new QorCoArgsload({.kind = kindOf(nameHash)}), 0);
    start(false);
}

QorResUpdaterLoadSFB::~QorResUpdaterLoadSFB() = default;

CO_FUNC(QorResUpdaterLoadSFB, main) {
    CO_BEGIN(main);
    CO_END;
}

CO_FUNC(QorResUpdaterLoadSFB, load) {
    static const uint32_t bin = calcNameHash("bin"), ttf = calcNameHash("ttf"), ttc = calcNameHash("ttc"),
                          otf = calcNameHash("otf");
    CO_BEGIN(load);
    if (coArgs.kind == bin || coArgs.kind == ttf)
        CO_CALL(loadTTF);
    else if (coArgs.kind == ttc)
        CO_CALL(loadTTC);
    else if (coArgs.kind == otf)
        CO_CALL(loadOTF);
    else
        mFailed = 1;
    mFileBuffer.reset();
    if (mRes) mRes->setState(1);
    CO_END;
}

CO_FUNC(QorResUpdaterLoadSFB, loadTTC) {
    CO_BEGIN(loadTTC);
    CO_CALL(loadTTF);
    CO_END;
}

CO_FUNC(QorResUpdaterLoadSFB, loadOTF) {
    CO_BEGIN(loadOTF);
    CO_CALL(loadTTF);
    CO_END;
}

CO_FUNC(QorResUpdaterLoadSFB, loadTTF) {
    CO_BEGIN(loadTTF);
    mRes->setData(mFileBuffer.get());
    mFileBuffer.reset();
    CO_END;
}

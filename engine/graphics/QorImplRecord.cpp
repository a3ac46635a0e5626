#include "engine/graphics/QorImplRecord.h"

#include "engine/core/QorNameHash.h"
#include "engine/graphics/QorSGraEngCmd.h"
#include "engine/runtime/QorEngineSettings.h"

using QorGraCmd::Cmd;
using Record = QorSGraEng::QorImplRecord;

namespace {

// Serial of the first handle a record names.
template <class T> int32_t firstSerial(const T& cmd) {
    if constexpr (requires { cmd.mHandle; })
        return cmd.mHandle ? cmd.mHandle->getSerial() : 0;
    else if constexpr (requires { cmd.mShader; })
        return cmd.mShader ? cmd.mShader->getSerial() : 0;
    else if constexpr (requires { cmd.mColor->getSerial(); })
        return cmd.mColor ? cmd.mColor->getSerial() : 0;
    else
        return 0;
}

void setVertexUniform(const char* name, const void* source, uint32_t count) {
    if (QorSGraEng* engine = QorSGraEng::getInstance())
        engine->setUniformData(0, calcNameHash(name), source, count, 0);
}

// What a record does beyond being logged.
template <class T> void run(Record&, T&) {}

template <> void run(Record& impl, QorSGraEng::CmdBeginScene&) {
    impl.beginScene();
}
template <> void run(Record& impl, QorSGraEng::CmdFlip&) {
    impl.flip();
}
template <> void run(Record&, QorSGraEng::CmdSetViewProjMat& cmd) {
    setVertexUniform("VIEW_PROJ_MATRIX", cmd.mViewProj.data(), sizeof(cmd.mViewProj));
    setVertexUniform("MODEL_MATRIX", cmd.mModel.data(), sizeof(cmd.mModel));
}
template <> void run(Record&, QorSGraEng::CmdSetModelMat& cmd) {
    setVertexUniform("MODEL_MATRIX", cmd.mModel.data(), sizeof(cmd.mModel));
}
template <> void run(Record&, QorSGraEng::CmdSetModColor& cmd) {
    setVertexUniform("MOD_COLOR", cmd.mColor, sizeof(cmd.mColor));
}
template <> void run(Record&, QorSGraEng::CmdSetAddColor& cmd) {
    setVertexUniform("ADD_COLOR", cmd.mColor, sizeof(cmd.mColor));
}
template <> void run(Record&, QorSGraEng::CmdSetCurrentSeparateShader& cmd) {
    QorSGraEng* engine = QorSGraEng::getInstance();
    auto* impl = cmd.mHandle ? cmd.mHandle->getImpl() : nullptr;
    if (engine && impl) engine->applyUniformLayout(impl->mStage, impl->mLayout.get());
}
template <> void run(Record&, QorSGraEng::CmdSetUniformData& cmd) {
    if (QorSGraEng* engine = QorSGraEng::getInstance())
        engine->setUniformData(cmd.mStage, cmd.mNameHash, cmd.mPayload, cmd.mCount, cmd.mFirst);
}

template <class T> void handle(QorSGraEng::QorImpl& impl, Cmd& cmd) {
    T& record = static_cast<T&>(cmd);
    Record& self = static_cast<Record&>(impl);
    self.log(cmd, firstSerial(record));
    run(self, record);
}

// Code 5 has no record.
void handleEmpty(QorSGraEng::QorImpl& impl, Cmd& cmd) {
    static_cast<Record&>(impl).log(cmd, 0);
}

using G = QorSGraEng;
const QorSGraEng::QorImpl::CmdHandler kHandlers[QorSGraEng::kCmdCodeCount] = {
    handle<G::CmdInit>,
    handle<G::CmdBeginScene>,
    handle<G::CmdEndScene>,
    handle<G::CmdClear>,
    handle<G::CmdFlip>,
    handleEmpty,
    handle<G::CmdCreateIB>,
    handle<G::CmdWriteIB>,
    handle<G::CmdDeleteIB>,
    handle<G::CmdSetCurrentIB>,
    handle<G::CmdCreateVB>,
    handle<G::CmdWriteVB>,
    handle<G::CmdDeleteVB>,
    handle<G::CmdSetCurrentVB>,
    handle<G::CmdCreateShader>,
    handle<G::CmdDeleteShader>,
    handle<G::CmdSetCurrentShader>,
    handle<G::CmdDraw>,
    handle<G::CmdDrawIndexed>,
    handle<G::CmdCreateTex>,
    handle<G::CmdWriteTex>,
    handle<G::CmdDeleteTex>,
    handle<G::CmdExportTex>,
    handle<G::CmdSetCurrentTex>,
    handle<G::CmdSetViewProjMat>,
    handle<G::CmdSetCissorRect>,
    handle<G::CmdSetBlendMode>,
    handle<G::CmdSetSamplerState>,
    handleEmpty, // CmdCreateRTarget
    handle<G::CmdSetCurrentRTarget>,
    handle<G::CmdDeleteRTarget>,
    handle<G::CmdSetFaceCullingMode>,
    handle<G::CmdSetCurrentDisplay>,
    handle<G::CmdTransferBuffer>,
    handle<G::CmdSetModColor>,
    handle<G::CmdSetAddColor>,
    handle<G::CmdSetModelMat>,
    handle<G::CmdSetColorMask>,
    handle<G::CmdSetRenderState>,
    handle<G::CmdSetStencilFunc>,
    handle<G::CmdSetStencilOp>,
    handleEmpty, // CmdCompileShader
    handle<G::CmdCreateSeparateShader>,
    handle<G::CmdSetCurrentSeparateShader>,
    handle<G::CmdDeleteSeparateShader>,
    handle<G::CmdSetUniformData>,
    handle<G::CmdDispatchCompute>,
};

const QorSGraEng::QorBackEnd kRecordBackEnd =
    makeBackEnd<Record, QorTNoDeviceHandleImpl<G::QorHandleIB::QorImpl, G::QorResIB>,
                QorTNoDeviceHandleImpl<G::QorHandleVB::QorImpl, G::QorResVB>, G::QorHandleShader::QorImpl,
                G::QorHandleSeparateShader::QorImpl,
                QorTNoDeviceHandleImpl<G::QorHandleTexture::QorImpl, G::QorResTexture>,
                QorTNoDeviceHandleImpl<G::QorHandleRTarget::QorImpl, G::QorResRTarget>>();

// Until the back ends that draw register themselves, this one runs in their place.
const bool kRegistered = [] {
    QorSGraEng::registerBackEnd(0, &kRecordBackEnd, true);
    QorSGraEng::registerBackEnd(1, &kRecordBackEnd, true);
    return true;
}();

} // namespace

QorSGraEng::QorImplRecord::QorImplRecord(QorCmdQueue* queue) : QorImpl(queue) {}

QorSGraEng::QorImplRecord::~QorImplRecord() = default;

bool QorSGraEng::QorImplRecord::execute() {
    return executeCmds(kHandlers);
}

int32_t QorSGraEng::QorImplRecord::getScreenWidth() {
    return getEngineSettings().screenWidth;
}

int32_t QorSGraEng::QorImplRecord::getScreenHeight() {
    return getEngineSettings().screenHeight;
}

std::vector<uint32_t> QorSGraEng::QorImplRecord::getLoggedCodes() const {
    std::vector<uint32_t> codes;
    for (const Entry& e : mLog) codes.push_back(e.mCode);
    return codes;
}

#include "engine/graphics/QorImplRecord.h"

#include "engine/core/QorNameHash.h"
#include "engine/graphics/QorCmdHandlerTable.h"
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
void makeCurrent(const QorSGraEng::QorHandleSeparateShader* handle) {
    QorSGraEng* engine = QorSGraEng::getInstance();
    auto* impl = handle ? handle->getImpl() : nullptr;
    if (engine && impl) engine->applyUniformLayout(impl->mStage, impl->mLayout.get());
}
template <> void run(Record&, QorSGraEng::CmdSetCurrentSeparateShader& cmd) {
    makeCurrent(cmd.mHandle.get());
}

// The "device" compiler: a non-empty text is its own code.
struct RecordCompiler : QorSGraEng::QorResShaderSource::QorCompiler {
    bool compile(const QorString& source, const QorString&, std::vector<uint8_t>& code,
                 QorString& message) override {
        if (source.isEmpty()) {
            message = "empty shader source";
            return false;
        }
        const char* text = source.getText();
        code.assign(text, text + source.getByteLength());
        return true;
    }
    bool createShader(QorSGraEng::QorHandleSeparateShader&, const QorGraCmd::BufferView&,
                      QorString&) override {
        return true;
    }
};

// A shader program: its vertex and pixel stages.
struct RecordShader : QorSGraEng::QorHandleShader::QorImpl {
    using QorImpl::QorImpl;
    QorSGraEng::QorResSeparateShader::SPtr mStages[2];
};

template <> void run(Record&, QorSGraEng::CmdCompileShader& cmd) {
    RecordCompiler compiler;
    if (cmd.mSource) cmd.mSource->compile(compiler);
}
// Builds both stages from the texts, as the first back end does.
template <> void run(Record&, QorSGraEng::CmdCreateShader& cmd) {
    auto* impl = cmd.mHandle ? static_cast<RecordShader*>(cmd.mHandle->getImpl()) : nullptr;
    if (!impl) return;
    const QorString* texts[2][2] = {{&cmd.mVertexSource, &cmd.mVertexProfile},
                                    {&cmd.mPixelSource, &cmd.mPixelProfile}};
    for (int32_t stage = 0; stage < 2; ++stage) {
        QorSGraEng::QorResShaderSource::SPtr source(new QorSGraEng::QorResShaderSource(
            texts[stage][0]->getText(), texts[stage][1]->getText(), stage, nullptr));
        if (stage == 0) source->setVertexElements(cmd.mElements);
        RecordCompiler compiler;
        source->compile(compiler);
        impl->mStages[stage] = source->getSeparateShader();
    }
}
template <> void run(Record&, QorSGraEng::CmdSetCurrentShader& cmd) {
    auto* impl = cmd.mHandle ? static_cast<RecordShader*>(cmd.mHandle->getImpl()) : nullptr;
    if (!impl) return;
    for (const auto& stage : impl->mStages) makeCurrent(stage ? stage->getHandle().get() : nullptr);
}
template <> void run(Record&, QorSGraEng::CmdSetUniformData& cmd) {
    if (QorSGraEng* engine = QorSGraEng::getInstance())
        engine->setUniformData(cmd.mStage, cmd.mNameHash, cmd.mPayload, cmd.mCount, cmd.mFirst);
}

using G = QorSGraEng;

struct Handlers {
    template <class T> static void handle(G::QorImpl& impl, Cmd& cmd) {
        T& record = static_cast<T&>(cmd);
        Record& self = static_cast<Record&>(impl);
        self.log(cmd, firstSerial(record));
        run(self, record);
    }
    // Code 5 has no record.
    static void handleNone(G::QorImpl& impl, Cmd& cmd) { static_cast<Record&>(impl).log(cmd, 0); }
};

const QorSGraEng::QorBackEnd kRecordBackEnd =
    makeBackEnd<Record, QorTNoDeviceHandleImpl<G::QorHandleIB::QorImpl, G::QorResIB>,
                QorTNoDeviceHandleImpl<G::QorHandleVB::QorImpl, G::QorResVB>, RecordShader,
                G::QorHandleSeparateShader::QorImpl,
                QorTNoDeviceHandleImpl<G::QorHandleTexture::QorImpl, G::QorResTexture>,
                QorTNoDeviceHandleImpl<G::QorHandleRTarget::QorImpl, G::QorResRTarget>>();

// A back end that draws, once registered for a value, takes its place.
const bool kRegistered = [] {
    QorSGraEng::registerBackEnd(0, &kRecordBackEnd, true);
    QorSGraEng::registerBackEnd(1, &kRecordBackEnd, true);
    return true;
}();

} // namespace

QorSGraEng::QorImplRecord::QorScopedSelect::QorScopedSelect(int32_t selector)
    : mSelector(selector), mPrevious(findBackEnd(selector)) {
    registerBackEnd(selector, &kRecordBackEnd);
}

QorSGraEng::QorImplRecord::QorScopedSelect::~QorScopedSelect() {
    registerBackEnd(mSelector, mPrevious);
}

QorSGraEng::QorImplRecord::QorImplRecord(QorCmdQueue* queue) : QorImpl(queue) {}

QorSGraEng::QorImplRecord::~QorImplRecord() = default;

bool QorSGraEng::QorImplRecord::execute() {
    return executeCmds(QorCmdHandlerTable<Handlers>::get());
}

int32_t QorSGraEng::QorImplRecord::getScreenWidth() {
    return getEngineSettings().screenWidth;
}

int32_t QorSGraEng::QorImplRecord::getScreenHeight() {
    return getEngineSettings().screenHeight;
}

void QorSGraEng::QorImplRecord::log(const QorGraCmd::Cmd& cmd, int32_t serial) {
    if (mLog.size() >= kLogLimit) mLog.erase(mLog.begin(), mLog.begin() + kLogLimit / 2);
    mLog.push_back({cmd.mCode, cmd.mSize, serial});
}

std::vector<uint32_t> QorSGraEng::QorImplRecord::getLoggedCodes() const {
    std::vector<uint32_t> codes;
    for (const Entry& e : mLog) codes.push_back(e.mCode);
    return codes;
}

#pragma once
// One shader stage as source text, compiled on the executing side when its
// CmdCompileShader runs. Compiling yields the stage's separate shader. Our
// shader sources are GLSL; the profile only selects the stage.

#include "engine/graphics/QorSGraEngRes.h"

#include <cstdint>
#include <vector>

class QorSGraEng::QorResShaderSource : public QorRes {
public:
    using SPtr = QorTSharedPointer<QorResShaderSource>;

    // What a back end does for a compilation.
    class QorCompiler {
    public:
        virtual ~QorCompiler();
        // Compiles the text with the profile and the entry point "main". On
        // failure returns false, with the compiler's message when it gave one.
        virtual bool compile(const QorString& source, const QorString& profile, std::vector<uint8_t>& code,
                             QorString& message) = 0;
        // Creates the stage's device shader from the code, as executing
        // CmdCreateSeparateShader does; false when that failed, with its log.
        virtual bool createShader(QorHandleSeparateShader& handle, const QorGraCmd::BufferView& code,
                                  QorString& log) = 0;
    };

    // Takes over the separate shader, which may be null.
    QorResShaderSource(const char* source, const char* profile, int32_t stage,
                       QorResSeparateShader* separateShader);
    ~QorResShaderSource() override;

    QorResSeparateShader* getSeparateShader() const { return mSeparateShader.get(); }
    void setVertexElements(const VertexElements& elements) { mElements = elements; }

    // Runs on the executing side. Compiling again reuses the separate shader.
    void compile(QorCompiler& compiler);

    // Read by the recording side only after the buffer that compiled it ran.
    const QorString& getLog() const { return mLog; }
    bool isFailed() const { return mFailed; }
    bool isCompiled() const { return mCompiled; }
    QorSharedBuffer* getCode() const { return mCode.get(); }
    int32_t getStage() const { return mStage; }

private:
    QorString mSource;
    QorString mProfile;
    QorString mLog;
    int32_t mStage;
    QorTSharedPointer<QorResSeparateShader> mSeparateShader;
    // Empty: a compiled vertex stage uses the built-in vertex layout.
    QorTSharedPointer<QorSharedBuffer> mLayout;
    QorTSharedPointer<QorSharedBuffer> mCode;
    VertexElements mElements;
    bool mFailed = false;
    bool mCompiled = false;
};

struct QorSGraEng::CmdCompileShader : QorGraCmd::QorTCmd<41, CmdCompileShader> {
    explicit CmdCompileShader(QorResShaderSource& source) : mSource(&source) {}
    QorResShaderSource::SPtr mSource;
};

#pragma once
// A back end's handler table: one handler per command code, built from the
// back end's handler template so every back end lists the records once and in
// code order.

#include "engine/graphics/QorResShaderSource.h"
#include "engine/graphics/QorSGraEngRes.h"

// Handlers provides `template <class T> static void handle(QorSGraEng::QorImpl&,
// QorGraCmd::Cmd&)` for each record class and `static void handleNone(...)`
// for code 5, which has no record.
template <class Handlers> class QorCmdHandlerTable {
public:
    using CmdHandler = QorSGraEng::QorImpl::CmdHandler;

    static const CmdHandler* get() {
        using G = QorSGraEng;
        static const CmdHandler table[G::kCmdCodeCount] = {
            at<G::CmdInit, 0>(),
            at<G::CmdBeginScene, 1>(),
            at<G::CmdEndScene, 2>(),
            at<G::CmdClear, 3>(),
            at<G::CmdFlip, 4>(),
            &Handlers::handleNone,
            at<G::CmdCreateIB, 6>(),
            at<G::CmdWriteIB, 7>(),
            at<G::CmdDeleteIB, 8>(),
            at<G::CmdSetCurrentIB, 9>(),
            at<G::CmdCreateVB, 10>(),
            at<G::CmdWriteVB, 11>(),
            at<G::CmdDeleteVB, 12>(),
            at<G::CmdSetCurrentVB, 13>(),
            at<G::CmdCreateShader, 14>(),
            at<G::CmdDeleteShader, 15>(),
            at<G::CmdSetCurrentShader, 16>(),
            at<G::CmdDraw, 17>(),
            at<G::CmdDrawIndexed, 18>(),
            at<G::CmdCreateTex, 19>(),
            at<G::CmdWriteTex, 20>(),
            at<G::CmdDeleteTex, 21>(),
            at<G::CmdExportTex, 22>(),
            at<G::CmdSetCurrentTex, 23>(),
            at<G::CmdSetViewProjMat, 24>(),
            at<G::CmdSetCissorRect, 25>(),
            at<G::CmdSetBlendMode, 26>(),
            at<G::CmdSetSamplerState, 27>(),
            at<G::CmdCreateRTarget, 28>(),
            at<G::CmdSetCurrentRTarget, 29>(),
            at<G::CmdDeleteRTarget, 30>(),
            at<G::CmdSetFaceCullingMode, 31>(),
            at<G::CmdSetCurrentDisplay, 32>(),
            at<G::CmdTransferBuffer, 33>(),
            at<G::CmdSetModColor, 34>(),
            at<G::CmdSetAddColor, 35>(),
            at<G::CmdSetModelMat, 36>(),
            at<G::CmdSetColorMask, 37>(),
            at<G::CmdSetRenderState, 38>(),
            at<G::CmdSetStencilFunc, 39>(),
            at<G::CmdSetStencilOp, 40>(),
            at<G::CmdCompileShader, 41>(),
            at<G::CmdCreateSeparateShader, 42>(),
            at<G::CmdSetCurrentSeparateShader, 43>(),
            at<G::CmdDeleteSeparateShader, 44>(),
            at<G::CmdSetUniformData, 45>(),
            at<G::CmdDispatchCompute, 46>(),
        };
        return table;
    }

private:
    template <class T, uint32_t Code> static constexpr CmdHandler at() {
        static_assert(T::kCode == Code, "each record stands at the index of its code");
        return &Handlers::template handle<T>;
    }
};

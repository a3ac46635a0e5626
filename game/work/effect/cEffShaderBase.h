#pragma once
// The base of every screen-filter effect: an effect work that draws nothing
// itself and fixes the shape of a filter's life. Its main coroutine runs
// coInitialize to its end, then coMain for the rest of the effect's life;
// with the base coInitialize both start in the effect's first update, so a
// filter's sequence and its first uniforms appear in that frame. Nothing in
// the base ends the effect: its creator does, and the filter's sequences,
// child tasks of the effect, go with it.
//
// A filter overrides coMain only, keeps its sequence handle in coMain's
// locals, and is made by class name through its descriptor (default factory
// only):
//
//     class cEffShaderSepia : public cEffShaderBase {
//         EFF_SHADER_DECLARE_DTI(cEffShaderSepia)
//         bool coMain(QorContext& coContext, Stack& coStack) override;
//     };
//     EFF_SHADER_DEFINE_DTI(cEffShaderSepia, cEffShaderBase)
//
//     CO_FUNC(cEffShaderSepia, coMain) {
//         struct QorCoLocalImpl : QorCoLocal { cObjSeq seq; };
//         CO_BEGIN(coMain);
//         startFilterSequence(coLocal.seq, 168, kSepiaSequence);
//         for (;;) {
//             storeFilterUniform(coLocal.seq, kSepiaIntensity, {1.0f});
//             CO_SLEEP(0);
//         }
//         CO_END;
//     }

#include "game/work/effect/cEffWork.h"

#include <cstdint>
#include <initializer_list>

class cObjSeq;

// A filter's descriptor: named after the class, with the default factory
// only; creating it with creation values gives null.
#define EFF_SHADER_DECLARE_DTI(Class)                                                                        \
public:                                                                                                      \
    class MyDTI final : public cWorkDTI {                                                                    \
    public:                                                                                                  \
        MyDTI();                                                                                             \
        QorObjectBase* create() const override;                                                              \
    };                                                                                                       \
    static MyDTI sMyDTI;                                                                                     \
    const QorDTI* getDTI() const override;
#define EFF_SHADER_DEFINE_DTI(Class, Parent)                                                                 \
    Class::MyDTI::MyDTI() : cWorkDTI(#Class, &Parent::sMyDTI, sizeof(Class)) {}                              \
    QorObjectBase* Class::MyDTI::create() const {                                                            \
        return new Class();                                                                                  \
    }                                                                                                        \
    const QorDTI* Class::getDTI() const {                                                                    \
        return &sMyDTI;                                                                                      \
    }                                                                                                        \
    Class::MyDTI Class::sMyDTI;

class cEffShaderBase : public cEffWork {
    EFF_SHADER_DECLARE_DTI(cEffShaderBase)

    cEffShaderBase() = default;
    ~cEffShaderBase() override;

    // coInitialize, then coMain, each waited for; then the effect's main ends.
    bool main(QorContext& coContext, Stack& coStack) override;
    // Empty; no filter overrides it.
    virtual void reservedHook();
    // Ends at its first step.
    CO_ARGS(coInitialize, );
    virtual bool coInitialize(QorTask::QorContext& coContext, QorTask::Stack& coStack);
    // Waits a frame at every step, for ever.
    CO_ARGS(coMain, );
    virtual bool coMain(QorTask::QorContext& coContext, QorTask::Stack& coStack);

    // The first step every filter shares: a sequence of the screen-filter
    // resource under the effect's own block, at the draw priority, playing
    // the sequence of the hash under the handle's name.
    QorObjSeq* startFilterSequence(cObjSeq& handle, int32_t drawPriority, uint32_t sequenceHash);
    // Stores the words as element 0 of the uniform on the scene object of the
    // handle's node "Root"; nothing without a sequence or that node.
    static void storeFilterUniform(const cObjSeq& handle, uint32_t uniformHash, const float* words,
                                   uint32_t count);
    static void storeFilterUniform(const cObjSeq& handle, uint32_t uniformHash,
                                   std::initializer_list<float> words);
};

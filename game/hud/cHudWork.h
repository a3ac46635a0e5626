#pragma once
// The base of every HUD and menu piece: a cWork with no state of its own that
// marks the work as HUD and gives the family one descriptor to derive from.
// What the pieces share are conventions, kept here as helpers:
//
//     cHudGauge::cHudGauge() {                      // a piece's constructor
//         mLayout.mParentParams = this;             // its layout block
//         QorObjSeq* seq = createHudLayout(kLayoutRes, &mLayout, kHudLayoutPriority,
//                                          kInAnimation, mPlayerName);
//         ...
//         finishHudConstruction();                  // full speed, own colours
//     }
//     owner->addHudChild(gauge);                    // node word, layer, block
//     HUD_CHANGE_ACTION(coActionOpen);              // ends 128 and 384 first
//
// A piece under world slow motion thus advances at normal speed and keeps its
// own colours. A missing node or animation leaves the piece without that part.

#include "engine/core/QorString.h"
#include "game/work/cWork.h"

#include <cstdint>

class QorObjSeq;

class cHudWork : public cWork {
    WORK_DECLARE_DTI(cHudWork)

    // Coroutine groups of the HUD: the action, its companions ended with it,
    // sub-actions and secondary animations, and cWork's post-process.
    static constexpr uint32_t kGroupAction = 128;
    static constexpr uint32_t kGroupSubAction = 144;
    static constexpr uint32_t kGroupSecondary = 256;
    static constexpr uint32_t kGroupActionCompanion = 384;
    static constexpr uint32_t kGroupPostProc = 512;
    // The drawing layer of top-level HUD works.
    static constexpr int32_t kHudLayer = 19;
    // The draw priority of the in-game pieces' layouts.
    static constexpr int32_t kHudLayoutPriority = 224;
    // The shared shader resource and its two interface shader sets.
    static constexpr uint32_t kInterfaceShaderResource = 0x042C9AA9u;
    static constexpr uint32_t kInterfaceShaderSet = 0xEE5D2410u;
    static constexpr uint32_t kInterfaceShaderSetAlt = 0x0E52FF82u;

    // The node word stays as the task node set it.
    cHudWork() : cWork() {}
    cHudWork(int32_t a, int32_t b, int32_t c, int32_t d, uint32_t nodeWord = 0);
    ~cHudWork() override;

    // The action switch: ends groups 128 and 384, announces the coroutine's
    // name hash as the current action and starts it in 128. The record comes
    // back for the caller to keep: its end flag tells when the action is over.
    template <class T, class A>
    QorTSharedPointer<A> changeAction(const char* name, bool (T::*coroutine)(QorContext&, Stack&), A* args) {
        QorTSharedPointer<A> record(args);
        switchAction(name, toCoFunc(coroutine), args);
        return record;
    }

    // A layout sequence of the resource under `layout` (the work's own block
    // when null), on the current scene's interface drawing list at the
    // priority (its sub-sequences too), playing the animation as the player;
    // its "Root" node takes the interface shader set (or the alternative one)
    // and it does not take over the additive colour or the time scale.
    QorObjSeq* createHudLayout(uint32_t resourceHash, QorObjParams* layout, int32_t priority,
                               uint32_t animation, const QorString& playerName, bool altShader = false);
    // The last step of a piece's constructor: ends the post-process and, unless
    // the piece keeps them, the inheritance of colours and time scale.
    void finishHudConstruction(bool keepInheritance = false);
    // Makes the piece this work's last child with this work's node word and
    // layer, its block under this work's.
    void addHudChild(cHudWork* piece);
    // A menu's sound cue: at once, in the action group, following the pitch;
    // the handle is dropped under the shared-instance lock.
    void playMenuCue(uint64_t cue);
    // Puts a top-level work on layer 19 of the current scene context, under
    // the interface root block (the layer's own without a rendering info).
    void attachToHudLayer();

private:
    void switchAction(const char* name, CoFunc coroutine, QorCoArgs* args);
};

// In a member of a HUD class: switches to the class's coroutine of that name
// with a record built from the remaining arguments; yields the record.
#define HUD_CHANGE_ACTION(name, ...)                                                                         \
    changeAction(#name, &std::remove_pointer_t<decltype(this)>::name, new QorCoArgs##name(__VA_ARGS__))

// A menu page's slide and fade at c (1 at the start, 0 at the end): the block
// moved by x in x (the identity at 0) and its alpha, each between its ends.
void hudSlideFade(QorObjParams& block, float c, float fromX, float toX, float fromAlpha, float toAlpha);

// The language index (0 to 12) of the current file-name suffix resolver.
uint8_t getCurrentLanguageIndex();

// Gives the node of the sequence the interface shader set (the alternative
// one); nothing when the sequence has no such node.
void hudNodeInterfaceShader(QorObjSeq* sequence, uint32_t nodeName);
void hudNodeInterfaceShaderAlt(QorObjSeq* sequence, uint32_t nodeName);

// A sequence's four-float effect vector: the uniform of this name on the
// scene object of each of its nodes, where the sequence's shaders read it.
inline constexpr char kHudEffectVectorUniform[] = "EFFECT_VECTOR";
void hudSetEffectVector(QorObjSeq* sequence, const float (&values)[4]);

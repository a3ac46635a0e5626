#pragma once
// The loader of scalable fonts ("sfb", and the game's "ttf" and "otf"): keeps
// the bytes of a TrueType, TrueType-collection or OpenType file whole for the
// font engine. The file's kind word in the file engine's table picks the
// coroutine; a kind other than "bin", "ttf", "ttc" or "otf" fails.

#include "engine/resource/QorResSCLFont.h"
#include "engine/resource/QorTResUpdaterLoad.h"

#include <cstdint>

class QorResUpdaterLoadSFB : public QorTResUpdaterLoad<QorResSCLFont> {
public:
    // Looks the key up in the file engine's table (kind 0 without one) and
    // finishes before it returns.
    QorResUpdaterLoadSFB(uint32_t nameHash, QorSharedBuffer* buffer);
    ~QorResUpdaterLoadSFB() override;

    // Only finishes: the load coroutines do the work.
    bool main(QorContext& coContext, Stack& coStack) override;
    // Group 0, after main; the kind word in its record.
    CO_ARGS(load, uint32_t kind = 0;);
    virtual bool load(QorContext& coContext, Stack& coStack);
    CO_FUNC_PROTO(loadTTF, );
    CO_FUNC_PROTO(loadTTC, );
    CO_FUNC_PROTO(loadOTF, );

protected:
    void decode() override {}
};

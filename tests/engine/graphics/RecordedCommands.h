#pragma once
// What a test reads back of the graphics engine: the records of its current
// buffer not yet executed, in order.

#include "engine/graphics/QorGraCmd.h"
#include "engine/graphics/QorSGraEng.h"

#include <cstdint>
#include <vector>

inline std::vector<const QorGraCmd::Cmd*> recordedCommands(QorSGraEng& graphics) {
    std::vector<const QorGraCmd::Cmd*> out;
    graphics.getCmdQueue().getCurrentBuffer()->forEach(
        [&out](const QorGraCmd::Cmd& cmd, uint32_t) { out.push_back(&cmd); });
    return out;
}

inline std::vector<uint32_t> recordedCodes(QorSGraEng& graphics) {
    std::vector<uint32_t> out;
    for (const QorGraCmd::Cmd* cmd : recordedCommands(graphics)) out.push_back(cmd->mCode);
    return out;
}

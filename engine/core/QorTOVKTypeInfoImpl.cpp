#include "engine/core/QorTOVKTypeInfoImpl.h"

bool selectOVKOperand(QorOVKVariableStack& stack, void*) {
    const auto* condition = static_cast<const uint8_t*>(stack.at(2).getAddress());
    const uint32_t chosenDepth = condition && *condition ? 1 : 0;
    const QorOVKVariable chosen = stack.at(chosenDepth);
    for (uint32_t depth = 0; depth < 3; ++depth) {
        // The chosen entry's values pass to the pushed copy.
        if (depth == chosenDepth)
            stack.popKeep();
        else
            stack.pop();
    }
    stack.push(chosen);
    return true;
}

#pragma once
// What a hit on a breakable map cell produces, per map configuration: the
// debris resource and, by chip number, the break effect of the first hit and
// of later hits and whether broken cells keep reacting. Written as rule
// strings and parsed once:
//
//     "0100=1,SEC=8,INF"   chips from 0x100: effect 1 while intact, effect 8
//                          once broken, and hits keep producing it
//     "01C0=3"             chips from 0x1C0: effect 3, only on the hit that
//                          changes the cell
//
// The rules of an entry ascend by chip number; a chip below the first rule
// gets nothing.

#include <cstdint>
#include <initializer_list>
#include <vector>

struct CellRule {
    uint32_t chip = 0;
    uint32_t sec = 0;
    uint32_t effect = 0;
    uint8_t inf = 0;
};

struct CellOptionEntry {
    // Name hash of the debris sequence resource; 0: no debris.
    uint32_t debrisResource = 0;
    std::vector<CellRule> rules;
};

// One rule per string.
CellOptionEntry parseCellRules(uint32_t debrisResource, std::initializer_list<const char*> rules);
CellRule parseCellRule(const char* rule);

// The 38 entries, built at start-up.
const std::vector<CellOptionEntry>& cellOptionTable();

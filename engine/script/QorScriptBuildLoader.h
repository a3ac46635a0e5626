#pragma once
// Loads a script build, the binary block the editor compiles task scripts
// into, into a class table: script classes, tables with their record classes,
// functions, member and static variables and inspector layouts.
//
// The block comes from outside, and loading has effects that cannot be taken
// back (static initialisers run, table entries are replaced), so the whole
// block is checked before anything of it is loaded.

#include "engine/table/QorResTaskScriptScope.h"

#include <cstdint>
#include <span>

// Loads every module of the block in order. False, with nothing loaded, when
// any part of the block breaks the format. What the format allows but cannot
// resolve (an unknown base, a static of an unregistered type, a column naming
// a class that is not an earlier table) is skipped, not rejected.
bool loadScriptBuild(std::span<const uint8_t> block, QorResTaskScriptScope::QorClassTable& table);

// The check alone: true when loadScriptBuild would load the block.
bool checkScriptBuild(std::span<const uint8_t> block);

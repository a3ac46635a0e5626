#pragma once
// Logical names of the localised text tables, the main sound archives and the
// first add-on's text tables, translated to the names they are stored under.

// The storage path of a logical file name (UTF-8, NUL-terminated). Names the
// table does not hold come back as the very same pointer. Matching is by name
// hash only. Thread-safe; never allocates after the first call.
const char* getStoragePath(const char* logicalName);

// Number of names the table holds.
unsigned getStoragePathCount();

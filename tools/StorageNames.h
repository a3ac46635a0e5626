#pragma once
// The logical names that the program's storage file table translates, with
// their storage paths. The engine's table is generated from this list
// (tools/generators/gen_storage_file_table.cpp), so the two never drift apart.

#include <string>
#include <string_view>
#include <vector>

struct StorageName {
    std::string logicalName;
    std::string storagePath;
};

// The storage path of one logical name: "Steam/" + MD5 hex of the name;
// "Addon:1:" names keep the prefix in front of the digested rest; a sound
// archive "Sounds/<archive>" digests "<archive>.bisar" (the folder is dropped).
std::string storagePathOf(std::string_view logicalName);

// Every logical name of the table, in a fixed order.
std::vector<StorageName> makeStorageNames();

// The C++ initialiser rows the engine includes: one "{key, path}," row per name.
std::string writeStorageTableRows(const std::vector<StorageName>& names);

#pragma once
// The resources the action stage preloads, as lists of resource ids (name
// hashes, in load order) built once at start-up. A list vector is indexed by
// stage or area number; a null entry loads nothing. A language array is
// indexed by the language index: entries 0 to 11 are set, Russian, Dutch and
// Simplified Chinese share the English target, 12 and 13 are null.

#include <array>
#include <cstdint>
#include <vector>

using ResourceIdList = std::vector<uint32_t>;
using ResourceListVector = std::vector<const ResourceIdList*>;
template <class T> using ResourceLangArray = std::array<const T*, 14>;

const ResourceIdList& getResidentList();
const ResourceLangArray<ResourceIdList>& getResidentLangLists();
// 32 entries by stage number.
const ResourceListVector& getStageLists();
// 84 entries by area number.
const ResourceListVector& getAreaLists();
const ResourceLangArray<ResourceListVector>& getAreaLangLists();
// Three entries, all the same list; only the first is read.
const ResourceListVector& getPlLists();
const ResourceLangArray<ResourceListVector>& getPlLangLists();
// 32 entries by stage number: the add-on stages' resources, loaded one by one.
const ResourceListVector& getAddonLists();

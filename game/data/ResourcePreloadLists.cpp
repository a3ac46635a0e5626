#include "game/data/ResourcePreloadLists.h"

#include "engine/core/QorNameHash.h"
#include "game/preload/ResourcePreloadNames.h"

#include <initializer_list>
#include <iterator>
#include <map>

namespace {

using namespace ResourcePreloadNames;

constexpr size_t kStageCount = 32;
constexpr size_t kAreaCount = 84;
constexpr size_t kPlCount = 3;
// The languages that have lists of their own; the others read these.
constexpr int32_t kListLanguages[] = {0, 1, 2, 3, 4, 5, 6, 10, 11};
constexpr int32_t kEnglishListUsers[] = {7, 8, 9};

ResourceIdList idsOf(std::initializer_list<const char*> names) {
    ResourceIdList ids;
    for (const char* name : names) ids.push_back(calcNameHash(name));
    return ids;
}

template <size_t N> ResourceIdList idsOf(const char* const (&names)[N]) {
    ResourceIdList ids;
    for (const char* name : names) ids.push_back(calcNameHash(name));
    return ids;
}

// The ids known as such, then the named ones.
template <size_t M, size_t N>
ResourceIdList idsOf(const uint32_t (&ids)[M], const char* const (&names)[N]) {
    ResourceIdList list(std::begin(ids), std::end(ids));
    const ResourceIdList named = idsOf(names);
    list.insert(list.end(), named.begin(), named.end());
    return list;
}

// The lists of a table, and the vector of its size pointing at them.
struct ListVector {
    template <size_t N> ListVector(const IndexedNames (&table)[N], size_t size) : vector(size, nullptr) {
        for (const IndexedNames& row : table)
            vector.at(size_t(row.index)) = &(lists[row.index] = idsOf(row.names));
    }
    ListVector(const ResourceIdList* shared, size_t size) : vector(size, shared) {}
    ListVector(const ListVector&) = delete;

    std::map<int32_t, ResourceIdList> lists;
    ResourceListVector vector;
};

template <class T, class Make> ResourceLangArray<T> byLanguage(std::map<int32_t, T>& targets, Make make) {
    ResourceLangArray<T> array{};
    for (int32_t language : kListLanguages)
        array[size_t(language)] = &targets.try_emplace(language, make()).first->second;
    for (int32_t language : kEnglishListUsers) array[size_t(language)] = array[1];
    return array;
}

struct PreloadLists {
    ResourceIdList resident = idsOf(kResidentIds, kResident);
    std::map<int32_t, ResourceIdList> residentLangTargets;
    ResourceLangArray<ResourceIdList> residentLang =
        byLanguage(residentLangTargets, [] { return idsOf(kResidentLang); });
    ListVector stage{kStage, kStageCount};
    ListVector area{kArea, kAreaCount};
    std::map<int32_t, ListVector> areaLangTargets;
    ResourceLangArray<ResourceListVector> areaLang;
    ResourceIdList pl = idsOf(kPlIds, kPl);
    ListVector plVector{&pl, kPlCount};
    std::map<int32_t, ResourceIdList> plLangLists;
    std::map<int32_t, ListVector> plLangTargets;
    ResourceLangArray<ResourceListVector> plLang;
    ListVector addon{kAddon, kStageCount};

    PreloadLists() {
        areaLang =
            vectorsByLanguage(areaLangTargets, [](std::map<int32_t, ListVector>& targets, int32_t language) {
                targets.try_emplace(language, kAreaLang, kAreaCount);
            });
        plLang = vectorsByLanguage(
            plLangTargets, [this](std::map<int32_t, ListVector>& targets, int32_t language) {
                targets.try_emplace(language, &(plLangLists[language] = idsOf(kPlLang)), kPlCount);
            });
    }

    template <class Make>
    static ResourceLangArray<ResourceListVector> vectorsByLanguage(std::map<int32_t, ListVector>& targets,
                                                                   Make make) {
        ResourceLangArray<ResourceListVector> array{};
        for (int32_t language : kListLanguages) {
            make(targets, language);
            array[size_t(language)] = &targets.at(language).vector;
        }
        for (int32_t language : kEnglishListUsers) array[size_t(language)] = array[1];
        return array;
    }
};

const PreloadLists& lists() {
    static const PreloadLists built;
    return built;
}

// Built before the game boots, not on the first stage's load.
[[maybe_unused]] const PreloadLists& sBuiltAtStart = lists();

} // namespace

const ResourceIdList& getResidentList() {
    return lists().resident;
}

const ResourceLangArray<ResourceIdList>& getResidentLangLists() {
    return lists().residentLang;
}

const ResourceListVector& getStageLists() {
    return lists().stage.vector;
}

const ResourceListVector& getAreaLists() {
    return lists().area.vector;
}

const ResourceLangArray<ResourceListVector>& getAreaLangLists() {
    return lists().areaLang;
}

const ResourceListVector& getPlLists() {
    return lists().plVector.vector;
}

const ResourceLangArray<ResourceListVector>& getPlLangLists() {
    return lists().plLang;
}

const ResourceListVector& getAddonLists() {
    return lists().addon.vector;
}

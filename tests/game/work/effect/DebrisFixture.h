#pragma once
// The debris tests' scene: the effect fixture with the generator reachable
// through the scene, a debris resource of our own, the works on layer 9 and
// a walled room of the chip map (floor at y 16, walls from x 16 and to x 144,
// ceiling from y 80).

#include "engine/core/QorNameHash.h"
#include "game/frame/sGameManager.h"
#include "tests/game/hit/TestChipMap.h"
#include "tests/game/work/effect/EffectFixture.h"

#include <string>
#include <vector>

inline const std::vector<std::string> kDebrisRoom = {
    "##########", //
    "##########", //
    "#........#", //
    "#........#", //
    "#........#", //
    "#........#", //
    "##########", //
};

struct DebrisFixture : EffectFixture {
    explicit DebrisFixture(tools::SampleEffectResource resource) : mResource(std::move(resource)) {}
    void SetUp() override {
        EffectFixture::SetUp();
        scene->mContext.mApplication = application;
        load(mResource);
    }
    template <class T> std::vector<T*> onLayer() {
        std::vector<T*> out;
        for (const auto& child : context.getTaskRoot(9)->getChildList())
            if (auto* work = dynamic_cast<T*>(child.get())) out.push_back(work);
        return out;
    }

    // A stage map of variant 1 while it lives; the game manager names the map.
    struct VariantOneStage {
        VariantOneStage()
            : map(new TestChipMap(kDebrisRoom, {"o"})), stage((sGameManager::create(), map.get())) {
            sGameManager::getInstance()->mScrollInfo.mMapNameHash =
                calcNameHash("CgAssets_MAP_St_08_01_St_08_01_scb");
            OzrcCollEx::refreshCollInfo();
        }
        ~VariantOneStage() { sGameManager::destroy(); }
        QorTSharedPointer<TestChipMap> map;
        TestCollisionStage stage;
    };

    tools::SampleEffectResource mResource;
};

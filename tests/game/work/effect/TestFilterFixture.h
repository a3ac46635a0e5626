#pragma once
// One screen-filter test effect on layer 9 of the effect fixture, stepped a
// frame at a time, with the uniforms its sequence's node "Root" holds.

#include "game/work/effect/cEffShaderBase.h"
#include "tests/game/work/effect/ShaderFilterFixture.h"

#include <string>
#include <vector>

struct TestFilterFixture : ShaderFilterFixture {
    void TearDown() override {
        if (effect) {
            effect->end();
            frame();
            effect.reset();
        }
        ShaderFilterFixture::TearDown();
    }
    // A new effect of the class made by its descriptor, in place of the last.
    template <class Filter> Filter* start() { return static_cast<Filter*>(start(Filter::sMyDTI)); }
    cEffShaderBase* start(const QorDTI& dti) {
        if (effect) {
            effect->end();
            frame();
        }
        effect = QorDTI::castTo<cEffShaderBase>(dti.create());
        if (effect) effect->placeOnLayer(9);
        return effect.get();
    }
    std::vector<float> uniform(const char* name) const {
        return words(sequenceOf(effect.get()), calcNameHash(name));
    }
    // One frame, then the uniform.
    std::vector<float> step(const char* name) {
        frame();
        return uniform(name);
    }
    static void expectWords(const std::vector<float>& got, const std::vector<float>& want,
                            const std::string& what) {
        ASSERT_EQ(got.size(), want.size()) << what;
        for (size_t i = 0; i < want.size(); ++i) EXPECT_FLOAT_EQ(got[i], want[i]) << what << " word " << i;
    }

    QorTSharedPointer<cEffShaderBase> effect;
};

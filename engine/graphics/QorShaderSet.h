#pragma once
// A set of shaders a scene object draws with: members by key, each naming up
// to three shaders of its rendering pass and carrying the values the pass's
// file gave it. Loaders build them on their threads, so they are counted
// under the shared-instance lock.

#include "engine/core/QorSharedPointer.h"
#include "engine/graphics/QorSGraEng.h"
#include "engine/graphics/QorSceneGraph.h"

#include <cstdint>
#include <map>

class QorSceneGraph::QorShaderSet : public QorTSharedInstanceAtomic<QorShaderSet> {
public:
    using SPtr = QorTSharedPointer<QorShaderSet>;

    struct Member {
        Member();
        Member(const Member&);
        Member& operator=(const Member&);
        ~Member();

        // Vertex, pixel and a third stage; null where the record named none
        // or the pass has no shader of that id.
        QorTSharedPointer<QorSGraEng::QorResSeparateShader> mShaders[3];
        // The value at 12, three at 16 to 27, seven at 32 to 59.
        uint32_t mValues[11] = {};
        uint8_t mBytes[2] = {};
    };

    QorShaderSet();
    ~QorShaderSet() override;
    QorShaderSet(const QorShaderSet&) = delete;
    QorShaderSet& operator=(const QorShaderSet&) = delete;

    // The member of the key, made empty when missing.
    Member& getMember(int32_t key) { return mMembers[key]; }
    const Member* findMember(int32_t key) const;
    const std::map<int32_t, Member>& getMembers() const { return mMembers; }

private:
    std::map<int32_t, Member> mMembers;
};

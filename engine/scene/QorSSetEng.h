#pragma once
// The set engine: the kind table of placeable works (factory, resources, task
// root and reach of each kind code) and the set context of the current scene,
// which holds or loads the current area's placement data.

#include "engine/core/QorSharedPointer.h"
#include "engine/math/Vector.h"
#include "engine/resource/QorSFileEng.h"
#include "engine/runtime/QorSingleton.h"

#include <cstdint>
#include <map>
#include <span>
#include <vector>

class QorResSetData;
class QorWorkBase;

class QorSSetEng : public QorTSingleton<QorSSetEng> {
public:
    // Builds a kind's work at the point, normally not yet linked into a tree:
    // i0 is not read (set layers pass the kind code), i1 to i4 are the work's
    // creation values (set layers pass the byte and the three integers of the
    // placement), i5 its fifth value, kept as its node tag (set layers pass
    // their name hash).
    using CreateFunc = QorWorkBase* (*)(const math::Vector3* point, int32_t i0, int32_t i1, int32_t i2,
                                        int32_t i3, int32_t i4, int32_t i5);

    struct QorKind {
        // High 16 bits the family, low 16 bits the member.
        uint32_t code;
        int32_t rootIndex;
        // Resources separated by the list separator: "#" + name requests by
        // name hash, an "osb" or "ssbpi" path loads with a loader task.
        const char* resources;
        CreateFunc create;
        // Reach around the point, for creation and removal.
        float radius;
    };

    // The record a scene keeps for its placement data.
    struct QorContext {
        QorContext();
        ~QorContext();
        QorContext(const QorContext&) = delete;
        QorContext& operator=(const QorContext&) = delete;

        QorResSetData* getSetData() const;
        // Starts loading the data by name hash unless a holder or a load
        // exists; false when nothing was started.
        bool requestSetData(uint32_t dataId, bool flag = false);
        bool isSetDataLoaded() const;

        // An owner that already holds the data.
        QorTSharedPointer<QorResSetData> mHolder;
        QorTSharedPointer<QorSFileEng::QorResContainer> mContainer;
        uint32_t mDataId = 0;
        // Set layers step each new work once as soon as it is created.
        uint8_t mStepNewWorks = 0;
    };

    QorSSetEng();
    ~QorSSetEng() override;

    // Fills the kind map from the program's table; once, at start.
    void registerKinds();
    const QorKind* findKind(uint32_t code) const;
    // The current context's placement data, or null.
    QorResSetData* getSetData() const;

    void setContext(QorContext* context) { mSetContext = context; }
    QorContext* getContext() const { return mSetContext; }

    // The program's kind table, in registration order; the game hands it
    // over at start-up, before the kinds are registered.
    static std::span<const QorKind> getKindTable();
    static void setKindTable(std::span<const QorKind> table);

    QorContext* mSetContext = nullptr;
    std::vector<QorKind> mKindCopy;
    std::map<uint32_t, const QorKind*> mKindMap;
};

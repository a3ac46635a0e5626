#pragma once
// The platform's achievement store: sixteen achievements by index, 0 being the
// completion achievement that follows once 1 to 15 are all unlocked. Every
// query and change goes to the Steam client at once; nothing is cached here.

#include "engine/runtime/QorSingleton.h"

#include <cstdint>

class QorSAchievement : public QorTSingleton<QorSAchievement> {
public:
    static constexpr int32_t kCount = 16;

    QorSAchievement();
    ~QorSAchievement() override;

    // Created when absent.
    static QorSAchievement* getInstance() { return create(); }

    // Sets the achievement and stores the stats. Indices outside 0..15 change nothing.
    void setAchievement(int32_t index);
    // False for indices outside 0..15 and while the client is not running.
    bool isAchieved(int32_t index) const;

    // Unlocks the achievement, then the completion achievement when it is due.
    void unlockAchievement(int32_t index);
    void unlockCompletionAchievement();
};

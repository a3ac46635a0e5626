#include "game/player/cPlWork00.h"

#include "engine/core/QorDTI.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(PlayerKindTable, KindZeroMakesThePlayerWithItsOwnerIdAndOtherKindsRaise) {
    cActWork::SPtr player = createPlayerOfKind(0, 0x1234u);
    ASSERT_TRUE(player);
    EXPECT_NE(QorDTI::castTo<cPlWork00>(player.get()), nullptr);
    EXPECT_EQ(player->mNodeType, 0x1234u);

    for (int32_t kind : {1, -1}) {
        try {
            createPlayerOfKind(kind, 0);
            ADD_FAILURE() << "kind " << kind;
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), "invalid array<T, N> subscript");
        }
    }
}

// The player-record layout: addresses that the selection, fight and host code rely on.
#include <gtest/gtest.h>

#include "gen/records/actor_context.h"
#include "gen/records/player.h"

namespace orvex::gen::test {
namespace {

TEST(PlayerRecords, AddressesBySideSlotAndDescriptor) {
    struct Case {
        const char* name;
        u32 address, expected;
    };
    const u32 descriptor = (1u << actor_context::kSideShift) | (2u << actor_context::kSlotShift);
    const Case cases[] = {
        {"player 2 record", player::record(1), 0x8c27cd9c},
        {"player 1 slot 0", player::team_slot(0, 0), 0x8c27cca0},
        {"player 2 slot 2", player::team_slot(1, 2), 0x8c27ced8},
        {"player 2 slot 1 char_id", player::team_slot(1, 1) + player::kSlotCharId, 0x8c27cebc},
        {"descriptor side 1 slot 2 fight_char_id",
         player::team_slot(actor_context::descriptor_side(descriptor),
                           actor_context::descriptor_slot(descriptor)) +
             player::kSlotFightCharId,
         0x8c27cca1 + 0x1f8 + 0x40},
        {"records end", player::kRecordsEnd, 0x8c27d384},
        {"older team-slot helper agrees", actor_context::team_slot(1, 2), player::team_slot(1, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.address, c.expected);
    }
}

}  // namespace
}  // namespace orvex::gen::test

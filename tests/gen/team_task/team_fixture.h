#pragma once

// A side-1 team of three: fighter and slot-control tasks for every slot, the fighting order
// {2, 0, 1} with slot 2 fighting, the side's team task and TeamStateRecord, and the opponent's
// active fighter on side 0.

#include "gen/records/actor_context.h"
#include "gen/records/player.h"
#include "gen/records/team_state.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {

class TeamTest : public GuestTest {
protected:
    static constexpr u32 kSide = 1;
    static constexpr u32 kPlayer = player::record(kSide);
    static constexpr u32 kOpponentPlayer = player::record(0);
    static constexpr u32 kTask = 0x8c410000;
    static constexpr u32 kRecord = 0x8c410100;
    static constexpr u32 kOpponentTask = 0x8c424000;
    static constexpr u32 kOpponent = 0x8c438000;
    static constexpr u8 kOrder[3] = {2, 0, 1};
    static constexpr u32 fighter_task(u32 slot) { return 0x8c420000 + 0x40 * slot; }
    static constexpr u32 control_task(u32 slot) { return 0x8c421000 + 0x40 * slot; }
    static constexpr u32 actor_of(u32 slot) { return 0x8c430000 + 0x1000 * slot; }

    void SetUp() override {
        GuestTest::SetUp();
        reset_team();
    }
    // Cases of a table call this again: the records start clean each time.
    void reset_team() {
        mem.put_bytes(player::kRecords, std::vector<u8>(2 * player::kRecordSize, 0));
        mem.put_bytes(kRecord, std::vector<u8>(team_state::kRecordSize, 0));
        mem.put32(kTask + actor_context::kTaskData, kRecord);
        mem.put8(kRecord + team_state::kSide, kSide);
        mem.put8(kPlayer + player::kSize, 3);
        mem.put8(kPlayer + player::kPoint, kOrder[0]);
        for (u32 slot = 0; slot < 3; ++slot) {
            mem.put_bytes(actor_of(slot), std::vector<u8>(actor::kRecordSize, 0));
            mem.put32(actor_of(slot) + actor::kDescriptor, 0x100 | (slot << 4) | (kSide << 2) | kSide);
            mem.put32(fighter_task(slot) + actor_context::kTaskData, actor_of(slot));
            mem.put32(control_task(slot) + actor_context::kTaskData, actor_of(slot) + 0x800);
            mem.put32(kPlayer + player::kFighterContext + 4 * slot, fighter_task(slot));
            mem.put32(kPlayer + player::kSlotTask5c + 4 * slot, control_task(slot));
            mem.put8(kPlayer + player::kOrder + slot, kOrder[slot]);
            mem.put8(player::team_slot(kSide, kOrder[slot]) + player::kSlotOrderPosition, u8(slot));
            mem.put8(kRecord + team_state::kRequestedState + slot, team_state::kNoState);
            mem.put8(kRecord + team_state::kPendingState + slot, team_state::kNoState);
        }
        mem.put32(kPlayer + player::kActiveContext, fighter_task(kOrder[0]));
        mem.put_bytes(kOpponent, std::vector<u8>(actor::kRecordSize, 0));
        mem.put32(kOpponentTask + actor_context::kTaskData, kOpponent);
        mem.put32(kOpponentPlayer + player::kActiveContext, kOpponentTask);
        stubs.calls.clear();
        mem.clear_logs();
        fill_registers();
    }
    u32 point_actor() const { return actor_of(mem.get8(kPlayer + player::kPoint)); }
    u8 requested(u32 slot) const { return mem.get8(kRecord + team_state::kRequestedState + slot); }
    std::array<u8, 3> order() const {
        return {mem.get8(kPlayer + player::kOrder), mem.get8(kPlayer + player::kOrder + 1),
                mem.get8(kPlayer + player::kOrder + 2)};
    }
    // The values stored at `address`, in order.
    std::vector<u32> stores_at(u32 address) const {
        std::vector<u32> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address == address) out.push_back(u32(s.value));
        return out;
    }
    // Stores outside the stack.
    std::vector<StoreRecord> field_stores() const {
        std::vector<StoreRecord> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address < kStackTop - 256 || s.address >= kStackTop) out.push_back(s);
        return out;
    }
};

}  // namespace orvex::gen::test

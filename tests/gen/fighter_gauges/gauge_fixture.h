#pragma once

// A fighter on side 1, team slot 2 (the member now playing unless a test moves the point), with
// full gauges, a health limit of 112 and nothing frozen.

#include "gen/records/fighter_gauges.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {

class GaugeTest : public GuestTest {
protected:
    static constexpr u32 kActor = 0x8c400000;
    static constexpr u32 kSide = 1;
    static constexpr u32 kSlot = 2;
    static constexpr u32 kPlayer = game_state::kPlayerRecords + kSide * game_state::kPlayerRecordSize;
    static constexpr u32 kTeamSlot = kPlayer + game_state::kTeamSlots + kSlot * game_state::kTeamSlotSize;

    void SetUp() override {
        GuestTest::SetUp();
        // Cases of a table call SetUp again: the records start clean each time.
        mem.put_bytes(kActor, std::vector<u8>(actor::kRecordSize, 0));
        mem.put_bytes(game_state::kPlayerRecords, std::vector<u8>(2 * game_state::kPlayerRecordSize, 0));
        mem.put32(fighter_gauges::kFightFlags, 0);
        mem.put8(game_state::kJoinBits, 0);
        mem.put32(kActor + actor::kDescriptor, 0x100 | (kSlot << 4) | (kSide << 2));
        mem.put8(kPlayer + game_state::kPoint, kSlot);
        mem.put8(kPlayer + game_state::kB1, kSlot);
        slot_gauges(112, 112, 112, 112);
        fill_registers();
        ctx.r[4] = kActor;
    }
    void slot_gauges(s16 health, s16 limit, s16 stun, s16 guard) {
        mem.put16(kTeamSlot + fighter_gauges::kHealth, u16(health));
        mem.put16(kTeamSlot + fighter_gauges::kHealthLimit, u16(limit));
        mem.put16(kTeamSlot + fighter_gauges::kStun, u16(stun));
        mem.put16(kTeamSlot + fighter_gauges::kGuard, u16(guard));
    }
    s16 slot16(u32 offset) const { return s16(mem.get16(kTeamSlot + offset)); }
    s16 actor16(u32 offset) const { return s16(mem.get16(kActor + offset)); }
    void put_actor16(u32 offset, s16 v) { mem.put16(kActor + offset, u16(v)); }
    void freeze(bool on) { mem.put32(fighter_gauges::kFightFlags, on ? 0x100 : 0); }
    u8 gauge_state() const { return mem.get8(kActor + fighter_gauges::kGaugeState); }
    // Stores outside the stack, as (pc, address).
    std::vector<std::pair<u32, u32>> field_stores() const {
        std::vector<std::pair<u32, u32>> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address < kStackTop - 256 || s.address >= kStackTop) out.emplace_back(s.pc, s.address);
        return out;
    }
};

}  // namespace orvex::gen::test

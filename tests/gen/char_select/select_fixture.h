#pragma once

// A guest test with the character grid, the player records and the selection globals of the
// selection services, and helpers to describe grid cells and held characters.

#include "gen/records/player.h"
#include "gen/records/select_scene.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {

namespace sel = select_scene;

inline constexpr u32 kRand = 0x8c0fc8b8;
inline constexpr u32 kSmod = 0x8c0fc374;
inline constexpr u32 kEligible = 0x8c06779c;
inline constexpr u32 kClearPicks = 0x8c06793c;

class SelectTest : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        // 40 plain cells, each linked to itself.
        for (u32 id = 0; id < 40; ++id) cell(id, 0, {u8(id), u8(id), u8(id), u8(id)});
        for (u32 side = 0; side < 2; ++side)
            for (u32 slot = 0; slot < 3; ++slot) hold(side, slot, player::kNoChar);
    }
    void cell(u32 id, u8 kind, std::array<u8, 4> links = {0, 0, 0, 0}) {
        const u32 a = sel::kCharGrid + sel::kCharGridSize * id;
        mem.put8(a + sel::kCellKind, kind);
        for (u32 i = 0; i < 4; ++i) mem.put8(a + sel::kCellLinks + i, links[i]);
    }
    void link(u32 id, u32 dir, u32 to) { mem.put8(sel::kCharGrid + sel::kCharGridSize * id + dir, u8(to)); }
    void hold(u32 side, u32 slot, u32 id) {
        mem.put8(player::team_slot(side, slot) + player::kSlotCharId, u8(id));
    }
    // rand returns these values in turn (the last repeats).
    void rand_results(const std::vector<u32>& values) {
        std::vector<StubResult> results;
        for (u32 v : values) results.push_back(returns(v));
        stubs.script(kRand, results);
    }
    // The stores outside the stack, in order.
    std::vector<StoreRecord> global_stores() const {
        std::vector<StoreRecord> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address < kStackTop - 256 || s.address >= kStackTop) out.push_back(s);
        return out;
    }
};

}  // namespace orvex::gen::test

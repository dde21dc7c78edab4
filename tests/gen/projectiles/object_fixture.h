#pragma once

// Shared layout of the object tests: PlayerRecord slot words, a task create stub that hands out
// task records (with a zero-filled record when a data size is asked for), and owners.

#include <vector>

#include "gen/records/actor.h"
#include "gen/records/player.h"
#include "gen/records/task.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {

inline constexpr u32 kTaskCreate = 0x8c079918, kTaskDelete = 0x8c079a54;
inline constexpr u32 kSetUp = 0x8c0b0ccc, kPlace = 0x8c0b1370;
inline constexpr u32 kNoSlot = 255;

inline u32 slot_word(u32 side, u32 i) { return player::record(side) + player::kProjectileSlot + 4 * i; }
inline u32 partner_word(u32 side, u32 i) { return player::record(side) + player::kPartnerSlot + 4 * i; }
inline constexpr u32 descriptor(u32 side, u32 slot, u32 kind = 0x100) { return kind | side << 2 | slot << 4; }

class ObjectTest : public GuestTest {
protected:
    static constexpr u32 kTasks = 0x8c500000;    // made tasks, 0x40 apart
    static constexpr u32 kRecords = 0x8c510000;  // their records, 0x800 apart

    // Task creates answer fresh tasks; `refuse` lists the calls (0 first) that answer 0.
    void make_tasks(std::vector<int> refuse = {}) {
        made_ = 0;
        StubResult create;
        create.action = [this, refuse](sh4::Ctx& c, Memory& m) {
            const int n = made_++;
            for (int k : refuse) {
                if (k == n) {
                    c.r[0] = 0;
                    return;
                }
            }
            const u32 t = kTasks + 0x40 * u32(n);
            m.write32(t + task::kUser, m.read32(c.r[15]));
            m.write32(t + task::kCallback, c.r[4]);
            m.write32(t + task::kData, c.r[7] ? kRecords + 0x800 * u32(n) : 0);
            c.r[0] = t;
        };
        stubs.stub(kTaskCreate, create);
    }
    static u32 task_of(int n) { return kTasks + 0x40 * u32(n); }
    static u32 record_of(int n) { return kRecords + 0x800 * u32(n); }

    // An owner record with its descriptor, position and facing byte.
    void owner_at(u32 a, u32 d, s16 x = 100, s16 y = 200, u8 facing = 2) {
        mem.put32(a + actor::kDescriptor, d);
        mem.put16(a + actor::kX, u16(x));
        mem.put16(a + actor::kY, u16(y));
        mem.put8(a + actor::kFacing, facing);
    }

private:
    int made_ = 0;
};

}  // namespace orvex::gen::test

#pragma once

// A fixture for the time-sliced unpacks: a chosen length table (entries 0 and 17 included),
// packed blocks built from pseudo-random groups, a heap, arena, fill, task system and clock of
// stubs, and the synchronous unpack as the reference output.

#include <vector>

#include "gen/records/task.h"
#include "gen/records/unpack.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {

constexpr u32 kHeapAllocate = 0x8c02193a, kHeapRelease = 0x8c021a08, kArenaAllocate = 0x8c02364e,
              kArenaRelease = 0x8c0236fc, kFill = 0x8c022b78, kTaskCreate = 0x8c079918,
              kTaskDelete = 0x8c079a54, kSetHandler = 0x8c079b32, kGetTicks = 0x8c021dfe,
              kElapsed = 0x8c021e08;
constexpr u32 kBlock = 0x8c300000, kTask = 0x8c340000, kJob = 0x8c340100, kArena = 0x8c341000,
              kOnDone = 0x8c0e0000, kFirstBlockAt = 0x8c500000, kBlockStride = 0x20000;

class PackedStreams : public GuestTest {
protected:
    void SetUp() override;

    // Puts a block of `groups` pseudo-random groups (seeded) at kBlock whose size word ends the
    // data exactly after the last group; answers the block's size.
    u32 put_block(u32 groups, u32 seed);
    // The synchronous unpack of the block at kBlock (its size word restored after it).
    std::vector<u8> reference(u32 size);
    // The next heap or arena block handed out.
    u32 next_block = kFirstBlockAt;
    bool allocation_fails = false;
    bool create_fails = false;
    u32 ticks = 0, tick_step = 0;  // the clock: each read gives ticks, then advances
    std::vector<u32> depths;       // guest depth at each clock read
};

}  // namespace orvex::gen::test

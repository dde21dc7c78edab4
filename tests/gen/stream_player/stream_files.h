#pragma once

// A fixture for the stream reader and player: a file API, heap, arena, fill and task system of
// stubs over one synthetic file whose sectors carry their numbers, with scripted read results.

#include <deque>
#include <vector>

#include "gen/records/stream_reader.h"
#include "gen/records/task.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {

namespace sr = stream_reader;

constexpr u32 kOpenByName = 0x8c020168, kSizeQuery = 0x8c0204fe, kRead = 0x8c02071a,
              kClose = 0x8c020450, kSeek = 0x8c0208b8, kArenaAllocate = 0x8c02364e,
              kArenaRelease = 0x8c0236fc, kHeapAllocate = 0x8c02193a, kHeapRelease = 0x8c021a08,
              kFill = 0x8c022b78, kTaskCreate = 0x8c079918, kTaskDelete = 0x8c079a54,
              kGetTicks = 0x8c021dfe, kElapsed = 0x8c021e08, kMicrosToTicks = 0x8c021e42;
constexpr u32 kName = 0x8c340000, kFileWord = 0x8c340100, kFileRecord = 0x8c341000,
              kBufferAt = 0x8c400000, kArena = 0x8c342000, kTask = 0x8c343000,
              kWork = 0x8c343100;

struct Slice {
    u32 sectors, destination;
};

class StreamFiles : public GuestTest {
protected:
    void SetUp() override;

    // Sets the file's size, fails the opens or the allocation, scripts the read results.
    u32 file_size = 0;
    bool open_fails = false;
    bool allocation_fails = false;
    std::deque<u32> read_results;  // each read takes the front; 0 once empty
    std::vector<u8> file_image;    // when set, reads copy the file's bytes instead of sector marks
    u32 ticks = 0;                 // the next tick count read, advanced by tick_step per read
    u32 tick_step = 0;

    std::vector<Slice> slices;  // reads that transferred
    u32 reads = 0;              // every read call, failed ones included
    u32 sector_position = 0;    // where the next read starts in the file

    // Runs `fn` with r4-r6 and answers r0.
    u32 call(sh4::GuestFn fn, u32 r4 = 0, u32 r5 = 0, u32 r6 = 0);
    s32 state(u32 address) const { return s32(mem.get32(address)); }
};

}  // namespace orvex::gen::test

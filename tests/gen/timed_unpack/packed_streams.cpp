#include "tests/gen/timed_unpack/packed_streams.h"

#include "gen/guest.h"
#include "gen/tavun_part_14/packed_block.h"

namespace orvex::gen::test {
namespace {
// Lengths by low nibble: 0 and 17 copy nothing, 16 is the longest copy.
constexpr u8 kLengths[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 16, 17, 3, 2, 1, 9, 15};
}  // namespace

void PackedStreams::SetUp() {
    GuestTest::SetUp();
    for (u32 n = 0; n < 16; ++n) mem.put8(unpack::kLengthTable + n, kLengths[n]);
    StubResult allocate;
    allocate.action = [this](sh4::Ctx& c, Memory&) {
        c.r[0] = allocation_fails ? 0 : next_block;
        if (!allocation_fails) next_block += kBlockStride;
    };
    stubs.stub(kHeapAllocate, allocate);
    stubs.stub(kArenaAllocate, allocate);
    stubs.stub(kHeapRelease, returns(0));
    stubs.stub(kArenaRelease, returns(0));
    StubResult fill;
    fill.action = [](sh4::Ctx& c, Memory& m) {
        for (u32 k = 0; k < 8 * c.r[6]; ++k) m.write32(c.r[4] + 4 * k, c.r[5]);
    };
    stubs.stub(kFill, fill);
    StubResult create;
    create.action = [this](sh4::Ctx& c, Memory& m) {
        for (u32 k = 0; k < unpack::kJobSize; k += 4) m.write32(kJob + k, 0);
        m.write32(kTask + task::kData, kJob);
        c.r[0] = create_fails ? 0 : kTask;
    };
    stubs.stub(kTaskCreate, create);
    stubs.stub(kTaskDelete, returns(0));
    stubs.stub(kSetHandler, returns(1));
    stubs.stub(kOnDone, returns(0));
    StubResult clock;
    clock.action = [this](sh4::Ctx& c, Memory&) {
        depths.push_back(guest_depth());
        c.r[0] = ticks;
        ticks += tick_step;
    };
    stubs.stub(kGetTicks, clock);
    stubs.allow(kElapsed);
}

u32 PackedStreams::put_block(u32 groups, u32 seed) {
    u32 state = seed * 2654435761u + 12345;
    auto next = [&state] {
        state = state * 1103515245u + 12345;
        return u8(state >> 16);
    };
    u32 size = 0;
    u32 at = kBlock + 4;
    for (u32 g = 0; g < groups; ++g) {
        u8 control = next();
        if (g + 1 == groups) control &= 0x7f;  // the last group produces at least its literal
        mem.put8(at++, control);
        for (u32 item = 0; item < 8; ++item) {
            const u8 byte = next();
            mem.put8(at++, byte);
            size += (control << item) & 0x80 ? kLengths[byte & 15] : 1;
        }
    }
    mem.put32(kBlock, size);
    return size;
}

std::vector<u8> PackedStreams::reference(u32 size) {
    fill_registers();
    ctx.r[4] = kBlock;
    EXPECT_TRUE(run(fn_8c0ebeec));
    mem.put32(kBlock, size);
    return mem.get_bytes(ctx.r[0], unpack::buffer_size(size));
}

}  // namespace orvex::gen::test

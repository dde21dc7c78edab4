// A packed file streamed over frames by the stream player, then unpacked in the background up
// to its completion routine: the output matches the synchronous unpack of the same file.
#include <gtest/gtest.h>

#include "gen/records/guest_main.h"
#include "gen/records/unpack.h"
#include "gen/tavun_part_13/stream_player.h"
#include "gen/tavun_part_14/background_unpack.h"
#include "gen/tavun_part_14/packed_block.h"
#include "tests/gen/stream_player/stream_files.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kOutput = 0x8c600000, kReferenceBlock = 0x8c700000, kReference = 0x8c780000;
constexpr u32 kUnpackTask = 0x8c344000, kJob = 0x8c344100, kOnDone = 0x8c0e0000;

using StreamThenUnpack = StreamFiles;

TEST_F(StreamThenUnpack, FileStreamedOverFramesThenUnpackedInTheBackground) {
    // Lengths by low nibble, then 300 groups of literals and short matches.
    for (u32 n = 0; n < 16; ++n) mem.put8(unpack::kLengthTable + n, u8(n == 0 ? 0 : n == 15 ? 17 : n));
    u32 seed = 7, size = 0;
    std::vector<u8> image(4, 0);
    for (u32 g = 0; g < 300; ++g) {
        seed = seed * 1103515245u + 12345;
        const u8 control = g + 1 == 300 ? 0 : u8(seed >> 16);
        image.push_back(control);
        for (u32 item = 0; item < 8; ++item) {
            seed = seed * 1103515245u + 12345;
            const u8 byte = u8(seed >> 16);
            image.push_back(byte);
            size += (control << item) & 0x80 ? mem.get8(unpack::kLengthTable + (byte & 15)) : 1;
        }
    }
    for (u32 k = 0; k < 4; ++k) image[k] = u8(size >> (8 * k));
    file_image = image;
    file_size = u32(image.size());  // 2,704 bytes: 2 sectors
    const u32 sectors = (file_size + 2047) / 2048;

    // The reference: the synchronous unpack of a copy.
    mem.put_bytes(kReferenceBlock, image);
    stubs.stub(kHeapAllocate, returns(kReference));
    fill_registers();
    ctx.r[4] = kReferenceBlock;
    ASSERT_TRUE(run(fn_8c0ebeec));
    const std::vector<u8> expected = mem.get_bytes(kReference, unpack::buffer_size(size));

    // Stream it a slice a frame (budget 0); one slice covers this file, so the task's first run
    // finds it complete.
    stubs.stub(kHeapAllocate, returns(kBufferAt));
    fill_registers();
    ctx.r[4] = kName;
    ctx.r[5] = 254;
    ctx.r[6] = 0;
    ASSERT_TRUE(run(fn_8c0e9498));
    ASSERT_EQ(ctx.r[0], kBufferAt);
    u32 frames = 0;
    while (s8(mem.get8(sr::kStatus)) == 0 && frames < 10) {
        mem.put32(guest_main::kFrameTicks, 100 * frames);
        fill_registers();
        ctx.r[4] = kTask;
        ASSERT_TRUE(run(fn_8c0e93b0));
        ++frames;
    }
    EXPECT_EQ(mem.get8(sr::kStatus), 1u);
    EXPECT_EQ(mem.get_bytes(kBufferAt, file_size), image);
    EXPECT_EQ(sectors, 2u);

    // The background unpack of the loaded file, 50 ticks a frame at 10 ticks a group.
    stubs.stub(kArenaAllocate, returns(kOutput));
    StubResult create;
    create.action = [](sh4::Ctx& c, Memory& m) {
        for (u32 k = 0; k < unpack::kJobSize; k += 4) m.write32(kJob + k, 0);
        m.write32(kUnpackTask + task::kData, kJob);
        c.r[0] = kUnpackTask;
    };
    stubs.stub(kTaskCreate, create);
    stubs.stub(kOnDone, returns(0));
    fill_registers();
    ctx.r[4] = kBufferAt;
    ctx.r[5] = 50;
    ctx.r[6] = 0x8c345000;
    ctx.r[7] = kOnDone;
    ASSERT_TRUE(run(fn_8c0ec244));
    ASSERT_EQ(ctx.r[0], kOutput);
    const std::size_t deletes_before = stubs.calls_to(kTaskDelete).size();
    frames = 0;
    while (stubs.calls_to(kOnDone).empty() && frames < 200) {
        mem.put32(guest_main::kFrameTicks, 1000);
        ticks = 1000;
        tick_step = 10;
        fill_registers();
        ctx.r[4] = kUnpackTask;
        ASSERT_TRUE(run(fn_8c0ec3dc));
        ++frames;
    }
    EXPECT_EQ(frames, 50u);  // six groups a frame: the clock reads 0, 10, ..., 50 past the start
    EXPECT_EQ(stubs.calls_to(kTaskDelete).size(), deletes_before + 1);
    EXPECT_EQ(mem.get_bytes(kOutput, unpack::buffer_size(size)), expected);
    EXPECT_EQ(mem.get8(unpack::kStatus) & 1, 1);
}

}  // namespace
}  // namespace orvex::gen::test

// The input record routines against their translated twins: the channel of descriptors, the
// channel reset in every mode, and the history read in every mode at several distances, the
// press window with and without a press in the frame, and a distance beyond the newest entry.

#include <string>
#include <vector>

#include "port/native/input/input_records.h"
#include "tests/gen/native_input/input_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kChannelHook = 0x8c07a1d0, kClearWords = 0x8c07a40c;

TEST(InputBatch, ChannelOfADescriptorIsItsTwins) {
    std::vector<DifferentialCase> cases;
    for (u32 descriptor : {0x0u, 0x3u, 0x6u, 0x200u, 0x203u, 0xfffffdffu, 0xffffffffu}) {
        cases.push_back(native_case("descriptor " + std::to_string(descriptor), 0x8c07a3e2,
                                    tavun::call_transcribed_8c07a3e2,
                                    [=](FixtureMemory&, sh4::Ctx& ctx, CalleeStubs&) {
                                        mark_registers(ctx);
                                        ctx.r[4] = descriptor;
                                    }));
    }
    expect_all_same(cases);
}

TEST(InputBatch, ChannelResetInEveryModeIsItsTwins) {
    std::vector<DifferentialCase> cases;
    for (u32 channel : {0u, 5u}) {
        for (u32 mode : {1u, 2u, 3u, 4u, 0xffffffffu, 0xffu, 0u, 7u}) {
            cases.push_back(native_case("channel " + std::to_string(channel) + " mode " + std::to_string(mode),
                                        0x8c07a210, tavun::call_transcribed_8c07a210,
                                        [=](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
                                            mark_registers(ctx);
                                            ctx.r[4] = channel;
                                            ctx.r[5] = mode;
                                            fill_histories(mem, channel, 37, 12, {0x8104}, 5);
                                            stubs.allow(kChannelHook);
                                            stubs.allow(kClearWords);
                                        }));
        }
    }
    expect_all_same(cases);
}

struct ReadRow {
    const char* name;
    u16 head;
    std::vector<u16> held;  // newest first
};

TEST(InputBatch, HistoryReadInEveryModeIsItsTwins) {
    const ReadRow rows[] = {
        {"press in the frame and the frame before", 10, {0x0304, 0x0104, 0x0002, 0x0000}},
        {"no press in the frame, one before", 3, {0x0104, 0x0104, 0x0000, 0x0000}},
        {"head at 0 wraps", 0, {0x2108, 0x0001, 0x3f0f, 0x0000}},
    };
    std::vector<DifferentialCase> cases;
    for (const ReadRow& row : rows) {
        for (u32 back : {0u, 1u, 2u, 70u}) {
            for (u32 mode = 0; mode <= 9; ++mode) {
                // Every mode once; the held word and the press window at every distance.
                if (!(mode == 1 || mode == 8 || (back == 1 && &row == &rows[0]))) continue;
                std::string name = std::string(row.name) + ", back " + std::to_string(back) + ", mode " +
                                   std::to_string(mode);
                cases.push_back(native_case(name, 0x8c07a920, tavun::call_transcribed_8c07a920,
                                            [=](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
                                                mark_registers(ctx);
                                                ctx.r[4] = 6;
                                                ctx.r[5] = mode;
                                                ctx.r[6] = back;
                                                fill_histories(mem, 6, 50, row.head, row.held, 0x8003);
                                                stubs.allow(kChannelHook);
                                            }));
            }
        }
    }
    expect_all_same(cases);
}

}  // namespace
}  // namespace orvex::gen::test

namespace orvex::gen::test {
namespace {

DifferentialCase read_case(u32 mode, u32 back, u16 head, std::vector<u16> held) {
    return native_case("read", 0x8c07a920, tavun::call_transcribed_8c07a920,
                       [=](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
                           mark_registers(ctx);
                           ctx.r[4] = 2;
                           ctx.r[5] = mode;
                           ctx.r[6] = back;
                           fill_histories(mem, 2, 0, head, held, 0x8003);
                           stubs.allow(kChannelHook);
                       });
}

// What the reset and the read leave by their rules.
TEST(InputBatch, ChannelResetAndHistoryReadDoWhatTheirRulesSay) {
    DifferentialRun run = native_run(native_case("keep the current frame", 0x8c07a210, tavun::call_transcribed_8c07a210,
                                                 [](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
                                                     mark_registers(ctx);
                                                     ctx.r[4] = 3;
                                                     ctx.r[5] = 2;
                                                     fill_histories(mem, 3, 37, 12, {}, 5);
                                                     mem.put16(input_record(3) + 0x1c + 4 * 37, 0x4321);
                                                     mem.put16(input_record(3) + 0x1e + 4 * 37, 0x8765);
                                                     stubs.allow(kChannelHook);
                                                 }));
    const u32 first = input_record(3) + 0x1c;
    EXPECT_EQ(run.ctx.r[0], 0xffff8765u);
    EXPECT_EQ(word_after(run, input_record(3) + 0x1a, 37, 2), 1u);
    EXPECT_EQ(word_after(run, first, 0x20, 4), 0xffff8000u);
    const u32 entry1_as_filled = 0x070b0021;
    EXPECT_EQ(word_after(run, first + 4, entry1_as_filled, 4), 0x87654321u);
    for (u32 k = 2; k < 64; ++k) EXPECT_EQ(word_after(run, first + 4 * k, 1, 4), 0u) << k;

    // One frame back: the held word of slot head - 1; new presses against slot head - 2.
    run = native_run(read_case(1, 1, 0, {0x0304, 0x0104, 0x2002}));
    EXPECT_EQ(run.ctx.r[0], 0x0104u);
    run = native_run(read_case(2, 1, 0, {0x0304, 0x0104, 0x2002}));
    EXPECT_EQ(run.ctx.r[0], 0x0104u);
    run = native_run(read_case(3, 1, 0, {0x0304, 0x0104, 0x2002}));
    EXPECT_EQ(run.ctx.r[0], 0x2002u);
    // The press window: empty when the frame has no new press, whatever the frame before had.
    run = native_run(read_case(8, 0, 5, {0x0104, 0x0104, 0x0000}));
    EXPECT_EQ(run.ctx.r[0], 0u);
    run = native_run(read_case(8, 0, 5, {0x0304, 0x0104, 0x0000}));
    EXPECT_EQ(run.ctx.r[0], 0x0304u);
    // The command frame count, sign-extended.
    run = native_run(read_case(5, 0, 5, {}));
    EXPECT_EQ(run.ctx.r[0], 0xffff8003u);
}

}  // namespace
}  // namespace orvex::gen::test

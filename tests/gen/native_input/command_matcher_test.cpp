// The command routines against their translated twins: the button test in every mode, and the
// command matcher over tables whose entries pass or fail each condition, continue the scan
// (flags 0x1/0x2, command marks) or end it, with the record routines translated and native.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "port/native/input/command_matcher.h"
#include "port/native/input/input_records.h"
#include "tests/gen/native_input/input_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kChannelHook = 0x8c07a1d0, kClearWords = 0x8c07a40c, kChannelOf = 0x8c07a3e2,
              kChannelReset = 0x8c07a210, kHistoryRead = 0x8c07a920;
constexpr u32 kTestRecord = 0x8c3d1000, kTable = 0x8c3d0000;

const std::vector<std::pair<u32, sh4::GuestFn>> kRecordNatives = {
    {kChannelOf, tavun::call_transcribed_8c07a3e2},
    {kChannelReset, tavun::call_transcribed_8c07a210},
    {kHistoryRead, tavun::call_transcribed_8c07a920},
};

void allow_record_routines(CalleeStubs& stubs) {
    for (u32 a : {kChannelHook, kClearWords, kChannelOf, kChannelReset, kHistoryRead}) stubs.allow(a);
}

// Each case alone and with the record routines native.
void add_alone_and_chained(std::vector<DifferentialCase>& cases, DifferentialCase c) {
    DifferentialCase chained = c;
    chained.name += ", record routines native";
    chained.chain = kRecordNatives;
    cases.push_back(std::move(c));
    cases.push_back(std::move(chained));
}

struct ButtonRow {
    const char* name;
    u16 mode, flags14, flags28;
    u8 offset;
};

TEST(InputBatch, ButtonTestIsItsTwin) {
    const ButtonRow rows[] = {
        {"new presses, all bits", 0, 2, 0, 0},   {"released, one frame back", 1, 0, 0, 1},
        {"held", 2, 2, 0, 2},                    {"not held", 3, 0, 0, 0},
        {"mode 4 leaves the stack word", 4, 2, 0, 0},
        {"newest frame only, offset 0", 0, 2, 0x100, 0},
        {"newest frame only, offset 1", 0, 2, 0x100, 1},
    };
    std::vector<DifferentialCase> cases;
    for (const ButtonRow& row : rows) {
        add_alone_and_chained(cases, native_case(row.name, 0x8c07dd9c, tavun::call_transcribed_8c07dd9c,
                                                 [=](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
                                                     mark_registers(ctx);
                                                     ctx.r[4] = kFighter;
                                                     ctx.r[5] = kTestRecord;
                                                     mem.put32(kFighter + 0xdc, 0x201);
                                                     fill_histories(mem, 5, 3, 20, {0x0304, 0x0104, 0x2002}, 4);
                                                     mem.put16(kTestRecord + 6, 0x0700);
                                                     mem.put16(kTestRecord + 8, 0x0100);
                                                     mem.put16(kTestRecord + 12, row.mode);
                                                     mem.put16(kTestRecord + 14, row.flags14);
                                                     mem.put16(kTestRecord + 28, row.flags28);
                                                     mem.put8(kTestRecord + 40, row.offset);
                                                     allow_record_routines(stubs);
                                                     stubs.stub(0x8c07bf58, returns(1));
                                                 }));
    }
    expect_all_same(cases);
}

struct Entry {
    u16 action, required, extra;
    s8 reset;
    s16 min0, cost0, min1, cost1;
    u8 motion;
    u32 flags;
};

struct MatcherRow {
    const char* name;
    std::vector<Entry> entries;
    u32 single = 0;
    u16 lock = 0;
    std::map<u32, u32> results = {};  // callee results beside the defaults
};

// Callee results unless a row says otherwise.
const std::map<u32, u32> kDefaultResults = {
    {0x8c07e3ec, 1},  {0x8c0a4158, 1},  {0x8c0a3d98, 2},  {0x8c0a3e64, 255}, {0x8c0a3f50, 0},
    {0x8c0a4070, 1},  {0x8c07ff10, 0},  {0x8c0a41a2, 1},  {0x8c0a5a50, 40},  {0x8c07f6c0, 0xffff8123},
    {0x8c0bd39e, 0x1f3},
};

void matcher_state(FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs, const MatcherRow& row) {
    mark_registers(ctx);
    ctx.r[4] = kFighter;
    ctx.r[5] = kTable;
    ctx.r[6] = u32(row.entries.size());
    ctx.r[7] = row.single;
    mem.put32(kFighter + 0xdc, 0x5);
    mem.put16(kFighter + 0xea, 0x12);
    mem.put16(kFighter + 0x39a, 0x1111);
    mem.put16(kFighter + 0x39c, 0x2222);
    mem.put32(kFighter + 0x498, 0x00000c01);
    mem.put32(kFighter + 0x4a0, 0x100);
    mem.put16(kFighter + 0x4da, 100);
    mem.put16(kFighter + 0x4e0, 50);
    mem.put16(kFighter + 0x4fe, row.lock);
    mem.put8(kFighter + 0x507, 0x33);
    mem.put8(kFighter + 0x57d, 0xfe);
    fill_histories(mem, 1, 7, 10, {0x0104, 0x0004, 0x0202, 0x0000}, 3);
    for (u32 i = 0; i < row.entries.size(); ++i) {
        const Entry& e = row.entries[i];
        const u32 a = kTable + 24 * i;
        mem.put_bytes(a, std::vector<u8>(24, 0xa5));
        mem.put16(a + 0, e.action);
        mem.put16(a + 2, e.required);
        mem.put16(a + 4, e.extra);
        mem.put8(a + 8, u8(e.reset));
        mem.put16(a + 10, u16(e.min0));
        mem.put16(a + 12, u16(e.cost0));
        mem.put16(a + 14, u16(e.min1));
        mem.put16(a + 16, u16(e.cost1));
        mem.put8(a + 18, e.motion);
        mem.put32(a + 20, e.flags);
    }
    allow_record_routines(stubs);
    std::map<u32, u32> results = kDefaultResults;
    for (auto [target, r0] : row.results) results[target] = r0;
    for (auto [target, r0] : results) stubs.stub(target, returns(r0));
}

DifferentialCase matcher_case(const MatcherRow& row) {
    return native_case(row.name, 0x8c07f724, tavun::call_transcribed_8c07f724,
                       [row](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
                           matcher_state(mem, ctx, stubs, row);
                       });
}

TEST(InputBatch, CommandMatcherIsItsTwin) {
    const Entry kNever{0x40, 0x0800, 0, -1, 0, 0, 0, 0, 0, 0};
    const MatcherRow rows[] = {
        {"lock timer set", {{0x30, 0x0104, 0, -1, 0, 0, 0, 0, 0, 0}}, 0, 5},
        {"single frame, plain entry", {kNever, {0x30, 0x0104, 0, -1, 0, 3, 0, 4, 0, 0}}, 1},
        {"continuing entries, then a switch choice kept",
         {{0x11, 0x0100, 0, 4, 0, 10, 0, 5, 0, 0x3},
          {0x12, 0x0000, 0, -1, 0, 0, 0, 0, 0, 0x10},
          {0x13, 0x0104, 0x0200, 3, 0, 1, 0, 1, 0, 0x2000 | 0x1000 | 0x40000},
          {0x14, 0x0004, 0x0100, 2, 0, 0, 0, 0, 0, 0x4}}},
        {"a failed switch leaves 255 for a plain entry",
         {{0x12, 0x0000, 0, -1, 0, 0, 0, 0, 0, 0x10}, {0x15, 0x0000, 0, -1, 0, 0, 0, 0, 0, 0x0}}},
        {"nothing matches over every frame", {kNever, kNever}},
        {"near and far",
         {{0x21, 0x0100, 0, -1, 0, 0, 0, 0, 0, 0x800}, {0x22, 0x0100, 0, 1, 0, 0, 0, 0, 0, 0x400}}},
        {"far answered far", {{0x23, 0x0100, 0, -1, 0, 0, 0, 0, 0, 0x800}}, 0, 0, {{0x8c07ff10, 1}}},
        {"resources short", {{0x24, 0x0100, 0, -1, 41, 0, 0, 0, 0, 0}, {0x25, 0x0100, 0, -1, 0, 0, 41, 0, 0, 0}}},
        {"held button outside the allowed ones", {{0x26, 0x0004, 0, -1, 0, 0, 0, 0, 0, 0}}},
        {"motion command refused then accepted",
         {{0x27, 0x0000, 0, -1, 0, 0, 0, 0, 3, 0}}, 0, 0, {{0x8c07e3ec, 0}}},
        {"motion command accepted, two-frame window",
         {{0x28, 0x0200, 0x0100, -1, 0, 0, 0, 0, 3, 0x10000}}},
        {"permission refused", {{0x29, 0x0100, 0, -1, 0, 0, 0, 0, 0, 0x100}}, 0, 0, {{0x8c07f6c0, 0x10000}}},
        {"marks that fail and marks that continue",
         {{0x2a, 0x0000, 0, -1, 0, 0, 0, 0, 0, 0x8000}, {0x2b, 0x0000, 0x3f00, -1, 0, 0, 0, 0, 0, 0x200},
          {0x2c, 0x0000, 0, -1, 0, 0, 0, 0, 0, 0x80}, {0x2d, 0x0000, 0x3f00, -1, 0, 0, 0, 0, 0, 0x4000}},
         0, 0, {{0x8c0a41a2, 0}, {0x8c0a3f50, 255}}},
        {"height condition fails", {{0x2e, 0x0000, 0, -1, 0, 0, 0, 0, 0, 0x2}}, 0, 0, {{0x8c0a4158, 0}}},
    };
    std::vector<DifferentialCase> cases;
    for (const MatcherRow& row : rows) add_alone_and_chained(cases, matcher_case(row));
    expect_all_same(cases);
}

// What the matcher leaves by its rules: the result word (permission << 16 | action + variant),
// the costs, the marks and windows, the switch choice kept from the last switch condition.
TEST(InputBatch, CommandMatcherLeavesWhatItsRulesSay) {
    const MatcherRow continuing{"continuing entries, then a switch choice kept",
                                {{0x11, 0x0100, 0, 4, 0, 10, 0, 5, 0, 0x3},
                                 {0x13, 0x0104, 0x0200, 3, 0, 1, 0, 1, 0, 0x2000 | 0x1000 | 0x40000},
                                 {0x14, 0x0004, 0x0100, 2, 0, 0, 0, 0, 0, 0x4}}};
    DifferentialRun run = native_run(matcher_case(continuing));
    EXPECT_EQ(run.ctx.r[0], 0x81230107u);  // permission 0x8123, action 0x14 + variant 0xf3
    EXPECT_EQ(word_after(run, kFighter + 0x507, 0x33, 1), 2u);
    EXPECT_EQ(word_after(run, kFighter + 0x4da, 100, 2), 89u);
    EXPECT_EQ(word_after(run, kFighter + 0x4e0, 50, 2), 44u);
    EXPECT_EQ(word_after(run, kFighter + 0x498, 0xc01, 4), 0xc01u);
    EXPECT_EQ(word_after(run, kFighter + 0x4a0, 0x100, 4), 0x101u);
    EXPECT_EQ(word_after(run, kFighter + 0x39a, 0x1111, 2), 1u);
    EXPECT_EQ(word_after(run, kFighter + 0x39c, 0x2222, 2), 1u);

    const MatcherRow failed_switch{"a failed switch leaves 255 for a plain entry",
                                   {{0x12, 0x0000, 0, -1, 0, 0, 0, 0, 0, 0x10}, {0x15, 0x0000, 0, -1, 0, 0, 0, 0, 0, 0}}};
    run = native_run(matcher_case(failed_switch));
    EXPECT_EQ(run.ctx.r[0], 0x81230015u);
    EXPECT_EQ(word_after(run, kFighter + 0x507, 0x33, 1), 0xffu);

    const MatcherRow locked{"lock timer set", {{0x30, 0x0104, 0, -1, 0, 0, 0, 0, 0, 0}}, 0, 5};
    run = native_run(matcher_case(locked));
    EXPECT_EQ(run.ctx.r[0], 0xffffu);
    EXPECT_TRUE(run.calls.empty());
    EXPECT_EQ(word_after(run, kFighter + 0x498, 0xc01, 4), 0xc01u);

    const MatcherRow none{"nothing matches", {{0x40, 0x0800, 0, -1, 0, 0, 0, 0, 0, 0}}};
    run = native_run(matcher_case(none));
    EXPECT_EQ(run.ctx.r[0], 0xffffu);
    EXPECT_EQ(word_after(run, kFighter + 0x498, 0xc01, 4), 0x001u);
    // One resource pair per entry and frame: the three frames of the frame count were scanned.
    EXPECT_EQ(std::count_if(run.calls.begin(), run.calls.end(), [](const StubCall& c) { return c.target == 0x8c0a5a50; }),
              6);
}

}  // namespace
}  // namespace orvex::gen::test

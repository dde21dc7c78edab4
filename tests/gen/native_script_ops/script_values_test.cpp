// The opcode handlers as values: the same result, guest RAM changes and cycle counts as the
// native entries (their callees translated), and the stated cases of the handlers without one.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "port/native/ram_view.h"
#include "port/native/script_ops/script_entries.h"
#include "port/native/script_ops/script_values.h"
#include "runtime/guest_calls.h"
#include "tests/gen/kit/differential.h"
#include "tests/gen/native_script_ops/script_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace script;

using Value = std::uint32_t (*)(std::uint32_t, std::uint32_t, std::uint32_t);

constexpr u32 kCallees[] = {0x8c0db530, 0x8c0d0514, 0x8c0d04b0, 0x8c096792, 0x8c0d0c60, 0x8c0a3806,
                            0x8c0a377a, 0x8c0a4b3c, 0x8c097d7c, 0x8c097d08};

bool on_stack(u32 address) { return address >= 0x8c7e0000 && address < 0x8c800000; }

std::vector<ByteChange> outside_stack(const std::vector<ByteChange>& changes) {
    std::vector<ByteChange> kept;
    for (const ByteChange& c : changes)
        if (!on_stack(c.address)) kept.push_back(c);
    return kept;
}

struct Row {
    std::string name;
    u32 address;
    sh4::GuestFn native;
    Value value;
    Object object;
    std::vector<u16> operands;
    u32 cycles;  // the count the guest handler spends in all
    const u32* cycle_variable;
};

void lay_out_row(FixtureMemory& mem, sh4::Ctx& ctx, const Row& row) {
    lay_out(mem, ctx, row.object, {});
    u32 at = kCursor;
    for (u16 w : row.operands) mem.put16(at, w), at += 2;
}

void expect_value_as_entry(const Row& row) {
    SCOPED_TRACE(row.name);
    DifferentialCase c;
    c.name = row.name;
    c.address = row.address;
    c.twin = sh4::find_function(row.address, nullptr);
    c.native = row.native;
    c.poll_every_check = false;
    c.state = [&](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
        lay_out_row(mem, ctx, row);
        for (u32 callee : kCallees) stubs.allow(callee);
    };
    const DifferentialRun native = run_differential(c, true, FastWrite::set);
    ASSERT_EQ(native.exit, "return");
    EXPECT_EQ(native.ctx.cycles, row.cycles);

    FixtureMemory mem;
    sh4::Ctx ctx{};
    lay_out_row(mem, ctx, row);
    tavun::view::enter(mem);
    const std::vector<u8> before = mem.snapshot();
    EXPECT_EQ(row.value(kCursor, kActor, kTask), native.ctx.r[0]);
    EXPECT_EQ(mem.diff(before), outside_stack(native.ram));
    if (row.cycle_variable) {
        EXPECT_EQ(*row.cycle_variable, row.cycles);
    }
}

Object with(u32 descriptor, u8 state438 = 0x22) {
    Object o;
    o.descriptor = descriptor;
    o.state438 = state438;
    return o;
}

TEST(ScriptValues, AgreeWithTheEntriesOnResultRamAndCycles) {
    const Object first;
    Object doubled;
    doubled.scale = 2.0f;
    const Row rows[] = {
        {"a000", 0x8c097e38, tavun::call_script_a000, uni_script_a000, first, {0x1234}, 13, nullptr},
        {"a006", 0x8c098094, tavun::call_script_a006, uni_script_a006, first, {0x8001}, 24, nullptr},
        {"a009", 0x8c09811a, tavun::call_script_a009, uni_script_a009, first, {0x1ff}, 40, nullptr},
        {"a011", 0x8c0987cc, tavun::call_script_a011, uni_script_a011, first, {0x0123}, 22, nullptr},
        {"a01e", 0x8c098b8a, tavun::call_script_a01e, uni_script_a01e, doubled, {5, 0xffff, 40000}, 47, nullptr},
        {"a021", 0x8c098cd6, tavun::call_script_a021, uni_script_a021, first, {7, 8, 9}, 47, nullptr},
        {"a022", 0x8c098d44, tavun::call_script_a022, uni_script_a022, first, {1, 2, 3}, 47, nullptr},
        {"a02f with an actor", 0x8c0995ee, tavun::call_script_a02f, uni_script_a02f, first, {1, 0x33}, 99,
         &uni_script_a02f_cycles},
        {"a02f later frame", 0x8c0995ee, tavun::call_script_a02f, uni_script_a02f, with(0x14, 0x20), {1, 0x33}, 17,
         &uni_script_a02f_cycles},
        {"a031 no class", 0x8c099684, tavun::call_script_a031, uni_script_a031, first, {0x1f7}, 32,
         &uni_script_a031_cycles},
        {"a031 parent context", 0x8c099684, tavun::call_script_a031, uni_script_a031, with(0x200014), {0x1f7}, 87,
         &uni_script_a031_cycles},
        {"a031 fighter", 0x8c099684, tavun::call_script_a031, uni_script_a031, with(0x814), {0x1f7}, 100,
         &uni_script_a031_cycles},
        {"a033 view", 0x8c0997cc, tavun::call_script_a033, uni_script_a033, first, {0, 20}, 44, nullptr},
        {"a033 stage", 0x8c0997cc, tavun::call_script_a033, uni_script_a033, first, {2, 0xfff0}, 45, nullptr},
        {"a034", 0x8c099846, tavun::call_script_a034, uni_script_a034, first, {2, 0x8000}, 28, nullptr},
        {"a035", 0x8c099886, tavun::call_script_a035, uni_script_a035, first, {3, 0xfc01}, 30, nullptr},
        {"a03a parent context", 0x8c099a48, tavun::call_script_a03a, uni_script_a03a, with(0x200014), {1, 0x77}, 83,
         &uni_script_a03a_cycles},
        {"a03a fighter", 0x8c099a48, tavun::call_script_a03a, uni_script_a03a, with(0x814), {1, 0x77}, 96,
         &uni_script_a03a_cycles},
        {"a03f first frame", 0x8c099e34, tavun::call_script_a03f, uni_script_a03f, first, {}, 39,
         &uni_script_a03f_cycles},
        {"a03f later frame", 0x8c099e34, tavun::call_script_a03f, uni_script_a03f, with(0x14, 0x20), {}, 12,
         &uni_script_a03f_cycles},
        {"a042", 0x8c09a126, tavun::call_script_a042, uni_script_a042, first, {}, 14, nullptr},
        {"a04d", 0x8c09a92c, tavun::call_script_a04d, uni_script_a04d, first, {0xff21}, 23, nullptr},
        {"a060", 0x8c09b860, tavun::call_script_a060, uni_script_a060, first, {}, 14, nullptr},
        {"a061", 0x8c09b892, tavun::call_script_a061, uni_script_a061, first, {}, 14, nullptr},
        {"a075 holds", 0x8c09c6b8, tavun::call_script_a075, uni_script_a075, first, {0x21, 49, 2}, 92,
         &uni_script_a075_cycles},
        {"a075 fails", 0x8c09c6b8, tavun::call_script_a075, uni_script_a075, first, {0x21, 49, 5}, 75,
         &uni_script_a075_cycles},
        {"a075 always", 0x8c09c6b8, tavun::call_script_a075, uni_script_a075, first, {0x21, 0, 6}, 96,
         &uni_script_a075_cycles},
        {"a075 no relation", 0x8c09c6b8, tavun::call_script_a075, uni_script_a075, first, {0x21, 0, 7}, 73,
         &uni_script_a075_cycles},
        {"a078", 0x8c09c8f8, tavun::call_script_a078, uni_script_a078, first, {0x0042}, 22, nullptr},
        {"a093", 0x8c09d8e8, tavun::call_script_a093, uni_script_a093, first, {0x4400}, 66, &uni_script_a093_cycles},
    };
    for (const Row& row : rows) expect_value_as_entry(row);
}

// A fixture for the handlers without an entry.
struct ValueFixture {
    explicit ValueFixture(const Object& o = {}, std::initializer_list<u16> operands = {}) {
        lay_out(mem, ctx, o, operands);
        tavun::view::enter(mem);
    }
    u32 run(Value value) { return value(kCursor, kActor, kTask); }
    FixtureMemory mem;
    sh4::Ctx ctx{};
};

TEST(ScriptValues, WaitPointsCommitOnlyWithTheAdvanceBit) {
    ValueFixture waiting(Object{}, {});
    waiting.mem.put32(kActor + 0x3f8, 0x8c330800);
    EXPECT_EQ(waiting.run(uni_script_a028), 0x10u);
    EXPECT_EQ(waiting.mem.get8(kActor + 0x438), 0x20);
    EXPECT_EQ(waiting.mem.get32(kActor + 0x3f8), 0x8c330800u);
    EXPECT_EQ(waiting.mem.get32(kActor + 0x3fc), kCursor);

    Object advancing;
    advancing.state438 = 0x24;
    ValueFixture committing(advancing, {});
    committing.mem.put16(kActor + 0x404, 9);
    EXPECT_EQ(committing.run(uni_script_a028), 0x10u);
    EXPECT_EQ(committing.mem.get8(kActor + 0x438), 0x22);
    EXPECT_EQ(committing.mem.get32(kActor + 0x3f8), kCursor);
    EXPECT_EQ(committing.mem.get16(kActor + 0x404), 0);

    ValueFixture jumping(Object{}, {});
    EXPECT_EQ(jumping.run(uni_script_a05c), 0x10u);
    EXPECT_EQ(jumping.mem.get32(kActor + 0x3f8), kCursor);
    EXPECT_EQ(jumping.mem.get32(kActor + 0x3fc), 0u);
}

TEST(ScriptValues, ConditionsSignalAsStated) {
    // a024 with op1 = 0 signals at once; a01a with op1 = 0 needs only bit 7 of +0x276.
    ValueFixture at_once(Object{}, {0x0031, 0});
    EXPECT_EQ(at_once.run(uni_script_a024), 2u);
    EXPECT_EQ(at_once.mem.get16(kActor + 0xf2), 0x31);
    ValueFixture gated(Object{}, {0x0032, 0});
    gated.mem.put8(kActor + 0x276, 0x80);
    EXPECT_EQ(gated.run(uni_script_a01a), 2u);
    EXPECT_EQ(gated.mem.get16(kActor + 0xf2), 0x32);
    EXPECT_EQ(gated.mem.get16(kActor + 0x242), 0);  // signalled, not stored at +0x242
    ValueFixture closed(Object{}, {0x0032, 0});
    EXPECT_EQ(closed.run(uni_script_a01a), 2u);
    EXPECT_EQ(closed.mem.get16(kActor + 0xf2), 0);
    // -1 sets the advance bit instead; a counter below op1 - 1 keeps it.
    ValueFixture advance(Object{}, {0xffff, 5});
    advance.mem.put8(kActor + 0x276, 0x80);
    advance.mem.put8(kActor + 0x27b, 4);
    advance.run(uni_script_a01a);
    EXPECT_EQ(advance.mem.get8(kActor + 0x438), 0x26);
    ValueFixture short_count(Object{}, {0xffff, 6});
    short_count.mem.put8(kActor + 0x276, 0x80);
    short_count.mem.put8(kActor + 0x27b, 4);
    short_count.run(uni_script_a01a);
    EXPECT_EQ(short_count.mem.get8(kActor + 0x438), 0x22);
    // a02c compares op1 x 65536 as signed.
    ValueFixture below(Object{}, {0x0033, 0xffff});
    below.mem.put32(kActor + 0x1c, 0xfffe0000);
    below.run(uni_script_a02c);
    EXPECT_EQ(below.mem.get16(kActor + 0xf2), 0x33);
    // a075 with op2 = 7 consumes three words and changes nothing.
    ValueFixture nothing(Object{}, {0xffff, 0, 7});
    const std::vector<u8> before = nothing.mem.snapshot();
    EXPECT_EQ(nothing.run(uni_script_a075), 3u);
    EXPECT_TRUE(nothing.mem.diff(before).empty());
}

TEST(ScriptValues, ScaledDistancesKeepSixteenBitsAndSaturate) {
    Object doubled;
    doubled.scale = 2.0f;
    ValueFixture f(doubled, {1, 2, 40000});
    EXPECT_EQ(f.run(uni_script_a022), 3u);
    EXPECT_EQ(f.mem.get16(kActor + 0x440), 14464);  // 80000 kept to 16 bits
    Object huge;
    huge.scale = 1e30f;
    ValueFixture saturated(huge, {1, 2, 3});
    saturated.run(uni_script_a021);
    EXPECT_EQ(saturated.mem.get16(kActor + 0x464), 0xffff);  // 0x7fffffff kept to 16 bits
}

TEST(ScriptValues, SmallHandlersWriteTheirFields) {
    ValueFixture f(Object{}, {0x0055, 0x0003});
    EXPECT_EQ(f.run(uni_script_a001), 1u);
    EXPECT_EQ(f.mem.get16(kActor + 0x274), 0x55);
    EXPECT_EQ(f.mem.get32(kActor + 0x270) & 0x8, 0x8u);
    EXPECT_EQ(f.run(uni_script_a007), 1u);
    EXPECT_EQ(f.mem.get16(kActor + 0x41a), 0x55);
    EXPECT_EQ(f.run(uni_script_a00a), 1u);
    EXPECT_EQ(f.mem.get32(kActor + 0x410), 0x00010019u);
    f.mem.put16(kActor + 0x400, 7);
    EXPECT_EQ(f.run(uni_script_a00d), 0u);
    EXPECT_EQ(f.mem.get16(kActor + 0x400), 0);
    EXPECT_EQ(f.run(uni_script_a010), 0u);
    EXPECT_EQ(f.mem.get8(kActor + 0x438), 0x62);
    f.mem.put32(kActor + 0x498, 0x220);
    EXPECT_EQ(f.run(uni_script_a015), 0u);
    EXPECT_EQ(f.mem.get32(kActor + 0x498), 0x20u);
    f.mem.put8(kActor + 0x281, 0x02);
    EXPECT_EQ(f.run(uni_script_a01b), 2u);
    EXPECT_EQ(f.mem.get16(kActor + 0xf2), 0x55);
    EXPECT_EQ(f.run(uni_script_a06b), 0u);
    EXPECT_EQ(f.mem.get16(kPlayerRecords + kPlayerRecordSize + 0x12), 0x2);
    f.mem.put16(kActor + 0xf2, 0);
    EXPECT_EQ(f.run(uni_script_a06a), 1u);
    EXPECT_EQ(f.mem.get16(kActor + 0xf2), 0);  // bit 0 of the side's word is clear
    f.mem.put16(kPlayerRecords + kPlayerRecordSize + 0x12, 0x3);
    f.run(uni_script_a06a);
    EXPECT_EQ(f.mem.get16(kActor + 0xf2), 0x55);
}

TEST(ScriptValues, RelatedObjectsAndTheirLookups) {
    Object parent;
    parent.descriptor = 0x200014;
    ValueFixture f(parent, {0x0061, 0x0009});
    EXPECT_EQ(uni_interp_resolve_slot(kActor), kOther);
    EXPECT_EQ(uni_interp_resolve_slot_cycles, 49u);
    f.mem.put32(kOther + 0x498, 0x20);
    f.mem.put16(kOther + 0xec, 9);
    EXPECT_EQ(f.run(uni_script_a080), 2u);
    EXPECT_EQ(f.mem.get16(kActor + 0xf2), 0x61);
    // A parent context whose actor field lies outside main RAM finds no record.
    f.mem.put32(kPlayerRecords + kPlayerRecordSize + 0x98 + 4, 0x00001000);
    EXPECT_EQ(uni_interp_resolve_slot(kActor), 0u);
    EXPECT_EQ(uni_8c0d0514(0x14, 0), kOther);
    EXPECT_EQ(uni_8c0d0514_cycles, 58u);
}

TEST(ScriptValues, PlacementFollowsTheSourceFacingAndTheA01cTraceNamesItsRecord) {
    ValueFixture f(Object{}, {0x0007, 1, 2});
    f.mem.put16(kActor + 0x5ec, 10);
    f.mem.put16(kActor + 0x5ee, 4);
    f.mem.put16(kOther + 0x00, 100);
    f.mem.put16(kOther + 0x02, 50);
    f.mem.put8(kOther + 0x8c, 0x2);  // x forward, y mirrored
    uni_place_object_from_source(kActor, kOther);
    EXPECT_EQ(f.mem.get16(kActor + 0x00), 110);
    EXPECT_EQ(f.mem.get16(kActor + 0x02), 46);
    EXPECT_EQ(f.mem.get32(kActor + 0x4c), 0u);
    uni_place_object_from_source(kActor, 0);  // nothing without a source
    EXPECT_EQ(f.mem.get16(kActor + 0x00), 110);

    setenv("TAVUN_C_TRACE_A01C", "1", 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(f.run(uni_script_a01c), 3u);
    unsetenv("TAVUN_C_TRACE_A01C");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "tavun a01c: record=7 object=0x8C330000\n");
    EXPECT_EQ(f.mem.get16(kActor + 0x442), 7);
    EXPECT_EQ(f.mem.get16(kActor + 0x46c), 0x8102);
}

}  // namespace
}  // namespace orvex::gen::test

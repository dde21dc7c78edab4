// The script-operation entries against their translated twins: the handler frame and its store
// pcs, operands, the first-frame gate, scaled distances, look-ups that find nothing, relations
// that hold and fail, and the callees translated or stubbed.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "port/native/script_ops/script_entries.h"
#include "runtime/guest_calls.h"
#include "tests/gen/kit/differential.h"
#include "tests/gen/native_script_ops/script_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace script;

struct Row {
    std::string name;
    u32 address;
    sh4::GuestFn native;
    Object object;
    std::vector<u16> operands;
    std::function<void(FixtureMemory&, sh4::Ctx&, CalleeStubs&)> extra;
};

void expect_rows_same(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
        DifferentialCase c;
        c.name = row.name;
        c.address = row.address;
        c.twin = sh4::find_function(row.address, nullptr);
        c.native = row.native;
        c.state = [row](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
            lay_out(mem, ctx, row.object, {});
            u32 at = kCursor;
            for (u16 w : row.operands) mem.put16(at, w), at += 2;
            if (row.extra) row.extra(mem, ctx, stubs);
        };
        SCOPED_TRACE(row.name);
        ASSERT_NE(c.twin, nullptr);
        EXPECT_TRUE(expect_same_as_twin(c));
    }
}

auto allow(std::initializer_list<u32> callees) {
    std::vector<u32> list(callees);
    return [list](FixtureMemory&, sh4::Ctx&, CalleeStubs& stubs) {
        for (u32 callee : list) stubs.allow(callee);
    };
}

auto stub(u32 callee, u32 result) {
    return [=](FixtureMemory&, sh4::Ctx&, CalleeStubs& stubs) { stubs.stub(callee, returns(result)); };
}

Object later_frame() {
    Object o;
    o.state438 = 0x20;
    return o;
}

TEST(ScriptEntries, FieldAndRequestHandlersLeaveWhatTheirTwinsLeave) {
    const Object plain;
    Object huge_scale;
    huge_scale.scale = 2.0f;
    Object nan_scale;
    nan_scale.scale = std::numeric_limits<float>::quiet_NaN();
    expect_rows_same({
        {"a000", 0x8c097e38, tavun::call_script_a000, plain, {0xfffe}, nullptr},
        {"a006", 0x8c098094, tavun::call_script_a006, plain, {0x8001}, nullptr},
        {"a078", 0x8c09c8f8, tavun::call_script_a078, plain, {0x0042}, nullptr},
        {"a011", 0x8c0987cc, tavun::call_script_a011, plain, {0x0123}, nullptr},
        {"a01e", 0x8c098b8a, tavun::call_script_a01e, plain, {5, 0xffff, 100}, nullptr},
        {"a021 scaled past 16 bits", 0x8c098cd6, tavun::call_script_a021, huge_scale, {7, 8, 40000}, nullptr},
        {"a022 with a NaN scale", 0x8c098d44, tavun::call_script_a022, nan_scale, {1, 2, 3}, nullptr},
        {"a033 view", 0x8c0997cc, tavun::call_script_a033, plain, {0, 20}, nullptr},
        {"a033 stage", 0x8c0997cc, tavun::call_script_a033, plain, {3, 0xfff0}, nullptr},
        {"a034", 0x8c099846, tavun::call_script_a034, plain, {2, 0x8000}, nullptr},
        {"a035 wraps", 0x8c099886, tavun::call_script_a035, plain, {3, 0xfc01}, nullptr},
        {"a042", 0x8c09a126, tavun::call_script_a042, plain, {}, nullptr},
        {"a04d", 0x8c09a92c, tavun::call_script_a04d, plain, {0xff21}, nullptr},
        {"a060", 0x8c09b860, tavun::call_script_a060, plain, {}, nullptr},
        {"a061", 0x8c09b892, tavun::call_script_a061, plain, {}, nullptr},
    });
}

TEST(ScriptEntries, HandlersThatCallLeaveWhatTheirTwinsLeave) {
    const Object first;
    const Object later = later_frame();
    Object parent_object;
    parent_object.descriptor = 0x200014;
    Object effect;
    effect.descriptor = 0x400014;
    expect_rows_same({
        {"a009", 0x8c09811a, tavun::call_script_a009, first, {0x1ff}, allow({0x8c0db530})},
        {"a02f first frame", 0x8c0995ee, tavun::call_script_a02f, first, {1, 0x33}, stub(0x8c0d0514, kOther)},
        {"a02f no actor", 0x8c0995ee, tavun::call_script_a02f, first, {1, 0x33}, stub(0x8c0d0514, 0)},
        {"a02f later frame", 0x8c0995ee, tavun::call_script_a02f, later, {1, 0x33}, nullptr},
        {"a031 no class", 0x8c099684, tavun::call_script_a031, first, {0x1f7}, nullptr},
        {"a031 owner", 0x8c099684, tavun::call_script_a031, effect, {0x1f7}, stub(0x8c096792, kOther)},
        {"a031 no owner", 0x8c099684, tavun::call_script_a031, parent_object, {0x1f7}, stub(0x8c096792, 0)},
        {"a03a owner", 0x8c099a48, tavun::call_script_a03a, effect, {1, 0x77}, stub(0x8c096792, kOther)},
        {"a03a no owner", 0x8c099a48, tavun::call_script_a03a, effect, {1, 0x77}, stub(0x8c096792, 0)},
        {"a03f first frame", 0x8c099e34, tavun::call_script_a03f, first, {}, allow({0x8c0a4b3c})},
        {"a03f later frame", 0x8c099e34, tavun::call_script_a03f, later, {}, nullptr},
        {"a093 fighter", 0x8c09d8e8, tavun::call_script_a093, first, {0x4400}, stub(0x8c0a3806, kFighter)},
        {"a093 none", 0x8c09d8e8, tavun::call_script_a093, first, {0x4400}, stub(0x8c0a3806, 0)},
    });
}

TEST(ScriptEntries, CreationHandlersLeaveWhatTheirTwinsLeave) {
    Object pairs;
    pairs.scale = -3.0f;
    const std::vector<u16> operands = {0x11, 0x22, 0x33, 100, 0xfff0, 0x66};
    auto created = [](FixtureMemory&, sh4::Ctx& ctx, CalleeStubs& stubs) {
        stubs.stub(0x8c0967f0, returns(0x8c340000));
        stubs.stub(0x8c096ab0, returns(0));
        ctx.fpscr |= 1u << 20;  // 64-bit float moves
    };
    expect_rows_same({
        {"a002 first frame", 0x8c097ea0, tavun::uni_script_a002_cpu, Object{}, operands, stub(0x8c0967f0, 0x8c340000)},
        {"a002 later frame", 0x8c097ea0, tavun::uni_script_a002_cpu, later_frame(), operands, nullptr},
        {"a002 pair moves", 0x8c097ea0, tavun::uni_script_a002_cpu, pairs, operands, created},
        {"a003 first frame", 0x8c097f58, tavun::uni_script_a003_cpu, Object{}, operands, stub(0x8c096ab0, 0)},
        {"a003 later frame", 0x8c097f58, tavun::uni_script_a003_cpu, later_frame(), operands, nullptr},
        {"a003 pair moves", 0x8c097f58, tavun::uni_script_a003_cpu, pairs, operands, created},
    });
}

TEST(ScriptEntries, ClockRelationsHoldAndFailAsTheirTwins) {
    std::vector<Row> rows;
    for (u16 relation = 0; relation <= 7; ++relation) {
        for (u16 value : {u16(50), u16(49), u16(51)}) {
            rows.push_back({"a075 relation " + std::to_string(relation) + " value " + std::to_string(value),
                            0x8c09c6b8, tavun::call_script_a075, Object{}, {0xffff, value, relation},
                            allow({0x8c097d7c, 0x8c097d08})});
        }
    }
    expect_rows_same(rows);
}

// The entry lines: every call, the a03f one naming its branch.
TEST(ScriptEntries, AnnounceThemselvesOnEveryCall) {
    auto run = [](u32 address, sh4::GuestFn native, Object object) {
        DifferentialCase c;
        c.address = address;
        c.twin = sh4::find_function(address, nullptr);
        c.native = native;
        c.poll_every_check = false;
        c.state = [object](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
            lay_out(mem, ctx, object, {3});
            stubs.allow(0x8c0a4b3c);
        };
        testing::internal::CaptureStderr();
        run_differential(c, true, FastWrite::set);
        return testing::internal::GetCapturedStderr();
    };
    const std::string text = run(0x8c099e34, tavun::call_script_a03f, Object{}) +
                             run(0x8c099e34, tavun::call_script_a03f, later_frame()) +
                             run(0x8c098094, tavun::call_script_a006, Object{}) +
                             run(0x8c098094, tavun::call_script_a006, Object{});
    EXPECT_EQ(text,
              "tavun C override entered: 0x8c099e34 uni_script_a03f cycles=39 branch=helper\n"
              "tavun C override entered: 0x8c099e34 uni_script_a03f cycles=12 branch=skip\n"
              "tavun C override entered: 0x8c098094 uni_script_a006\n"
              "tavun C override entered: 0x8c098094 uni_script_a006\n");
}

}  // namespace
}  // namespace orvex::gen::test

// Locked command entry points and the driver debug print: a free lock is taken, the body runs
// with the caller's arguments and the lock is released whatever the body answers; a held lock
// refuses with -2 and one busy line; the debug print formats only when enabled and emits only
// through an installed output routine.
#include "gen/tavun_part_04/maple_locked.h"
#include "tests/gen/maple/maple_test.h"

namespace orvex::gen::test {
namespace {

using namespace maple;

constexpr u32 kDebugPrint = 0x8c050484;
constexpr u32 kLockByte = 0x8c300000;
constexpr u32 kDebugText = 0x8c159f64;
constexpr u32 kOutputHook = 0x8c1220c8;
constexpr u32 kOutput = 0x8c0e0000;

struct Entry {
    sh4::GuestFn fn;
    u32 body;
    u32 stacked;
};
const Entry kEntries[] = {
    {fn_8c051d60, 0x8c051db8, 0}, {fn_8c051df0, 0x8c051e44, 0}, {fn_8c051e70, 0x8c051ec6, 0},
    {fn_8c051efc, 0x8c051f50, 0}, {fn_8c051f7c, 0x8c051fd2, 0}, {fn_8c052008, 0x8c052064, 0},
    {fn_8c0520a8, 0x8c05210c, 1}, {fn_8c05215c, 0x8c0521d0, 3}, {fn_8c052220, 0x8c052284, 1},
    {fn_8c0522d4, 0x8c052328, 0}, {fn_8c052354, 0x8c0523b0, 0}, {fn_8c0523f0, 0x8c052448, 0},
    {fn_8c052484, 0x8c0524e4, 0},
};

class LockedEntries : public MapleTest {
protected:
    void SetUp() override {
        MapleTest::SetUp();
        mem.put32(kMapleLockWord, 0xa0000000 | kLockByte);
        for (const Entry& e : kEntries) stubs.stub(e.body, returns(0xffffffff));
        stubs.stub(kDebugPrint);
        stubs.install();
        mem.put_words(kStackTop, {0x51, 0x52, 0x53, 0x54});
    }
};

TEST_F(LockedEntries, AFreeLockRunsTheBodyWithTheCallersArgumentsAndIsReleased) {
    for (const Entry& e : kEntries) {
        SCOPED_TRACE(e.body);
        stubs.calls.clear();
        mem.clear_logs();
        ASSERT_TRUE(call(e.fn, 0x41, 0x42, 0x43, 0x44));
        EXPECT_EQ(ctx.r[0], 0xffffffffu);  // the body's refusal, passed on
        const auto bodies = stubs.calls_to(e.body);
        ASSERT_EQ(bodies.size(), 1u);
        EXPECT_EQ((std::vector<u32>(bodies[0].r, bodies[0].r + 4)),
                  (std::vector<u32>{0x41, 0x42, 0x43, 0x44}));
        for (u32 k = 0; k < e.stacked; ++k) EXPECT_EQ(bodies[0].stack[k], 0x51 + k);
        EXPECT_TRUE(stubs.calls_to(kDebugPrint).empty());
        // Taken before the body, released after it.
        std::vector<u64> lock_values;
        for (const StoreRecord& s : mem.stores)
            if ((s.address & 0x1fffffff) == (kLockByte & 0x1fffffff))
                lock_values.push_back(s.value);
        EXPECT_EQ(lock_values, (std::vector<u64>{0x80, 0}));
        EXPECT_EQ(mem.get8(kLockByte), 0);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(LockedEntries, AHeldLockRefusesWithOneBusyLine) {
    for (const Entry& e : kEntries) {
        SCOPED_TRACE(e.body);
        stubs.calls.clear();
        mem.put8(kLockByte, 0x80);
        ASSERT_TRUE(call(e.fn, 0x41, 0x42, 0x43, 0x44));
        EXPECT_EQ(ctx.r[0], 0xfffffffeu);
        EXPECT_TRUE(stubs.calls_to(e.body).empty());
        const auto prints = stubs.calls_to(kDebugPrint);
        ASSERT_EQ(prints.size(), 1u);
        EXPECT_EQ(prints[0].stack[0], kMarkerBusyText);
        EXPECT_EQ(mem.get8(kLockByte), 0x80);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

class DebugPrint : public MapleTest {
protected:
    void SetUp() override {
        MapleTest::SetUp();
        stubs.stub(kOutput);
        stubs.install();
        mem.put_string(0x8c10d098, "maple %d busy");
        mem.put_words(kStackTop, {0x8c10d098, 42});
        mem.put_string(kDebugText, "old");
    }
};

TEST_F(DebugPrint, FormatsOnlyWhenEnabledAndEmitsOnlyThroughTheHook) {
    struct Case {
        const char* name;
        u32 enable, hook;
        const char* text;
        bool emitted;
    };
    for (const Case& c : {Case{"disabled", 0, kOutput, "old", false},
                          Case{"enabled without a hook", 1, 0, "maple 42 busy", false},
                          Case{"enabled with a hook", 1, kOutput, "maple 42 busy", true}}) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        mem.put_string(kDebugText, "old");
        put_state_word(kDebugPrintEnable, c.enable);
        mem.put32(kOutputHook, c.hook);
        ASSERT_TRUE(run(fn_8c050484));
        EXPECT_EQ(mem.get_string(kDebugText), c.text);
        const auto out = stubs.calls_to(kOutput);
        ASSERT_EQ(out.size(), c.emitted ? 1u : 0u);
        if (c.emitted) EXPECT_EQ(out[0].r[0], kDebugText);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

}  // namespace
}  // namespace orvex::gen::test

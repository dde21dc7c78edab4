// The object action-script runner over a synthetic handler table: opcode walking by handler
// results, stop and end codes, suppressed frames, the restart from the action's entry, effect
// and projectile action steps, the relay to the owner, the script entry look-up, the script
// state resets and the action statistics.
#include <map>

#include "gen/records/actor.h"
#include "gen/records/game_state.h"
#include "gen/records/task.h"
#include "gen/tavun_part_08/script_runner.h"
#include "gen/tavun_part_08/script_state.h"
#include "tests/gen/tasks/task_test.h"

namespace orvex::gen::test {
namespace {

using namespace actor;

constexpr u32 kActor = 0x8c400000;
constexpr u32 kOwner = 0x8c401000;
constexpr u32 kTask = 0x8c402000;
constexpr u32 kScript = 0x8c403000;
constexpr u32 kHandlerTable = 0x8c12b0b0;
constexpr u32 kHandler0 = 0x8c580000;  // test handler of opcode n at kHandler0 + 0x100 n
constexpr u32 kEffect = 0x1000;
constexpr u32 kProjectile = 0x400;

class ScriptRunner : public TaskTest {
protected:
    void SetUp() override {
        TaskTest::SetUp();
        for (u32 n = 0; n <= 0x93; ++n) mem.put32(kHandlerTable + 4 * n, kHandler0 + 0x100 * n);
        mem.put32(kTask + task::kData, kActor);
        mem.put16(kTask + task::kAge, 5);
        mem.put16(kActor + kSignalF2, 0xffff);
        mem.put32(kActor + kCursor3f8, kScript);
        for (u32 a : {0x8c0a4a78u, 0x8c06eddc, 0x8c06eae4, 0x8c0b1370, 0x8c082712, 0x8c0991be,
                      0x8c09e974, 0x8c0b162c, 0x8c0b1788, 0x8c0b15dc, 0x8c0b08a0})
            stubs.stub(a);
        stubs.stub(0x8c09df02, returns(0xffff));
        stubs.stub(0x8c096792, returns(kOwner));
    }
    // Opcode n answers `result` and logs the position it got.
    void opcode(u32 n, u32 result) {
        StubResult s;
        s.r0 = result;
        s.action = [this, n](sh4::Ctx& c, Memory&) { ran.push_back({n, c.r[4]}); };
        stubs.stub(kHandler0 + 0x100 * n, s);
    }
    void script(const std::vector<u16>& words) {
        for (std::size_t i = 0; i < words.size(); ++i) mem.put16(kScript + 2 * u32(i), words[i]);
    }
    void descriptor(u32 d) { mem.put32(kActor + kDescriptor, d); }
    bool run_task() { return call(fn_8c096074, kTask); }
    std::vector<u32> targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
    std::vector<std::pair<u32, u32>> ran;  // (opcode, r4)
};

TEST_F(ScriptRunner, HandlerResultsMoveTheRun) {
    struct Case {
        const char* what;
        std::vector<u16> words;
        std::map<u32, u32> results;
        std::vector<std::pair<u32, u32>> ran;
        u16 stops;
    };
    const Case cases[] = {
        {"end word first", {0xffff}, {}, {}, 1},
        {"five operands, then the end", {0xa001, 1, 2, 3, 4, 5, 0xa002, 0xffff}, {{1, 0x05}, {2, 0x00}},
         {{1, kScript + 2}, {2, kScript + 14}}, 1},
        {"control 3 goes on", {0xa001, 1, 2, 3, 4, 5, 0xa002, 0xffff}, {{1, 0x35}, {2, 0x100}},
         {{1, kScript + 2}, {2, kScript + 14}}, 1},
        {"stop code after two operands", {0xa001, 7, 7, 0xa002, 0xffff}, {{1, 0x12}, {2, 0}}, {{1, kScript + 2}}, 1},
        {"opcode 0x93", {0xa093, 0xffff}, {{0x93, 0}}, {{0x93, kScript + 2}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ran.clear();
        descriptor(0x8000);
        script(c.words);
        for (const auto& [n, result] : c.results) opcode(n, result);
        mem.put16(kActor + kScriptFrames400, 0xffff);
        mem.put16(kActor + kScriptStops404, 7);
        mem.put32(kActor + kScriptRequests410, 9);
        mem.put16(kActor + kFrameFlags46c, 9);
        mem.put32(kActor + kDeferredChecks470, 9);
        mem.put32(kActor + kFrameWord474, 9);
        mem.put8(kActor + kRelay3e9, 0x40);
        mem.put8(kOwner + kRelay3e9, 0x01);
        fill_registers();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run_task());
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        EXPECT_EQ(ran, c.ran);
        EXPECT_EQ(mem.get16(kActor + kScriptFrames400), 0u);  // wraps
        EXPECT_EQ(mem.get16(kActor + kScriptStops404), 7u + c.stops);
        EXPECT_EQ(mem.get32(kActor + kScriptRequests410), 0u);
        EXPECT_EQ(mem.get16(kActor + kFrameFlags46c), 0u);
        EXPECT_EQ(mem.get32(kActor + kDeferredChecks470), 0u);
        EXPECT_EQ(mem.get32(kActor + kFrameWord474), 0u);
        EXPECT_EQ(mem.get8(kOwner + kRelay3e9), 0x41u);  // 0x8000 relays to the owner
        EXPECT_EQ(mem.get32(kActor + kCursor3f8), kScript);  // never stored back
        EXPECT_EQ(mem.get8(kActor + kScriptFlags438) & 0x20, 0x20u);
    }
}

TEST_F(ScriptRunner, EndCodeEndsTheObjectWithoutCountOrRelay) {
    struct Case {
        u32 descriptor;
        u32 end_routine;  // 0: none
    };
    const Case cases[] = {{kEffect, 0x8c0b1788}, {kProjectile, 0x8c0b162c}, {0x8000, 0}};
    for (const Case& c : cases) {
        stubs.calls.clear();
        descriptor(c.descriptor);
        script({0xa004, 0xa005, 0xffff});
        opcode(4, 0x20);
        opcode(5, 0);
        mem.put16(kActor + kScriptStops404, 3);
        mem.put8(kOwner + kRelay3e9, 0);
        mem.put8(kActor + kRelay3e9, 0x10);
        ASSERT_TRUE(run_task());
        EXPECT_TRUE(stubs.calls_to(kHandler0 + 0x500).empty());
        EXPECT_EQ(mem.get16(kActor + kScriptStops404), 3u);
        EXPECT_TRUE(stubs.calls_to(0x8c096792).empty());
        EXPECT_EQ(mem.get8(kOwner + kRelay3e9), 0u);
        for (u32 end : {0x8c0b1788u, 0x8c0b162cu}) {
            const auto calls = stubs.calls_to(end);
            EXPECT_EQ(calls.size(), end == c.end_routine ? 1u : 0u);
            if (!calls.empty()) {
                EXPECT_EQ(calls[0].r[0], kTask);  // the task record
            }
        }
    }
}

TEST_F(ScriptRunner, BadWordsStopTheGame) {
    for (u16 word : {u16(0x1234), u16(0xa09d), u16(0xbfff)}) {
        descriptor(0x8000);
        script({word, 0xffff});
        hooks.polls.clear();
        hooks.poll_every_check = true;
        ctx.deadline = 0;
        hooks.on_poll_number(20, [](sh4::Ctx& c, Memory& m) { m.write32(c.r[15], 0); });
        ASSERT_TRUE(run_task());
        ASSERT_GE(hooks.polls.size(), 19u);
        EXPECT_EQ(hooks.polls[18].pc, 0x8c0950f6u) << word;
        hooks.poll_every_check = false;
        ctx.deadline = sh4::kNoDeadline;
    }
}

TEST_F(ScriptRunner, SuppressedFramesRunOnlyTheA029Handler) {
    struct Case {
        u32 s270, f494, f498;
        bool suppressed;
    };
    const Case cases[] = {{0x200, 0, 0, true},          {0x40000, 0, 0x20, true},
                          {0, 0x8000000, 0, true},       {0, 0x8000000, 0x20, false},
                          {0x100, 0x2000000, 0, false}};
    for (const Case& c : cases) {
        stubs.calls.clear();
        ran.clear();
        descriptor(0x100);
        script({0xa001, 0xffff});
        opcode(1, 0);
        mem.put32(kActor + kStateFlags270, c.s270);
        mem.put32(kActor + kActionFlags494, c.f494);
        mem.put32(kActor + kActionFlags498, c.f498);
        mem.put8(kActor + kScriptFlags438, 0xe0);
        mem.put16(kActor + kScriptFrames400, 4);
        mem.put8(kActor + kRelay3e9, 0x40);
        ASSERT_TRUE(run_task());
        EXPECT_EQ(ran.empty(), c.suppressed);
        EXPECT_EQ(stubs.calls_to(0x8c0991be).size(), c.suppressed ? 1u : 0u);
        EXPECT_EQ(mem.get8(kActor + kScriptFlags438), c.suppressed ? 0x00u : 0x20u);
        EXPECT_EQ(mem.get16(kActor + kScriptFrames400), c.suppressed ? 4u : 5u);
        EXPECT_EQ(mem.get8(kActor + kRelay3e9), 0u);  // 0x100 clears its relay byte either way
        if (c.suppressed) {
            EXPECT_EQ(stubs.calls_to(0x8c0991be)[0].r[1], kActor);
            EXPECT_EQ(stubs.calls_to(0x8c0991be)[0].r[2], kTask);
        }
    }
}

TEST_F(ScriptRunner, RestartFromTheActionsEntry) {
    constexpr u32 kTable = 0x8c404000;
    constexpr u32 kSection = 0x8c405000;
    // Action entry table: count 3, selector of action a at +6 + 4a.
    mem.put_words(kTable, {3, 0, 0, 0});
    mem.put16(kTable + 6, 0);
    mem.put16(kTable + 10, 2);
    mem.put16(kTable + 14, 1);
    // Section: n = 3, offsets 0, 10, 24; the script words behind.
    mem.put_bytes(kSection, {3, 0, 0, 0, 10, 0, 24, 0});
    stubs.stub(0x8c0bc976, returns(kTable));
    stubs.stub(0x8c0bc8e8, returns(kSection));
    opcode(1, 0);
    struct Case {
        u16 action;
        u16 selector_before;
        u16 selector_after;
        u32 start;
    };
    const Case cases[] = {{1, 0, 2, kSection + 32}, {2, 0, 1, kSection + 18}, {3, 2, 2, kSection + 32},
                          {0, 1, 0, kSection + 8}};
    for (const Case& c : cases) {
        ran.clear();
        stubs.calls.clear();
        descriptor(0x8000 | 4);
        mem.put16(kActor + kCharId, 0xfffe);
        mem.put8(kActor + kScriptByteF7, 0x81);
        mem.put16(kActor + kActionId, c.action);
        mem.put16(kActor + kScriptNumber482, c.selector_before);
        mem.put8(kActor + kScriptFlags438, 0x03);
        mem.put16(kActor + kScriptStops404, 9);
        mem.put16(c.start, 0xa001);
        mem.put16(c.start + 2, 0xffff);
        ASSERT_TRUE(run_task());
        EXPECT_EQ(mem.get16(kActor + kScriptNumber482), c.selector_after);
        EXPECT_EQ(mem.get32(kActor + kCursor3f8), c.start);
        EXPECT_EQ(mem.get32(kActor + kCursor3fc), c.start);
        EXPECT_EQ(mem.get8(kActor + kScriptFlags438), 0x22u);
        EXPECT_EQ(mem.get16(kActor + kScriptStops404), 1u);
        EXPECT_EQ(ran, (std::vector<std::pair<u32, u32>>{{1, c.start + 2}}));
        const auto resolve = stubs.calls_to(0x8c0bc976);
        ASSERT_EQ(resolve.size(), 1u);
        EXPECT_EQ(resolve[0].r[0], 0x8004u);
        EXPECT_EQ(resolve[0].r[1], 0xfffffffeu);
        EXPECT_EQ(resolve[0].r[2], 0x81u);
        EXPECT_EQ(stubs.calls_to(0x8c0bc8e8)[0].r[0], 0xfffffffeu);
        mem.put16(c.start, 0);
    }
}

TEST_F(ScriptRunner, EffectTakesTheSignalOnlyWithoutAScriptAction) {
    struct Case {
        u16 step;
        u16 signal;
        std::vector<u16> switched_to;
    };
    const Case cases[] = {{7, 9, {7}}, {0xffff, 9, {9}}, {0xffff, 0xffff, {}}};
    for (const Case& c : cases) {
        stubs.calls.clear();
        descriptor(kEffect);
        script({0xffff});
        stubs.stub(0x8c09df02, returns(c.step));
        std::vector<u16> switched;
        StubResult sw;
        sw.action = [&](sh4::Ctx&, Memory& m) {
            switched.push_back(mem.get16(kActor + kRequestedActionF0));
            m.write16(kActor + kSignalF2, 0xffff);  // the action switch's partial reset
        };
        stubs.stub(0x8c06eddc, sw);
        mem.put16(kActor + kSignalF2, c.signal);
        ASSERT_TRUE(run_task());
        EXPECT_EQ(switched, c.switched_to);
        // Order: turn check, script step, the switch, then the animation.
        const auto order = targets();
        ASSERT_GE(order.size(), 3u);
        EXPECT_EQ(order[0], 0x8c0a4a78u);
        EXPECT_EQ(order[1], 0x8c09df02u);
    }
}

TEST_F(ScriptRunner, FirstRunPlacesBesideTheAnchorBeforeTheAnimation) {
    descriptor(kEffect);
    script({0xffff});
    mem.put32(kActor + kAnchor5f4, 0x8c406000);
    for (u16 age : {u16(0), u16(1)}) {
        stubs.calls.clear();
        mem.put16(kTask + task::kAge, age);
        ASSERT_TRUE(run_task());
        const auto order = targets();
        const auto place = std::find(order.begin(), order.end(), 0x8c0b1370u);
        const auto animate = std::find(order.begin(), order.end(), 0x8c082712u);
        ASSERT_NE(animate, order.end());
        if (age == 0) {
            ASSERT_NE(place, order.end());
            EXPECT_LT(place, animate);
            EXPECT_EQ(stubs.calls_to(0x8c0b1370u)[0].r[1], 0x8c406000u);
        } else {
            EXPECT_EQ(place, order.end());
        }
    }
}

TEST_F(ScriptRunner, RelayIsSkippedWithoutAnOwner) {
    descriptor(kProjectile);
    script({0xffff});
    stubs.stub(0x8c096792, returns(0));
    mem.put8(kActor + kRelay3e9, 0x40);
    const auto before = mem.snapshot();
    ASSERT_TRUE(run_task());
    for (const ByteChange& c : mem.diff(before)) EXPECT_TRUE((c.address >= kActor && c.address < kActor + kRecordSize) || c.address >= kStackTop - 64);
}

TEST_F(ScriptRunner, ProjectileFirstTask) {
    struct Case {
        u16 step, signal;
        bool ended;
        std::vector<u16> switched_to;
    };
    const Case cases[] = {{7, 9, false, {7}}, {0xffff, 9, false, {9}}, {7, 0xffff, false, {7}},
                          {7, 9, true, {}}};
    for (const Case& c : cases) {
        stubs.calls.clear();
        mem.put32(kActor + kActionFlags494, 0xffffffff);
        mem.put32(kActor + kActionFlags498, 0xffffffff);
        mem.put16(kActor + kPairFlags5e0, c.ended ? 0x8000 : 0x7fff);
        mem.put16(kActor + kSignalF2, c.signal);
        stubs.stub(0x8c09df02, returns(c.step));
        std::vector<u16> switched;
        StubResult sw;
        sw.action = [&](sh4::Ctx&, Memory& m) {
            switched.push_back(mem.get16(kActor + kRequestedActionF0));
            m.write16(kActor + kSignalF2, 0xffff);
        };
        stubs.stub(0x8c06eae4, sw);
        ASSERT_TRUE(call(fn_8c095aa0, kTask));
        EXPECT_EQ(mem.get32(kActor + kActionFlags494), 0xfdffffffu);
        EXPECT_EQ(mem.get32(kActor + kActionFlags498), 0xffffff5fu);
        EXPECT_EQ(switched, c.switched_to);
        EXPECT_EQ(stubs.calls_to(0x8c0b15dc).size(), c.ended ? 1u : 0u);
        const auto order = targets();
        EXPECT_EQ(order[0], 0x8c0a4a78u);
        EXPECT_EQ(order[1], 0x8c0b08a0u);
    }
}

TEST_F(ScriptRunner, ScriptStateResets) {
    for (u32 k = 0x3f0; k < 0x484; ++k) mem.put8(kActor + k, 0x77);
    mem.put16(kActor + kSignalF2, 5);
    ASSERT_TRUE(call(fn_8c095d36, kActor));
    const std::set<u32> partial_kept = {0x3f0, 0x3f1, 0x3f2, 0x3f3, 0x3f4, 0x3f5, 0x3f6, 0x3f7,
                                        0x400, 0x401, 0x402, 0x403, 0x404, 0x405, 0x406, 0x407,
                                        0x408, 0x409, 0x40a, 0x40b, 0x40c, 0x40d, 0x40e, 0x40f,
                                        0x439, 0x43a, 0x43b, 0x46e, 0x46f, 0x482, 0x483};
    for (u32 k = 0x3f0; k < 0x484; ++k) {
        u8 want = partial_kept.count(k) || k >= 0x470 ? 0x77 : 0;
        if (k == 0x438) want = 3;
        EXPECT_EQ(mem.get8(kActor + k), want) << std::hex << k;
    }
    EXPECT_EQ(mem.get16(kActor + kSignalF2), 0xffffu);
    for (u32 k = 0x3f0; k < 0x484; ++k) mem.put8(kActor + k, 0x77);
    ASSERT_TRUE(call(fn_8c095b80, kActor));
    const std::set<u32> full_kept = {0x40e, 0x40f, 0x439, 0x46e, 0x46f, 0x480, 0x481, 0x482, 0x483};
    for (u32 k = 0x3f0; k < 0x484; ++k) {
        u8 want = full_kept.count(k) ? 0x77 : 0;
        if (k == 0x438) want = 3;
        EXPECT_EQ(mem.get8(kActor + k), want) << std::hex << k;
    }
    mem.put32(kActor + kCursor3fc, 0x8c407000);
    mem.put8(kActor + kScriptFlags438, 0xfd);
    mem.put16(kActor + kScriptStops404, 4);
    ASSERT_TRUE(call(fn_8c095fd6, kActor));
    EXPECT_EQ(mem.get32(kActor + kCursor3f8), 0x8c407000u);
    EXPECT_EQ(mem.get8(kActor + kScriptFlags438), 0xfbu);
    EXPECT_EQ(mem.get16(kActor + kScriptStops404), 0u);
}

TEST_F(ScriptRunner, ActionStatistics) {
    using namespace game_state;
    struct Case {
        u32 side;
        u8 cls, sub;
        u32 flag;
        u32 entry;
    };
    const Case cases[] = {{0, 0, 0, 1, 2},  {0, 16, 4, 0, 0},  {0, 16, 5, 0, 1},  {1, 112, 0, 1, 0},
                          {1, 112, 0, 0, 0}, {2, 48, 0, 0, 3}, {3, 96, 0, 7, 10}, {0, 80, 3, 0, 7}};
    for (const Case& c : cases) {
        const u32 p = player_record(c.side);
        for (u32 k = 0; k < 66; ++k) mem.put8(p + kActionStats + k, 0);
        mem.put16(p + kActionStats + 6 * c.entry, 0xffff);
        mem.put8(p + kComboFlag, 0x9c);
        mem.put32(kActor + kDescriptor, 0x8000 | c.side << 2);
        mem.put8(kActor + kStatClass3ec, c.cls);
        mem.put8(kActor + kStatSub4ea, c.sub);
        ASSERT_TRUE(call(fn_8c095918, kActor, c.flag));
        for (u32 e = 0; e < 11; ++e) {
            EXPECT_EQ(mem.get16(p + kActionStats + 6 * e), 0u) << e;  // 0xffff wrapped
            EXPECT_EQ(mem.get16(p + kActionStats + 6 * e + 2), e == c.entry ? 0x9cu : 0u) << e;
        }
    }
    EXPECT_EQ(player_record(1), 0x8c27cd9cu);
}

}  // namespace
}  // namespace orvex::gen::test

// The debug UI's frame: the main step's order (updates, pointer, key, function keys, drain),
// its timing, key routing and function keys, and the draw pass with its depths.
#include <gtest/gtest.h>

#include <deque>

#include "gen/fpu.h"
#include "gen/tavun_part_00/debug_ui_frame_cycle.h"
#include "tests/gen/debug_ui_core/core_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kRoot = 0x8c500000;
constexpr u32 kUpdates = 0x8c510000;
constexpr u32 kPointer = 0x8c520000, kDesktop = 0x8c530000, kFocus = 0x8c540000;
constexpr u32 kKeyTarget = 0x8c550000, kConsole = 0x8c560000;
constexpr u32 kSend = 0x8c01b3c2, kTake = 0x8c01b3fa, kPointerStep = 0x8c02ced0;
constexpr u32 kReadKey = 0x8c02fe80, kFindKeyTarget = 0x8c01a278, kToggle = 0x8c02f88a;
constexpr u32 kDrawPointer = 0x8c02d314, kTicks = 0x8c021dfe;
constexpr u16 kHandOn = 0x24, kNothing = 0x30;

struct Message {
    u32 target, code, a1, a2;
    bool operator==(const Message&) const = default;
};

class DebugUiFrameCycle : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        mem.record(kRoot).word(ui::kUpdateList, kUpdates).word(ui::kPointer, kPointer)
            .word(ui::kDesktop, kDesktop).word(ui::kFocus, 0).word(ui::kFrameStatus, 7);
        mem.put32(ui::kConsole, kConsole);
        mem.record(kUpdates).word(ui::kItems, kUpdates + 0x40).word(ui::kCount, 0);
        for (u32 k = 0; k < ui::kFunctionKeys; ++k)
            mem.put16(ui::kFunctionKeyTable + 2 * k, (k == 0 || k == 2 || k == 11) ? kHandOn : kNothing);
        stubs.script(kTicks, {returns(1000), returns(1250)});
        StubResult send;
        send.action = [this](sh4::Ctx& c, Memory&) {
            sent.push_back({c.r[4], c.r[5], c.r[6], c.r[7]});
            if (c.r[5] == ui::kMsgUpdate && c.r[4] == post_on_update) ring.push_back({c.r[4], 9, 1, 2});
        };
        stubs.stub(kSend, send);
        StubResult take;
        take.action = [this](sh4::Ctx& c, Memory& m) {
            c.r[0] = ring.empty() ? 0 : 1;
            if (ring.empty()) return;
            const Message msg = ring.front();
            ring.pop_front();
            m.write32(c.r[4], msg.target);
            m.write32(c.r[4] + 4, msg.code);
            m.write32(c.r[4] + 8, msg.a1);
            m.write32(c.r[4] + 12, msg.a2);
        };
        stubs.stub(kTake, take);
        stubs.stub(kPointerStep);
        stubs.stub(kReadKey, returns(0));
        stubs.stub(kFindKeyTarget, returns(kKeyTarget));
        stubs.stub(kToggle);
        stubs.stub(kDrawPointer);
    }
    void updates(std::vector<u32> objects) {
        mem.put32(kUpdates + ui::kCount, u32(objects.size()));
        mem.put_words(kUpdates + 0x40, objects);
    }
    std::vector<u32> targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
    std::vector<Message> sent;
    std::deque<Message> ring;
    u32 post_on_update = 0;
};

TEST_F(DebugUiFrameCycle, QuietStepOnlyTimesItself) {
    EXPECT_EQ(call(fn_8c0188a4, kRoot), 250u);
    EXPECT_EQ(targets(), (std::vector<u32>{kTicks, kPointerStep, kReadKey, kTake, kTicks}));
    EXPECT_EQ(stubs.calls_to(kPointerStep)[0].r[0], kPointer);
    EXPECT_EQ(stubs.calls_to(kReadKey)[0].r[0], kConsole);
    EXPECT_EQ(mem.get32(kRoot + ui::kStepStart), 1000u);
    EXPECT_EQ(mem.get32(kRoot + ui::kStepEnd), 1250u);
    EXPECT_EQ(mem.get32(kRoot + ui::kStepTicks), 250u);
    EXPECT_EQ(mem.get32(kRoot + ui::kFrameStatus), 0u);
    EXPECT_TRUE(sent.empty());
}

TEST_F(DebugUiFrameCycle, UpdatesThenPointerThenKeyThenDrain) {
    updates({0x8c600000, 0, 0x8c600100});
    post_on_update = 0x8c600100;  // posts to itself in its update
    ring.push_back({0x8c600200, 2, 256, 0});
    stubs.stub(kReadKey, returns(0x41));
    mem.put32(kRoot + ui::kFocus, kFocus);
    call(fn_8c0188a4, kRoot);
    const std::vector<Message> expected = {
        {0x8c600000, 0, 0, 0}, {0x8c600100, 0, 0, 0},  // the null entry is skipped
        {kKeyTarget, 7, 0x41, 0},
        {0x8c600200, 2, 256, 0}, {0x8c600100, 9, 1, 2}};  // posted during the step, same drain
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(stubs.calls_to(kFindKeyTarget)[0].r[0], kFocus);
    EXPECT_TRUE(stubs.calls_to(kToggle).empty());
    EXPECT_EQ(stubs.calls_to(kTake).size(), 3u);
}

TEST_F(DebugUiFrameCycle, TheDrainPollsEveryPass) {
    // A handler that posts again on each delivery, fifty times: all delivered in this drain,
    // with a poll at the drain's loop head after each.
    StubResult send;
    send.action = [this](sh4::Ctx& c, Memory&) {
        sent.push_back({c.r[4], c.r[5], c.r[6], c.r[7]});
        if (c.r[6] < 50) ring.push_back({c.r[4], 9, c.r[6] + 1, 0});
    };
    stubs.stub(kSend, send);
    ring.push_back({0x8c600000, 9, 1, 0});
    hooks.poll_budget = 1000;
    hooks.poll_every_check = true;
    ctx.deadline = 0;
    call(fn_8c0188a4, kRoot);
    ASSERT_EQ(sent.size(), 50u);
    EXPECT_EQ(sent.back(), (Message{0x8c600000, 9, 50, 0}));
    u32 drain_polls = 0;
    for (const PollRecord& p : hooks.polls) drain_polls += p.pc == 0x8c01896a;
    EXPECT_EQ(drain_polls, 50u);
}

TEST_F(DebugUiFrameCycle, KeysAndFunctionKeys) {
    struct Case {
        const char* what;
        u32 key;  // as the reader returns it
        bool focus, target;
        bool key_sent;
        int toggled;  // -1: none
    };
    const Case cases[] = {
        {"plain key, no focus", 'a', false, true, false, -1},
        {"plain key, focus without key target", 'a', true, false, false, -1},
        {"function key 241 without focus", 241, false, true, false, 0},
        {"function key 243 with a key target", 243, true, true, true, 2},
        {"function key 252", 252, false, true, false, 11},
        {"function key of the other value", 242, false, true, false, -1},
        {"below the function keys", 240, false, true, false, -1},
        {"above the function keys", 253, false, true, false, -1},
        {"the 16-bit value, unsigned", 0xffffffff, true, true, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sent.clear();
        stubs.calls.clear();
        stubs.script(kTicks, {returns(1000), returns(1250)});
        stubs.stub(kReadKey, returns(c.key));
        stubs.stub(kFindKeyTarget, returns(c.target ? kKeyTarget : 0));
        mem.put32(kRoot + ui::kFocus, c.focus ? kFocus : 0);
        call(fn_8c0188a4, kRoot);
        const u32 key = c.key & 0xffff;
        std::vector<Message> expected;
        if (c.key_sent) expected.push_back({kKeyTarget, 7, key, 0});
        EXPECT_EQ(sent, expected);
        const auto toggles = stubs.calls_to(kToggle);
        ASSERT_EQ(toggles.size(), c.toggled < 0 ? 0u : 1u);
        if (c.toggled >= 0) {
            EXPECT_EQ(toggles[0].r[0], kDesktop);
            EXPECT_EQ(toggles[0].r[1], u32(c.toggled));
        }
        EXPECT_EQ(stubs.calls_to(kTake).size(), 1u);
    }
}

TEST_F(DebugUiFrameCycle, DrawPassDepthsAndPointerLast) {
    mem.put_float(ui::kFirstDepth, 0.5f);
    call(fn_8c0189b8, kRoot);
    EXPECT_EQ(mem.get_float(kRoot + ui::kDrawDepth), 0.5f);
    EXPECT_EQ(sent, (std::vector<Message>{{kDesktop, 3, 0, 0}}));
    EXPECT_EQ(targets(), (std::vector<u32>{kSend, kDrawPointer}));
    EXPECT_EQ(stubs.calls_to(kDrawPointer)[0].r[0], kPointer);
    // Each element takes the next depth, accumulated in single precision.
    float expected = 0.5f;
    for (int n = 0; n < 3; ++n) {
        expected += 0.01f;
        call(fn_8c0189dc, kRoot);
        EXPECT_EQ(ctx.fr[0], expected);
        EXPECT_EQ(mem.get_float(kRoot + ui::kDrawDepth), expected);
    }
    ctx.fr[4] = 2.0f;
    call(fn_8c0189ee, kRoot);
    EXPECT_EQ(mem.get_float(kRoot + ui::kDrawDepth), 2.0f);
}

}  // namespace
}  // namespace orvex::gen::test

// The keyboard reader: what open, close and scan leave in the key bitmaps, in which order they
// store, which ports the scan asks, and the two readers of the bitmaps.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>

#include "gen/records/keyboard_cache.h"
#include "gen/records/keyboard_state.h"
#include "gen/records/libc.h"
#include "gen/tavun_part_05/keyboard.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace keyboard_state;

constexpr u32 kServiceStart = 0x8c0227c4;
constexpr u32 kRecordsStart = 0x8c020be4;
constexpr u32 kRecordsStop = 0x8c020e78;
constexpr u32 kServiceStop = 0x8c022808;
constexpr u32 kPortReport = 0x8c020d9a;
constexpr u32 kInputChannel = 0x8c07a3e2;
constexpr u32 kFeedCommand = 0x8c08104c;

constexpr u32 kPortNumbers[kPortCount] = {3, 7, 11, 2};

using Bitmap = std::array<u32, kWords>;

Bitmap keys(std::initializer_list<u32> codes) {
    Bitmap b{};
    for (u32 c : codes) b[c / 32] |= 1u << (c % 32);
    return b;
}

class Keyboard : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 n = 0; n <= 64; n += 4)
            mem.put32(libc::kMovmemWordTable + n, n == 0 ? 0x8c0fc550 : 0x8c0fc512 + 64 - n);
        for (u32 i = 0; i < kPortCount; ++i) mem.put32(kPortTable + 4 * i, kPortNumbers[i]);
        stubs.allow(0x8c0fc4f4);  // the word copy runs translated
    }
    static u32 report(u32 port) {
        return keyboard_cache::kReports + keyboard_cache::kReportSize * port;
    }
    // The condition-record query answers the ports holding a keyboard with their report.
    void keyboards_on(const std::vector<u32>& ports) {
        std::map<u32, u32> answers;
        for (u32 p : ports) answers[p] = report(p);
        StubResult s;
        s.action = [answers](sh4::Ctx& c, Memory&) {
            const auto it = answers.find(c.r[4]);
            c.r[0] = it == answers.end() ? 0 : it->second;
        };
        stubs.stub(kPortReport, s);
    }
    void put_bitmap(u32 base, const Bitmap& b) {
        for (u32 i = 0; i < kWords; ++i) mem.put32(base + 4 * i, b[i]);
    }
    Bitmap bitmap(u32 base) const {
        Bitmap b{};
        for (u32 i = 0; i < kWords; ++i) b[i] = mem.get32(base + 4 * i);
        return b;
    }
    std::vector<u32> targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
    std::vector<u32> state_stores() const {
        std::vector<u32> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address >= kPort && s.address <= kByte1) out.push_back(s.address);
        return out;
    }
};

TEST_F(Keyboard, OpenStartsTheServiceThenClearsTheState) {
    stubs.stub(kServiceStart);
    stubs.stub(kRecordsStart);
    mem.put8(kPort, 2);
    for (u32 a = kPrev; a < kModifiers; a += 4) mem.put32(a, 0xdeadbeef);
    mem.put8(kModifiers, 0x55);
    mem.put8(kByte1, 0x66);
    fill_registers();
    const sh4::Ctx before = regs();
    mem.clear_logs();
    ASSERT_TRUE(run(fn_8c0602dc));
    EXPECT_EQ(targets(), (std::vector<u32>{kServiceStart, kRecordsStart}));
    EXPECT_EQ(stubs.calls[0].pr, 0x8c0602e8u);
    EXPECT_EQ(stubs.calls[1].pr, 0x8c0602f0u);
    std::vector<u32> order = {kPort};
    for (u32 a = kPrev; a < kModifiers; a += 4) order.push_back(a);
    order.push_back(kModifiers);
    order.push_back(kByte1);
    EXPECT_EQ(state_stores(), order);
    for (const StoreRecord& s : mem.stores) EXPECT_EQ(s.pc, 0x8c0602dcu);
    EXPECT_EQ(mem.get8(kPort), kNoPort);
    for (u32 a = kPrev; a < kModifiers; a += 4) EXPECT_EQ(mem.get32(a), 0u);
    EXPECT_EQ(mem.get8(kModifiers), 0u);
    EXPECT_EQ(mem.get8(kByte1), 0u);
    expect_kept(before, {0});
}

TEST_F(Keyboard, CloseStopsTheServiceAndKeepsTheState) {
    stubs.stub(kRecordsStop);
    stubs.stub(kServiceStop);
    put_bitmap(kHeld, keys({4, 20}));
    mem.put8(kPort, 1);
    mem.clear_logs();
    ASSERT_TRUE(run(fn_8c060368));
    EXPECT_EQ(targets(), (std::vector<u32>{kRecordsStop, kServiceStop}));
    EXPECT_EQ(stubs.calls[0].pr, 0x8c060370u);
    EXPECT_EQ(stubs.calls[1].pr, 0x8c060378u);
    EXPECT_TRUE(state_stores().empty());
    EXPECT_EQ(bitmap(kHeld), keys({4, 20}));
    EXPECT_EQ(mem.get8(kPort), 1u);
}

TEST_F(Keyboard, ScanTurnsTheReportIntoBitmaps) {
    struct Case {
        const char* name;
        std::vector<u32> keyboards;  // ports holding a keyboard
        std::vector<u8> report;      // of the first port that answers
        Bitmap before;               // kbd_held of the scan before
        u8 port;
        Bitmap held;
        u8 modifiers, byte1;
    };
    const Bitmap ab = keys({4, 5});
    const Case cases[] = {
        {"no keyboard", {}, {}, ab, 0xff, {}, 0, 0},
        {"keys taken", {7}, {0x08, 0x44, 4, 58, 69, 0, 0, 127}, {}, 1, keys({4, 58, 69, 127}), 0x08, 0x44},
        {"invalid report", {7}, {0x02, 0x03, 1, 5, 6, 7, 8, 9}, ab, 1, {}, 0x02, 0x03},
        {"empty first byte", {11}, {0x01, 0x00, 0, 5, 6, 7, 8, 9}, ab, 2, {}, 0x01, 0},
        {"repeated code", {2}, {0, 0, 30, 30, 40, 0, 0, 0}, {}, 3, keys({30, 40}), 0, 0},
        {"codes above 127", {3}, {0, 0, 0x80, 0xff, 100, 0x9f, 0, 0}, {}, 0, keys({100}), 0, 0},
        {"earliest port wins", {11, 3, 2}, {0, 0, 9, 0, 0, 0, 0, 0}, {}, 0, keys({9}), 0, 0},
        {"held over two scans", {7}, {0, 0, 4, 6, 0, 0, 0, 0}, ab, 1, keys({4, 6}), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        keyboards_on(c.keyboards);
        for (u32 p : kPortNumbers) mem.put_bytes(report(p), std::vector<u8>(8, 0));
        if (!c.keyboards.empty()) {
            // The other keyboards report keys that must not be read.
            for (u32 p : c.keyboards) mem.put_bytes(report(p), {0, 0, 50, 51, 0, 0, 0, 0});
            u32 first = 0;
            for (u32 p : kPortNumbers)
                if (std::find(c.keyboards.begin(), c.keyboards.end(), p) != c.keyboards.end()) {
                    first = p;
                    break;
                }
            mem.put_bytes(report(first), c.report);
        }
        put_bitmap(kPrev, keys({99}));
        put_bitmap(kHeld, c.before);
        mem.put8(kModifiers, 0x77);
        mem.put8(kByte1, 0x77);
        fill_registers();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c06037c));
        EXPECT_EQ(mem.get8(kPort), c.port);
        EXPECT_EQ(bitmap(kPrev), c.before);
        EXPECT_EQ(bitmap(kHeld), c.held);
        Bitmap pressed{}, released{};
        for (u32 i = 0; i < kWords; ++i) {
            pressed[i] = (c.held[i] ^ c.before[i]) & c.held[i];
            released[i] = (c.held[i] ^ c.before[i]) & c.before[i];
        }
        EXPECT_EQ(bitmap(kPressed), pressed);
        EXPECT_EQ(bitmap(kReleased), released);
        EXPECT_EQ(mem.get8(kModifiers), c.modifiers);
        EXPECT_EQ(mem.get8(kByte1), c.byte1);
        // The ports are asked in table order until one answers.
        std::vector<u32> asked;
        for (const StubCall& call : stubs.calls_to(kPortReport)) {
            asked.push_back(call.r[0]);
            EXPECT_EQ(call.pr, 0x8c0603acu);
        }
        const std::size_t answered = c.port == 0xff ? kPortCount : c.port + 1u;
        EXPECT_EQ(asked, std::vector<u32>(kPortNumbers, kPortNumbers + answered));
        expect_kept(before, {0, 1, 2, 3, 4});
    }
}

TEST_F(Keyboard, ScanStoresInOrderAndPollsAtTheNextPort) {
    keyboards_on(std::vector<u32>{});
    ctx.deadline = 0;
    hooks.poll_every_check = true;
    mem.clear_logs();
    ASSERT_TRUE(run(fn_8c06037c));
    std::vector<u32> order = {kPort};
    for (u32 i = 0; i < kWords; ++i) {
        order.push_back(kPrev + 4 * i);
        order.push_back(kHeld + 4 * i);
    }
    order.push_back(kModifiers);
    order.push_back(kByte1);
    for (u32 i = 0; i < kWords; ++i) {
        order.push_back(kPressed + 4 * i);
        order.push_back(kReleased + 4 * i);
    }
    EXPECT_EQ(state_stores(), order);
    std::vector<u32> loop_polls;
    for (u32 pc : hooks.poll_pcs())
        if (pc == 0x8c0603a4) loop_polls.push_back(pc);
    EXPECT_EQ(loop_polls.size(), kPortCount - 1);
}

TEST_F(Keyboard, CommandFeedFeedsEveryHeldLetterInTableOrder) {
    struct Feed {
        u32 command, buttons;
    };
    struct Case {
        const char* name;
        Bitmap held;
        std::vector<Feed> feeds;
    };
    // Q W E R T / A S D F G / Z X C V B / Y U I O P
    const u32 letters[] = {20, 26, 8, 21, 23, 4, 22, 7, 9, 10, 29, 27, 6, 25, 5, 28, 24, 12, 18, 19};
    Bitmap all{};
    std::vector<Feed> every;
    const u32 commands[] = {57, 58, 51, 52};
    for (u32 i = 0; i < 20; ++i) {
        all[0] |= 1u << letters[i];
        every.push_back({commands[i / 5], 0x100u << (i % 5)});
    }
    const Case cases[] = {
        {"nothing held", {}, {}},
        {"Q and P", keys({19, 20}), {{57, 0x0100}, {52, 0x1000}}},
        {"other keys only", keys({0, 1, 2, 3, 11, 13, 30, 31, 58, 100}), {}},
        {"all twenty", all, every},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        stubs.stub(kInputChannel, returns(6));
        stubs.stub(kFeedCommand, returns(0));
        put_bitmap(kHeld, c.held);
        fill_registers();
        ctx.r[4] = 0x202;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c060640));
        ASSERT_EQ(stubs.calls_to(kInputChannel).size(), 1u);
        EXPECT_EQ(stubs.calls[0].r[0], 0x202u);
        EXPECT_EQ(stubs.calls[0].pr, 0x8c060650u);
        const std::vector<StubCall> fed = stubs.calls_to(kFeedCommand);
        ASSERT_EQ(fed.size(), c.feeds.size());
        for (std::size_t i = 0; i < fed.size(); ++i) {
            EXPECT_EQ(fed[i].r[0], 6u);
            EXPECT_EQ(fed[i].r[1], c.feeds[i].command);
            EXPECT_EQ(fed[i].r[2], c.feeds[i].buttons);
            EXPECT_EQ(fed[i].r[3], 1u);
            EXPECT_EQ(fed[i].pc + 4, fed[i].pr);
        }
        expect_kept(before, {0, 4, 5, 6, 7});
        EXPECT_EQ(bitmap(kHeld), c.held);  // only read
    }
}

TEST_F(Keyboard, ACommandFeedResumedAfterALetterGoesOnWithTheNext) {
    // Resumed at the return of Q's feed, with the channel in r14 and the frame pushed: only the
    // letters after Q are fed.
    stubs.stub(kFeedCommand, returns(0));
    put_bitmap(kHeld, keys({20, 26, 19}));
    ctx.pr = kCallerPr;
    ctx.r[14] = 6;
    mem.put32(kStackTop - 4, 0x14141414);
    mem.put32(kStackTop - 8, kCallerPr);
    ctx.r[15] = kStackTop - 8;
    run_checked([&] { fn_8c060640__resume(ctx, mem, 0x8c060664); });
    const std::vector<StubCall> fed = stubs.calls_to(kFeedCommand);
    ASSERT_EQ(fed.size(), 2u);
    EXPECT_EQ(fed[0].r[2], 0x0200u);  // W
    EXPECT_EQ(fed[0].pr, 0x8c060668u);
    EXPECT_EQ(fed[1].r[1], 52u);      // P
    EXPECT_EQ(fed[1].pr, 0x8c060664u + 4 * 19);
    EXPECT_EQ(ctx.r[14], 0x14141414u);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(Keyboard, FunctionKeySelection) {
    struct Case {
        const char* name;
        u8 modifiers;
        Bitmap held;
        u32 result;
    };
    const Case cases[] = {
        {"keys without the modifier", 0xf7, keys({58, 69}), u32(-1)},
        {"modifier alone", 0x08, {}, u32(-1)},
        {"F1", 0x08, keys({58}), 0},
        {"F6", 0x08, keys({63}), 5},
        {"F7", 0x08, keys({64}), 6},
        {"F12", 0xff, keys({69}), 11},
        {"F3 and F10, highest wins", 0x08, keys({60, 67}), 9},
        {"neighbours of the range", 0x08, keys({57, 70}), u32(-1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put_bitmap(kHeld, c.held);
        mem.put8(kModifiers, c.modifiers);
        fill_registers();
        const sh4::Ctx before = regs();
        mem.clear_logs();
        ASSERT_TRUE(run(fn_8c060934));
        EXPECT_EQ(ctx.r[0], c.result);
        expect_kept(before, {0});
        EXPECT_TRUE(mem.stores.empty());
    }
}

}  // namespace
}  // namespace orvex::gen::test

// The request pump entry point and the fixed driver commands 0x8d, 0x85, 0x84/0x82 and 0x80.
#include <gtest/gtest.h>

#include "gen/tavun_part_00/sound_driver_requests.h"
#include "tests/gen/sound/sound_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace sound;

constexpr u32 kSubmit = 0x8c031eb0, kPumpStep = 0x8c031e54, kStreamReset = 0x8c032c90;
constexpr u32 kSlotArea = 0x8c14f0f0;

// A request as the submission saw it: the command word and the parameter bytes +4 to +9.
struct Sent {
    u32 command;
    std::vector<u32> bytes;
    bool operator==(const Sent&) const = default;
};

class SoundDriverRequests : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        open_library();
        set_field(kErrorCallback, 0);
        set_field(kDataSlots, kSlotArea);
        arm_submit({0});
        stubs.stub(kStreamReset, returns(0));
    }
    // The submission answers `codes` in turn and records each request it is handed.
    void arm_submit(std::vector<u32> codes) {
        sent.clear();
        std::vector<StubResult> results;
        for (u32 code : codes) {
            StubResult s;
            s.r0 = code;
            s.action = [this](sh4::Ctx& c, Memory& m) {
                Sent req{m.read32(c.r[4]), {}};
                for (u32 n = 4; n < 10; ++n) req.bytes.push_back(m.read8(c.r[4] + n));
                sent.push_back(req);
            };
            results.push_back(s);
        }
        stubs.script(kSubmit, results);
    }
    void start_case(u32 system = kSystem, u32 running = 1) {
        mem.put32(kSystemPointer, system);
        mem.put32(kDriverStarted, running);
        mem.put32(kLastErrorFunction, 0);
        mem.put32(kLastErrorCode, 0);
        stubs.calls.clear();
        fill_registers();
    }
    std::vector<Sent> sent;
};

TEST_F(SoundDriverRequests, ChannelDivision) {
    struct Case {
        const char* name;
        s32 a, b, c;
        u32 running;
        u32 submit_code;
        u32 code;
    };
    const Case cases[] = {
        {"all to the first", 64, 0, 0, 1, 0, 0},
        {"the default", 48, 8, 8, 1, 0, 0},
        {"streams at their limit", 0, 48, 16, 1, 0, 0},
        {"first over 64", 65, 0, 0, 1, 0, kErrBadValue},
        {"streams over 16", 0, 0, 17, 1, 0, kErrBadValue},
        {"sum over 64", 30, 30, 5, 1, 0, kErrBadValue},
        {"negative", -1, 0, 0, 1, 0, kErrBadValue},
        {"driver not running", 48, 8, 8, 0, 0, kErrNotOpen},
        {"ring full", 48, 8, 8, 1, kErrRingFull, kErrRingFull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arm_submit({c.submit_code});
        start_case(kSystem, c.running);
        mem.put8(kSystem + kChannelSplit, 1);
        mem.put8(kSystem + kChannelSplit + 1, 2);
        mem.put8(kSystem + kChannelSplit + 2, 3);
        ctx.r[4] = u32(c.a);
        ctx.r[5] = u32(c.b);
        ctx.r[6] = u32(c.c);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c01d6f0));
        EXPECT_EQ(ctx.r[0], c.code);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        expect_reported(c.code ? 0x8c01d6f0 : 0, c.code);
        const bool in_range = c.code == 0 || c.code == kErrRingFull;
        if (in_range) {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].command, 0x8du);
            const std::vector<u32> counts(sent[0].bytes.begin(), sent[0].bytes.begin() + 3);
            EXPECT_EQ(counts, (std::vector<u32>{u32(c.a), u32(c.b), u32(c.c)}));
        } else {
            EXPECT_TRUE(sent.empty());
        }
        const std::vector<u32> split = {mem.get8(kSystem + kChannelSplit),
                                        mem.get8(kSystem + kChannelSplit + 1),
                                        mem.get8(kSystem + kChannelSplit + 2)};
        const std::vector<u32> expected_split =
            c.code == 0 ? std::vector<u32>{u32(c.a), u32(c.b), u32(c.c)} : std::vector<u32>{1, 2, 3};
        EXPECT_EQ(split, expected_split);
    }
}

TEST_F(SoundDriverRequests, LevelCommandsSendTheirLowBytes) {
    struct Case {
        const char* name;
        u32 r4, r5;
        u32 system;
        std::vector<u32> submit_codes;
        std::vector<u32> commands;  // sent, with byte +4 after each
        u32 code;
    };
    const Case cases[] = {
        {"low bytes 0 and 127", 0x100, 0x17f, kSystem, {0}, {0x84, 0, 0x82, 127}, 0},
        {"negative low byte", 0x1ff, 3, kSystem, {0}, {}, kErrBadValue},
        {"negative second", 3, 0x80, kSystem, {0}, {}, kErrBadValue},
        {"first refused", 1, 2, kSystem, {kErrRingFull}, {0x84, 1}, kErrRingFull},
        {"second refused", 1, 2, kSystem, {0, kErrRingFull}, {0x84, 1, 0x82, 2}, kErrRingFull},
        {"library closed", 1, 2, 0, {0}, {}, kErrNotOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arm_submit(c.submit_codes);
        start_case(c.system);
        ctx.r[4] = c.r4;
        ctx.r[5] = c.r5;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c01bcd8));
        EXPECT_EQ(ctx.r[0], c.code);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        expect_reported(c.code ? 0x8c01bcd8 : 0, c.code);
        std::vector<u32> commands;
        for (const Sent& s : sent) {
            commands.push_back(s.command);
            commands.push_back(s.bytes[0]);
        }
        EXPECT_EQ(commands, c.commands);
    }
}

TEST_F(SoundDriverRequests, Command85) {
    struct Case {
        const char* name;
        u32 system;
        u32 submit_code;
        std::size_t sent;
        u32 code;
    };
    const Case cases[] = {
        {"sent", kSystem, 0, 1, 0},
        {"ring full", kSystem, kErrRingFull, 1, kErrRingFull},
        {"library closed", 0, 0, 0, kErrNotOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arm_submit({c.submit_code});
        start_case(c.system, 0);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c01bc88));
        EXPECT_EQ(ctx.r[0], c.code);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        expect_reported(c.code ? 0x8c01bc88 : 0, c.code);
        ASSERT_EQ(sent.size(), c.sent);
        if (c.sent) EXPECT_EQ(sent[0].command, 0x85u);
    }
}

TEST_F(SoundDriverRequests, Command80ResetsEveryStreamSlot) {
    struct Case {
        const char* name;
        u32 system;
        u32 submit_code;
        std::size_t resets;
        u32 code;
    };
    const Case cases[] = {
        {"sent", kSystem, 0, 16, 0},
        {"ring full", kSystem, kErrRingFull, 0, kErrRingFull},
        {"library closed", 0, 0, 0, kErrNotOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arm_submit({c.submit_code});
        start_case(c.system);
        for (u32 n = 4; n < 10; ++n) mem.put8(0x8c1329ac + n, 0x77);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c01bd64));
        EXPECT_EQ(ctx.r[0], c.code);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        expect_reported(c.code ? 0x8c01bd64 : 0, c.code);
        if (c.code != kErrNotOpen)
            EXPECT_EQ(sent, (std::vector<Sent>{{0x80, {1, 1, 1, 1, 0, 0}}}));
        const std::vector<StubCall> resets = stubs.calls_to(kStreamReset);
        ASSERT_EQ(resets.size(), c.resets);
        for (u32 n = 0; n < resets.size(); ++n) EXPECT_EQ(resets[n].r[0], kSlotArea + 0x2060 + 112 * n);
    }
}

TEST_F(SoundDriverRequests, PumpModes) {
    struct Step {
        u32 code;
        s32 pending_after;
    };
    struct Case {
        const char* name;
        u32 mode;
        s32 pending;
        std::vector<Step> steps;
        std::size_t calls;
        u32 code;
    };
    const Case cases[] = {
        {"mode 0: one step", 0, 3, {{kErrDriverBusy, 3}}, 1, kErrDriverBusy},
        {"mode 1: until not busy", 1, 3, {{kErrDriverBusy, 3}, {kErrDriverBusy, 3}, {0, 2}}, 3, 0},
        {"mode 2: until the ring is empty", 2, 2, {{kErrDriverBusy, 2}, {0, 1}, {0, 0}}, 3, 0},
        {"mode 2: empty ring", 2, 0, {}, 0, 0},
        {"another mode", 5, 3, {}, 0, 0},
        {"ring not set up", 0, -1, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<StubResult> results;
        for (const Step& s : c.steps) {
            StubResult r;
            r.r0 = s.code;
            r.action = [p = s.pending_after](sh4::Ctx&, Memory& m) { m.write32(kSystem + kPending, u32(p)); };
            results.push_back(r);
        }
        stubs.script(kPumpStep, results);
        start_case();
        set_field(kPending, u32(c.pending));
        ctx.r[4] = c.mode;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c01d66c));
        EXPECT_EQ(ctx.r[0], c.code);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        EXPECT_EQ(stubs.calls_to(kPumpStep).size(), c.calls);
        expect_reported(c.code ? 0x8c01d66c : 0, c.code);
    }
}

}  // namespace
}  // namespace orvex::gen::test

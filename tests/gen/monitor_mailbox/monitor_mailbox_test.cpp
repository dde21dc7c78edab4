// The debug monitor mailbox: the request core with and without a monitor, refused codes, the
// hand-over and the wait for the reply, the set-up's announcement, the twelve wrappers and the
// file helpers built on them.
#include <gtest/gtest.h>

#include "gen/records/monitor_mailbox.h"
#include "gen/tavun_part_02/monitor_mailbox.h"
#include "tests/gen/kit/guest_test.h"
#include "tests/gen/serial_port/formatting.h"

namespace orvex::gen::test {
namespace {

namespace mb = monitor_mailbox;

constexpr u32 kCore = 0x8c030b32;

class MonitorMailbox : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.stub(mb::kTestAndSet);
        stubs.allow(0x8c030b0e);
        stubs.allow(0x8c030b28);
    }
    void prepare(u32 r4 = 0, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0) {
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
    }
    // The mailbox's words as the break found them.
    std::vector<u32> at_break;
    // A monitor that answers at the break but clears the pending flag only at the first poll
    // of the wait.
    void monitor_replies(u32 status, u32 aux) {
        StubResult reply;
        reply.action = [this, status, aux](sh4::Ctx&, Memory& m) {
            at_break.clear();
            for (u32 a = mb::kMailbox; a < mb::kMailbox + mb::kSize; a += 4) at_break.push_back(m.read32(a));
            m.write32(mb::kStatus, status);
            m.write32(mb::kAuxReply, aux);
        };
        stubs.stub(mb::kBreak, reply);
        hooks.on_poll_at(0x8c030bb4, [](sh4::Ctx&, Memory& m) {
            m.write32(mb::kLockWord, m.read32(mb::kLockWord) & ~mb::kRequestPending);
        });
    }
};

TEST_F(MonitorMailbox, WithoutAMonitorEveryRequestFailsAtOnce) {
    for (u32 code : {1u, 3u, 16u, 16384u}) {
        prepare(code, 1, 2, 3);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c030b32));
        EXPECT_EQ(ctx.r[0], 0xffffffffu);
        EXPECT_TRUE(stubs.calls.empty());
        EXPECT_EQ(mem.get32(mb::kLockWord), 0u);
        EXPECT_EQ(mem.get32(mb::kCommand), 0u);
        expect_kept(before, {0});
    }
}

TEST_F(MonitorMailbox, RefusedCodeReleasesTheLockAndLeavesTheMailbox) {
    mem.put32(mb::kMonitorPresent, 1);
    mem.put32(mb::kCommand, 0x1234);
    for (u32 code : {0u, 3u, 8u, 0x8000u, 0x10000u}) {
        mem.put32(mb::kLockWord, 0x80000000);
        prepare(code, 1, 2, 3);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c030b32));
        EXPECT_EQ(ctx.r[0], 0u);
        ASSERT_EQ(stubs.calls.size(), 1u);
        EXPECT_EQ(stubs.calls[0].target, mb::kTestAndSet);
        EXPECT_EQ(stubs.calls[0].r[0], mb::kLockWord);
        EXPECT_EQ(mem.get32(mb::kLockWord), 0u);
        EXPECT_EQ(mem.get32(mb::kCommand), 0x1234u);
        expect_kept(before, {0, 4});
    }
}

TEST_F(MonitorMailbox, RequestHandsOverWaitsForTheReplyAndUnlocks) {
    mem.put32(mb::kMonitorPresent, 1);
    monitor_replies(0x5678, 0x99);
    hooks.poll_every_check = true;
    mem.put32(mb::kLockWord, 0x01000000);
    prepare(16, 0xa, 0xb, 0xc);
    ctx.deadline = 0;
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c030b32));
    const std::vector<u32> mailbox = {0, 1, 16, 0x01010000, 0xa, 0xb, 0xc, 0, 0, 0};
    EXPECT_EQ(at_break, mailbox);
    EXPECT_EQ(ctx.r[0], 0x5678u);
    EXPECT_EQ(mem.get32(mb::kLastAuxReply), 0x99u);
    EXPECT_EQ(mem.get32(mb::kLockWord), 0u);
    ASSERT_EQ(stubs.calls_to(mb::kBreak).size(), 1u);
    EXPECT_EQ(stubs.calls_to(mb::kBreak)[0].pr, 0x8c030bb0u);
    u32 waits = 0;
    for (const PollRecord& p : hooks.polls) waits += p.pc == 0x8c030bb4;
    EXPECT_EQ(waits, 1u);
    EXPECT_EQ(ctx.r[15], before.r[15]);
    for (int n : {11, 12, 13, 14}) EXPECT_EQ(ctx.r[n], before.r[n]);
    EXPECT_EQ(ctx.pr, before.pr);
}

TEST_F(MonitorMailbox, SetUpAnnouncesOnlyWhenTheProbeFindsAMonitor) {
    StubResult announce;
    announce.action = [this](sh4::Ctx&, Memory& m) {
        at_break = {m.read32(mb::kCommand), m.read32(mb::kStatus)};
    };
    stubs.stub(mb::kBreak, announce);
    for (u32 found : {0u, 1u}) {
        SCOPED_TRACE(found);
        stubs.stub(mb::kProbe, returns(found));
        mem.put32(mb::kCommand, 0x42);
        mem.put32(mb::kStatus, 0x43);
        at_break.clear();
        prepare();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0307f8));
        EXPECT_EQ(ctx.r[0], found);
        EXPECT_EQ(mem.get32(mb::kPresentPtr), mb::kMonitorPresent);
        const std::vector<StubCall> probes = stubs.calls_to(mb::kProbe);
        ASSERT_EQ(probes.size(), 1u);
        EXPECT_EQ(probes[0].r[0], 1u);
        EXPECT_EQ(probes[0].r[1], 4u);
        EXPECT_EQ(probes[0].r[2], mb::kPresentPtr);
        if (found) {
            EXPECT_EQ(at_break, (std::vector<u32>{mb::kAnnounce, 0}));
            EXPECT_EQ(mem.get32(mb::kCommand), 0xffffffffu);
            EXPECT_EQ(mem.get32(mb::kStatus), 0u);
            EXPECT_EQ(stubs.calls_to(mb::kTestAndSet).size(), 1u);
        } else {
            EXPECT_TRUE(at_break.empty());
            EXPECT_EQ(mem.get32(mb::kCommand), 0x42u);
            EXPECT_EQ(mem.get32(mb::kStatus), 0x43u);
            EXPECT_TRUE(stubs.calls_to(mb::kTestAndSet).empty());
        }
        EXPECT_EQ(mem.get32(mb::kLockWord), 0u);
        EXPECT_EQ(ctx.r[14], before.r[14]);
        EXPECT_EQ(ctx.pr, before.pr);
    }
}

TEST_F(MonitorMailbox, WrappersPlaceTheirArgumentsAsTheCodesOperands) {
    struct Case {
        sh4::GuestFn fn;
        u32 self;
        u32 code;
        std::vector<u32> operands;  // from a = 0xa, b = 0xb, c = 0xc
    };
    const Case cases[] = {
        {fn_8c030956, 0x8c030956, 1, {0, 0xa, 0xb}},     {fn_8c03097a, 0x8c03097a, 2, {0xa, 0, 0}},
        {fn_8c03099c, 0x8c03099c, 4, {0xa, 0xb, 0xc}},   {fn_8c0309c2, 0x8c0309c2, 16, {0xa, 0xb, 0xc}},
        {fn_8c0309e8, 0x8c0309e8, 32, {0xa, 0xb, 0xc}},  {fn_8c030a0e, 0x8c030a0e, 256, {0, 0xa, 0xb}},
        {fn_8c030a32, 0x8c030a32, 512, {0, 0xa, 0}},     {fn_8c030a58, 0x8c030a58, 1024, {0, 0xa, 0}},
        {fn_8c030a7c, 0x8c030a7c, 2048, {0, 0xa, 0}},    {fn_8c030a9e, 0x8c030a9e, 4096, {0, 0xa, 0xb}},
        {fn_8c030ac6, 0x8c030ac6, 8192, {0xa, 0, 0xb}},  {fn_8c030aec, 0x8c030aec, 16384, {0xa, 0, 0}},
    };
    stubs.stub(kCore, returns(0xfffffff0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        prepare(0xa, 0xb, 0xc, 0xd);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.fn));
        ASSERT_EQ(stubs.calls.size(), 1u);
        const StubCall& call = stubs.calls[0];
        EXPECT_EQ(call.r[0], c.code);
        EXPECT_EQ(std::vector<u32>(call.r + 1, call.r + 4), c.operands);
        EXPECT_EQ(call.pr, c.self + 0x10);
        EXPECT_EQ(ctx.r[0], 0xfffffff0u);
        expect_kept(before, {0, 4, 5, 6, 7});
    }
}

TEST_F(MonitorMailbox, FileHelpersOpenSeekAndClose) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        std::vector<u32> replies;  // open, then seek or close, then close
        u32 r0;
        std::vector<std::vector<u32>> requests;  // code and operands of each core call
    };
    constexpr u32 kName = 0x8c320000;
    const Case cases[] = {
        {"size", fn_8c0308d2, {7, 1234, 0}, 1234, {{1, 0, kName, 0}, {32, 7, 0, 2}, {2, 7, 0, 0}}},
        {"size, open fails", fn_8c0308d2, {0xffffffff}, 0, {{1, 0, kName, 0}}},
        {"size, negative handle", fn_8c0308d2, {0xfffffffe, 9, 0}, 9,
         {{1, 0, kName, 0}, {32, 0xfffffffe, 0, 2}, {2, 0xfffffffe, 0, 0}}},
        {"exists", fn_8c030920, {7, 0}, 1, {{1, 0, kName, 0}, {2, 7, 0, 0}}},
        {"exists, open fails", fn_8c030920, {0xffffffff}, 0, {{1, 0, kName, 0}}},
    };
    for (u32 w : {0x8c030956u, 0x8c03097au, 0x8c0309e8u}) stubs.allow(w);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<StubResult> replies;
        for (u32 v : c.replies) replies.push_back(returns(v));
        stubs.script(kCore, replies);
        prepare(kName);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(ctx.r[0], c.r0);
        std::vector<std::vector<u32>> requests;
        for (const StubCall& call : stubs.calls_to(kCore))
            requests.push_back({call.r[0], call.r[1], call.r[2], call.r[3]});
        EXPECT_EQ(requests, c.requests);
        EXPECT_EQ(ctx.r[15], before.r[15]);
        EXPECT_EQ(ctx.r[13], before.r[13]);
        EXPECT_EQ(ctx.r[14], before.r[14]);
        EXPECT_EQ(ctx.pr, before.pr);
    }
}

TEST_F(MonitorMailbox, FileHelpersWithoutAMonitorReturnZero) {
    for (u32 w : {0x8c030956u, 0x8c03097au, 0x8c0309e8u, kCore}) stubs.allow(w);
    for (sh4::GuestFn fn : {fn_8c0308d2, fn_8c030920}) {
        prepare(0x8c320000);
        ASSERT_TRUE(run(fn));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_TRUE(stubs.calls.empty());
        EXPECT_EQ(mem.get32(mb::kLockWord), 0u);
    }
}

TEST_F(MonitorMailbox, FormattedTextIsWrittenToHandleOneWithinItsBuffer) {
    constexpr u32 kFormat = 0x8c341000, kLong = 0x8c342000;
    allow_c_library(stubs, mem);
    stubs.allow(0x8c0309c2);
    struct Case {
        std::string argument;
        std::string text;
    };
    const Case cases[] = {{"abc", "x=abc"}, {std::string(2000, 'z'), "x=" + std::string(1021, 'z')}};
    mem.put_string(kFormat, "x=%s");
    for (const Case& c : cases) {
        mem.put_string(kLong, c.argument);
        StubResult write;
        std::string written;
        write.action = [&written](sh4::Ctx& cx, Memory& m) {
            for (u32 a = cx.r[6]; m.read8(a) != 0; ++a) written.push_back(char(m.read8(a)));
        };
        write.r0 = 0x31;
        stubs.stub(kCore, write);
        prepare();
        stack_args(ctx, mem, {kFormat, kLong});
        const sh4::Ctx before = regs();
        const u32 saved_pr_at = before.r[15] - 4;
        ASSERT_TRUE(run(fn_8c030874));
        EXPECT_EQ(ctx.r[0], 0x31u);
        const std::vector<StubCall> requests = stubs.calls_to(kCore);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].r[0], mb::kWrite);
        EXPECT_EQ(requests[0].r[1], 1u);
        EXPECT_EQ(requests[0].r[2], saved_pr_at - 1024);
        EXPECT_EQ(requests[0].r[3], c.text.size());
        EXPECT_EQ(written, c.text);
        EXPECT_EQ(mem.get32(saved_pr_at), before.pr);  // the saved pr is intact
        EXPECT_EQ(ctx.r[15], before.r[15]);
        EXPECT_EQ(ctx.pr, before.pr);
    }
}

}  // namespace
}  // namespace orvex::gen::test

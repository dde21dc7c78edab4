// Transmission: the ready test, both byte senders with their time-outs (the tick difference
// taken with wrap-around), and the string sender's line ends, also through the run's serial
// capture on the machine's own address map.
#include <gtest/gtest.h>

#include "app/serial_capture.h"
#include "gen/tavun_part_02/serial_port.h"
#include "runtime/machine/system.h"
#include "tests/gen/serial_port/formatting.h"
#include "tests/gen/serial_port/serial_port_model.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kGetTicks = 0x8c021dfe;
constexpr u32 kElapsed = 0x8c021e08;
constexpr u32 kHandler = 0x8c200000;
constexpr u32 kText = 0x8c340000;

class Transmit : public SerialPortTest {
protected:
    void SetUp() override {
        SerialPortTest::SetUp();
        stubs.allow(kElapsed);
        mem.put32(field(sp::kTxTimeoutTicks), sp::kDefaultTimeoutTicks);
    }
    void ticks(const std::vector<u32>& values) {
        std::vector<StubResult> results;
        for (u32 v : values) results.push_back(returns(v));
        stubs.script(kGetTicks, results);
    }
    u32 status_reads() const {
        u32 n = 0;
        for (const DeviceAccess& a : mem.device_log) n += !a.write && a.address == sp::kScfsr2;
        return n;
    }
};

TEST_F(Transmit, ReadyTestAnswersTdfe) {
    for (u16 status : {u16(0), u16(0x20), u16(0x40), u16(0xffff)}) {
        SCOPED_TRACE(status);
        scif.status = status;
        prepare();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0301b4));
        EXPECT_EQ(ctx.r[0], (status & 0x20) ? 1u : 0u);
        expect_kept(before, {0});
    }
}

TEST_F(Transmit, ReadyBoardSendsAtOnce) {
    for (sh4::GuestFn fn : {fn_8c03026c, fn_8c0301cc}) {
        stubs.allow(0x8c0301b4);
        ticks({500});
        prepare('Q');
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn));
        EXPECT_EQ(ctx.r[0], 1u);
        EXPECT_EQ(scif.sent, "Q");
        const u32 pc = fn == fn_8c03026c ? 0x8c03026c : 0x8c0301cc;
        const std::vector<PortWrite> writes = {{sp::kScftdr2, 1, 'Q', 0},
                                               {sp::kScfsr2, 2, 0x60 & 0xffdf, 0}};
        EXPECT_EQ(scif.writes, writes);
        for (const StoreRecord& s : mem.stores)
            if (s.address >= 0xe0000000) {
                EXPECT_EQ(s.pc, pc);
            }
        // One start tick per wait, no elapsed-time call, no handler.
        EXPECT_EQ(stubs.calls_to(kGetTicks).size(), fn == fn_8c03026c ? 2u : 1u);
        EXPECT_EQ(status_reads(), 3u);  // the wait or ready test, the flag clear, the end
        expect_kept(before, {0, 1, 4, 5});
    }
}

TEST_F(Transmit, WaitsTimeOutAfterTheLimitAndCallTheHandlerOnce) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        u16 status;
        u32 handler;
        std::vector<u32> ticks;  // start, then one per failed status read
        u32 loop_pc;
        u32 loops;               // loop-head passes
        u32 handler_pr;
        std::string sent;
    };
    const Case cases[] = {
        {"no room", fn_8c03026c, 0, kHandler, {100, 500100, 1000100, 1000101}, 0x8c030286, 2,
         0x8c030300, ""},
        {"no room, wrapped ticks", fn_8c03026c, 0, kHandler,
         {0xfffffff0, 0x000f4230, 0x000f4231}, 0x8c030286, 1, 0x8c030300, ""},
        {"no room, no handler", fn_8c03026c, 0, 0, {7, 1000008}, 0x8c030286, 0, 0, ""},
        {"never ends", fn_8c03026c, 0x20, kHandler, {1, 2, 3, 1000004}, 0x8c0302c2, 1, 0x8c030300,
         "x"},
        {"conditional, never ends", fn_8c0301cc, 0x20, kHandler, {1, 5, 1000002}, 0x8c0301f8, 1,
         0x8c030224, "x"},
    };
    stubs.allow(0x8c0301b4);
    stubs.stub(kHandler, returns(77));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scif.status = c.status;
        mem.put32(field(sp::kTxTimeoutHandler), c.handler);
        ticks(c.ticks);
        prepare('x');
        hooks.polls.clear();
        hooks.poll_every_check = true;
        ctx.deadline = 0;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(scif.sent, c.sent);
        EXPECT_EQ(stubs.calls_to(kGetTicks).size(), c.ticks.size());
        const std::vector<StubCall> handler_calls = stubs.calls_to(kHandler);
        if (c.handler == 0) {
            EXPECT_TRUE(handler_calls.empty());
        } else {
            ASSERT_EQ(handler_calls.size(), 1u);
            EXPECT_EQ(handler_calls[0].r[0], 0xffffffffu);
            EXPECT_EQ(handler_calls[0].pr, c.handler_pr);
        }
        u32 loops = 0;
        for (const PollRecord& p : hooks.polls) loops += p.pc == c.loop_pc;
        EXPECT_EQ(loops, c.loops);
        EXPECT_EQ(ctx.r[15], before.r[15]);
        EXPECT_EQ(ctx.r[14], before.r[14]);
        EXPECT_EQ(ctx.r[13], before.r[13]);
        EXPECT_EQ(ctx.pr, before.pr);
    }
}

TEST_F(Transmit, ConditionalSendDoesNothingWithoutRoom) {
    stubs.allow(0x8c0301b4);
    stubs.stub(kHandler);
    mem.put32(field(sp::kTxTimeoutHandler), kHandler);
    scif.status = sp::kTend;
    prepare('y');
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c0301cc));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_TRUE(scif.writes.empty());
    EXPECT_TRUE(stubs.calls.empty());
    expect_kept(before, {0});
}

TEST_F(Transmit, StringSendsLineFeedsAsCarriageReturnAndLineFeed) {
    struct Case {
        std::string text;
        std::string sent;
    };
    const Case cases[] = {
        {"a\nb", "a\r\nb"},
        {"", ""},
        {"\n\n", "\r\n\r\n"},
        {"\r\x7f\xff", "\r\x7f\xff"},
    };
    stubs.allow(0x8c03026c);
    stubs.stub(kGetTicks, returns(0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        mem.put_string(kText, c.text);
        prepare(kText);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0304ee));
        EXPECT_EQ(scif.sent, c.sent);
        EXPECT_EQ(stubs.calls_to(kGetTicks).size(), 2 * c.sent.size());
        EXPECT_EQ(ctx.r[15], before.r[15]);
        EXPECT_EQ(ctx.r[14], before.r[14]);
        EXPECT_EQ(ctx.pr, before.pr);
    }
}

TEST_F(Transmit, FailedBytesDoNotStopTheString) {
    stubs.allow(0x8c03026c);
    mem.put32(field(sp::kTxTimeoutTicks), 0);  // every wait that does not succeed at once fails
    stubs.stub(kGetTicks, StubResult{.r0 = std::nullopt, .fr0 = std::nullopt, .cycles = 0,
                                     .action = [](sh4::Ctx& c, Memory&) { c.r[0] = c.cycles; }});
    scif.status = 0;
    mem.put_string(kText, "ab\n");
    prepare(kText);
    ASSERT_TRUE(run(fn_8c0304ee));
    EXPECT_EQ(scif.sent, "");
    EXPECT_EQ(stubs.calls_to(kGetTicks).size(), 4u * 2);  // a, b, 13, 10: start and one check
}

// The run's serial capture answering the SCIF's registers in the fixture's memory.
class CaptureDevice : public DeviceModel {
public:
    u64 read(u32 address, u32 size) override { return capture.read(address, size); }
    void write(u32 address, u32 size, u64 value) override {
        capture.write(address, u32(value), size);
    }
    SerialCapture capture;
};

class ThroughCapture : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.add_device_model(0x1fe80000, 0x1fe80028, device);
        stubs.allow(0x8c03026c);
        stubs.stub(kGetTicks, returns(0));
    }
    CaptureDevice device;
};

TEST_F(ThroughCapture, StringArrivesWithCarriageReturns) {
    mem.put_string(kText, "a\nb");
    fill_registers();
    ctx.r[4] = kText;
    ASSERT_TRUE(run(fn_8c0304ee));
    EXPECT_EQ(device.capture.text, std::string("a\r\nb"));
}

// The driver on the machine's own address map with the run's serial capture mapped over the
// SCIF, as a run has it.
TEST_F(Transmit, StringReachesTheRunsSerialCaptureOnTheMachinesMap) {
    plain_only("runs on the machine's address map, which the kit's resumption does not use");
    System machine;
    SerialCapture capture;
    machine.memory.map_p4(SerialCapture::kBase, SerialCapture::kEnd, &capture);
    const std::string text = "a\nb";
    for (u32 i = 0; i <= text.size(); ++i)
        machine.memory.write8(kText + i, i < text.size() ? u8(text[i]) : 0);
    stubs.allow(0x8c03026c);
    stubs.stub(kGetTicks, returns(0));
    fill_registers();
    ctx.r[4] = kText;
    run_checked([&] { fn_8c0304ee(ctx, machine.memory); });
    EXPECT_EQ(capture.text, std::string("a\r\nb"));
    EXPECT_EQ(stubs.calls_to(kGetTicks).size(), 8u);
}

}  // namespace
}  // namespace orvex::gen::test

namespace orvex::gen::test {
namespace {

constexpr u32 kFormat = 0x8c341000;
constexpr u32 kLong = 0x8c342000;

class FormattedSend : public ThroughCapture {
protected:
    void SetUp() override {
        ThroughCapture::SetUp();
        allow_c_library(stubs, mem);
        stubs.allow(0x8c0304ee);
    }
    void send(std::initializer_list<u32> args) {
        fill_registers();
        stack_args(ctx, mem, args);
        device.capture.text.clear();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c03053a));
        EXPECT_EQ(ctx.r[15], before.r[15]);
        EXPECT_EQ(ctx.pr, before.pr);
        EXPECT_EQ(ctx.r[14], before.r[14]);
    }
};

TEST_F(FormattedSend, FormatsIntoTheOutputBufferAndSendsIt) {
    mem.put_string(kFormat, "n=%d %s\n");
    mem.put_string(kLong, "ok");
    send({kFormat, 42, kLong});
    EXPECT_EQ(device.capture.text, "n=42 ok\r\n");
    EXPECT_EQ(mem.get_string(sp::kTextBuffer), "n=42 ok\n");
}

TEST_F(FormattedSend, OverlongTextStopsAt511Characters) {
    mem.put8(sp::kTextBuffer + 512, 0x5a);  // the byte behind the buffer
    mem.put_string(kFormat, "%s");
    mem.put_string(kLong, std::string(600, 'y'));
    send({kFormat, kLong});
    EXPECT_EQ(device.capture.text, std::string(511, 'y'));
    EXPECT_EQ(mem.get8(sp::kTextBuffer + 511), 0);
    EXPECT_EQ(mem.get8(sp::kTextBuffer + 512), 0x5a);
    for (const StoreRecord& s : mem.stores)
        EXPECT_FALSE(s.address >= sp::kTextBuffer + 512 && s.address < sp::kTextBuffer + 1024);
}

}  // namespace
}  // namespace orvex::gen::test

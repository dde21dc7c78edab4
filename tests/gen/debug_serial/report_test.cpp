// The exception register report: which codes report, the text it writes (rows, single values,
// word 1 shown as word 60, the register table four to a line), the wait for a carriage return
// on either unit, EXPEVT and the shut-down.
#include <gtest/gtest.h>

#include <cstdio>

#include "gen/tavun_part_04/debug_serial.h"
#include "tests/gen/debug_serial/serial_model.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kFrame = 0x8c380000;
constexpr u32 kRegisters = 0x8c390000;
constexpr u32 kStartUp = 0x8c059eec;

std::string hex8(u32 v) {
    char text[9];
    std::snprintf(text, sizeof text, "%08X", v);
    return text;
}
std::string label(u32 address) { return "[" + hex8(address).substr(5) + "]"; }

class ExceptionReport : public SerialTest {
protected:
    void SetUp() override {
        SerialTest::SetUp();
        for (u32 a : {0x8c10d314u, 0x8c10d338u, 0x8c10d344u, 0x8c10d350u, 0x8c10d35cu,
                      0x8c10d368u, 0x8c10d370u, 0x8c10d37cu, 0x8c10d38cu, 0x8c10d398u,
                      0x8c10d3a8u, 0x8c10d3b0u, 0x8c10d3b8u, 0x8c10d3c0u, 0x8c10d3c8u,
                      0x8c10d3d0u, 0x8c10d3d8u, 0x8c10d3e0u, 0x8c10d3f4u, 0x8c10d440u})
            mem.put_string(a, label(a));
        mem.put_string(ds::kLineEnd, "\n");
        mem.put_string(ds::kAddressSeparator, ":");
        mem.put_string(ds::kValueSeparator, " ");
        for (u32 i = 0; i < 67; ++i) mem.put32(kFrame + 4 * i, 0x1000 + i);
        for (u32 i = 0; i < ds::kRegisterCount; ++i) {
            mem.put32(ds::kRegisterTable + 4 * i, kRegisters + 4 * i);
            mem.put32(kRegisters + 4 * i, 0xa0000000 + i);
        }
        mem.add_device(ds::kExpevt, ds::kExpevt + 4);
        for (u32 a : {0x8c058090u, 0x8c0582c8u, 0x8c059fb4u, 0x8c05a056u, 0x8c05a090u,
                      0x8c05a0e6u, 0x8c05a11cu})
            stubs.allow(a);
        mem.put32(ds::kReportFrame, 0x5a5a5a5a);
    }
    bool report(u32 code, u32 kind) {
        StubResult start;
        start.action = [kind](sh4::Ctx& c, Memory& m) {
            m.write32(ds::kPortKind, kind);
            c.r[0] = kind;
        };
        stubs.stub(kStartUp, start);
        stubs.calls.clear();
        serial.sent.clear();
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = code;
        ctx.r[5] = kFrame;
        if (hooks.poll_every_check) ctx.deadline = 0;
        before = regs();
        return run(fn_8c058090);
    }
    // The text the report writes for the frame and table laid out in SetUp.
    static std::string expected_text(u32 kind) {
        auto word = [](u32 i) { return hex8(i == 60 ? 0x1000 + 1 : 0x1000 + i); };
        auto row = [&](u32 at, u32 first) {
            std::string s = label(at);
            for (u32 i = first; i < first + 8; ++i) s += word(i) + " ";
            return s + "\n";
        };
        std::string s = label(0x8c10d314);
        for (auto [at, first] : {std::pair{0x8c10d338u, 10u}, {0x8c10d344u, 18u},
                                 {0x8c10d350u, 26u}, {0x8c10d35cu, 34u}})
            s += row(at, first);
        s += label(0x8c10d368) + hex8(0x1000 + 42) + label(0x8c10d370) + hex8(0x1000 + 43);
        s += row(0x8c10d37c, 45) + row(0x8c10d38c, 53);
        s += label(0x8c10d398);
        for (u32 i = 2; i < 10; ++i) s += hex8(0x1000 + i) + " ";
        s += "\n";
        const std::pair<u32, u32> singles[] = {{0x8c10d3a8, 60}, {0x8c10d3b0, 61},
                                               {0x8c10d3b8, 62}, {0x8c10d3c0, 63},
                                               {0x8c10d3c8, 0},  {0x8c10d3d0, 64},
                                               {0x8c10d3d8, 65}, {0x8c10d3e0, 66}};
        for (auto [at, i] : singles) s += label(at) + hex8(0x1000 + i);
        for (u32 i = 0; i < ds::kRegisterCount; ++i) {
            if (i % 4 == 0) s += "\n";
            s += hex8(kRegisters + 4 * i) + ":" + hex8(0xa0000000 + i) + " ";
        }
        s += "\n";
        return s + label(kind == 0 ? ds::kScifPrompt : ds::kSciPrompt);
    }
    std::vector<DeviceAccess> expevt_writes() const {
        std::vector<DeviceAccess> out;
        for (const DeviceAccess& a : mem.device_log)
            if (a.write && a.address == ds::kExpevt) out.push_back(a);
        return out;
    }
    sh4::Ctx before;
};

TEST_F(ExceptionReport, ReportsOverTheScifUntilACarriageReturn) {
    serial.received = {'x', 0xff, '\r', 'y'};
    ASSERT_TRUE(report(0x300, 0));
    EXPECT_EQ(serial.sent, expected_text(0));
    EXPECT_EQ(serial.received.size(), 1u);  // read up to the carriage return
    EXPECT_EQ(mem.get32(ds::kReportFrame), kFrame);
    EXPECT_EQ(mem.get32(kFrame + 4 * 60), 0x1000u + 60);  // word 60 put back
    const std::vector<DeviceAccess> expevt = expevt_writes();
    ASSERT_EQ(expevt.size(), 1u);
    EXPECT_EQ(expevt[0].value, 0x300u);
    EXPECT_EQ(serial.writes.back(), (RegisterWrite{ds::kStbcr, 1, u32(serial.stbcr)}));
    EXPECT_EQ(serial.stbcr & ds::kStbcrSciStop, ds::kStbcrSciStop);
    EXPECT_EQ(ctx.r[15], before.r[15]);
    for (int n : {8, 9, 10, 11, 12, 13, 14}) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
}

TEST_F(ExceptionReport, SciWaitEndsWhenThePortBitIsSet) {
    serial.sptr_reads_low = 4;
    hooks.poll_every_check = true;
    ASSERT_TRUE(report(0x103c0, 1));
    EXPECT_EQ(serial.sent, expected_text(1));
    u32 waits = 0;
    for (const PollRecord& p : hooks.polls) waits += p.pc == 0x8c058208;
    EXPECT_EQ(waits, 4u);
    const std::vector<DeviceAccess> expevt = expevt_writes();
    ASSERT_EQ(expevt.size(), 1u);
    EXPECT_EQ(expevt[0].value, 0x3c0u);
}

TEST_F(ExceptionReport, OtherCodesReportNothing) {
    for (u32 code : {0x200u, 0x301u, 0x3e0u, 0x0u, 0x1033fu}) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(report(code, 0));
        EXPECT_TRUE(stubs.calls.empty());
        EXPECT_TRUE(serial.sent.empty());
        EXPECT_TRUE(expevt_writes().empty());
        EXPECT_EQ(mem.get32(ds::kReportFrame), 0x5a5a5a5au);
        for (const StoreRecord& s : mem.stores) EXPECT_GE(s.address, before.r[15] - 24);
        expect_kept(before, {1});
    }
}

TEST_F(ExceptionReport, RowShowsItsWordsBetweenLabelAndLineEnd) {
    mem.put32(ds::kReportFrame, kFrame);
    mem.put32(ds::kPortKind, 0);
    struct Case {
        u32 first, count;
        std::string words;
    };
    const Case cases[] = {{3, 2, "00001003 00001004 "}, {5, 0, ""}, {5, u32(-1), ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        serial.sent.clear();
        fill_registers();
        ctx.r[4] = 0x8c10d338;
        ctx.r[5] = c.first;
        ctx.r[6] = c.count;
        ASSERT_TRUE(run(fn_8c0582c8));
        EXPECT_EQ(serial.sent, label(0x8c10d338) + c.words + "\n");
    }
}

}  // namespace
}  // namespace orvex::gen::test

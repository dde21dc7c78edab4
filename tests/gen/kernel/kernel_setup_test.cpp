// Kernel start-up and shutdown in their fixed order, the register start-up table, the display
// and cartridge start-up steps, the input-device layer wrappers and the image copies of the
// vector code.
#include "gen/tavun_part_01/input_layer.h"
#include "gen/tavun_part_01/kernel_setup.h"
#include "gen/tavun_part_02/kernel_boot.h"
#include "gen/tavun_part_02/kernel_exceptions.h"
#include "tests/gen/kernel/kernel_test.h"

namespace orvex::gen::test {
namespace {

using namespace kernel;

class KernelSetUp : public KernelTest {
protected:
    void SetUp() override {
        KernelTest::SetUp();
        mem.add_device(0x1fd00000, 0x1fd00010);  // ICR, IPRA-IPRC
        mem.add_device(0x1fe80020, 0x1fe80024);  // SCSPTR2
        mem.add_device(0x1fd80000, 0x1fd80030);  // TMU
        mem.add_device(0x1f000010, 0x1f000030);  // MMUCR, CCR, EXPEVT, INTEVT
        mem.add_device(0x005f6900, 0x005f6940);
        mem.add_device(0x00700000, 0x00720000);
    }
    std::vector<u32> callees() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
};

TEST_F(KernelSetUp, RegisterStartUpClearsLevelsThenAppliesTheTable) {
    mem.put_words(kRegisterStartupTable, {0x8c200000, 0x11, 0x8c200004, 0x22, 0});
    ASSERT_TRUE(call(fn_8c03a8f4));
    std::vector<std::pair<u32, u64>> writes;
    for (const DeviceAccess& a : mem.device_log)
        if (a.write) writes.emplace_back(a.address, a.value);
    EXPECT_EQ(writes, (std::vector<std::pair<u32, u64>>{
                          {kIcr, 0}, {kIpra, 0}, {kIprb, 0}, {kIprc, 0}, {kScsptr2, 0xc0}}));
    EXPECT_EQ(mem.get32(0x8c200000), 0x11u);
    EXPECT_EQ(mem.get32(0x8c200004), 0x22u);
}

TEST_F(KernelSetUp, StartUpStepRunsEverythingInOrderUnderTheMask) {
    // The kernel's own modules run translated; the other modules' routines are stubbed.
    for (u32 a : {0xac04ea90u, 0x8c04f500u, 0x8c04f83cu, 0x8c052670u, 0x8c04ea64u, 0x8c0390fcu})
        stubs.stub(a, {.r0 = a == 0x8c04ea64u ? 0x1234u : 0u});
    mem.put32(kKernelFpscrValue, 0x00040001);
    mem.put32(kCacheControlValue, 0x90d);
    mem.queue_reads(0xa0702c00, {0});  // video output mode 0
    mem.put32(kG2DriverStatePtr, 0x8c159e40);
    for (u32 a : {0x8c04f774u, 0x8c04f730u, 0x8c04f7b8u, 0x8c04f618u}) stubs.stub(a, {.r0 = 0});
    mem.put_words(0x8c10ab30, {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334});
    set_imask(0);
    ctx.t = 1;
    ASSERT_TRUE(call(fn_8c021d10, 0x8c188fa0));
    EXPECT_EQ(imask(), 0u);
    EXPECT_EQ(ctx.t, 1u);
    EXPECT_EQ(mem.get32(kExceptionStackTopWord), 0x8c188fa0u);
    EXPECT_EQ(mem.get32(kExceptionStackTop), 0x8c188fa0u) << "exception-stack mode";
    EXPECT_EQ(ctx.fpscr, 0x00040001u);
    EXPECT_EQ(mem.get32(kKernelSetupResult), 0x1234u);
    EXPECT_EQ(mem.get32(kVideoReady), 1u);
    const auto order = callees();
    const std::vector<u32> want{0xac04ea90, 0x8c04f500, 0x8c04f83c, 0x8c052670};
    std::vector<u32> got;
    for (u32 a : order)
        if (std::find(want.begin(), want.end(), a) != want.end()) got.push_back(a);
    EXPECT_EQ(got, want);
    EXPECT_EQ(stubs.calls_to(0xac04ea90).at(0).r[0], 0x90du);
    EXPECT_EQ(stubs.calls_to(0x8c0390fc).at(0).r[0], 0x900u) << "the clock's refresh";
    // Without a stack top the set-up gets the mode word and 0.
    mem.put32(kAltExceptionMode, 0);
    ASSERT_TRUE(call(fn_8c021d10, 0));
    EXPECT_EQ(mem.get32(kExceptionStackTopWord), 0u);
    EXPECT_EQ(mem.get32(kExceptionStackTop), 0u);
}

TEST_F(KernelSetUp, ShutdownStepUndoesTheServicesInOrder) {
    for (u32 a : {0x8c039e6au, 0x8c0225d4u, 0x8c05279au, 0x8c04f7f4u, 0x8c0396a0u, 0x8c039d82u,
                  0x8c04f5e2u, 0xac04eae6u})
        stubs.stub(a);
    set_imask(3);
    ASSERT_TRUE(call(fn_8c021d90));
    EXPECT_EQ(callees(), (std::vector<u32>{0x8c039e6a, 0x8c0225d4, 0x8c05279a, 0x8c04f7f4,
                                           0x8c0396a0, 0x8c039d82, 0x8c04f5e2, 0xac04eae6}));
    EXPECT_EQ(imask(), 3u);
}

TEST_F(KernelSetUp, DisplayAndCartridgeSteps) {
    stubs.stub(0x8c026a60);
    stubs.stub(0x8c02b6e0);
    ASSERT_TRUE(call(fn_8c022738, 0xff123456));
    EXPECT_EQ(callees(), (std::vector<u32>{0x8c026a60, 0x8c02b6e0}));
    EXPECT_EQ(stubs.calls_to(0x8c02b6e0)[0].stack[0], 0xff123456u) << "the colour is stacked";
    EXPECT_EQ(ctx.r[15], kStackTop);
    stubs.calls.clear();
    ASSERT_TRUE(call(fn_8c022768, 0x42));
    EXPECT_EQ(callees(), (std::vector<u32>{0x8c02b6e0}));
    EXPECT_EQ(stubs.calls_to(0x8c02b6e0)[0].stack[0], 0x42u);

    stubs.calls.clear();
    for (u32 a : {0x8c03ceda, 0x8c03cf9e, 0x8c03cf2a}) stubs.stub(a);
    stubs.stub(0x8c03d18a, {.r0 = 5});
    ASSERT_TRUE(call(fn_8c02278c));
    EXPECT_EQ(ctx.r[0], 5u);
    EXPECT_EQ(ctx.r[4], kCartridgeName);
    const StubCall select = stubs.calls_to(0x8c03cf9e).at(0);
    EXPECT_EQ((std::vector<u32>{select.r[0], select.r[1], select.r[2]}),
              (std::vector<u32>{kCartridgeName, kCartridgeHandler, 0}));
    ASSERT_TRUE(call(fn_8c0227a6));
    EXPECT_EQ(stubs.calls_to(0x8c03cf2a).size(), 1u);
}

TEST_F(KernelSetUp, InputLayerAccessorsAndTheAnalogCallback) {
    constexpr u32 kDigital = 0x8c147fcc, kAnalog = 0x8c14802c, kState = 0x8c148074;
    stubs.stub(0x8c03e0c4, {.r0 = kDigital});
    stubs.stub(0x8c03e168, {.action = [](sh4::Ctx& c, Memory&) { c.r[0] = kState + 3 * c.r[4]; }});
    stubs.stub(0x8c03e134, {.action = [](sh4::Ctx& c, Memory&) { c.r[0] = kAnalog + 18 * c.r[4]; }});
    for (u32 a : {0x8c03dfb8, 0x8c03e198, 0x8c03e03e}) stubs.stub(a);
    mem.put32(kExtendedInput, 1);
    set_imask(2);
    ASSERT_TRUE(call(fn_8c0227c4));
    EXPECT_EQ(mem.get32(kExtendedInput), 0u);
    EXPECT_EQ(stubs.calls_to(0x8c03e198).at(0).r[0], 0x8c0228b4u);
    EXPECT_EQ(imask(), 2u);

    mem.put_words(kDigital, {0xffffffff, 0, 0xffffffff, 0x12345678});
    ASSERT_TRUE(call(fn_8c022840, 1));
    EXPECT_EQ(ctx.r[0], kDigital);
    EXPECT_EQ(mem.get32(kDigital), 0x3000eu);
    EXPECT_EQ(mem.get32(kDigital + 4), ~0x3000eu);
    EXPECT_EQ(mem.get32(kDigital + 12), 0x12345678u & 0x3000e);
    mem.put8(kState + 3 * 2 + 1, 0xff);
    mem.put8(kState + 3 * 2 + 2, 0xff);
    ASSERT_TRUE(call(fn_8c02288a, 2));
    EXPECT_EQ(mem.get8(kState + 7), 0x0eu);
    EXPECT_EQ(mem.get8(kState + 8), 0x07u);

    // Devices 0-3 feed records 0-3; device 1 is absent.
    mem.put_bytes(kAnalogDeviceIds, {0, 1, 2, 3});
    for (u32 d = 0; d < 4; ++d) {
        mem.put8(kState + 3 * d + 2, d == 1 ? 0 : 1);
        mem.put8(kAnalog + 18 * d, u8(0x40 + d));
        for (u32 off = 2; off <= 16; off += 2) mem.put16(kAnalog + 18 * d + off, u16(off == 2 ? 0 : off == 4 ? 512 : 1023));
    }
    mem.put8(kAnalogRecords + 18 + 1, 0x77);
    ASSERT_TRUE(call(fn_8c0228b4));
    EXPECT_EQ(mem.get8(kAnalogRecords), 0x40u);
    EXPECT_EQ(s16(mem.get16(kAnalogRecords + 2)), -512);
    EXPECT_EQ(s16(mem.get16(kAnalogRecords + 4)), 0);
    EXPECT_EQ(s16(mem.get16(kAnalogRecords + 6)), 511);
    EXPECT_EQ(s16(mem.get16(kAnalogRecords + 8)), 0) << "extended channels need the flag";
    EXPECT_EQ(mem.get8(kAnalogRecords + 18), 0u) << "an absent device gives zeros";
    EXPECT_EQ(mem.get8(kAnalogRecords + 19), 0x77u) << "byte +1 is never written";
    mem.put32(kExtendedInput, 1);
    ASSERT_TRUE(call(fn_8c0228b4));
    EXPECT_EQ(s16(mem.get16(kAnalogRecords + 16)), 511);
    mem.put_bytes(kAnalogChannelMap, {3, 2});
    ASSERT_TRUE(call(fn_8c022874, 1));
    EXPECT_EQ(ctx.r[0], kAnalogRecords + 36);
    ASSERT_TRUE(call(fn_8c022808));
    EXPECT_EQ(stubs.calls_to(0x8c03e03e).size(), 1u);
}

TEST_F(KernelSetUp, ImageVectorCodeStoresTheEventCodeAndJumps) {
    stubs.stub(0x8c7b0000);
    mem.put32(0x8c039980, kEventCode);
    mem.put32(0x8c03998c, 0x8c7b0000);
    mem.queue_reads(0xff000024, {0x160});
    ctx.r[0] = 0x1111;
    ctx.r[1] = 0x2222;
    ASSERT_TRUE(run(fn_8c039962));
    EXPECT_EQ(mem.get32(kEventCode), 0x160u);
    ASSERT_EQ(stubs.calls_to(0x8c7b0000).size(), 1u);
    EXPECT_EQ(ctx.r[15], kStackTop - 4);
    EXPECT_EQ(mem.get32(kStackTop - 4), 0x2222u) << "r1 on the stack";
    EXPECT_EQ(ctx.r[0], 0x1111u);
    EXPECT_EQ(ctx.r[1], 0x8c7b0000u);
}

}  // namespace
}  // namespace orvex::gen::test

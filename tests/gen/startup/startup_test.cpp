// The boot entry up to guest main: CPU state, cache control, stacks, the boot-area block, the
// data and zero sections, and the init and fini array runners.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "gen/records/startup.h"
#include "gen/tavun_part_00/startup.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace startup;

constexpr u32 kMain = 0x8c05aa44;
constexpr u32 kMemset = 0x8c0fc8a0;
constexpr u32 kMovmemWords = 0x8c0fc4f4;
constexpr u32 kBootStackTop = 0x8c00e000;  // the program image's stack-top word, kept small here

struct MainReached {};

class StartUp : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.add_device(0xff000000, 0xff000100, 0x0000ffff);  // CCR reads 0xffff
        mem.add_device(0xa05f8000, 0xa05f8200);
        stubs.allow(kMemset);
        stubs.allow(kMovmemWords);
        for (u32 own : {0xac0100f0u, 0xac0100e4u, 0x8c010200u, 0x8c0102fau, 0x8c0102a0u,
                        0x8c010344u, 0x8c0103a8u})
            stubs.allow(own);
        mem.put32(kStackTopWord, kBootStackTop);
        // The block move's entry table of the program image: count n enters step 16 - n / 4.
        for (u32 n = 4; n <= 64; n += 4) mem.put32(0x8c0fc554 + n, 0x8c0fc512 + 4 * (16 - n / 4));
        // Empty sections unless a test lays some out.
        for (u32 a = kDataALoad; a < 0x8c108bfc; a += 4) mem.put32(a, 0);
        for (u32 i = 0; i < 8; ++i) mem.put32(kBootBlockSource + 4 * i, 0x10101010u * (i + 1));
    }

    // Stops the run at guest main and records the CPU state it was entered with.
    void stop_at_main() {
        StubResult stop;
        stop.action = [this](sh4::Ctx& c, Memory&) {
            at_main = c;
            throw MainReached{};
        };
        stubs.stub(kMain, stop);
    }

    std::vector<u32> ccr_writes() const {
        std::vector<u32> out;
        for (const DeviceAccess& a : mem.device_log)
            if (a.write && (a.address & 0x1fffffff) == (kCcr & 0x1fffffff)) out.push_back(u32(a.value));
        return out;
    }

    sh4::Ctx at_main{};
};

TEST_F(StartUp, BootEntryReachesGuestMainInTheStartState) {
    stop_at_main();
    for (u32 i = 0; i < 0x400; i += 4) mem.put32(0x8c00fc00 + i, 0xdeadbeef);
    ctx.sr = 0x700000f0;
    try {
        run_checked([&] { tavun_start(ctx, mem); });
        ADD_FAILURE() << "returned";
    } catch (const MainReached&) {
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
    } catch (const sh4::NonLocalReturn& e) {
        ADD_FAILURE() << "non-local return to " << std::hex << e.target() << " pc " << ctx.pc;
    }

    EXPECT_EQ(at_main.r[15], kBootStackTop - 0) << "r15 = the stack-top word";
    EXPECT_EQ(at_main.vbr, kVectorBase);
    EXPECT_EQ(at_main.architectural_sr(), kStartSr);
    EXPECT_EQ(at_main.fpscr, kStartFpscr);
    EXPECT_EQ(at_main.pr, 0x8c01029cu) << "guest main returns into the run-time entry's spin";
    // Three CCR writes: configure, disable, configure again (0xffff & 0x81af | 0x800).
    EXPECT_EQ(ccr_writes(), (std::vector<u32>{0x89af, 0, 0x89af}));
    bool alpha = false;
    for (const DeviceAccess& a : mem.device_log)
        if (a.write && (a.address & 0x1fffffff) == (kPtAlphaRef & 0x1fffffff)) alpha = a.value == 0xff;
    EXPECT_TRUE(alpha) << "PT_ALPHA_REF = 0xff";
    for (u32 i = 0; i < 0x400; i += 4) ASSERT_EQ(mem.get32(0x8c00fc00 + i), 0u) << i;
    // The stack fill reaches 36 bytes below the top: above it the boot-block buffer and the
    // return address of the boot-block routine.
    for (u32 a = kStackFillStart; a < kBootStackTop - 36; a += 4)
        ASSERT_EQ(mem.get32(a), kStackFillWord) << std::hex << a;
    for (u32 i = 0; i < 8; ++i) EXPECT_EQ(mem.get32(kBootStackTop - 36 + 4 * i), 0x10101010u * (i + 1));
    EXPECT_EQ(mem.get32(kBootStackTop - 4), 0x8c01028cu);
}

TEST_F(StartUp, CrtEntryFillsInitialisesAndCallsMainInOrder) {
    stop_at_main();
    mem.put32(kFill2Start, 0x8c300000);
    mem.put32(kFill2End, 0x8c300010);
    // Data A: 5 bytes; zero 1: 3 words; zero 2: 3 bytes; data B: 2 bytes.
    mem.put_bytes(0x8c310000, {1, 2, 3, 4, 5});
    mem.put32(kDataALoad, 0x8c310000);
    mem.put32(kDataAStart, 0x8c320001);
    mem.put32(kDataAEnd, 0x8c320006);
    mem.put32(kZero1Start, 0x8c330000);
    mem.put32(kZero1End, 0x8c33000c);
    mem.put32(kZero2Start, 0x8c340001);
    mem.put32(kZero2End, 0x8c340004);
    mem.put_bytes(0x8c350000, {0xaa, 0xbb});
    mem.put32(kDataBLoad, 0x8c350000);
    mem.put32(kDataBStart, 0x8c360000);
    mem.put32(kDataBEnd, 0x8c360002);
    for (u32 a : {0x8c330000u, 0x8c330004u, 0x8c330008u, 0x8c33000cu}) mem.put32(a, 0x77777777);
    mem.put_bytes(0x8c340000, {9, 9, 9, 9, 9});
    ctx.r[15] = kBootStackTop;
    try {
        run_checked([&] { crt_entry(ctx, mem); });
        ADD_FAILURE() << "returned";
    } catch (const MainReached&) {
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
    } catch (const sh4::NonLocalReturn& e) {
        ADD_FAILURE() << "non-local return to " << std::hex << e.target() << " pc " << ctx.pc;
    }

    for (u32 a = 0x8c300000; a < 0x8c300010; a += 4) EXPECT_EQ(mem.get32(a), kStackFillWord);
    EXPECT_EQ(mem.get32(0x8c300010), 0u);
    EXPECT_EQ(mem.get_bytes(0x8c320000, 7), (std::vector<u8>{0, 1, 2, 3, 4, 5, 0}));
    EXPECT_EQ(mem.get32(0x8c330008), 0u);
    EXPECT_EQ(mem.get32(0x8c33000c), 0x77777777u) << "the end is exclusive";
    EXPECT_EQ(mem.get_bytes(0x8c340000, 5), (std::vector<u8>{9, 0, 0, 0, 9}));
    EXPECT_EQ(mem.get_bytes(0x8c360000, 3), (std::vector<u8>{0xaa, 0xbb, 0}));
    // The boot-area block comes before the sections: its stores precede the section stores.
    u32 boot_store = 0, section_store = 0;
    for (std::size_t i = 0; i < mem.stores.size(); ++i) {
        if (mem.stores[i].address == kBootArea && !boot_store) boot_store = u32(i) + 1;
        if (mem.stores[i].address == 0x8c330000 && !section_store) section_store = u32(i) + 1;
    }
    EXPECT_GT(boot_store, 0u);
    EXPECT_GT(section_store, boot_store);
}

TEST_F(StartUp, InvertedSectionsStoreNothing) {
    mem.put32(kZero1Start, 0x8c330010);
    mem.put32(kZero1End, 0x8c330000);
    mem.put32(kDataALoad, 0x8c310000);
    mem.put32(kDataAStart, 0x8c320000);
    mem.put32(kDataAEnd, 0x8c320000);
    mem.put32(kZero2Start, 0x8c340004);
    mem.put32(kZero2End, 0x8c340001);
    ASSERT_TRUE(run(crt_init_sections));
    EXPECT_TRUE(mem.stores.empty());
    EXPECT_EQ(ctx.r[4], 0u);
    EXPECT_EQ(ctx.r[15], GuestTest::kStackTop) << "uses no stack";
}

TEST_F(StartUp, BootAreaBlockWithAndWithoutTheProbeWord) {
    for (u32 probe : {0x000b003bu, 0x000b003au}) {
        SCOPED_TRACE(probe);
        mem.put32(kBootProbe, probe);
        for (u32 i = 0; i < 8; ++i) mem.put32(kBootArea + 4 * i, 0);
        mem.clear_logs();
        ASSERT_TRUE(run(startup_install_vectors));
        // The eight words in order, then the three replacements in order.
        std::vector<std::pair<u32, u32>> expected;
        for (u32 i = 0; i < 8; ++i) expected.push_back({kBootArea + 4 * i, 0x10101010u * (i + 1)});
        if (probe == kBootProbeValue) {
            expected.push_back({kBootArea + 0x10, 0x002b003b});
            expected.push_back({kBootArea + 0x18, 0x402b9401});
            expected.push_back({kBootArea + 0x1c, 0x0100e501});
        }
        std::vector<std::pair<u32, u32>> stored;
        for (const StoreRecord& st : mem.stores)
            if (st.address >= kBootArea && st.address < kBootArea + 32)
                stored.push_back({st.address, u32(st.value)});
        EXPECT_EQ(stored, expected);
        EXPECT_EQ(ctx.r[15], GuestTest::kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
    }
}

TEST_F(StartUp, ArrayRunnersSkipEmptyEntriesAndRunInOrder) {
    struct Case {
        const char* what;
        sh4::GuestFn runner;
        u32 first_start, first_end, second_start, second_end;
    };
    const Case cases[] = {
        {"init", crt_run_init_arrays, kInitArray0Start, kInitArray0End, kInitArray1Start,
         kInitArray1End},
        {"fini", crt_run_fini_arrays, kFiniArray0Start, kFiniArray0End, kFiniArray1Start,
         kFiniArray1End},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        stubs.stub(0x8c0a0000);
        stubs.stub(0x8c0a0100);
        stubs.stub(0x8c0a0200);
        mem.put_words(0x8c380000, {0, 0x8c0a0100, 0xffffffff, 0x8c0a0000});
        mem.put_words(0x8c380100, {0x8c0a0200});
        mem.put32(c.first_start, 0x8c380000);
        mem.put32(c.first_end, 0x8c380010);
        mem.put32(c.second_start, 0x8c380100);
        mem.put32(c.second_end, 0x8c380104);
        fill_registers();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.runner));
        std::vector<u32> order;
        for (const StubCall& call : stubs.calls) order.push_back(call.target);
        EXPECT_EQ(order, (std::vector<u32>{0x8c0a0100, 0x8c0a0000, 0x8c0a0200}));
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        EXPECT_EQ(words_below_stack(3), (std::vector<u32>{before.r[14], before.r[13], kCallerPr}));

        // Empty arrays call nothing.
        stubs.calls.clear();
        mem.put32(c.first_end, 0x8c380000);
        mem.put32(c.second_end, 0x8c380100);
        ASSERT_TRUE(run(c.runner));
        EXPECT_TRUE(stubs.calls.empty());
    }
}

TEST_F(StartUp, AnArrayEntryMayExtendItsOwnArray) {
    // The end word is read again on every pass.
    StubResult extend;
    extend.action = [](sh4::Ctx&, Memory& m) { m.write32(kInitArray0End, 0x8c380008); };
    stubs.stub(0x8c0a0000, extend);
    stubs.stub(0x8c0a0100);
    mem.put_words(0x8c380000, {0x8c0a0000, 0x8c0a0100});
    mem.put32(kInitArray0Start, 0x8c380000);
    mem.put32(kInitArray0End, 0x8c380004);
    ASSERT_TRUE(run(crt_run_init_array_0));
    EXPECT_EQ(stubs.calls_to(0x8c0a0100).size(), 1u);
}

}  // namespace
}  // namespace orvex::gen::test

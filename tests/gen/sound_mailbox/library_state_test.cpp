// The driver image check, the pump wrapper, the hand-over word's getter and setter and the
// error callback registration.
#include <gtest/gtest.h>

#include <array>

#include "gen/tavun_part_04/sound_library_state.h"
#include "tests/gen/sound_mailbox/sound_mailbox_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace sound;

constexpr u32 kWordRead = 0x8c03293c;
constexpr u32 kPump = 0x8c031e54;
constexpr u32 kOut = 0x8c290000;

class LibraryStateTest : public SoundMailboxTest {
protected:
    void SetUp() override {
        SoundMailboxTest::SetUp();
        lay_out(8);
        mem.put32(kDriverStarted, 1);
        stubs.stub(kReporter);
        StubResult read;  // the vector at offset r4 into the word at r5
        read.action = [this](sh4::Ctx& c, Memory& m) {
            m.write32(c.r[5], vectors[c.r[4] / 4]);
        };
        stubs.stub(kWordRead, read);
        stubs.stub(kPump, returns(0));
        vectors.fill(0xea000123);
    }
    u32 call(sh4::GuestFn fn, u32 r4 = 0) {
        fill_registers();
        ctx.r[4] = r4;
        ctx.sr = 0x40000000 | (4 << 4);
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn));
        EXPECT_EQ((ctx.architectural_sr() >> 4) & 15, 4u);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        return ctx.r[0];
    }
    std::array<u32, 8> vectors;
};

TEST_F(LibraryStateTest, DriverCheckWantsEightBranchVectors) {
    struct Case {
        const char* name;
        bool open, started;
        int bad;  // index of a vector that is not a branch, -1 for none
        u32 bad_word, result;
        std::size_t reads;
    };
    const Case cases[] = {
        {"eight branches", true, true, -1, 0, 0, 8},
        {"eighth is not a branch", true, true, 7, 0xe59ff018, kErrNoDriver, 8},
        {"branch with link", true, true, 2, 0xeb000000, kErrNoDriver, 3},
        {"branch with any offset", true, true, 4, 0xeaffffff, 0, 8},
        {"driver not started", true, false, -1, 0, kErrNotOpen, 0},
        {"library not open", false, true, -1, 0, kErrNotOpen, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        vectors.fill(0xea000123);
        if (c.bad >= 0) vectors[c.bad] = c.bad_word;
        mem.put32(kSystemPointer, c.open ? kBlock : 0);
        mem.put32(kDriverStarted, c.started ? 1 : 2);
        EXPECT_EQ(call(fn_8c04ccdc), c.result);
        const auto reads = stubs.calls_to(kWordRead);
        ASSERT_EQ(reads.size(), c.reads);
        for (std::size_t i = 0; i < reads.size(); ++i) EXPECT_EQ(reads[i].r[0], 4 * i);
        const auto reports = stubs.calls_to(kReporter);
        ASSERT_EQ(reports.size(), c.result ? 1u : 0u);
        if (c.result) {
            EXPECT_EQ(reports[0].r[0], 0x8c04ccdcu);
        }
    }
}

TEST_F(LibraryStateTest, AccessorsOfTheHandOverWordAndTheCallback) {
    EXPECT_EQ(call(fn_8c04cd64), 0u);
    EXPECT_EQ(stubs.calls_to(kPump).size(), 1u);
    stubs.stub(kPump, returns(0x0d000001));
    EXPECT_EQ(call(fn_8c04cd64), 0x0d000001u);
    EXPECT_EQ(stubs.calls_to(kReporter).at(0).r[0], 0x8c04cd64u);

    stubs.calls.clear();
    EXPECT_EQ(call(fn_8c04ce08, 1), 0u);
    EXPECT_EQ(field(kTransferPollEnabled), 1u);
    mem.put32(kOut, 7);
    EXPECT_EQ(call(fn_8c04cd90, kOut), 0u);
    EXPECT_EQ(mem.get32(kOut), 1u);
    EXPECT_EQ(call(fn_8c04cd90, 0), kErrNullResult);
    EXPECT_EQ(call(fn_8c04ce70, 0x8c0a0000), 0u);
    EXPECT_EQ(field(kErrorCallback), 0x8c0a0000u);
    EXPECT_EQ(call(fn_8c04ce70, 0), 0u);
    EXPECT_EQ(field(kErrorCallback), 0u) << "callback 0: none";
    ASSERT_EQ(stubs.calls_to(kReporter).size(), 1u);

    // The getter's and setter's reports come while interrupts are still masked.
    StubResult masked;
    masked.action = [](sh4::Ctx& c, Memory&) { EXPECT_EQ((c.architectural_sr() >> 4) & 15, 15u); };
    stubs.stub(kReporter, masked);
    mem.put32(kSystemPointer, 0);
    mem.put32(kOut, 7);
    mem.clear_logs();
    EXPECT_EQ(call(fn_8c04cd90, kOut), kErrNotOpen);
    EXPECT_EQ(call(fn_8c04ce08, 0), kErrNotOpen);
    stubs.stub(kReporter);
    EXPECT_EQ(call(fn_8c04ce70, 0x8c0a0000), kErrNotOpen);
    EXPECT_EQ(mem.get32(kOut), 7u);
    EXPECT_TRUE(outside_stores().empty());
}

}  // namespace
}  // namespace orvex::gen::test

// Start-and-poll loaders with the slot status query and the named load stubbed: the loads each
// starts and their order, the slots set idle once nothing is pending, failures, and the block
// word getters.
#include <gtest/gtest.h>

#include "gen/tavun_part_11/resource_loaders.h"
#include "tests/gen/char_readers/char_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace char_data;

constexpr u32 kStatus = 0x8c0a9d9c;
constexpr u32 kLoad = 0x8c0aa340;
constexpr u32 kTagged = 0x8c09f448;
constexpr u32 kPlain = 0x8c09f4a8;
constexpr u32 kNameA = 0x8c330000;
constexpr u32 kNameB = 0x8c330040;
constexpr u32 kEmpty = 0x8c330080;

struct Load {
    std::string name;
    u32 slot;
    u32 word;
    bool operator==(const Load&) const = default;
};

class ResourceLoaders : public CharFixture {
protected:
    void SetUp() override {
        CharFixture::SetUp();
        // sprintf: the format at the first stacked word, its %s from the second.
        stubs.stub(0x8c0fc934, StubResult{0, {}, 0, [this](sh4::Ctx& c, Memory&) {
                       std::string text = mem.get_string(mem.get32(c.r[15]));
                       if (const auto at = text.find("%s"); at != std::string::npos)
                           text.replace(at, 2, mem.get_string(mem.get32(c.r[15] + 4)));
                       mem.put_string(c.r[4], text);
                   }});
        stubs.allow(0x8c0fc9a4);  // strlen runs translated
        const char* fixed[] = {"FIGHT_A", "FIGHT_C", "FIGHT_B", "CPU_A", "CPU_B"};
        for (u32 i = 0; i < 5; ++i) mem.put_string(kFightDataNames[i], fixed[i]);
        mem.put_string(kCommandDataName, "COMMAND");
        mem.put_string(kSoundBankName, "BANK");
        mem.put_string(kPrimaryFormat, "%s.P");
        mem.put_string(kSecondaryFormat, "%s.S");
        mem.put_string(kNameA, "aa");
        mem.put_string(kNameB, "bb");
        mem.put_string(kEmpty, "");
        slots(5, 0xffffffff);
        stubs.stub(kLoad, StubResult{{}, {}, 0, [this](sh4::Ctx& c, Memory&) {
                       EXPECT_EQ(c.r[4], kStackTop - 16 - kNameBufferSize);  // the frame's buffer
                       started.push_back(
                           {mem.get_string(c.r[4]), (c.r[5] - kLoadSlotStatus) / 4, c.r[6]});
                   }});
        stubs.stub(kTagged, returns(0));
        stubs.stub(kPlain, returns(0));
    }
    void slots(u32 n, u32 value) {
        for (u32 s = 0; s < n; ++s) mem.put32(kLoadSlotStatus + 4 * s, value);
    }
    // The status query answers `first`, then `second`.
    void status(u32 first, u32 second) { stubs.script(kStatus, {returns(first), returns(second)}); }
    // The named loads started, with the buffer's text at the time of each.
    std::vector<Load> started;
    const std::vector<Load>& loads() const { return started; }
    std::vector<std::string> banks() {
        std::vector<std::string> out;
        for (const StubCall& c : stubs.calls) {
            if (c.target == kPlain) out.push_back("plain " + mem.get_string(c.r[0]));
            if (c.target == kTagged)
                out.push_back("tagged " + std::to_string(c.r[2]) + " " + std::to_string(c.r[1]));
        }
        return out;
    }
    u32 call3(sh4::GuestFn fn, u32 a, u32 b, u32 mode) {
        stubs.calls.clear();
        started.clear();
        mem.clear_logs();
        return call(fn, a, b, mode);
    }
};

TEST_F(ResourceLoaders, FightAndCommandData) {
    status(u32(-1), u32(-2));
    EXPECT_EQ(call3(fn_8c0bc034, 0, 0, 0), 0u);
    const std::vector<Load> fight = {{"FIGHT_A", 0, 0x8c12c06c},
                                     {"FIGHT_C", 1, 0x8c12c074},
                                     {"FIGHT_B", 2, 0x8c12c070},
                                     {"CPU_A", 3, kCpuDataA},
                                     {"CPU_B", 4, kCpuDataB}};
    EXPECT_EQ(loads(), fight);
    for (const StubCall& c : stubs.calls_to(kStatus)) {
        EXPECT_EQ(c.r[0], 0u);
        EXPECT_EQ(c.r[1], 4u);
    }
    // Finished (-6): the slots are set idle and the loader reports 1.
    slots(5, 0x800);
    status(u32(-6), u32(-6));
    EXPECT_EQ(call3(fn_8c0bc034, 0, 0, 0), 1u);
    EXPECT_TRUE(loads().empty());
    for (u32 s = 0; s < 5; ++s) EXPECT_EQ(mem.get32(kLoadSlotStatus + 4 * s), 0xffffffffu);
    // A failure keeps it at 0.
    status(u32(-4), u32(-4));
    EXPECT_EQ(call3(fn_8c0bc034, 0, 0, 0), 0u);
    status(u32(-1), u32(-2));
    EXPECT_EQ(call3(fn_8c0bc190, 0, 0, 0), 0u);
    EXPECT_EQ(loads(), (std::vector<Load>{{"COMMAND", 0, kCommandDataBlock}}));
    status(u32(-1), u32(-1));
    EXPECT_EQ(call3(fn_8c0bc190, 0, 0, 0), 1u);
}

TEST_F(ResourceLoaders, ResourceSetModes) {
    struct Case {
        const char* what;
        u32 a, b, mode;
        std::vector<Load> loads;
        std::vector<std::string> banks;
    };
    const Case cases[] = {
        {"mode 0", kNameA, kNameB, 0,
         {{"aa.P", 0, resource_block(0, 0)}, {"bb.P", 1, resource_block(0, 1)}},
         {"plain BANK", "tagged 0 1112756051"}},
        {"mode 0 without names", 0, kEmpty, 0, {}, {"plain BANK"}},
        {"mode 1", kNameA, kNameB, 1,
         {{"aa.P", 0, resource_block(1, 0)}, {"aa.S", 2, resource_block(1, 2)},
          {"bb.P", 1, resource_block(1, 1)}, {"bb.S", 3, resource_block(1, 3)}},
         {}},
        {"mode 2", kNameA, kNameB, 2,
         {{"aa.P", 0, resource_block(2, 0)}, {"aa.S", 2, resource_block(2, 2)},
          {"bb.P", 1, resource_block(2, 1)}},
         {"tagged 1 1112756051"}},
        {"mode 3, empty first name", kEmpty, kNameB, 3,
         {{"bb.P", 1, resource_block(2, 1)}, {"bb.S", 3, resource_block(2, 3)}},
         {}},
        {"mode 4", kNameA, kNameB, 4, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        status(u32(-1), u32(-1));
        fill_registers();
        const sh4::Ctx before = regs();
        EXPECT_EQ(call3(fn_8c0bc214, c.a, c.b, c.mode), 1u);
        EXPECT_EQ(loads(), c.loads);
        EXPECT_EQ(banks(), c.banks);
        for (int n : {12, 13, 14}) EXPECT_EQ(ctx.r[n], before.r[n]);
        EXPECT_EQ(ctx.r[15], kStackTop);
        for (u32 s = 0; s < 4; ++s) EXPECT_EQ(mem.get32(kLoadSlotStatus + 4 * s), 0xffffffffu);
    }
    // The secondary name is formatted before the tagged bank loads it.
    status(u32(-1), u32(-2));
    stubs.stub(kTagged, StubResult{0, {}, 0, [this](sh4::Ctx& c, Memory&) {
                   EXPECT_EQ(mem.get_string(c.r[4]), "bb.S");
               }});
    EXPECT_EQ(call3(fn_8c0bc214, kNameA, kNameB, 2), 0u);
    // Pending slots: nothing started.
    status(u32(-2), u32(-2));
    EXPECT_EQ(call3(fn_8c0bc214, kNameA, kNameB, 1), 0u);
    EXPECT_TRUE(loads().empty());
}

TEST_F(ResourceLoaders, BlockWordGetters) {
    struct Case {
        sh4::GuestFn fn;
        u32 word;
    };
    const Case cases[] = {
        {fn_8c0bc664, 0x8c35bd54}, {fn_8c0bc688, 0x8c35bd24}, {fn_8c0bc694, 0x8c35bd28},
        {fn_8c0bc6d4, 0x8c35bd38}, {fn_8c0bc714, 0x8c35bd48}, {fn_8c0bc734, 0x8c35bd50},
        {fn_8c0bcd1c, 0x8c35bd58}, {fn_8c0bcd38, 0x8c35bd5c},
    };
    for (const Case& c : cases) {
        mem.put32(c.word, c.word ^ 0x00ff0000);
        EXPECT_EQ(call(c.fn), c.word ^ 0x00ff0000);
    }
}

}  // namespace
}  // namespace orvex::gen::test

// Owner action-class condition: the mask modes, one classification per tested class bit, the
// value chosen by the owner's state flags, and the signal going to the owner.
#include "gen/tavun_part_08/script_owner_class.h"

#include "tests/gen/script_opcodes/handler_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace actor;

constexpr u32 kOwnerLookup = 0x8c096792;
constexpr u32 kClassify = 0x8c0b6388;
constexpr u32 kSignal = 0x8c097d08;
constexpr u32 kLocals = 8;

class OwnerClassOpcode : public HandlerTest {
protected:
    void SetUp() override {
        HandlerTest::SetUp();
        stubs.stub(kOwnerLookup, returns(kOwner));
        stubs.stub(kSignal, returns(1));
        mem.put16(kOwner + kCharId, 0x8005);  // passed as a u16
        mem.put8(kOwner + kScriptByteF7, 0x81);
        mem.put16(kOwner + kActionId, 0x9001);
    }
    void owner_state(bool take_flag, u8 class_code, bool bit13, bool bit3) {
        mem.put32(kOwner + kActionFlags494, take_flag ? 0x80000001 : 0x80000000);
        mem.put32(kOwner + kStateFlags490, bit13 ? 0x2000 : 0xffffdfff);
        mem.put32(kOwner + kStateFlags48c, bit3 ? 0x8 : 0xfffffff7);
        stubs.stub(kClassify, returns(0xffffff00u | class_code));  // only the low byte counts
    }
};

TEST_F(OwnerClassOpcode, MaskModesAndValues) {
    struct Case {
        const char* what;
        u16 mask;
        bool take_flag;
        u8 class_code;
        bool bit13, bit3;
        u32 classifications;
        int value;  // operand index signalled, -1 for none
    };
    const Case cases[] = {
        {"mask 0 always", 0x0000, false, 0x70, false, false, 0, 0},
        {"mask 1 always, bit 3 picks w1", 0x0001, true, 0x70, false, true, 0, 1},
        {"both flags: w2 wins", 0x0000, false, 0x70, true, true, 0, 2},
        {"class 0x00 with the flag clear", 0x0002, false, 0x00, false, false, 1, 0},
        {"class 0x00 but the flag set", 0x0002, true, 0x00, false, false, 0, -1},
        {"flag test with the flag clear", 0x0004, false, 0x00, false, false, 0, -1},
        {"flag test with the flag set", 0x0004, true, 0x00, false, false, 0, 0},
        {"any of 1, 2: flag set", 0x0006, true, 0x70, false, false, 0, 0},
        {"any of 1, 2: class 0x00", 0x0006, false, 0x00, false, false, 1, 0},
        {"any of 1, 2: neither", 0x0006, false, 0x50, false, false, 1, -1},
        {"all of 1, 3: never", 0x000b, false, 0x50, false, false, 2, -1},
        {"all of 1-3: through the flag", 0x000f, true, 0x50, false, false, 0, 0},
        {"all of 1-3: flag clear", 0x000f, false, 0x00, false, false, 2, -1},
        {"all of 3 alone", 0x0009, false, 0x50, false, false, 1, 0},
        {"any of 3, 4: class 0x50", 0x0018, false, 0x50, false, false, 2, 0},
        {"any of 3, 4: class 0x30", 0x0018, false, 0x30, false, false, 2, 0},
        {"any of 3, 4: class 0x40", 0x0018, false, 0x40, false, false, 2, -1},
        {"bit 5: class 0x40", 0x0020, false, 0x40, false, false, 1, 0},
        {"all of 5 and bit 6: never", 0x0061, false, 0x40, false, false, 1, -1},
        {"only bits 6-15", 0xffc0, false, 0x00, false, false, 0, -1},
        {"all of 3-5 and the flag", 0x003d, true, 0x50, false, false, 0, 0},
    };
    const u16 values[3] = {0x0011, 0x0022, 0xffff};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        owner_state(c.take_flag, c.class_code, c.bit13, c.bit3);
        ASSERT_TRUE(handle(fn_8c09bea0, 0xa06c, {values[0], values[1], values[2], c.mask}));
        EXPECT_EQ(ctx.r[0], 4u);
        std::vector<u32> want{kOwnerLookup};
        for (u32 i = 0; i < c.classifications; ++i) want.push_back(kClassify);
        if (c.value >= 0) want.push_back(kSignal);
        ASSERT_EQ(call_targets(), want);
        EXPECT_EQ(stubs.calls[0].r[0], kActor);
        EXPECT_EQ(stubs.calls[0].pr, 0x8c09bec8u);
        for (u32 i = 1; i <= c.classifications; ++i) {
            EXPECT_EQ(stubs.calls[i].r[0], 0x8005u);
            EXPECT_EQ(stubs.calls[i].r[1], 0xffffff81u);
            EXPECT_EQ(stubs.calls[i].r[2], 0xffff9001u);
        }
        if (c.value >= 0) {
            const StubCall& signal = stubs.calls.back();
            EXPECT_EQ(signal.r[0], kOwner);
            EXPECT_EQ(signal.r[1], u32(s32(s16(values[c.value]))));
            EXPECT_EQ(signal.pr, 0x8c09c0b4u);
        }
        EXPECT_TRUE(effects().empty());
        expect_frame(true, kLocals);
    }
}

// Each tested class bit has its own call site, in the order 1, 3, 4, 5.
TEST_F(OwnerClassOpcode, ClassificationSites) {
    owner_state(false, 0x00, false, false);
    ASSERT_TRUE(handle(fn_8c09bea0, 0xa06c, {1, 2, 3, 0x003e}));
    ASSERT_EQ(stubs.calls.size(), 6u);
    const u32 sites[4] = {0x8c09bf1c, 0x8c09bf60, 0x8c09bf8c, 0x8c09bfb8};
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(stubs.calls[1 + i].pr, sites[i]);
    EXPECT_EQ(stubs.calls[5].target, kSignal);
}

TEST_F(OwnerClassOpcode, AbsentOwnerSkipsTestsAndSignal) {
    stubs.stub(kOwnerLookup, returns(0));
    ASSERT_TRUE(handle(fn_8c09bea0, 0xa06c, {1, 2, 3, 0}));
    EXPECT_EQ(ctx.r[0], 4u);
    EXPECT_EQ(call_targets(), (std::vector<u32>{kOwnerLookup}));
    EXPECT_TRUE(effects().empty());
    EXPECT_TRUE(mem.unmapped.empty());
    expect_frame(true, kLocals);
}

}  // namespace
}  // namespace orvex::gen::test

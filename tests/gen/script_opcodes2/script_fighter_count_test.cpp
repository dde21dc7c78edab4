// Fighter-count conditions, camera offsets and the player flag word.
#include "gen/tavun_part_08/script_fighter_count.h"

#include "gen/records/game_state.h"
#include "tests/gen/script_opcodes/handler_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace actor;
using namespace script;

constexpr u32 kCount = 0x8c0a3bbe;
constexpr u32 kOpponentSide = 0x8c0a3644;
constexpr u32 kCompare = 0x8c097d7c;
constexpr u32 kSignal = 0x8c097d08;

class FighterCountOpcodes : public HandlerTest {
protected:
    void SetUp() override {
        HandlerTest::SetUp();
        mem.put32(kActor + kDescriptor, 0x0000000b);  // side 2
        stubs.stub(kSignal, returns(1));
        stubs.allow(kCompare);
    }
};

TEST_F(FighterCountOpcodes, CountConditions) {
    struct Case {
        const char* what;
        bool opponent;
        u32 count;
        u16 comparand, op;
        bool signals;
    };
    const Case cases[] = {
        {"own equal", false, 2, 2, 0, true},
        {"own not equal", false, 2, 3, 0, false},
        {"own below 0xffff (unsigned)", false, 3, 0xffff, 3, true},
        {"own always", false, 0, 9, 6, true},
        {"own 7 never", false, 2, 2, 7, false},
        {"own 0x8000 never", false, 2, 2, 0x8000, false},
        {"opponent above", true, 3, 1, 2, true},
        {"opponent not above", true, 1, 1, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.stub(kCount, returns(c.count));
        stubs.stub(kOpponentSide, returns(0));
        ASSERT_TRUE(handle(c.opponent ? fn_8c09bd28 : fn_8c09bc90, c.opponent ? 0xa068 : 0xa067,
                           {0x0031, c.comparand, c.op}));
        EXPECT_EQ(ctx.r[0], 3u);
        std::vector<u32> want;
        if (c.opponent) want.push_back(kOpponentSide);
        want.push_back(kCount);
        if (c.signals) want.push_back(kSignal);
        ASSERT_EQ(call_targets(), want);
        u32 i = 0;
        if (c.opponent) {
            EXPECT_EQ(stubs.calls[0].r[0], 0x0bu);
            EXPECT_EQ(stubs.calls[0].pr, 0x8c09bd40u);
            EXPECT_EQ(stubs.calls[1].r[0], 0u);  // the side it answered
            EXPECT_EQ(stubs.calls[1].pr, 0x8c09bd50u);
            i = 1;
        } else {
            EXPECT_EQ(stubs.calls[0].r[0], 2u);
            EXPECT_EQ(stubs.calls[0].pr, 0x8c09bcacu);
        }
        if (c.signals) {
            EXPECT_EQ(stubs.calls[i + 1].r[1], 0x31u);
            EXPECT_EQ(stubs.calls[i + 1].pr, c.opponent ? 0x8c09bdacu : 0x8c09bd0cu);
        }
        EXPECT_TRUE(effects().empty());
        expect_frame(true);
    }
}

TEST_F(FighterCountOpcodes, ComparisonArguments) {
    stubs.stub(kCount, returns(2));
    stubs.stub(kCompare, returns(0));
    ASSERT_TRUE(handle(fn_8c09bc90, 0xa067, {1, 0x8000, 0x8003}));
    ASSERT_EQ(call_targets(), (std::vector<u32>{kCount, kCompare}));
    EXPECT_EQ(stubs.calls[1].r[0], 2u);
    EXPECT_EQ(stubs.calls[1].r[1], 0x8000u);
    EXPECT_EQ(stubs.calls[1].r[2], 0x8003u);
    EXPECT_EQ(stubs.calls[1].pr, 0x8c09bcecu);
}

TEST_F(FighterCountOpcodes, CameraOffsetsDoubleWithWrap) {
    constexpr u32 pc = 0x8c09bdc2;
    ASSERT_TRUE(handle(fn_8c09bdc2, 0xa069, {0x4000, 0xfffd}));
    EXPECT_EQ(ctx.r[0], 2u);
    EXPECT_EQ(effects(), (std::vector{store(kCameraOffsetCab0, 2, 0x8000, pc),
                                      store(kCameraOffsetCab2, 2, 0xfffa, pc)}));
    ASSERT_TRUE(handle(fn_8c09bdc2, 0xa069, {0x8000, 0}));
    EXPECT_EQ(effects(), (std::vector{store(kCameraOffsetCab0, 2, 0, pc),
                                      store(kCameraOffsetCab2, 2, 0, pc)}));
    expect_frame(false);
}

TEST_F(FighterCountOpcodes, PlayerFlagWord) {
    const u32 flags = game_state::player_record(2) + game_state::kFlags12;
    ASSERT_EQ(flags, 0x8c27cba4u + 2 * 0x1f8 + 0x12);
    struct Case {
        u16 word;
        bool signals;
    };
    for (const Case& c : {Case{0x0001, true}, Case{0x0002, false}, Case{0xfffe, false}}) {
        SCOPED_TRACE(c.word);
        mem.put16(flags, c.word);
        ASSERT_TRUE(handle(fn_8c09be06, 0xa06a, {0x0007}));
        EXPECT_EQ(ctx.r[0], 1u);
        if (c.signals) {
            ASSERT_EQ(call_targets(), (std::vector<u32>{kSignal}));
            EXPECT_EQ(stubs.calls[0].pr, 0x8c09be48u);
        } else {
            EXPECT_TRUE(stubs.calls.empty());
        }
        expect_frame(true);
    }
    mem.put16(flags, 0x8001);
    ASSERT_TRUE(handle(fn_8c09be64, 0xa06b));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(effects(), (std::vector{store(flags, 2, 0x8003, 0x8c09be64)}));
    expect_frame(false);
    ASSERT_TRUE(handle(fn_8c09be64, 0xa06b));
    EXPECT_EQ(mem.get16(flags), 0x8003u);
}

}  // namespace
}  // namespace orvex::gen::test

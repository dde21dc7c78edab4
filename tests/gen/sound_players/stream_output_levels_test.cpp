// Stream output volume, pan and output parameters: the values each part is sent, the refusals and
// what is stored, the kind dispatch and the read-back.
#include <gtest/gtest.h>

#include <map>

#include "gen/records/stream_output.h"
#include "gen/tavun_part_04/stream_output_levels.h"
#include "tests/gen/kit/guest_test.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {
namespace {

using namespace stream_output;

constexpr u32 kOut = 0x8c15911c + 104;
constexpr u32 kStreamHandle = 0x8c2c0000;
constexpr u32 kMessage = 0x8c04ea0e;
constexpr u32 kSetVolume = 0x8c0566a0, kSetPan = 0x8c05667c, kSetParam0 = 0x8c056670,
              kSetParam1 = 0x8c056688, kSetParam2 = 0x8c056664;

class Levels : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c04d6bcu, 0x8c04d762u, 0x8c04d800u}) stubs.allow(a);
        stubs.stub(kMessage);
        for (u32 a : {kSetVolume, kSetPan, kSetParam0, kSetParam1, kSetParam2})
            stubs.stub(a, {.action = [this](sh4::Ctx& c, Memory&) { c.r[0] = refuse.count(c.r[5]) ? 5 : 0; }});
        mem.record(kOut).word(kInUse, 1).word(kChannels, 2).word(kStream, kStreamHandle).word(kVolume, 0x77);
    }
    // The values sent to `target`: {part, r6, r7}.
    std::vector<std::vector<u32>> sent(u32 target) const {
        std::vector<std::vector<u32>> out;
        for (const StubCall& c : stubs.calls_to(target)) out.push_back({c.r[1], c.r[2], c.r[3]});
        return out;
    }
    void call(GuestFn fn, u32 r5, u32 r6 = 0, u32 r7 = 0) {
        stubs.calls.clear();
        ctx.r[4] = kOut;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        ASSERT_TRUE(run(fn));
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
    s32 field(u32 off) const { return s32(mem.get32(kOut + off)); }
    std::map<u32, bool> refuse;
};

TEST_F(Levels, VolumeLevels) {
    struct Case {
        s32 v, level;
    };
    for (const Case& c : {Case{0, 127}, Case{5, 127}, Case{-1, 0}, Case{-3, 0}, Case{-4, -1}, Case{-100, -39},
                          Case{-300, -119}, Case{-316, -127}, Case{-959, -127}, Case{-2000, -127}}) {
        call(fn_8c04d5c0, u32(c.v));
        EXPECT_EQ(sent(kSetVolume), (std::vector<std::vector<u32>>{{0, u32(c.level), 0}, {1, u32(c.level), 0}})) << c.v;
        EXPECT_EQ(field(kVolume), c.v);
    }
    refuse[1] = true;
    call(fn_8c04d5c0, u32(-100));
    EXPECT_EQ(sent(kSetVolume).size(), 2u);
    EXPECT_EQ(stubs.calls_to(kMessage).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kMessage)[0].stack[0], 0x8c10cc9cu);
    EXPECT_EQ(field(kVolume), -2000) << "kept";
}

TEST_F(Levels, PanAndParameters) {
    for (auto [p, value] : {std::pair<s32, s32>{-15, -127}, {-7, -59}, {7, 59}, {15, 127}}) {
        call(fn_8c04d65e, 1, u32(p));
        EXPECT_EQ(sent(kSetPan), (std::vector<std::vector<u32>>{{1, u32(value), 0}}));
        EXPECT_EQ(field(kPan + 4), p);
    }
    for (auto [b, level] : {std::pair<s32, s32>{5, 127}, {-1, 122}, {-20, 14}, {-42, -111}, {-43, -127}, {-45, -127}}) {
        call(fn_8c04d6bc, 9, u32(b));
        EXPECT_EQ(sent(kSetParam0).at(1), (std::vector<u32>{1, 9, u32(level)}));
        EXPECT_EQ(field(kParam0B), b);
    }
    call(fn_8c04d762, 200, u32(-150));
    EXPECT_EQ(sent(kSetParam1).at(0), (std::vector<u32>{0, 24323, 0}));
    EXPECT_EQ(field(kParam1A), 96);
    EXPECT_EQ(field(kParam1B), -99);
    call(fn_8c04d762, 0, u32(-1));
    EXPECT_EQ(s32(sent(kSetParam1).at(0)[1]), -2);
    for (auto [b, level] : {std::pair<s32, s32>{3, 127}, {-1, -3}, {-42, -126}, {-43, -127}}) {
        call(fn_8c04d800, u32(b));
        EXPECT_EQ(s32(sent(kSetParam2).at(0)[1]), level);
        EXPECT_EQ(field(kParam2Level), b);
    }
    refuse[0] = true;
    call(fn_8c04d800, u32(-1));
    EXPECT_EQ(sent(kSetParam2).size(), 2u) << "the other parts are still sent";
    EXPECT_EQ(stubs.calls_to(kMessage).at(0).stack[0], 0x8c10cd64u);
}

TEST_F(Levels, KindDispatchAndReadBack) {
    call(fn_8c04d870, 0, 4, u32(-1));
    EXPECT_EQ(field(kParam0A), 4);
    EXPECT_EQ(field(kParam0B), -1);
    call(fn_8c04d870, 1, 12, 50);
    EXPECT_EQ(sent(kSetParam1).at(0)[1], 3200u);
    call(fn_8c04d870, 2, u32(-10), 99);
    EXPECT_EQ(field(kParam2Level), -10);
    call(fn_8c04d870, 3, 1, 1);
    EXPECT_TRUE(stubs.calls.empty());
    const u32 x = 0x8c2b0000, y = 0x8c2b0004;
    for (auto [kind, wx, wy] : {std::tuple<u32, u32, u32>{0, 4, u32(-1)}, {1, 12, 50}, {2, u32(-10), 0}, {3, 0, 0}}) {
        mem.put_words(x, {0xdead, 0xdead});
        call(fn_8c04d8a8, kind, x, y);
        EXPECT_EQ(mem.get32(x), wx) << kind;
        EXPECT_EQ(mem.get32(y), wy) << kind;
    }
}

}  // namespace
}  // namespace orvex::gen::test

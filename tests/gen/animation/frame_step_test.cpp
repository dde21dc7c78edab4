// The animation update and frame step (start, decode, timer, holds, skip, box 4, creation-row
// raise, frame over) with the decoder and collision routines stubbed; the side freeze.
#include "gen/records/actor.h"
#include "gen/records/animation.h"
#include "gen/tavun_part_07/frame_step.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kActor = 0x8c300000, kTask = 0x8c310000, kSection = 0x8c400000;
constexpr u32 kState = kActor + actor::kAnimationState;
constexpr u32 kSectionCall = 0x8c0bc7b8, kDecoder = 0x8c082d78, kBodyEntry = 0x8c0bd30e;
constexpr u32 kBit0 = 0x8c0b18a4, kBits12 = 0x8c0b18c0, kRaise = 0x8c08d490;
constexpr u32 kBox4 = kActor + actor::kBox4;

class FrameStep : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        stubs.stub(kSectionCall, returns(kSection));
        for (u32 t : {kDecoder, kBit0, kBits12, kRaise}) stubs.stub(t);
        mem.put32(kSection, 9);
        mem.put32(kSection + 4 + 4 * 3, 0x220);
        mem.put16(kActor + actor::kCharId, 0x0105);
        mem.put32(kActor + actor::kDescriptor, 0x104);
        mem.put16(kState + animation::kBox4Request, 0xffff);
        mem.put8(kBox4 + 9, 0xff);
    }
    u32 flags() const { return mem.get32(kState + animation::kStateFlags); }
    u8 timer() const { return mem.get8(kState + animation::kFrameTimer); }
    size_t decodes() const { return stubs.calls_to(kDecoder).size(); }
    void update() {
        ctx.r[4] = kActor;
        ctx.r[5] = kTask;
        ASSERT_TRUE(run(fn_8c082616));
        EXPECT_EQ(ctx.r[0], 0u);
    }
};

TEST_F(FrameStep, StartDecodesTheFirstFrameInTheSameUpdate) {
    mem.put16(kState + animation::kRequestedAnim, 3);
    mem.put32(kState + animation::kStateFlags, 0x8 | 0x880);
    mem.put32(kActor + actor::kActionFlags494, 0xffffffff & ~0x8000000u);
    mem.put8(animation::kA029Count, 2);
    mem.put8(animation::kEventCount, 2);
    update();
    EXPECT_EQ(mem.get32(kState + animation::kFrameOffset), 0x220u);
    EXPECT_EQ(flags(), 0x30u);
    EXPECT_EQ(mem.get32(kActor + actor::kActionFlags494), 0xf781ffffu);
    EXPECT_EQ(mem.get8(animation::kA029Count), 0);
    EXPECT_EQ(mem.get8(animation::kEventCount), 0);
    ASSERT_EQ(decodes(), 1u);
    const StubCall d = stubs.calls_to(kDecoder)[0];
    EXPECT_EQ(d.r[0], kState);
    EXPECT_EQ(d.r[1], kSection);
    EXPECT_EQ(d.r[2], kActor + actor::kSpriteLayers);
    EXPECT_EQ(d.r[3], kActor);
    EXPECT_EQ(d.stack[0], kActor + actor::kCollisionBoxes);
    EXPECT_EQ(d.stack[1], kTask);
    EXPECT_EQ(d.stack[2], kActor);
    EXPECT_EQ(stubs.calls_to(kSectionCall)[0].r[0], 0x105u);
    EXPECT_EQ(stubs.calls_to(kBits12).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kBit0)[0].r[0], kActor + actor::kCollisionBoxes);
    EXPECT_EQ(timer(), 1);
}

TEST_F(FrameStep, TimerHoldAndSkip) {
    struct Case {
        const char* what;
        u8 length;
        u16 mode;
        u32 flags, action494;
        std::vector<int> decoded;  // per update
    };
    const Case cases[] = {
        {"length 0 decodes every update", 0, 0, 0, 0, {1, 1, 1}},
        {"length 3", 3, 0, 0, 0, {0, 0, 0, 1, 0}},
        {"fast timer, length 10", 10, 0x40, 0, 0, {0, 0, 1}},
        {"animation hold", 0, 0, 0x1000, 0, {0, 0}},
        {"slow motion skips every other update", 0, 0, 0, 0x8000000, {1, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        mem.record(kState).word(animation::kStateFlags, c.flags).half(animation::kFrameMode, c.mode)
            .byte(animation::kFrameTimer, 0).byte(animation::kFrameLength, c.length);
        mem.put32(kActor + actor::kActionFlags494, c.action494);
        std::vector<int> decoded;
        for (size_t i = 0; i < c.decoded.size(); ++i) {
            const size_t before = decodes();
            update();
            decoded.push_back(int(decodes() - before));
        }
        EXPECT_EQ(decoded, c.decoded);
    }
}

TEST_F(FrameStep, UnsignedTimerAndFrameOver) {
    struct Case {
        u8 timer, length;
        u16 mode;
        u32 flags_after;  // besides 0x20 when decoded
        u16 mode_after;
    };
    // The decoder stub leaves frame_mode and frame_length as they were; 200 against 100 steps
    // (unsigned), and the reset timer then leaves the frame running.
    for (const Case& c : {Case{200, 100, 0xc000, 0x0, 0xc000}, Case{4, 5, 0xc000, 0x880, 0xc080},
                          Case{0, 5, 0x4000, 0x0, 0x4000},
                          Case{4, 5, 0x8000, 0x0, 0x8080}, Case{4, 5, 0, 0x0, 0}}) {
        SCOPED_TRACE(int(c.timer));
        mem.record(kState).word(animation::kStateFlags, 0).half(animation::kFrameMode, c.mode)
            .byte(animation::kFrameTimer, c.timer).byte(animation::kFrameLength, c.length);
        update();
        EXPECT_EQ(flags() & ~0x20u, c.flags_after);
        EXPECT_EQ(mem.get16(kState + animation::kFrameMode), c.mode_after);
    }
}

TEST_F(FrameStep, Box4RequestFillsBox4AndSmallIndicesLastOneUpdate) {
    constexpr u32 kEntry = 0x8c410000;
    mem.put_words(kEntry, {0x0fff3412, 0x00000507});  // w0 0x3412, w1 0x0fff, w2 0x0507
    stubs.stub(kBodyEntry, returns(kEntry));
    mem.record(kState).word(animation::kStateFlags, 0).byte(animation::kFrameLength, 9)
        .byte(animation::kFrameTimer, 1).half(animation::kBox4Request, 2).byte(animation::kBoxActive, 0);
    update();
    const StubCall call = stubs.calls_to(kBodyEntry)[0];
    EXPECT_EQ(call.r[0], 0x105u);
    EXPECT_EQ(call.r[1], 1u);
    EXPECT_EQ(call.r[2], 2u);
    EXPECT_EQ(s16(mem.get16(kBox4)), 2 * 15);
    EXPECT_EQ(s16(mem.get16(kBox4 + 2)), -2);
    EXPECT_EQ(mem.get_bytes(kBox4 + 4, 6), (std::vector<u8>{0x34, 0, 0x12, 0x05, 0x07, 2}));
    EXPECT_EQ(mem.get16(kState + animation::kBox4Request), 0xffff);
    EXPECT_EQ(mem.get8(kState + animation::kBoxActive), 0x10);
    EXPECT_EQ(mem.get8(kActor + actor::kActiveBoxMask) & 0x10, 0x10);
    update();  // index 2 lasts one update
    EXPECT_EQ(mem.get8(kState + animation::kBoxActive), 0);
    EXPECT_EQ(mem.get8(kActor + actor::kActiveBoxMask) & 0x10, 0);
    // No section 4 entry: the default one.
    stubs.stub(kBodyEntry, returns(0));
    mem.put16(kState + animation::kBox4Request, 5);
    mem.put_words(0x8c12a7c4, {0x11110000, 0x22223333});
    update();
    EXPECT_EQ(mem.get8(kBox4 + 4), 0x11);
    EXPECT_EQ(mem.get8(kBox4 + 9), 5);
}

TEST_F(FrameStep, CollisionBit5RaisesAndRestoresTheRow) {
    mem.record(kState).word(animation::kStateFlags, 0).byte(animation::kFrameLength, 50);
    std::vector<u32> modes;
    for (u8 bits : {0x20, 0x20, 0x00, 0x00}) {
        mem.put8(kState + animation::kCollisionBits, bits);
        update();
    }
    for (const StubCall& c : stubs.calls_to(kRaise)) {
        EXPECT_EQ(c.r[0], 0x104u);
        modes.push_back(c.r[1]);
    }
    EXPECT_EQ(modes, (std::vector<u32>{1, 0}));
}

class SideFreeze : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.stub(0x8c0a3836, returns(0x8c320000));
        mem.put32(0x8c320000 + actor::kDescriptor, 0x4);  // the opponent: side 1
    }
};

TEST_F(SideFreeze, LatchesAndFreeze) {
    struct Case {
        const char* what;
        u32 descriptor;
        u16 own, opponent;
        u16 age;
        u32 latches_before, mode_flags;
        u32 latches_after;
        bool frozen;
    };
    const Case cases[] = {
        {"fighter, 0x2000", 0x100, 0x2000, 0, 1, 0, 0, 0x4000000, true},
        {"fighter, 0x2400", 0x100, 0x2400, 0, 1, 0, 0, 0, false},
        {"fighter, 0x0020", 0x100, 0x0020, 0, 1, 0, 0, 0x2000000, true},
        {"fighter, 0x0024", 0x100, 0x0024, 0, 1, 0, 0, 0, false},
        {"linked object, first frame", 0x400, 0, 0, 0, 0x2000000, 0, 0, false},
        {"linked object, opponent frozen", 0x400, 0, 0x20, 1, 0, 0, 0, false},
        {"linked object, latch kept", 0x400, 0, 0x20, 1, 0x2000000, 0, 0x2000000, true},
        {"linked object, opponent free", 0x400, 0, 0, 1, 0, 0, 0x2000000, false},
        {"other actor: only the mode rule", 0x100000, 0x0220, 0, 1, 0x2000000, 2, 0, true},
        {"other actor, mode 0", 0x100000, 0x0220, 0, 1, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StubResult side;
        const u16 own = c.own, opp = c.opponent;
        side.action = [own, opp](sh4::Ctx& x, Memory&) { x.r[0] = (x.r[4] & 0xc) == 0x4 ? opp : own; };
        stubs.stub(0x8c0a42c8, side);
        mem.put32(0x8c300000 + actor::kDescriptor, c.descriptor);
        mem.put32(0x8c300000 + actor::kActionFlags498, c.latches_before | 0x1);
        mem.put32(0x8c300000 + actor::kStateFlags270, 0x3000 | 0x8);
        mem.put16(kTask + 0x20, c.age);
        mem.put32(0x8c27cb84, c.mode_flags);
        ctx.r[4] = 0x8c300000;
        ctx.r[5] = kTask;
        ASSERT_TRUE(run(fn_8c082712));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(mem.get32(0x8c300000 + actor::kActionFlags498), c.latches_after | 0x1);
        EXPECT_EQ(mem.get32(0x8c300000 + actor::kStateFlags270), c.frozen ? 0x3008u : 0x8u);
    }
}

}  // namespace
}  // namespace orvex::gen::test

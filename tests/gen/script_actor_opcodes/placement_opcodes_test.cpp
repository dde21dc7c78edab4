// Placement and reference-point opcodes against chosen view and stage bounds, and the
// parameter-block clear with its store order.
#include "gen/tavun_part_09/placement_opcodes.h"

#include "gen/records/objects.h"
#include "tests/gen/script_actor_opcodes/top_frame.h"

namespace orvex::gen::test {
namespace {

using namespace actor;

constexpr u8 kFresh = kFlagFirstPass | kFlagInterpreted;
constexpr u8 kLater = kFlagInterpreted;
constexpr u32 kFrac48 = 0x48, kFrac4c = 0x4c;

class PlacementOpcodes : public TopFrameTest {
protected:
    void SetUp() override {
        TopFrameTest::SetUp();
        // y_min, y_max, x_min, x_max
        put_bounds(objects::kViewLimits, 16, 200, 32, 600);
        put_bounds(objects::kStageLimits, -100, 400, -300, 900);
    }
    void put_bounds(u32 at, s16 y0, s16 y1, s16 x0, s16 x1) {
        mem.put16(at + 0, u16(y0));
        mem.put16(at + 2, u16(y1));
        mem.put16(at + 4, u16(x0));
        mem.put16(at + 6, u16(x1));
    }
    void place_actor(s16 x, s16 y, u8 facing) {
        mem.put16(kActor + kX, u16(x));
        mem.put16(kActor + kY, u16(y));
        mem.put8(kActor + kFacing, facing);
        mem.put32(kActor + kFrac48, 0x3f800000);
        mem.put32(kActor + kFrac4c, 0x3f800000);
        mem.put16(kActor + kTargetX, 0x1111);
        mem.put16(kActor + kTargetY, 0x2222);
    }
    s16 x() const { return s16(mem.get16(kActor + kX)); }
    s16 y() const { return s16(mem.get16(kActor + kY)); }
};

struct ModeCase {
    const char* what;
    std::vector<u16> operands;  // bounds set, mode, x offset, y offset
    s16 x, y;
    u8 facing;
    s16 nx, ny;
    bool clears;  // 0xA09A clears the fractions
};

const ModeCase kModeCases[] = {
    {"mode 0 from x_min and y_max, offsets doubled", {0, 0, 10, 4}, 5, 5, 0x03, 52, 192, true},
    {"mode 0 on the stage", {1, 0, 10, 4}, 5, 5, 0x00, -280, 392, true},
    {"mode 1 moves by the doubled offsets", {0, 1, u16(-3), 2}, 100, 50, 0x00, 94, 46, false},
    {"mode 2 facing both ways", {0, 2, 10, 4}, 5, 5, 0x03, 52, 24, true},
    {"mode 2 facing neither: from x_max and y_max", {0, 2, 10, 4}, 5, 5, 0x00, 580, 192, true},
    {"mode 3 facing right and down", {7, 3, 10, 4}, 100, 50, 0x03, 120, 58, false},
    {"mode 3 facing left and up", {7, 3, 10, 4}, 100, 50, 0x00, 80, 42, false},
    {"16-bit wrap", {0, 1, 0x4000, 0}, 0x7ff0, 0, 0x00, s16(0x7ff0 + 0x8000), 0, false},
};

TEST_F(PlacementOpcodes, A09APlacesTheActorByMode) {
    for (const ModeCase& c : kModeCases) {
        SCOPED_TRACE(c.what);
        place_actor(c.x, c.y, c.facing);
        ASSERT_TRUE(handle(fn_8c09dc38, 0xa09a, c.operands));
        EXPECT_EQ(ctx.r[0], 4u);
        std::vector<StoreRecord> expected = {
            store(kActor + kX, 2, u16(c.nx), 0x8c09dc38),
            store(kActor + kY, 2, u16(c.ny), 0x8c09dc38)};
        if (c.clears) {
            expected.push_back(store(kActor + kFrac48, 4, 0, 0x8c09dc38));
            expected.push_back(store(kActor + kFrac4c, 4, 0, 0x8c09dc38));
        }
        EXPECT_EQ(effects(), expected);
        const u32 base = frame_at(20, false);
        EXPECT_EQ(mem.get16(base + 6), c.operands[0]);
        EXPECT_EQ(mem.get16(base + 4), c.operands[1]);
        EXPECT_EQ(mem.get16(base + 2), u16(2 * c.operands[2]));
        EXPECT_EQ(mem.get16(base + 0), u16(2 * c.operands[3]));
        expect_top_frame(20, false, 4);
    }
}

TEST_F(PlacementOpcodes, A08FSetsOnlyTheReferencePoint) {
    for (const ModeCase& c : kModeCases) {
        SCOPED_TRACE(c.what);
        place_actor(c.x, c.y, c.facing);
        ASSERT_TRUE(handle(fn_8c09d528, 0xa08f, c.operands));
        EXPECT_EQ(ctx.r[0], 4u);
        EXPECT_EQ(effects(), (std::vector{store(kActor + kTargetX, 2, u16(c.nx), 0x8c09d528),
                                          store(kActor + kTargetY, 2, u16(c.ny), 0x8c09d528)}));
        expect_top_frame(20, false, 4);
    }
}

TEST_F(PlacementOpcodes, UnknownModesWriteNothing) {
    for (u16 mode : {u16(4), u16(7), u16(0xffff)}) {
        SCOPED_TRACE(mode);
        place_actor(1, 2, 3);
        ASSERT_TRUE(handle(fn_8c09d528, 0xa08f, {0, mode, 1, 1}));
        EXPECT_EQ(ctx.r[0], 4u);
        EXPECT_TRUE(effects().empty());
        ASSERT_TRUE(handle(fn_8c09dc38, 0xa09a, {0, mode, 1, 1}));
        EXPECT_EQ(ctx.r[0], 4u);
        EXPECT_TRUE(effects().empty());
    }
}

TEST_F(PlacementOpcodes, EdgePlacement) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u16 opcode;
        std::vector<u16> operands;  // bounds set, offset (not doubled)
        u8 facing;
        s32 motion1c;
        std::vector<StoreRecord> effects;
    };
    constexpr u32 kA095 = 0x8c09d994, kA096 = 0x8c09da30, kA097 = 0x8c09dacc;
    const Case cases[] = {
        {"A095 facing right: from x_max", fn_8c09d994, 0xa095, {0, 10}, 0x02, 0,
         {store(kActor + kX, 2, 590, kA095), store(kActor + kFrac48, 4, 0, kA095)}},
        {"A095 facing left: from x_min", fn_8c09d994, 0xa095, {0, 10}, 0x00, 0,
         {store(kActor + kX, 2, 42, kA095), store(kActor + kFrac48, 4, 0, kA095)}},
        {"A096 facing right: from x_min", fn_8c09da30, 0xa096, {0, 10}, 0x02, 0,
         {store(kActor + kX, 2, 42, kA096), store(kActor + kFrac48, 4, 0, kA096)}},
        {"A096 facing left, stage: from x_max", fn_8c09da30, 0xa096, {1, 10}, 0x01, 0,
         {store(kActor + kX, 2, 890, kA096), store(kActor + kFrac48, 4, 0, kA096)}},
        {"A097 moving down: y from y_min", fn_8c09dacc, 0xa097, {1, 0xfffe}, 0x00, 1,
         {store(kActor + kY, 2, u16(-102), kA097), store(kActor + kFrac4c, 4, 0, kA097)}},
        {"A097 +0x1c of 0: y kept", fn_8c09dacc, 0xa097, {0, 5}, 0x00, 0,
         {store(kActor + kFrac4c, 4, 0, kA097)}},
        {"A097 moving up: y kept", fn_8c09dacc, 0xa097, {0, 5}, 0x00, -65536,
         {store(kActor + kFrac4c, 4, 0, kA097)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place_actor(7, 7, c.facing);
        mem.put32(kActor + 0x1c, u32(c.motion1c));
        ASSERT_TRUE(handle(c.fn, c.opcode, c.operands));
        EXPECT_EQ(ctx.r[0], 2u);
        EXPECT_EQ(effects(), c.effects);
        EXPECT_EQ(mem.get16(frame_at(16, false) + 2), c.operands[0]);
        EXPECT_EQ(mem.get16(frame_at(16, false) + 0), c.operands[1]);
        expect_top_frame(16, false, 2);
    }
}

TEST_F(PlacementOpcodes, A08AClearsTheParameterBlockAtAFreshPosition) {
    constexpr u32 pc = 0x8c09d298;
    for (u32 a = 0x64; a < 0x88; ++a) mem.put8(kActor + a, 0xee);
    mem.put8(kActor + kScriptFlags438, kLater);
    ASSERT_TRUE(handle(fn_8c09d298, 0xa08a, {}));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_TRUE(effects().empty());
    expect_top_frame(12, false, 0);

    mem.put8(kActor + kScriptFlags438, kFresh);
    ASSERT_TRUE(handle(fn_8c09d298, 0xa08a, {}));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(effects(), (std::vector{
                             store(kActor + 0x65, 1, 0, pc), store(kActor + 0x68, 4, 0, pc),
                             store(kActor + 0x6c, 4, 0, pc), store(kActor + 0x74, 4, 0, pc),
                             store(kActor + 0x70, 1, 0, pc), store(kActor + 0x78, 4, 0, pc),
                             store(kActor + 0x7c, 4, 0, pc), store(kActor + 0x80, 4, 0, pc),
                             store(kActor + 0x84, 2, 0, pc), store(kActor + 0x86, 2, 0, pc)}));
    for (u32 a : {0x64u, 0x66u, 0x67u, 0x71u, 0x72u, 0x73u}) EXPECT_EQ(mem.get8(kActor + a), 0xee);
    expect_top_frame(12, false, 0);
}

}  // namespace
}  // namespace orvex::gen::test

// The actor sprite drawing: the entry block's anchor, the loop over the three layers, each
// layer's set-up (depth, filter, frame, stamps, colours, placement, shadow), the cell walks of
// every kind, one actor drawn end to end through the real strip routines, and a flat native
// stack over a long column walk.
#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>

#include "gen/fpu.h"
#include "gen/guest.h"
#include "gen/records/actor.h"
#include "gen/records/sprite_object.h"
#include "gen/records/texture_load.h"
#include "gen/records/tile_strip.h"
#include "gen/tavun_part_08/actor_sprites.h"
#include "gen/tavun_part_08/texture_loader.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace ly = actor::layer;
using fpu::bits;

constexpr u32 kRec = 0x8c400000;
constexpr u32 kFighter = 0x8c401000;
constexpr u32 kContext = 0x8c402000;
constexpr u32 kFrameTable = 0x8c410000;
constexpr u32 kFrames = 0x8c411000;  // frame k at kFrames + 0x400 k
constexpr u32 kStackTopOfRun = 0x8c7f0000;  // GuestTest::kStackTop
constexpr u32 kFrame = kStackTopOfRun - 8 - 332;  // the routine's frame
constexpr u32 kStrip = kFrame + 0x108;

constexpr u32 kSelection = 0x8c0cf588;
constexpr u32 kClamp = 0x8c010550;
constexpr u32 kDepth = 0x8c08d276;
constexpr u32 kFilter = 0x8c010516;
constexpr u32 kStop = 0x8c0950ee;
constexpr u32 kFrameTableOf = 0x8c0bc780;
constexpr u32 kFighterContext = 0x8c0a377a;
constexpr u32 kPalette = 0x8c0cf628;
constexpr u32 kFade = 0x8c08552e;
constexpr u32 kBind = 0x8c01307c;
constexpr u32 kRect = 0x8c08e690;
constexpr u32 kAppend = 0x8c08e400;
constexpr u32 kFlush = 0x8c08e6e4;

u32 layer(u32 k) { return kRec + actor::kSpriteLayers + ly::kSize * k; }

// A strip as an append or flush call saw it.
struct StripSeen {
    u32 cell;
    s16 count, blanks, x, y;
    bool operator==(const StripSeen&) const = default;
};
std::ostream& operator<<(std::ostream& os, const StripSeen& s) {
    return os << "{cell " << std::hex << s.cell << std::dec << " count " << s.count << " blanks " << s.blanks
              << " at " << s.x << "," << s.y << "}";
}

class ActorSprites : public GuestTest {
protected:
    bool real_strips = false;  // the cell strip routines run instead of their stubs
    std::vector<StripSeen> appends, flushes;
    std::vector<u32> flush_slots;

    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {kSelection, kClamp, kFilter, kFade, kBind, kStop}) stubs.stub(a);
        StubResult depth;
        depth.fr0 = 2.5f;
        stubs.stub(kDepth, depth);
        stubs.stub(kFrameTableOf, returns(kFrameTable));
        stubs.stub(kFighterContext, returns(kContext));
        stubs.stub(kPalette, returns(0x12348005));  // the low 16 bits, sign-extended
        if (real_strips) {
            stubs.allow(kAppend);
            stubs.allow(kFlush);
            stubs.allow(kRect);
        } else {
            stub_strips();
        }
        mem.put32(kRec + actor::kDescriptor, 0x800);
        mem.put_float(kRec + actor::kScaleX, 1.0f);
        mem.put_float(kRec + actor::kScaleY, 1.0f);
        mem.put16(kRec + actor::kX, 100);
        mem.put16(kRec + actor::kY, 50);
        mem.put16(kRec + actor::kCharId, 0xfffe);
        mem.put32(tile_strip::kCellBlockCount, 3);
        mem.put32(tile_strip::kDrawStamp, 0x21);
        for (u32 k = 0; k < 3; ++k) mem.put8(layer(k) + ly::kAlphaOverride, 255);
        mem.put32(kFrameTable, 4);
        for (u32 k = 0; k < 4; ++k) mem.put32(kFrameTable + 4 + 4 * k, kFrames + 0x400 * k - kFrameTable);
    }
    void stub_strips() {
        stubs.stub(kRect, returns(1));
        StubResult append;
        append.action = [this](sh4::Ctx& c, Memory& m) { appends.push_back(seen(m, c.r[4])); };
        stubs.stub(kAppend, append);
        StubResult flush;
        flush.action = [this](sh4::Ctx& c, Memory& m) {
            flushes.push_back(seen(m, c.r[4]));
            flush_slots.push_back(c.r[6]);
            // The flush may change the strip; the walk begins the next strip itself.
            m.write16_at(0, c.r[4] + tile_strip::kCellCount, 0x7777);
        };
        stubs.stub(kFlush, flush);
    }
    static StripSeen seen(Memory& m, u32 strip) {
        return {m.read32(strip + tile_strip::kCell), s16(m.read16(strip + tile_strip::kCellCount)),
                s16(m.read16(strip + tile_strip::kBlankRun)), s16(m.read16(strip + tile_strip::kX)),
                s16(m.read16(strip + tile_strip::kY))};
    }
    // Layer k shows frame `frame`: active, shown, depth mode 1, filter mode 1.
    void show(u32 k, u16 frame, u8 mode = 0x11) {
        mem.put8(layer(k) + ly::kActive, 1);
        mem.put8(layer(k) + ly::kShown, 1);
        mem.put8(layer(k) + ly::kLayerMode, mode);
        mem.put16(layer(k) + ly::kFrame, frame);
    }
    // Frame `frame`: its first word, then the stream words and bytes.
    void frame_data(u32 frame, u8 kind, u8 columns, u8 rows, const std::vector<u8>& stream) {
        const u32 at = kFrames + 0x400 * frame;
        mem.put32(at, 0x5a | u32(kind) << 8 | u32(columns) << 16 | u32(rows) << 24);
        mem.put_bytes(at + 4, stream);
    }
    u32 slot32(u32 slot) const { return mem.get32(kFrame + slot); }
    s16 slot16(u32 slot) const { return s16(mem.get16(kFrame + slot)); }
    std::vector<u32> targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
    void draw() {
        fill_registers();
        ctx.r[4] = kRec;
        const sh4::Ctx before = regs();
        // A resumption at a block that starts a row (the layer body, a column body) enters that
        // row as a new call, whose epilogue then returns to the routine's caller non-locally.
        ASSERT_TRUE(run_guest(fn_8c08e75e));
        EXPECT_EQ(ctx.r[0], 1u);
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.r[8], before.r[8]);
        EXPECT_EQ(ctx.pr, before.pr);
    }
};

// Little-endian bytes of words.
std::vector<u8> u32s(std::initializer_list<u32> words) {
    std::vector<u8> out;
    for (u32 w : words)
        for (int b = 0; b < 4; ++b) out.push_back(u8(w >> (8 * b)));
    return out;
}
std::vector<u8> u16s(std::initializer_list<u16> halves) {
    std::vector<u8> out;
    for (u16 h : halves) {
        out.push_back(u8(h));
        out.push_back(u8(h >> 8));
    }
    return out;
}
std::vector<u8> cat(std::initializer_list<std::vector<u8>> parts) {
    std::vector<u8> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST_F(ActorSprites, AnchorFromPositionAndOffsets) {
    struct Case {
        const char* name;
        s16 x, y;
        u8 mode_x, mode_y, facing;
        s32 first_dx, first_dy, second_dx, second_dy;
        float sx, sy;
        s16 anchor_x, anchor_y;
    };
    const Case cases[] = {
        {"first x offset added", 100, 50, 8, 0, 2, 10, 0, 0, 0, 1.5f, 1.0f, 115, 50},
        {"first x offset subtracted", 100, 50, 8, 0, 0, 10, 0, 0, 0, 1.5f, 1.0f, 85, 50},
        {"second offset truncates toward zero", 0, 0, 0, 0, 0, 0, 0, 1, 0, 0.5f, 1.0f, 0, 0},
        {"16-bit wrap read back", 30000, 0, 8, 0, 2, 10000, 0, 1, 0, 1.0f, 1.0f, -25535, 0},
        {"mode bits clear ignore the first offsets", 100, 50, 0, 0, 3, 40, 40, 2, 3, 1.0f, 1.0f, 102, 53},
        {"y offsets by facing bit 0", 100, 50, 0, 8, 1, 0, 6, 0, 4, 1.0f, 0.5f, 100, 55},
        {"y offsets subtracted", 100, 50, 0, 8, 2, 0, 6, 0, 4, 1.0f, 0.5f, 100, 45},
        {"scale 0", 100, 50, 8, 8, 3, 40, 40, 7, 7, 0.0f, 0.0f, 100, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put16(kRec + actor::kX, u16(c.x));
        mem.put16(kRec + actor::kY, u16(c.y));
        mem.put8(kRec + actor::kMotionModeX, c.mode_x);
        mem.put8(kRec + actor::kMotionModeY, c.mode_y);
        mem.put8(kRec + actor::kFacing, c.facing);
        mem.put32(kRec + actor::kAnchorOffsetX, u32(c.first_dx));
        mem.put32(kRec + actor::kAnchorOffsetY, u32(c.first_dy));
        mem.put32(kRec + actor::kDrawOffsetX, u32(c.second_dx));
        mem.put32(kRec + actor::kDrawOffsetY, u32(c.second_dy));
        mem.put_float(kRec + actor::kScaleX, c.sx);
        mem.put_float(kRec + actor::kScaleY, c.sy);
        draw();
        EXPECT_EQ(slot16(0x02), c.anchor_x);
        EXPECT_EQ(slot16(0x00), c.anchor_y);
        EXPECT_EQ(slot32(0x24), bits(c.sx));
        EXPECT_EQ(slot32(0x130 + 0), bits(c.sx));
        EXPECT_EQ(slot32(0x134), bits(c.sy));
    }
}

TEST_F(ActorSprites, EntryFrameAndSkippedActor) {
    mem.put8(kRec + actor::kDrawnFlags, 0x03);
    mem.put32(kRec + actor::kStateFlags270, 4);
    draw();
    EXPECT_EQ(targets(), (std::vector<u32>{kSelection}));
    EXPECT_EQ(stubs.calls[0].r[0], kRec);
    EXPECT_EQ(stubs.calls[0].pr, 0x8c08e980u);
    EXPECT_EQ(mem.get8(kRec + actor::kDrawnFlags), 0x03);
    // pr above r8 above the frame; the frame's fixed slots.
    EXPECT_EQ(mem.get32(kStackTop - 4), ctx.r[8]);
    EXPECT_EQ(mem.get32(kStackTop - 8), kCallerPr);
    EXPECT_EQ(slot32(0x148), kRec);
    EXPECT_EQ(mem.get8(kFrame + 0x146), 8);
    EXPECT_EQ(mem.get8(kFrame + 0x147), 8);
    EXPECT_EQ(slot32(0x104), kRec + 0x29c);
    EXPECT_EQ(slot32(0x1c), kRec + 0x9c);
    EXPECT_EQ(slot32(0x108), kRec + 0x9c);
    EXPECT_EQ(slot32(0x10c), kFrame + 0x74);
    for (const StoreRecord& s : mem.stores)
        if (s.address >= kFrame && s.address < kStackTop) EXPECT_EQ(s.pc, 0x8c08e75eu);

    // Drawn: the clamp bits, bit 0 of +0x29a cleared.
    stubs.calls.clear();
    mem.put32(kRec + actor::kStateFlags270, 0);
    draw();
    EXPECT_EQ(targets(), (std::vector<u32>{kSelection, kClamp}));
    EXPECT_EQ(stubs.calls[1].r[0], 0x18000u);
    EXPECT_EQ(mem.get8(kRec + actor::kDrawnFlags), 0x02);
}

TEST_F(ActorSprites, LayerLoopVisitsThreeLayers) {
    struct Case {
        const char* name;
        u32 descriptor;
        u8 active[3], shown[3];
        u32 layer_ptr;
        u32 depth_calls;
    };
    const Case cases[] = {
        {"none active", 0x800, {0, 0, 0}, {1, 1, 1}, kRec + 0x29c + 120, 0},
        {"active but not shown, shown but not active", 0x800, {1, 0, 0}, {0, 1, 0}, kRec + 0x29c + 120, 0},
        {"layer 0 only for bit 0x100000", 0x100800, {0, 1, 1}, {1, 1, 1}, kRec + 0x29c + 40, 0},
        {"layer 0 only for bit 0x80000", 0x80800, {0, 1, 1}, {1, 1, 1}, kRec + 0x29c + 40, 0},
        {"three drawn layers", 0x800, {1, 1, 1}, {1, 1, 1}, kRec + 0x29c + 120, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        mem.put32(kRec + actor::kDescriptor, c.descriptor);
        for (u32 k = 0; k < 3; ++k) {
            mem.put8(layer(k) + ly::kActive, c.active[k]);
            mem.put8(layer(k) + ly::kShown, c.shown[k]);
            mem.put8(layer(k) + ly::kLayerMode, 0x11);
        }
        frame_data(0, 4, 0, 0, {});
        draw();
        EXPECT_EQ(slot32(0x54), 3u);
        EXPECT_EQ(slot32(0x104), c.layer_ptr);
        EXPECT_EQ(stubs.calls_to(kDepth).size(), c.depth_calls);  // layer depth and shadow depth
    }
}

TEST_F(ActorSprites, DepthModes) {
    struct Case {
        const char* name;
        u8 mode0, mode1;
        std::vector<u32> slots;  // r5 of each depth call
        float actor_depth, z0, z1;
    };
    const Case cases[] = {
        {"mode 0 writes the actor's depth", 0x01, 0x31, {0xffffff85, 8, 3, 8}, 2.5f, 2.5f, 2.5f},
        {"mode 3 leaves it", 0x31, 0x51, {3, 8, 5, 8}, 7.0f, 2.5f, 2.5f},
        {"mode 9 on layer 1 keeps layer 0's z", 0x21, 0x91, {2, 8, 8}, 7.0f, 2.5f, 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        mem.put_float(kRec + actor::kDepth, 7.0f);
        mem.put8(kRec + actor::kDepthSelector, 0x85);
        show(0, 0, c.mode0);
        show(1, 0, c.mode1);
        frame_data(0, 4, 0, 0, {});
        draw();
        std::vector<u32> slots;
        for (const StubCall& call : stubs.calls_to(kDepth)) {
            slots.push_back(call.r[1]);
            EXPECT_EQ(call.r[0], 0x800u);
        }
        EXPECT_EQ(slots, c.slots);
        EXPECT_EQ(stubs.calls_to(kDepth)[0].fr[0], 7.0f);
        EXPECT_EQ(mem.get32(kRec + actor::kDepth), bits(c.actor_depth));
        for (u32 k = 0; k < 4; ++k) EXPECT_EQ(slot32(0x74 + 28 * k + 8), bits(c.z1));
    }
}

TEST_F(ActorSprites, TextureFilter) {
    struct Case {
        u8 mode;
        u32 descriptor;
        s32 filter;  // -1: the stop loop
    };
    const Case cases[] = {
        {1, 0x100, 0}, {2, 0x800, 0x2000}, {0, 0x200, 0x2000}, {3, 0x100000, 0x2000},
        {0, 0x1000000, 0}, {3, 0x4000, 0}, {3, 0x300, -1}, {0, 0x0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " class " << std::hex << c.descriptor);
        stubs.calls.clear();
        mem.put32(kRec + actor::kDescriptor, c.descriptor);
        show(0, 0, u8(0x10 | c.mode));
        frame_data(0, 4, 0, 0, {});
        draw();
        EXPECT_EQ(stubs.calls_to(kStop).size(), c.filter < 0 ? 1u : 0u);
        ASSERT_EQ(stubs.calls_to(kFilter).size(), 1u);
        EXPECT_EQ(stubs.calls_to(kFilter)[0].r[0], c.filter < 0 ? 0u : u32(c.filter));
        EXPECT_EQ(stubs.calls_to(kFilter)[0].pr, 0x8c08eb20u);
    }
}

TEST_F(ActorSprites, FrameLookupStampsAndColours) {
    show(0, 4);  // equal to the count: frame 0 is drawn
    mem.put8(layer(0) + ly::kAlpha, 0x80);
    mem.put8(layer(0) + ly::kFlip, 0);
    frame_data(0, 4, 3, 5, {});
    for (u32 k = 0; k < 4; ++k) {
        mem.put32(kRec + 0x9c + sprite_object::kBaseColours + 4 * k, 0x102030 + k);
        mem.put32(kRec + 0x9c + sprite_object::kOffsetColours + 4 * k, 0x405060 + k);
    }
    draw();
    EXPECT_EQ(mem.get16(layer(0) + ly::kFrame), 0);
    EXPECT_EQ(mem.get32(layer(0) + ly::kStamp), 0x21u);
    EXPECT_EQ(mem.get8(layer(0) + ly::kFrameByte0), 0x5a);
    EXPECT_EQ(mem.get8(layer(0) + ly::kKind), 4);
    EXPECT_EQ(mem.get8(layer(0) + ly::kColumns), 3);
    EXPECT_EQ(mem.get8(layer(0) + ly::kRows), 5);
    EXPECT_EQ(slot32(0x48), kFrames + 4);
    EXPECT_EQ(slot32(0x60), 0xffff8005u);
    EXPECT_EQ(stubs.calls_to(kFrameTableOf).size(), 2u);
    EXPECT_EQ(stubs.calls_to(kFrameTableOf)[0].r[0], 0xfffffffeu);
    const StubCall palette = stubs.calls_to(kPalette)[0];
    EXPECT_EQ(palette.r[0], kRec);
    EXPECT_EQ(palette.r[1], layer(0));
    ASSERT_EQ(stubs.calls_to(kFade).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kFade)[0].r[0], layer(0) + 0x18);
    for (u32 k = 0; k < 4; ++k) {
        EXPECT_EQ(slot32(0x74 + 28 * k + 20), 0x80102030u + k);
        EXPECT_EQ(slot32(0x74 + 28 * k + 24), 0x405060u + k);
    }
    // Stores of the set-up carry the layer body's row.
    for (const StoreRecord& s : mem.stores)
        if (s.address == layer(0) + ly::kStamp) EXPECT_EQ(s.pc, 0x8c08e9c8u);

    struct Case {
        const char* name;
        u8 override_alpha;
        u32 descriptor, flags270;
        u32 base0, offset0;
        size_t fades;
    };
    const Case cases[] = {
        {"override 0x40", 0x40, 0x800, 0, 0x40102030, 0x405060, 1},
        {"white for 0x10000", 255, 0x10000, 0, 0xffffffff, 0, 1},
        {"no fade for 0x1000", 255, 0x800, 0x1000, 0x80102030, 0x405060, 0},
        {"no fade for 0x200000", 255, 0x800, 0x200000, 0x80102030, 0x405060, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        mem.put8(layer(0) + ly::kAlphaOverride, c.override_alpha);
        mem.put32(kRec + actor::kDescriptor, c.descriptor);
        mem.put32(kRec + actor::kStateFlags270, c.flags270);
        draw();
        EXPECT_EQ(slot32(0x74 + 20), c.base0);
        EXPECT_EQ(slot32(0x74 + 24), c.offset0);
        EXPECT_EQ(stubs.calls_to(kFade).size(), c.fades);
    }
}

TEST_F(ActorSprites, LinkedObjectTakesItsFightersStamp) {
    mem.put8(kRec + 0x9c + sprite_object::kLinked, 1);
    mem.put32(kRec + actor::kDescriptor, 0x80000);
    mem.put32(kContext + 0x10, kFighter);
    mem.put32(kFighter + actor::kSpriteLayers, 0x3f1);
    show(0, 1);
    frame_data(1, 4, 0, 0, {});
    mem.put32(kStrip + tile_strip::kEntryBase, 0x99);
    draw();
    EXPECT_EQ(stubs.calls_to(kFighterContext)[0].r[0], 0x80000u);
    EXPECT_EQ(slot32(0x0c), kContext);
    EXPECT_EQ(slot32(0x08), kFighter);
    EXPECT_EQ(mem.get32(kStrip + tile_strip::kEntryBase), 0u);
    EXPECT_EQ(mem.get32(kStrip + tile_strip::kLinkedStamp), 0x3f1u);

    // Linked without 0x80000: -1; not linked: neither field written.
    stubs.calls.clear();
    mem.put32(kRec + actor::kDescriptor, 0x800);
    draw();
    EXPECT_EQ(mem.get32(kStrip + tile_strip::kLinkedStamp), 0xffffffffu);
    EXPECT_TRUE(stubs.calls_to(kFighterContext).empty());
}

TEST_F(ActorSprites, PlacementAndShadow) {
    struct Case {
        const char* name;
        u8 facing, flip;
        float sx;
        s16 offset_x;
        u32 descriptor;
        s16 y;
        u32 layer_index;
        s16 pos_x, cell_dx;
        u8 shadow;
    };
    const Case cases[] = {
        {"facing 2 mirrors", 2, 0, 1.5f, 5, 0x100, 672, 0, 93, -12, 1},
        {"flip 2 undoes facing 2", 2, 2, 1.5f, 5, 0x100, 672, 0, 107, 12, 1},
        {"no shadow off the floor", 0, 0, 1.0f, 5, 0x100, 671, 0, 105, 8, 0},
        {"no shadow for class 0x800", 0, 0, 1.0f, 5, 0x800, 672, 0, 105, 8, 0},
        {"no shadow on layer 1", 0, 0, 1.0f, 5, 0x200, 672, 1, 105, 8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        for (u32 k = 0; k < 3; ++k) mem.put8(layer(k) + ly::kActive, 0);
        mem.put32(kRec + actor::kDescriptor, c.descriptor);
        mem.put16(kRec + actor::kX, 100);
        mem.put16(kRec + actor::kY, u16(c.y));
        mem.put8(kRec + actor::kFacing, c.facing);
        mem.put_float(kRec + actor::kScaleX, c.sx);
        show(c.layer_index, 0);
        mem.put8(layer(c.layer_index) + ly::kFlip, c.flip);
        mem.put8(layer(c.layer_index) + ly::kAlpha, 0x10);
        mem.put16(layer(c.layer_index) + ly::kOffsetX, u16(c.offset_x));
        mem.put16(layer(c.layer_index) + ly::kOffsetY, 3);
        frame_data(0, 4, 0, 0, {});
        draw();
        EXPECT_EQ(slot16(0xf0), c.pos_x);
        EXPECT_EQ(slot16(0xee), c.cell_dx);
        EXPECT_EQ(slot16(0xf4), (c.facing ^ c.flip) & 1 ? c.y - 3 : c.y + 3);
        EXPECT_EQ(mem.get8(kStrip + tile_strip::kShadowFlag), c.shadow);
        EXPECT_EQ(mem.get16(kStrip + tile_strip::kShadowY), u16(c.y));
        const auto depth = stubs.calls_to(kDepth);
        ASSERT_EQ(depth.size(), 2u);
        EXPECT_EQ(depth[1].r[1], 8u);
        EXPECT_EQ(depth[1].pr, 0x8c08ecc0u);
        EXPECT_EQ(mem.get32(kStrip + tile_strip::kShadowZ), bits(2.5f));
    }
}

// The masked kinds, one column unless said: the appends and flushes that the walk makes.
TEST_F(ActorSprites, MaskedKindsWalkColumns) {
    struct Case {
        const char* name;
        u8 kind, columns, rows;
        std::vector<u8> stream;
        std::vector<StripSeen> appends, flushes;
    };
    // pos (100, 50) and steps 8 with scale 1 and no flips.
    const Case cases[] = {
        {"kind 9 offsets", 9, 1, 3, cat({u32s({0x100, 0x7}), {0, 5, 255}}),
         {{0x100, 0, 0, 100, 50}, {0x105, 1, 0, 100, 50}, {0x1ff, 2, 0, 100, 50}}, {{0x1ff, 3, 0, 100, 50}}},
        {"kind 7 mask 0b1011", 7, 1, 4, cat({u32s({0x200, 0xb}), u16s({1, 2, 3})}),
         {{0x201, 0, 0, 100, 50}, {0x202, 1, 0, 100, 50}, {0, 2, 1, 100, 50}, {0x203, 3, 0, 100, 50}},
         {{0x203, 4, 0, 100, 50}}},
        {"mask 0b0110 starts at row 1", 5, 1, 4, u32s({0x6, 0x31, 0x32}),
         {{0x31, 0, 0, 100, 58}, {0x32, 1, 0, 100, 58}}, {{0x32, 2, 0, 100, 58}}},
        {"rows 2 cut the mask", 8, 2, 2, cat({u32s({0x10}), u16s({0x5, 0x1}), u16s({1, 2})}),
         {{0x11, 0, 0, 100, 50}, {0x12, 0, 0, 108, 50}}, {{0x11, 1, 1, 100, 50}, {0x12, 1, 0, 108, 50}}},
        {"mask 0 visits no row", 0, 2, 4, u32s({0x40, 0, 0x1}),
         {{0x40, 0, 0, 108, 50}}, {{0, 0, 0, 100, 0}, {0x40, 1, 0, 108, 50}}},
        {"kind 1 consecutive numbers", 1, 1, 3, cat({u32s({0x40}), u16s({0x5})}),
         {{0x40, 0, 0, 100, 50}, {0, 1, 1, 100, 50}, {0x41, 2, 0, 100, 50}}, {{0x41, 3, 0, 100, 50}}},
        {"kind 6 list after padded masks", 6, 3, 1, cat({u16s({1, 1, 1, 0}), u32s({7, 8, 9})}),
         {{7, 0, 0, 100, 50}, {8, 0, 0, 108, 50}, {9, 0, 0, 116, 50}},
         {{7, 1, 0, 100, 50}, {8, 1, 0, 108, 50}, {9, 1, 0, 116, 50}}},
        {"kind 10 list after padded masks", 10, 2, 1, cat({u32s({0x20}), u16s({1, 1}), {3, 4}}),
         {{0x23, 0, 0, 100, 50}, {0x24, 0, 0, 108, 50}}, {{0x23, 1, 0, 100, 50}, {0x24, 1, 0, 108, 50}}},
        {"no columns", 9, 0, 4, u32s({0x100}), {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        appends.clear();
        flushes.clear();
        flush_slots.clear();
        stubs.calls.clear();
        show(0, 2);
        frame_data(2, c.kind, c.columns, c.rows, c.stream);
        draw();
        EXPECT_EQ(appends, c.appends);
        if (c.name == std::string("mask 0 visits no row")) {  // the empty strip's origin is stale
            ASSERT_EQ(flushes.size(), 2u);
            EXPECT_EQ(flushes[0].count, 0);
            EXPECT_EQ(flushes[1], c.flushes[1]);
        } else {
            EXPECT_EQ(flushes, c.flushes);
        }
        for (u32 s : flush_slots) EXPECT_EQ(s, tile_strip::kCellBlockPool + 32 * 3);
        for (const StubCall& call : stubs.calls_to(kFlush)) {
            EXPECT_EQ(call.r[0], kStrip);
            EXPECT_EQ(call.r[1], kRec + 0x9c);
            EXPECT_EQ(call.r[3], 0xffff8005u);
        }
    }
}

TEST_F(ActorSprites, WideMasksSplitAtSixteenCells) {
    struct Case {
        const char* name;
        u8 kind;
        u32 mask;
        u8 rows;
        std::vector<std::tuple<s16, s16>> flushes;  // cells, y
    };
    const Case cases[] = {
        {"kind 5 full mask of 32 rows", 5, 0xffffffff, 32, {{16, 50}, {16, 50 + 128}, {0, 0}}},
        {"kind 7: 15 cells, two gaps, one cell", 7, 0x27fff, 18, {{15, 50}, {1, 50 + 136}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        appends.clear();
        flushes.clear();
        show(0, 0);
        std::vector<u8> stream = c.kind == 7 ? u32s({0x100, c.mask}) : u32s({c.mask});
        for (u32 k = 0; k < 32; ++k) {
            const std::vector<u8> id = c.kind == 7 ? u16s({u16(k)}) : u32s({0x500 + k});
            stream.insert(stream.end(), id.begin(), id.end());
        }
        frame_data(0, c.kind, 1, c.rows, stream);
        draw();
        std::vector<std::tuple<s16, s16>> got;
        for (const StripSeen& s : flushes) got.emplace_back(s.count, s.count ? s.y : 0);
        EXPECT_EQ(got, c.flushes);
    }
}

TEST_F(ActorSprites, UnmaskedKinds) {
    struct Case {
        const char* name;
        u8 kind, rows;
        std::vector<u8> stream;
        std::vector<u32> cells;                      // appended
        std::vector<std::tuple<s16, s16>> flushes;   // cells, y
    };
    const Case cases[] = {
        {"kind 2: 0 ends the strip", 2, 4, u32s({7, 8, 0, 9}), {7, 8, 9}, {{2, 50}, {1, 74}}},
        {"kind 2: leading zeros", 2, 4, u32s({0, 0, 5, 6}), {5, 6}, {{2, 66}}},
        {"kind 3: blank inside", 3, 4, cat({u32s({0}), u16s({5, 6, 0, 7})}), {5, 6, 0, 7}, {{4, 50}}},
        {"kind 3: 15th blank", 3, 16,
         cat({u32s({0}), u16s({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, 15})}),
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, 15}, {{15, 50}, {1, 170}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        appends.clear();
        flushes.clear();
        show(0, 3);
        frame_data(3, c.kind, 1, c.rows, c.stream);
        draw();
        std::vector<u32> cells;
        for (const StripSeen& s : appends) cells.push_back(s.cell);
        EXPECT_EQ(cells, c.cells);
        std::vector<std::tuple<s16, s16>> got;
        for (const StripSeen& s : flushes) got.emplace_back(s.count, s.y);
        EXPECT_EQ(got, c.flushes);
    }
}

TEST_F(ActorSprites, KindTwoRectangleTests) {
    // 20 rows: a test of 16 rows, then one of 4 at row 16 after the split.
    show(0, 0);
    std::vector<u8> stream;
    for (u32 k = 0; k < 20; ++k) {
        const auto w = u32s({0x300 + k});
        stream.insert(stream.end(), w.begin(), w.end());
    }
    frame_data(0, 2, 1, 20, stream);
    draw();
    auto rects = stubs.calls_to(kRect);
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[0].r[3], 160u);  // the grid
    EXPECT_EQ(rects[1].r[3], 128u);
    EXPECT_EQ(rects[2].r[1], u32(50 + 128));
    EXPECT_EQ(rects[2].r[3], 32u);

    // A rejected block consumes its entries and moves cell_y; a rejected grid reads nothing.
    stubs.calls.clear();
    appends.clear();
    stubs.script(kRect, {returns(1), returns(0), returns(1)});
    draw();
    ASSERT_EQ(appends.size(), 4u);
    EXPECT_EQ(appends[0].cell, 0x310u);
    EXPECT_EQ(appends[0].y, 50 + 128);
    stubs.calls.clear();
    appends.clear();
    stubs.stub(kRect, returns(0));
    draw();
    EXPECT_TRUE(appends.empty());
    EXPECT_EQ(stubs.calls_to(kRect).size(), 1u);
    EXPECT_EQ(slot32(0x48), kFrames + 4);
}

TEST_F(ActorSprites, KindsWithoutDrawingGoOn) {
    for (u8 kind : {4, 11, 255}) {
        SCOPED_TRACE(int(kind));
        stubs.calls.clear();
        show(0, 0);
        show(1, 1);
        frame_data(0, kind, 2, 2, u32s({1, 1, 1}));
        frame_data(1, 4, 0, 0, {});
        draw();
        EXPECT_TRUE(stubs.calls_to(kAppend).empty());
        EXPECT_EQ(stubs.calls_to(kPalette).size(), 2u);
    }
}

// Each kind's calls return into the row that holds its column body; stores carry that row.
TEST_F(ActorSprites, CallsAndStoresStayInTheirRows) {
    struct Case {
        u8 kind;
        u32 row, end;
    };
    const Case cases[] = {
        {0, 0x8c08e9c8, 0x8c090318}, {5, 0x8c08e9c8, 0x8c090318}, {8, 0x8c08e9c8, 0x8c090318},
        {9, 0x8c09034c, 0x8c090522}, {10, 0x8c090580, 0x8c0906e4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        stubs.calls.clear();
        show(0, 0);
        const bool wide = c.kind == 0 || c.kind == 5 || c.kind == 9;
        std::vector<u8> stream = c.kind == 5 ? std::vector<u8>{} : u32s({0x100});
        const auto masks = wide ? u32s({0x3}) : u16s({0x3, 0});
        stream.insert(stream.end(), masks.begin(), masks.end());
        const auto ids = c.kind == 5 ? u32s({1, 2}) : c.kind == 8 ? u16s({1, 2}) : std::vector<u8>{1, 2};
        stream.insert(stream.end(), ids.begin(), ids.end());
        frame_data(0, c.kind, 1, 2, stream);
        mem.clear_logs();
        draw();
        const auto appended = stubs.calls_to(kAppend);
        ASSERT_EQ(appended.size(), 2u);
        for (const StubCall& call : appended) {
            EXPECT_GE(call.pc, c.row);
            EXPECT_LT(call.pr, c.end);
        }
        for (const StubCall& call : stubs.calls_to(kFlush)) EXPECT_LT(call.pr, c.end);
        for (const StoreRecord& st : mem.stores)
            if (st.address == kFrame + 0x58) EXPECT_EQ(st.pc, c.row);  // row
    }
}

// Inner rows enter the routine at their block as a new call, on a frame already in place.
TEST_F(ActorSprites, InnerRowsEnterAtTheirBlock) {
    show(0, 0);
    frame_data(0, 9, 2, 1, cat({u32s({0x100, 1, 1}), {1, 2}}));
    draw();
    ASSERT_EQ(appends.size(), 2u);
    // Re-enter the kind-9 column test with the column back at 1 and the mask cursor on column 1.
    appends.clear();
    mem.put32(kFrame + 0x5c, 1);
    mem.put32(kFrame + 0x48, kFrames + 8 + 4);
    mem.put32(kFrame + 0x44, kFrames + 8 + 8 + 1);
    mem.put32(kFrame + 0x54, 2);  // the last layer
    mem.put32(kFrame + 0x104, layer(0));
    mem.put32(kFrame + 332, kCallerPr);
    ctx.r[15] = kFrame;
    ctx.pr = kCallerPr;
    mem.clear_logs();
    ASSERT_TRUE(run_guest(fn_8c090522));
    ASSERT_EQ(appends.size(), 1u);
    EXPECT_EQ(appends[0].cell, 0x102u);
    EXPECT_EQ(ctx.r[15], kStackTop);
    EXPECT_EQ(ctx.r[0], 1u);
    for (const StoreRecord& s : mem.stores)
        if (s.address == kFrame + 0x5c) EXPECT_EQ(s.pc, 0x8c09034cu);
}

// One actor, three layers of kinds 0, 2 and 9 and then a kind-3 layer, through the real cell
// strip routines: the strips land in the load table, and the loader step loads them.
class ActorDrawnThroughRealStrips : public ActorSprites {
protected:
    void SetUp() override {
        real_strips = true;
        ActorSprites::SetUp();
    }
};

TEST_F(ActorDrawnThroughRealStrips, StripsReachTheLoader) {
    for (u32 a : {0x8c08e598u, 0x8c08db72u, 0x8c092abau, 0x8c0923ecu}) stubs.allow(a);
    StubResult copy;  // the word copy of the strip drawing's corner table
    copy.action = [](sh4::Ctx& c, Memory& m) {
        for (u32 k = 0; k < c.r[0]; k += 4) m.write32_at(0, c.r[1] + k, m.read32(c.r[2] + k));
    };
    stubs.stub(0x8c0fc4f4, copy);
    for (u32 a : {0x8c01306au, 0x8c0124c2u, 0x8c0932d8u, 0x8c012730u}) stubs.stub(a);
    mem.put16(texture_load::kTableCount, 0);
    mem.put32(tile_strip::kCellBlockCount, 0);
    mem.put32(tile_strip::kDrawStamp, 0);
    show(0, 0);
    show(1, 1);
    show(2, 2);
    frame_data(0, 0, 2, 3, u32s({0x40, 0x7, 0x1}));                         // 3 + 1 cells
    frame_data(1, 2, 1, 3, u32s({0x51, 0x52, 0x53}));                       // 3 cells
    frame_data(2, 9, 1, 2, cat({u32s({0x100, 0x3}), {1, 2}}));              // 2 cells
    draw();
    // Strips: kind 0 two (3 cells + closing blank, 1 + blank), kind 2 one, kind 9 one.
    EXPECT_EQ(mem.get32(tile_strip::kDrawStamp), 4u);
    EXPECT_EQ(mem.get16(texture_load::kTableCount), 4);
    EXPECT_EQ(mem.get32(tile_strip::kCellBlockCount), 4u + 2u + 4u + 3u);
    EXPECT_EQ(stubs.calls_to(0x8c0932d8).size(), 4u);
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(mem.get32(layer(k) + ly::kStamp), k == 0 ? 0u : k == 1 ? 2u : 3u);

    // A kind-3 layer of a second draw appends to the same frame's pool.
    for (u32 k = 1; k < 3; ++k) mem.put8(layer(k) + ly::kActive, 0);
    frame_data(0, 3, 1, 2, cat({u32s({0x60}), u16s({1, 2})}));
    draw();
    EXPECT_EQ(mem.get16(texture_load::kTableCount), 5);

    // The loader step loads the five registered strips.
    stubs.calls.clear();
    for (u32 a : {0x8c0130acu, 0x8c0f3448u, 0x8c0f3cacu, 0x8c0be982u, 0x8c021a08u}) stubs.stub(a, returns(0));
    StubResult frame_time;
    frame_time.fr0 = 1.0f;
    stubs.stub(0x8c095064, frame_time);
    stubs.allow(0x8c0924b4);
    stubs.allow(0x8c092788);
    mem.put32(texture_load::kCursor, texture_load::kIdle);
    fill_registers();
    ASSERT_TRUE(run(fn_8c092a46));
    EXPECT_EQ(mem.get16(texture_load::kTableCount), 0);
    EXPECT_EQ(stubs.calls_to(0x8c012730).size(), 5u);
}

// 255 columns of kind 9: the column loop keeps the guest call depth and the native stack flat.
TEST_F(ActorSprites, LongColumnWalkKeepsTheStackFlat) {
    plain_only("measures the native stack depth at each append");
    std::vector<std::pair<u32, std::uintptr_t>> depths;
    StubResult append;
    append.action = [&depths](sh4::Ctx&, Memory&) {
        depths.emplace_back(guest_depth(), std::uintptr_t(__builtin_frame_address(0)));
    };
    stubs.stub(kAppend, append);
    show(0, 0);
    std::vector<u8> stream = u32s({0x100});
    for (u32 k = 0; k < 255; ++k) {
        const auto m = u32s({1});
        stream.insert(stream.end(), m.begin(), m.end());
    }
    for (u32 k = 0; k < 255; ++k) stream.push_back(u8(k));
    frame_data(0, 9, 255, 1, stream);
    draw();
    ASSERT_EQ(depths.size(), 255u);
    for (const auto& d : depths) EXPECT_EQ(d, depths.front());
    EXPECT_EQ(stubs.calls_to(kFlush).size(), 255u);
}

}  // namespace
}  // namespace orvex::gen::test

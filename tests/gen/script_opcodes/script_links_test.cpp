// Linked-actor, status-bit and vertical position opcodes: targets and recipients, the gates,
// absent actors, and the cycle totals the handlers fix.
#include "gen/tavun_part_08/script_links.h"

#include "gen/records/objects.h"
#include "tests/gen/script_opcodes/handler_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace actor;

constexpr u32 kLinkedActor = 0x8c0d0514;
constexpr u32 kOwnerLookup = 0x8c096792;
constexpr u32 kOpponentLookup = 0x8c0a3836;
constexpr u32 kStartStatusBits = 0x8c0dc65a;
constexpr u32 kLinked = 0x8c303000;
constexpr u8 kFirst = kFlagFirstPass | kFlagInterpreted;
constexpr u8 kLater = kFlagInterpreted;

class LinkOpcodes : public HandlerTest {
protected:
    StubResult returning(u32 r0, u32 cycles) {
        StubResult s = returns(r0);
        s.cycles = cycles;
        return s;
    }
};

TEST_F(LinkOpcodes, SignalToALinkedActor) {
    struct Case {
        const char* what;
        u8 flags;
        u32 linked;
        u32 lookup_cycles;
        u32 cycles;
        bool stored;
    };
    const Case cases[] = {
        {"first pass, linked actor", kFirst, kLinked, 58, 99, true},
        {"first pass, no actor", kFirst, 0, 59, 100, false},
        {"later pass", kLater, kLinked, 58, 17, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.stub(kLinkedActor, returning(c.linked, c.lookup_cycles));
        mem.put8(kActor + kScriptFlags438, c.flags);
        mem.put32(kActor + kDescriptor, 0x24);
        mem.put16(kLinked + kSignalF2, 0x0001);
        ASSERT_TRUE(handle(fn_8c0995ee, 0xa02f, {0x0103, 0xffff}));
        EXPECT_EQ(ctx.r[0], 2u);
        EXPECT_EQ(cycles_, c.cycles);
        EXPECT_EQ(mem.get16(kLinked + kSignalF2), c.stored ? 0xffffu : 0x0001u);
        EXPECT_EQ(mem.get8(kLinked + kScriptFlags438), 0u);  // a direct store: no finish
        if (c.flags == kFirst) {
            ASSERT_EQ(stubs.calls.size(), 1u);
            EXPECT_EQ(stubs.calls[0].r[0], 0x24u);
            EXPECT_EQ(stubs.calls[0].r[1], 0x103u);
            EXPECT_EQ(stubs.calls[0].pr, 0x8c099630u);
        } else {
            EXPECT_TRUE(stubs.calls.empty());
            EXPECT_TRUE(effects().empty());
        }
        expect_frame(true);
    }
}

TEST_F(LinkOpcodes, EndForObjectClasses) {
    struct Case {
        u32 descriptor;
        u32 result;
    };
    for (const Case& c : {Case{0x100, 0}, Case{0x400, 0x20}, Case{0x40000, 0x20},
                          Case{0x1000000, 0x20}, Case{0x80000, 0}}) {
        SCOPED_TRACE(c.descriptor);
        mem.put32(kActor + kDescriptor, c.descriptor);
        ASSERT_TRUE(handle(fn_8c099654, 0xa030));
        EXPECT_EQ(ctx.r[0], c.result);
        expect_frame(false);
    }
}

TEST_F(LinkOpcodes, ByteForTheOwner) {
    struct Case {
        const char* what;
        u32 descriptor;
        u32 owner;
        u32 owner_cycles;
        u32 recipient;
        u32 cycles;
    };
    const Case cases[] = {
        {"a fighter itself", 0x100, 0, 0, kActor, 32},
        {"an object's owner, parent context", 0x200000, kOwner, 49, kOwner, 87},
        {"an object's owner, fighter context", 0x400, kOwner, 62, kOwner, 100},
        {"an object without owner", 0x400, 0, 60, 0, 98},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.stub(kOwnerLookup, returning(c.owner, c.owner_cycles));
        mem.put32(kActor + kDescriptor, c.descriptor);
        mem.put32(kActor + kActionFlags498, 0x1);
        mem.put32(kOwner + kActionFlags498, 0x2);
        mem.put8(kActor + kScriptFlags438, kLater);  // no gate
        ASSERT_TRUE(handle(fn_8c099684, 0xa031, {0x1234}));
        EXPECT_EQ(ctx.r[0], 1u);
        EXPECT_EQ(cycles_, c.cycles);
        std::vector<StoreRecord> expected;
        if (c.recipient != 0) {
            const u32 flags = c.recipient == kActor ? 0x41 : 0x42;
            expected = {store(c.recipient + kScriptByteF7, 1, 0x34, 0x8c099684),
                        store(c.recipient + kActionFlags498, 4, flags, 0x8c099684)};
        }
        EXPECT_EQ(effects(), expected);
        expect_frame(true);
    }
}

TEST_F(LinkOpcodes, StatusBitsOnTargetOrItsOwner) {
    constexpr u32 kOwnersOwner = 0x8c304000;
    struct Case {
        const char* what;
        u8 flags;
        u32 descriptor;
        u16 sel;
        std::vector<u32> lookups;
        u32 recipient;
    };
    const Case cases[] = {
        {"itself", kFirst, 0x100, 0, {}, kActor},
        {"the opponent", kFirst, 0x100, 1, {kOpponentLookup}, kOpponent},
        {"an object: its own owner", kFirst, 0x400, 2, {kOwnerLookup}, kOwner},
        {"an object: the opponent's owner", kFirst, 0x400, 1, {kOpponentLookup, kOwnerLookup},
         kOwnersOwner},
        {"later pass", kLater, 0x100, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.stub(kOpponentLookup, returns(kOpponent));
        StubResult owner;
        owner.action = [](sh4::Ctx& ctx, Memory&) {
            ctx.r[0] = ctx.r[4] == kOpponent ? kOwnersOwner : kOwner;
        };
        stubs.stub(kOwnerLookup, owner);
        stubs.stub(kStartStatusBits, returns(0));
        mem.put8(kActor + kScriptFlags438, c.flags);
        mem.put32(kActor + kDescriptor, c.descriptor);
        ASSERT_TRUE(handle(fn_8c099704, 0xa032, {0x8001, 0x4002, c.sel}));
        EXPECT_EQ(ctx.r[0], 3u);
        std::vector<u32> calls = c.lookups;
        if (c.recipient != 0) calls.push_back(kStartStatusBits);
        EXPECT_EQ(call_targets(), calls);
        if (c.recipient != 0) {
            const StubCall& start = stubs.calls.back();
            EXPECT_EQ(start.r[0], c.recipient);
            EXPECT_EQ(start.r[1], 0x40028001u);
            EXPECT_EQ(start.pr, 0x8c0997a0u);
        }
        expect_frame(true);
    }
}

TEST_F(LinkOpcodes, NoOwnerNoStatusBits) {
    stubs.stub(kOwnerLookup, returns(0));
    mem.put32(kActor + kDescriptor, 0x400);
    ASSERT_TRUE(handle(fn_8c099704, 0xa032, {1, 0, 0}));
    EXPECT_EQ(call_targets(), std::vector<u32>{kOwnerLookup});
}

TEST_F(LinkOpcodes, VerticalPositionFromABottomLimit) {
    mem.put16(objects::kViewLimits + objects::kBottom, 200);
    mem.put16(objects::kStageLimits + objects::kBottom, u16(-100));
    struct Case {
        const char* what;
        u16 sel;
        u16 d;
        float scale;
        s16 y;
        u32 cycles;
    };
    const Case cases[] = {
        {"view", 0, 10, 1.0f, 210, 44},
        {"stage", 1, 10, 1.5f, -85, 45},
        {"any non-zero is the stage", 0x8000, 0, 1.0f, -100, 45},
        {"16-bit sum", 0, 40000, 2.0f, s16(200 + 14464), 44},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put_float(kActor + kScaleY, c.scale);
        mem.put16(kActor + kX, 77);
        mem.put32(kActor + kFractionY, 0x1234);
        ASSERT_TRUE(handle(fn_8c0997cc, 0xa033, {c.sel, c.d}));
        EXPECT_EQ(ctx.r[0], 2u);
        EXPECT_EQ(cycles_, c.cycles);
        EXPECT_EQ(effects(), (std::vector{store(kActor + kY, 2, u16(c.y), 0x8c0997cc),
                                          store(kActor + kFractionY, 4, 0, 0x8c0997cc)}));
        EXPECT_EQ(mem.get16(kActor + kX), 77u);
    }
}

}  // namespace
}  // namespace orvex::gen::test

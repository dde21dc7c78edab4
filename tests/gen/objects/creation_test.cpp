// Effect and projectile creation: owner path and class, allocator arguments, the fields of the
// new object with their store pcs, depth selectors, and the failure without a task.
#include "gen/records/actor.h"
#include "gen/records/objects.h"
#include "gen/tavun_part_08/creation.h"
#include "tests/gen/objects/objects_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kCreator = 0x8c300000, kNew = 0x8c310000, kTask = 0x8c320000;
constexpr u32 kContext = 0x8c330000, kContextActor = 0x8c340000;
constexpr u32 kParentContext = 0x8c0d0c60, kFighterContext = 0x8c0a377a;
constexpr u32 kEffectAllocator = 0x8c0b16d4, kProjectileAllocator = 0x8c0b13fc;
constexpr u32 kEffectSwitch = 0x8c06eddc, kProjectileSwitch = 0x8c06eae4;

struct Case {
    u32 descriptor;    // the creator's
    u8 creator_selector;
    u16 variant, code;
    u32 context_call, class_bits;
    int selector;      // the new object's depth_selector, -1 when unchanged
};

class Creation : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        for (u32 k = 0; k < 11; ++k) mem.put_float(objects::kOffsets + 4 * k, 100.0f + k);
        mem.put_float(objects::kCounterStep, 0.5f);
        mem.put32(kTask + 0x10, kNew);
        mem.put32(kContext + 0x10, kContextActor);
        mem.put8(kContextActor + actor::kFlags3e8, 0x5a);
        for (u32 t : {kParentContext, kFighterContext}) stubs.stub(t, returns(kContext));
        for (u32 t : {kEffectAllocator, kProjectileAllocator}) stubs.stub(t, returns(kTask));
        for (u32 t : {kEffectSwitch, kProjectileSwitch}) stubs.stub(t);
    }
    void prepare(const Case& c) {
        stubs.calls.clear();
        mem.clear_logs();
        for (u32 i = 0; i < actor::kRecordSize; ++i) mem.put8(kNew + i, 0);
        for (u32 i = 0; i < 132; ++i) mem.put8(objects::kCounters + i, 0);
        mem.record(kNew).word(actor::kDescriptor, c.class_bits).byte(actor::kDepthSelector, 1)
            .real(actor::kDepth, 7.0f).byte(actor::kFlags3e8, 0x11);
        mem.record(kCreator).word(actor::kDescriptor, c.descriptor).byte(actor::kSel5f1, 4)
            .byte(actor::kDepthSelector, c.creator_selector);
        ctx.r[4] = 0x1234;  // action
        ctx.r[5] = c.variant;
        ctx.r[6] = c.code;
        ctx.r[7] = u32(-12);
    }
    // Arguments and results every case shares.
    void expect_created(const Case& c, u32 allocator, u32 action_switch) {
        ASSERT_EQ(stubs.calls.size(), 3u);
        EXPECT_EQ(stubs.calls[0].target, c.context_call);
        EXPECT_EQ(stubs.calls[0].r[0], c.descriptor);
        if (c.context_call == kParentContext) EXPECT_EQ(stubs.calls[0].r[1], 4u);
        EXPECT_EQ(stubs.calls[1].target, allocator);
        EXPECT_EQ(stubs.calls[1].r[0], kContext);
        EXPECT_EQ(stubs.calls[1].r[1], c.class_bits);
        EXPECT_EQ(stubs.calls[2].target, action_switch);
        EXPECT_EQ(stubs.calls[2].r[0], kNew);
        EXPECT_EQ(ctx.r[0], 1u);
        EXPECT_EQ(mem.get16(kNew + actor::kNextActionId), 0x1234);
        EXPECT_EQ(mem.get32(kNew + actor::kCreationDx), 0xfffffff4u);
        EXPECT_EQ(mem.get32(kNew + actor::kCreationDy), 0xffffffe0u);
        if (c.selector < 0) {
            EXPECT_EQ(mem.get8(kNew + actor::kDepthSelector), 1);
            EXPECT_EQ(mem.get_float(kNew + actor::kDepth), 7.0f);
        } else {
            EXPECT_EQ(mem.get8(kNew + actor::kDepthSelector), c.selector);
            const float base = 100.0f + (c.selector & 0x7f);
            EXPECT_EQ(mem.get_float(kNew + actor::kDepth), base);  // first request: the base
        }
    }
};

const Case kCases[] = {
    {0x104 | 0x300, 0x83, 0, 0, kFighterContext, 0, 1},       // team fighter, code 0
    {0x104 | 0x300, 0x83, 1, 1, kFighterContext, 0, 0x82},
    {0x1004, 0x83, 0, 1, kFighterContext, 0, 0x83},           // no controller bits
    {0x1004, 0x83, 0, 0, kFighterContext, 0, 0x83},
    {0x1004, 0x83, 0, 4, kFighterContext, 0, 5},
    {0x8008, 0x03, 0, 2, kParentContext, 0, 3},               // class 0x8000: object path
    {0x800008, 0x03, 7, 5, kParentContext, 0, 6},
    {0x1004, 0x83, 0, 0xffff, kFighterContext, 0, -1},        // no depth taken
};

TEST_F(Creation, EffectFromEachKindOfCreator) {
    const u32 effect_classes[][2] = {{0x1000, 0x2000}, {0x800000, 0x1000000}};
    for (Case c : kCases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.descriptor << " code " << c.code);
        c.class_bits = effect_classes[c.context_call == kParentContext][c.variant != 0];
        prepare(c);
        mem.put32(ctx.r[15], u32(-32));  // dy
        mem.put32(ctx.r[15] + 4, kCreator);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0967f0));
        expect_created(c, kEffectAllocator, kEffectSwitch);
        EXPECT_EQ(stubs.calls[1].r[2], 0x8c096074u);
        EXPECT_EQ(stubs.calls[1].r[3], 0xfffffff4u);
        EXPECT_EQ(stubs.calls[1].stack[0], 0xffffffe0u);
        EXPECT_EQ(stubs.calls[1].stack[1], kCreator);
        for (int n : {8, 15}) EXPECT_EQ(ctx.r[n], before.r[n]);
        EXPECT_EQ(ctx.pr, before.pr);
    }
}

TEST_F(Creation, ProjectileFromEachKindOfCreator) {
    const u32 projectile_classes[][2] = {{0x400, 0x800}, {0x200000, 0x400000}};
    for (Case c : kCases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.descriptor << " code " << c.code);
        c.class_bits = projectile_classes[c.context_call == kParentContext][c.variant != 0];
        prepare(c);
        mem.put32(ctx.r[15], u32(-32));
        mem.put32(ctx.r[15] + 4, 0x1ab);  // the parameter word: its low byte
        mem.put32(ctx.r[15] + 8, kCreator);
        ASSERT_TRUE(run(fn_8c096ab0));
        expect_created(c, kProjectileAllocator, kProjectileSwitch);
        EXPECT_EQ(stubs.calls[1].r[2], 0x8c095aa0u);
        EXPECT_EQ(stubs.calls[1].r[3], 0x8c096074u);
        EXPECT_EQ(stubs.calls[1].stack[0], 0xfffffff4u);
        EXPECT_EQ(stubs.calls[1].stack[1], 0xffffffe0u);
        EXPECT_EQ(stubs.calls[1].stack[2], kCreator);
        EXPECT_EQ(mem.get8(kNew + actor::kCreationParam5f0), 0xab);
        EXPECT_EQ(mem.get32(kNew + actor::kStateFlags4a0), 0x20u);
        EXPECT_EQ(mem.get8(kNew + actor::kFlags3e8), 0);
        EXPECT_EQ(mem.get8(kNew + actor::kFlags3e9), 0x5a);  // the owner context actor's
    }
}

TEST_F(Creation, StorePcsOfAnEffectAndAProjectile) {
    const u32 s = ctx.r[15];
    Case c = kCases[1];
    c.class_bits = 0x2000;
    prepare(c);
    mem.put32(s, u32(-32));
    mem.put32(s + 4, kCreator);
    ASSERT_TRUE(run(fn_8c0967f0));
    std::vector<u32> pcs;
    for (const StoreRecord& r : mem.stores)
        if (r.address < objects::kCreationRow || r.address >= objects::kPlainCount) pcs.push_back(r.pc);
    // Up to the counter's own frame, then its result and nothing after.
    const std::vector<u32> head = {0x8c0967f0, 0x8c0967f2, 0x8c0967fa, 0x8c096800, 0x8c096806,
                                   0x8c09680c, 0x8c09689e, 0x8c0968a8, 0x8c0968ae, 0x8c0968c2,
                                   0x8c096908, 0x8c096912, 0x8c09691c, 0x8c096926, 0x8c0969ae};
    ASSERT_GE(pcs.size(), head.size() + 1);
    EXPECT_EQ(std::vector<u32>(pcs.begin(), pcs.begin() + head.size()), head);
    EXPECT_EQ(pcs.back(), 0x8c0969d6u);

    c = kCases[5];
    c.class_bits = 0x200000;
    prepare(c);
    mem.put32(s, u32(-32));
    mem.put32(s + 4, 1);
    mem.put32(s + 8, kCreator);
    ASSERT_TRUE(run(fn_8c096ab0));
    pcs.clear();
    for (const StoreRecord& r : mem.stores)
        if (r.address < objects::kCreationRow || r.address >= objects::kPlainCount) pcs.push_back(r.pc);
    const std::vector<u32> projectile_head = {
        0x8c096ab0, 0x8c096ab2, 0x8c096aba, 0x8c096ac0, 0x8c096ac6, 0x8c096acc, 0x8c096aec,
        0x8c096b3a, 0x8c096b40, 0x8c096b46, 0x8c096b58, 0x8c096be0, 0x8c096bea, 0x8c096bf4,
        0x8c096c00, 0x8c096c0a, 0x8c096cc6};
    const std::vector<u32> projectile_tail = {0x8c096ce0, 0x8c096d6c, 0x8c096d7c, 0x8c096d82, 0x8c096d8e};
    ASSERT_GE(pcs.size(), projectile_head.size() + projectile_tail.size());
    EXPECT_EQ(std::vector<u32>(pcs.begin(), pcs.begin() + projectile_head.size()), projectile_head);
    EXPECT_EQ(std::vector<u32>(pcs.end() - projectile_tail.size(), pcs.end()), projectile_tail);
}

TEST_F(Creation, NoTaskWritesNothing) {
    for (u32 t : {kEffectAllocator, kProjectileAllocator}) stubs.stub(t, returns(0));
    Case c = kCases[0];
    for (bool projectile : {false, true}) {
        SCOPED_TRACE(projectile);
        prepare(c);
        mem.put32(ctx.r[15], 0);
        mem.put32(ctx.r[15] + 4, projectile ? 0 : kCreator);
        mem.put32(ctx.r[15] + 8, kCreator);
        const u32 s = ctx.r[15];
        ASSERT_TRUE(run(projectile ? fn_8c096ab0 : fn_8c0967f0));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(stubs.calls.size(), 2u);
        for (const StoreRecord& r : mem.stores) {
            EXPECT_LT(r.address, s);  // the frame only
            EXPECT_GE(r.address, s - 64);
        }
    }
}

}  // namespace
}  // namespace orvex::gen::test

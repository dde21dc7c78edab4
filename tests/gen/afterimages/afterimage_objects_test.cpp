// The afterimage objects' bodies: ending on hold or a spent lifetime (the delete is the last
// thing done), the count-down, drift and fade of modes 0 to 3 and their freeze while the
// fighter is paused, mode 1's registration on odd trail counts, contact candidates with
// copy_boxes, and the trail follower's cursor, pose requests, pause and spawn_count.
#include <gtest/gtest.h>

#include "gen/fpu.h"
#include "gen/records/actor.h"
#include "gen/records/afterimage.h"
#include "gen/records/task.h"
#include "gen/tavun_part_10/afterimage_objects.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace afterimage;

constexpr u32 kObjectTask = 0x8c190400;
constexpr u32 kObject = 0x8c1c0000;
constexpr u32 kRecord = 0x8c1a0000;
constexpr u32 kFighter = 0x8c1b0000;

constexpr u32 kOwnerRecord = 0x8c079830;
constexpr u32 kDelete = 0x8c079a54;
constexpr u32 kFighterOf = 0x8c0a3806;
constexpr u32 kStageAdjust = 0x8c087caa;
constexpr u32 kRegister = 0x8c08d898;
constexpr u32 kCandidate = 0x8c0b1804;
constexpr u32 kRequest = 0x8c0825e4;
constexpr u32 kAnimate = 0x8c082616;
constexpr u32 kLayerEffect = 0x8c084e28;
constexpr u32 kHitboxes = 0x8c0b1ab4;

class AfterimageObjects : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put32(kObjectTask + task::kData, kObject);
        mem.put32(kObject + actor::kDescriptor, 0x100014);
        stubs.stub(kOwnerRecord, returns(kRecord));
        stubs.stub(kFighterOf, returns(kFighter));
        StubResult deletes;  // the freed record is poisoned: any later touch shows
        deletes.action = [this](sh4::Ctx& c, Memory&) {
            EXPECT_EQ(c.r[4], kObjectTask);
            stores_at_delete = mem.stores.size();
        };
        stubs.stub(kDelete, deletes);
        for (u32 t : {kStageAdjust, kRegister, kCandidate, kRequest, kAnimate, kLayerEffect,
                      kHitboxes})
            stubs.stub(t);
        for (u32 k : {0x8c0b7780u, 0x8c0b7878u, 0x8c0b7968u, 0x8c0b7a34u})
            mem.put32(k, fpu::bits(0.25f * float((k >> 4) & 0xf)));
    }
    std::vector<u32> targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
    void run_body(sh4::GuestFn fn) {
        stubs.calls.clear();
        mem.clear_logs();
        stores_at_delete = ~std::size_t(0);
        ctx.r[4] = kObjectTask;
        ASSERT_TRUE(run(fn));
        if (stores_at_delete != ~std::size_t(0)) {
            EXPECT_EQ(targets().back(), kDelete);
            // Only the frame's own restore may follow the delete.
            for (std::size_t i = stores_at_delete; i < mem.stores.size(); ++i)
                EXPECT_GE(mem.stores[i].address, kStackTop - 0x40);
        }
    }
    std::size_t stores_at_delete = 0;
};

struct StillMode {
    sh4::GuestFn fn;
    u32 drift;  // the constant's address
};
const StillMode kStill[] = {{fn_8c0b769e, 0x8c0b7780},
                            {fn_8c0b7790, 0x8c0b7878},
                            {fn_8c0b7888, 0x8c0b7968},
                            {fn_8c0b7978, 0x8c0b7a34}};

TEST_F(AfterimageObjects, StillObjectsEndOnHoldOrSpentLifetime) {
    struct Case {
        u8 flags;
        u16 lifetime;
    };
    for (const StillMode& m : kStill) {
        for (const Case c : {Case{kHold, 5}, Case{kHold | kCopyBoxes, 0}, Case{0, 0}}) {
            mem.put8(kRecord + kFlags, c.flags);
            mem.put16(kObject + kLifetime266, c.lifetime);
            run_body(m.fn);
            EXPECT_EQ(targets(), (std::vector<u32>{kOwnerRecord, kDelete}));
            for (const StoreRecord& s : mem.stores) EXPECT_GE(s.address, kStackTop - 0x40);
        }
    }
}

TEST_F(AfterimageObjects, StillObjectsCountDownDriftFadeAndRegister) {
    struct Case {
        const char* what;
        u32 paused;
        u8 flags;
        u16 trail_count;
    };
    const Case cases[] = {
        {"running", 0, 0, 1},
        {"running with boxes, even trail count", 0, kCopyBoxes, 2},
        {"paused by bit 12", 0x1000, kCopyBoxes, 1},
        {"paused by bit 13", 0x2000, 0, 2},
    };
    for (std::size_t mode = 0; mode < 4; ++mode) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ": " << c.what);
            const StillMode& m = kStill[mode];
            mem.put8(kRecord + kFlags, c.flags);
            mem.put16(kRecord + kTrailCount, c.trail_count);
            mem.put16(kObject + kLifetime266, 1);
            mem.put32(kObject + kDrawOrder, fpu::bits(1.0f));
            mem.put32(kFighter + actor::kStateFlags270, c.paused | 0x4);
            for (u32 k = 0; k < 3; ++k) {
                mem.put8(kObject + 0x29c + 40 * k + 0x1c, k == 1 ? 10 : 255);
                mem.put8(kObject + 0x29c + 40 * k + 0x12, 0x77);
            }
            run_body(m.fn);
            const bool runs = c.paused == 0;
            EXPECT_EQ(mem.get16(kObject + kLifetime266), runs ? 0 : 1);
            const float drift = fpu::from_bits(mem.get32(m.drift));
            EXPECT_EQ(mem.get32(kObject + kDrawOrder), fpu::bits(runs ? 1.0f + drift : 1.0f));
            for (u32 k = 0; k < 3; ++k) {
                const u8 before = k == 1 ? 10 : 255;
                const u8 after = (mode == 3 && runs) ? u8(before - 15) : before;
                EXPECT_EQ(mem.get8(kObject + 0x29c + 40 * k + 0x1c), after);
                EXPECT_EQ(mem.get8(kObject + 0x29c + 40 * k + 0x12), 0);
            }
            std::vector<u32> want = {kOwnerRecord, kFighterOf, kStageAdjust};
            const bool registers = mode != 1 || (c.trail_count & 1) != 0;
            if (registers) want.push_back(kRegister);
            if (registers && (c.flags & kCopyBoxes)) want.push_back(kCandidate);
            EXPECT_EQ(targets(), want);
            EXPECT_EQ(stubs.calls[1].r[0], 0x100014u);
            for (std::size_t i = 2; i < stubs.calls.size(); ++i)
                EXPECT_EQ(stubs.calls[i].r[0], kObject);
        }
    }
}

TEST_F(AfterimageObjects, StillObjectLivesItsLifetimeThenEnds) {
    mem.put8(kRecord + kFlags, 0);
    mem.put32(kFighter + actor::kStateFlags270, 0);
    mem.put16(kObject + kLifetime266, 2);
    int registered = 0;
    for (int run = 0; run < 3; ++run) {
        run_body(fn_8c0b7888);
        registered += int(stubs.calls_to(kRegister).size());
        EXPECT_EQ(stubs.calls_to(kDelete).size(), run == 2 ? 1u : 0u);
    }
    EXPECT_EQ(registered, 2);
}

class TrailFollower : public AfterimageObjects {
protected:
    u32 entry(u32 k) const { return kRecord + kTrail + kEntrySize * k; }
    void fill_entry(u32 k, u16 x, u16 y, u16 anim, u8 facing, u32 state) {
        mem.put16(entry(k) + kEntryX, x);
        mem.put16(entry(k) + kEntryY, y);
        mem.put16(entry(k) + kEntryAnimation, anim);
        mem.put8(entry(k) + kEntryFacing, facing);
        mem.put32(entry(k) + kEntryStateFlags, state);
    }
};

TEST_F(TrailFollower, HoldEndsItAndLowersSpawnCount) {
    for (u16 count : {u16(2), u16(0)}) {
        mem.put8(kRecord + kFlags, kHold | kCopyBoxes);
        mem.put16(kRecord + kSpawnCount, count);
        run_body(fn_8c0b7cd4);
        EXPECT_EQ(targets(), (std::vector<u32>{kOwnerRecord, kDelete}));
        EXPECT_EQ(mem.get16(kRecord + kSpawnCount), u16(count - 1));
    }
}

TEST_F(TrailFollower, ShowsTheNextEntryOrHoldsWhilePaused) {
    struct Case {
        const char* what;
        u32 fighter_state;
        u16 cursor, last_anim, entry_anim;
        u8 flags;
        u16 cursor_after;
        bool request;
    };
    const Case cases[] = {
        {"entry 5, new pose", 0, 5, 7, 9, 0, 6, true},
        {"entry 36 wraps, same pose", 0, 36, 9, 9, kCopyBoxes, 0, false},
        {"paused", 0x2000, 5, 7, 9, kCopyBoxes, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(kRecord + kFlags, c.flags);
        mem.put32(kFighter + actor::kStateFlags270, c.fighter_state);
        mem.put16(kObject + kTrailCursor, c.cursor);
        mem.put16(kObject + kAnimationNumber, c.last_anim);
        mem.put16(kObject + 0, 1);
        mem.put16(kObject + 2, 2);
        mem.put8(kObject + actor::kFacing, 0);
        mem.put32(kObject + actor::kStateFlags270, 0x3008);
        fill_entry(c.cursor, 100, 0xfff6, c.entry_anim, 2, 0x1040);
        run_body(fn_8c0b7cd4);
        EXPECT_EQ(mem.get16(kObject + kTrailCursor), c.cursor_after);
        const bool paused = c.fighter_state != 0;
        EXPECT_EQ(mem.get16(kObject + 0), paused ? 1 : 100);
        EXPECT_EQ(mem.get16(kObject + 2), paused ? 2 : 0xfff6);
        EXPECT_EQ(mem.get8(kObject + actor::kFacing), paused ? 0 : 2);
        EXPECT_EQ(mem.get32(kObject + actor::kStateFlags270), paused ? 0x3008u : 0x1040u);
        std::vector<u32> want = {kOwnerRecord, kFighterOf};
        if (c.request) want.push_back(kRequest);
        for (u32 t : {kAnimate, kLayerEffect, kLayerEffect, kLayerEffect, kStageAdjust, kRegister,
                      kHitboxes})
            want.push_back(t);
        if (c.flags & kCopyBoxes) want.push_back(kCandidate);
        EXPECT_EQ(targets(), want);
        if (c.request) {
            const StubCall r = stubs.calls_to(kRequest)[0];
            EXPECT_EQ(r.r[0], c.entry_anim);
            EXPECT_EQ(r.r[1], kObject + 0x268);
        }
        const StubCall a = stubs.calls_to(kAnimate)[0];
        EXPECT_EQ(a.r[0], kObject);
        EXPECT_EQ(a.r[1], kObjectTask);
        const std::vector<StubCall> effects = stubs.calls_to(kLayerEffect);
        for (u32 k = 0; k < 3; ++k) {
            EXPECT_EQ(effects[k].r[0], 3u);
            EXPECT_EQ(effects[k].r[1], 0u);
            EXPECT_EQ(effects[k].r[2], 0u);
            EXPECT_EQ(effects[k].r[3], 0u);
            EXPECT_EQ(effects[k].stack[0], kObject + 0x29c + 40 * k + 0x18);
        }
    }
}

}  // namespace
}  // namespace orvex::gen::test

// The afterimage task's frame step: the missing fighter, hold cleared by bit 29, the trail
// shift and record with its wrap, the pause, the spawn gate and timer, the spawn table of the
// five modes (and mode 4's limit, a failed create), the new object's set-up, and a run of
// frames in which the trail fills and objects spawn every spawn_interval frames.
#include <gtest/gtest.h>

#include <cstring>

#include "gen/records/actor.h"
#include "gen/records/afterimage.h"
#include "gen/records/animation.h"
#include "gen/records/task.h"
#include "gen/tavun_part_10/afterimage_task.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace afterimage;

constexpr u32 kTask = 0x8c190000;    // the afterimage task
constexpr u32 kRecord = 0x8c1a0000;  // its AfterimageRecord
constexpr u32 kFighter = 0x8c1b0000;
constexpr u32 kObjectTask = 0x8c190400;
constexpr u32 kObject = 0x8c1c0000;

constexpr u32 kFighterOf = 0x8c0a3806;
constexpr u32 kCreate = 0x8c079918;
constexpr u32 kInit = 0x8c07961e;
constexpr u32 kAnimInit = 0x8c0823c0;
constexpr u32 kCounter = 0x8c08d170;
constexpr u32 kSpriteFill = 0x8c093e18;
constexpr u32 kSpriteWords = 0x8c0939de;
constexpr u32 kCellWrite = 0x8c0cf610;
constexpr u32 kBoxReset = 0x8c0b18f4;
constexpr u32 kLayerCopy = 0x8c08daae;
constexpr u32 kLayerEffect = 0x8c084e28;

class AfterimageTask : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put32(kTask + task::kData, kRecord);
        mem.put32(kRecord + kDescriptor, 0x114);
        fighter(kFighter);
        // A create hands out kObjectTask with a zero-filled ActorRecord.
        StubResult create;
        create.action = [this](sh4::Ctx& c, Memory&) {
            ++created;
            for (u32 i = 0; i < kObjectSize; i += 4) mem.put32(kObject + i, 0);
            mem.put32(kObjectTask + task::kData, kObject);
            c.r[0] = create_fails ? 0 : kObjectTask;
        };
        stubs.stub(kCreate, create);
        StubResult reset;  // the box state a hitbox reset leaves
        reset.action = [this](sh4::Ctx& c, Memory&) { mem.put16(c.r[4] + 0x3a4, 0x20); };
        stubs.stub(kBoxReset, reset);
        StubResult counter;
        counter.fr0 = 2.5f;
        stubs.stub(kCounter, counter);
        StubResult init;  // the two fields of the ActorRecord init that the set-up reads back
        init.action = [this](sh4::Ctx& c, Memory&) {
            mem.put32(c.r[6] + actor::kDescriptor, c.r[4]);
            mem.put16(c.r[6] + actor::kCharId, u16(c.r[5]));
        };
        stubs.stub(kInit, init);
        for (u32 t : {kAnimInit, kSpriteFill, kSpriteWords, kCellWrite, kLayerCopy,
                      kLayerEffect})
            stubs.stub(t);
    }
    void fighter(u32 actor) {
        StubResult found;
        found.r0 = actor;
        stubs.stub(kFighterOf, found);
    }
    void flags(u32 f498, u32 f270) {
        mem.put32(kFighter + actor::kActionFlags498, f498);
        mem.put32(kFighter + actor::kStateFlags270, f270);
    }
    void step() {
        ctx.r[4] = kTask;
        ASSERT_TRUE(run(fn_8c0b6e54));
    }
    u32 entry(u32 k) const { return kRecord + kTrail + kEntrySize * k; }
    std::vector<u32> targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
    int created = 0;
    bool create_fails = false;
};

TEST_F(AfterimageTask, WithoutFighterNothingHappens) {
    fighter(0);
    mem.put16(animation::kWorldShiftX, 5);
    fill_registers();
    ctx.r[4] = kTask;
    const sh4::Ctx before = regs();
    mem.clear_logs();
    ASSERT_TRUE(run(fn_8c0b6e54));
    expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(targets(), std::vector<u32>{kFighterOf});
    EXPECT_EQ(stubs.calls[0].r[0], 0x114u);
    for (const StoreRecord& s : mem.stores) EXPECT_GE(s.address, kStackTop - 0x40);
}

TEST_F(AfterimageTask, TrailShiftAndRecord) {
    struct Case {
        const char* what;
        u32 f270;
        u16 index_before, index_after, count_after;
    };
    const Case cases[] = {
        {"records entry 5", 0x0004, 5, 6, 1},
        {"entry 36 wraps to 0", 0x0001, 36, 0, 1},
        {"paused by bit 12", 0x1000, 7, 7, 0},
        {"paused by bit 13", 0x2000, 7, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (u32 i = 0; i < kRecordSize - kTrail; i += 4) mem.put32(kRecord + kTrail + i, 0);
        mem.put16(entry(3) + kEntryX, 100);
        mem.put16(animation::kWorldShiftX, u16(-3));
        mem.put16(animation::kWorldShiftX + 2, 7);
        mem.put16(kRecord + kTrailIndex, c.index_before);
        mem.put16(kRecord + kTrailCount, 0);
        mem.put8(kRecord + kFlags, kHold | kCopyBoxes);
        mem.put16(kFighter + 0, 0x1234);
        mem.put16(kFighter + 2, 0xfff0);
        mem.put16(kFighter + kAnimationNumber, 0x55);
        mem.put8(kFighter + actor::kFacing, 2);
        flags(0x20000000, c.f270);
        mem.put16(kRecord + kSpawnTimer, 1);
        mem.put16(kRecord + kSpawnInterval, 9);
        step();
        EXPECT_EQ(mem.get8(kRecord + kFlags), kCopyBoxes);  // hold cleared, paused or not
        EXPECT_EQ(mem.get16(kRecord + kTrailIndex), c.index_after);
        EXPECT_EQ(mem.get16(kRecord + kTrailCount), c.count_after);
        EXPECT_EQ(mem.get16(entry(3) + kEntryX), 97);
        for (u32 k = 0; k < kTrailLength; ++k) {
            if (k == c.index_before && c.count_after) continue;
            if (k != 3) EXPECT_EQ(mem.get16(entry(k) + kEntryX), u16(-3)) << k;
            EXPECT_EQ(mem.get16(entry(k) + kEntryY), 7) << k;
        }
        if (c.count_after) {
            const u32 e = entry(c.index_before);
            EXPECT_EQ(mem.get16(e + kEntryX), 0x1234);
            EXPECT_EQ(mem.get16(e + kEntryY), 0xfff0);
            EXPECT_EQ(mem.get16(e + kEntryAnimation), 0x55);
            EXPECT_EQ(mem.get8(e + kEntryFacing), 2);
            EXPECT_EQ(mem.get32(e + kEntryStateFlags), c.f270);
        }
        // The timer moves only past the gate, which a pause closes.
        EXPECT_EQ(mem.get16(kRecord + kSpawnTimer), c.count_after ? 2 : 1);
    }
}

TEST_F(AfterimageTask, SpawnGateTimerAndTable) {
    struct Case {
        const char* what;
        u32 f498;
        u16 mode, timer, interval, spawn_count;
        bool fails;
        u32 handler;  // 0: no create
        u16 timer_after, count_after;
    };
    const Case cases[] = {
        {"gate closed", 0, 0, 0, 3, 0, false, 0, 0, 0},
        {"bit 9 opens, timer runs", 0x200, 0, 1, 3, 0, false, 0, 2, 0},
        {"timer reaches the interval", 0x200, 0, 2, 3, 0, false, 0, 0, 0},
        {"mode 0", 0x200, 0, 0, 3, 0, false, 0x8c0b769e, 1, 1},
        {"mode 1", 0x20000000, 1, 0, 3, 0, false, 0x8c0b7790, 1, 1},
        {"mode 2", 0x200, 2, 0, 3, 5, false, 0x8c0b7888, 1, 6},
        {"mode 3", 0x200, 3, 0, 3, 0, false, 0x8c0b7978, 1, 1},
        {"mode 4 below its limit", 0x200, 4, 0, 3, 1, false, 0x8c0b7cd4, 1, 2},
        {"mode 4 at its limit", 0x200, 4, 0, 3, 2, false, 0, 1, 2},
        {"mode 5 spawns nothing", 0x200, 5, 0, 3, 0, false, 0, 1, 0},
        {"failed create", 0x200, 4, 0, 3, 1, true, 0x8c0b7cd4, 1, 1},
        {"interval 0: every frame", 0x200, 0, 0, 0, 0, false, 0x8c0b769e, 0, 1},
        {"interval 0xffff is unsigned", 0x200, 0, 0xfffe, 0xffff, 0, false, 0, 0, 0},
        {"just below 0xffff", 0x200, 0, 0xfffd, 0xffff, 0, false, 0, 0xfffe, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        flags(c.f498, 0);
        mem.put16(kRecord + kMode, c.mode);
        mem.put16(kRecord + kSpawnTimer, c.timer);
        mem.put16(kRecord + kSpawnInterval, c.interval);
        mem.put16(kRecord + kSpawnCount, c.spawn_count);
        mem.put16(kRecord + kCellMode, 3);
        create_fails = c.fails;
        stubs.calls.clear();
        step();
        const std::vector<StubCall> creates = stubs.calls_to(kCreate);
        if (c.handler == 0) {
            EXPECT_TRUE(creates.empty());
        } else {
            ASSERT_EQ(creates.size(), 1u);
            EXPECT_EQ(creates[0].r[0], c.handler);
            EXPECT_EQ(creates[0].r[1], kObjectName);
            EXPECT_EQ(creates[0].r[2], kObjectList);
            EXPECT_EQ(creates[0].r[3], kObjectSize);
            EXPECT_EQ(creates[0].stack[0], kTask);
        }
        EXPECT_EQ(mem.get16(kRecord + kSpawnTimer), c.timer_after);
        EXPECT_EQ(mem.get16(kRecord + kSpawnCount), c.count_after);
    }
}

TEST_F(AfterimageTask, NewObjectIsACopyOfTheFighter) {
    struct Case {
        u16 mode, cell_mode;
        bool boxes;
        u8 layer298, layer298_after, selector;
        int cell;  // -1: no cell write
    };
    const Case cases[] = {
        {0, 0, false, 0x10, 0x10, 7, 0}, {1, 1, true, 0xfd, 0x01, 7, 1},
        {3, 2, false, 0x10, 0x10, 7, 30}, {4, 3, true, 0x22, 0x22, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        flags(0x200, 0x4);
        mem.put32(kFighter + actor::kDescriptor, 0x0400031d);
        mem.put32(kFighter + actor::kDescriptorE4, 0xff00ff);
        mem.put16(kFighter + actor::kCharId, 0x8005);
        mem.put16(kFighter + 0, 40);
        mem.put16(kFighter + 2, 50);
        mem.put32(kFighter + actor::kAnchorOffsetX, 0x11);
        mem.put32(kFighter + actor::kAnchorOffsetY, 0x22);
        mem.put32(kFighter + actor::kScaleX, 0x3f800000);
        mem.put32(kFighter + actor::kScaleY, 0x40000000);
        mem.put8(kFighter + actor::kFacing, 3);
        mem.put8(kFighter + kLayerIndex298, c.layer298);
        for (u32 i = 0; i < 10; ++i) mem.put8(kFighter + kAnimationBytes + i, u8(0xa0 + i));
        for (u32 i = 0; i < 70; ++i) mem.put8(kFighter + actor::kCollisionBoxes + i, u8(i + 1));
        mem.put16(kRecord + kMode, c.mode);
        mem.put16(kRecord + kLifetime, 0x1e);
        mem.put16(kRecord + kCellMode, c.cell_mode);
        mem.put16(kRecord + kSpawnTimer, 0);
        mem.put16(kRecord + kSpawnInterval, 4);
        mem.put16(kRecord + kSpawnCount, 0);
        mem.put8(kRecord + kFlags, c.boxes ? kCopyBoxes : 0);
        stubs.calls.clear();
        step();
        const u32 a = kObject;
        std::vector<u32> want = {kFighterOf, kCreate, kInit, kAnimInit, kCounter, kSpriteFill,
                                 kSpriteWords};
        if (c.cell >= 0) want.push_back(kCellWrite);
        want.push_back(kBoxReset);
        for (int i = 0; i < 3; ++i) {
            want.push_back(kLayerCopy);
            want.push_back(kLayerEffect);
        }
        EXPECT_EQ(targets(), want);
        const StubCall init = stubs.calls_to(kInit)[0];
        EXPECT_EQ(init.r[0], 0x10001du);
        EXPECT_EQ(init.r[1], 0xffff8005u);
        EXPECT_EQ(init.r[2], a);
        EXPECT_EQ(stubs.calls_to(kAnimInit)[0].r[0], a + 0x268);
        EXPECT_EQ(stubs.calls_to(kCounter)[0].r[0], 0x10001du);
        EXPECT_EQ(stubs.calls_to(kCounter)[0].r[1], c.selector);
        const StubCall fill = stubs.calls_to(kSpriteFill)[0];
        EXPECT_EQ(fill.r[0], 0x10001du);
        EXPECT_EQ(fill.r[1], 0x8005u);
        EXPECT_EQ(fill.r[2], a + 0x9c);
        EXPECT_EQ(fill.r[3], kFighter + 0x9c);
        const StubCall words = stubs.calls_to(kSpriteWords)[0];
        EXPECT_EQ(words.r[0], a + 0x9c);
        EXPECT_EQ(words.r[1], 0xffffffffu);
        EXPECT_EQ(words.r[2], 0u);
        if (c.cell >= 0) {
            const StubCall cell = stubs.calls_to(kCellWrite)[0];
            EXPECT_EQ(cell.r[0], a + 0x28c);
            EXPECT_EQ(cell.r[1], 1u);
            EXPECT_EQ(cell.r[2], u32(c.cell));
        }
        const std::vector<StubCall> copies = stubs.calls_to(kLayerCopy);
        const std::vector<StubCall> effects = stubs.calls_to(kLayerEffect);
        for (u32 i = 0; i < 3; ++i) {
            EXPECT_EQ(copies[i].r[0], a + 0x29c + 40 * i);
            EXPECT_EQ(copies[i].r[1], kFighter + 0x29c + 40 * i);
            EXPECT_EQ(effects[i].stack[0], a + 0x2b4 + 40 * i);
            EXPECT_EQ(effects[i].r[0], c.mode == 3 ? 9u : c.mode == 0 ? 1u : c.mode == 1 ? 2u : 3u);
            EXPECT_EQ(effects[i].r[1], c.mode == 3 ? 0xffffu : 0u);
            EXPECT_EQ(effects[i].r[2], c.mode == 3 ? 0x1000u : 0u);
        }
        EXPECT_EQ(mem.get32(a + actor::kObjectTask), kObjectTask);
        EXPECT_EQ(mem.get16(a + 0), 40);
        EXPECT_EQ(mem.get16(a + 2), 50);
        EXPECT_EQ(mem.get32(a + kDrawOrder), 0x40200000u);  // 2.5
        EXPECT_EQ(mem.get8(a + kCreationSelector), c.selector);
        EXPECT_EQ(mem.get32(a + actor::kAnchorOffsetX), 0x11u);
        EXPECT_EQ(mem.get32(a + actor::kAnchorOffsetY), 0x22u);
        EXPECT_EQ(mem.get8(a + actor::kFacing), 3);
        EXPECT_EQ(mem.get32(a + actor::kScaleX), 0x3f800000u);
        EXPECT_EQ(mem.get32(a + actor::kScaleY), 0x40000000u);
        EXPECT_EQ(mem.get32(a + actor::kDescriptorE4), 0x10003fu);
        EXPECT_EQ(mem.get16(a + kLifetime266), 0x1e);
        EXPECT_EQ(mem.get8(a + kLayerIndex298), c.layer298_after);
        for (u32 i = 0; i < 10; ++i) EXPECT_EQ(mem.get8(a + kAnimationBytes + i), 0xa0 + i);
        EXPECT_EQ(mem.get16(a + kTrailCursor), 0);
        EXPECT_EQ(mem.get16(kRecord + kSpawnCount), 1);
        if (!c.boxes) {
            EXPECT_EQ(mem.get16(a + actor::kBoxFlags3a4), 0x20);
            EXPECT_EQ(mem.get8(a + actor::kActiveBoxMask), 0);
            EXPECT_EQ(mem.get8(a + actor::kCollisionBoxes), 0);
            continue;
        }
        // Animation bytes +0x280 = 0xa2, +0x283 = 0xa5, +0x285 = 0xa7, +0x286 = 0xa8.
        EXPECT_EQ(mem.get16(a + actor::kBoxFlags3a4), 0x28);
        EXPECT_EQ(mem.get8(a + actor::kActiveBoxMask), (0xa7 & 0x3f) | (0xa5 & 0xc0));
        EXPECT_EQ(mem.get8(a + actor::kBoxBits3a1), (0xa5 >> 6) | ((0xa8 >> 4) & 0x0c));
        EXPECT_EQ(mem.get8(a + actor::kBoxState3a0), 0xa2);
        EXPECT_EQ(mem.get8(a + actor::kBoxBits3a2), 0x05);
        EXPECT_EQ(mem.get8(a + actor::kBoxRefresh39f), 0x3f);
        for (u32 i = 0; i < 4; ++i)
            for (u32 b = 0; b < 10; ++b)
                EXPECT_EQ(mem.get8(a + actor::kCollisionBoxes + 10 * i + b), b == 9 ? 0 : 10 * i + b + 1);
        for (u32 b = 40; b < 70; ++b) EXPECT_EQ(mem.get8(a + actor::kCollisionBoxes + b), 0);
    }
}

TEST_F(AfterimageTask, RunOfFramesFillsTheTrailAndSpawnsEveryInterval) {
    flags(0x200, 0);
    mem.put16(kRecord + kMode, 0);
    mem.put16(kRecord + kSpawnTimer, 1);  // as a start leaves it
    mem.put16(kRecord + kSpawnInterval, 3);
    mem.put16(kRecord + kCellMode, 1);
    std::vector<int> spawned_on;
    for (int frame = 1; frame <= 40; ++frame) {
        mem.put16(kFighter + 0, u16(frame));
        const int before = created;
        step();
        if (created != before) spawned_on.push_back(frame);
    }
    EXPECT_EQ(spawned_on, (std::vector<int>{3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36, 39}));
    EXPECT_EQ(mem.get16(kRecord + kTrailCount), 40);
    EXPECT_EQ(mem.get16(kRecord + kTrailIndex), 40 % 37);
    for (u32 k = 0; k < kTrailLength; ++k) {
        // Entry k holds the last frame written there: frames k + 1 and k + 38.
        const u32 frame = (k + 38 <= 40) ? k + 38 : k + 1;
        EXPECT_EQ(mem.get16(entry(k) + kEntryX), frame) << k;
    }
    EXPECT_EQ(mem.get16(kRecord + kSpawnCount), 13);
}

}  // namespace
}  // namespace orvex::gen::test

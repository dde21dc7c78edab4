// The transfer descriptor rings: allocation under the nesting pool lock, the fills, the
// submission that runs the scheduling pass before it lowers the mask, the engine sequences of
// each mode, the ring precedence of the pass and the serial query.
#include <gtest/gtest.h>

#include "gen/records/gfx_descriptor_pool.h"
#include "gen/tavun_part_01/ta_descriptors.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace pool = gfx_descriptor_pool;

constexpr u32 kTaCtxListInit = 0x8c044320;
constexpr u32 kTaCtxListCont = 0x8c040e20;
constexpr u32 kTcnt0 = 0xffd8000c;

using Writes = std::vector<std::pair<u32, u32>>;

Writes channel2(u32 system, u32 device, u32 bytes) {
    return {{0xffa0002c, 0},          {0xffa00020, system},     {0xffa00028, bytes >> 5},
            {0xffa0002c, 0x12c1},     {0xffa00040, 0x8201},     {0xa05f6800, device},
            {0xa05f6804, bytes},      {0xa05f6808, 1}};
}
Writes pvr_dma(u32 system, u32 device, u32 bytes, u32 direction) {
    return {{0xa05f7c80, 0x6702007f}, {0xa05f7c00, device}, {0xa05f7c04, system},
            {0xa05f7c08, bytes},      {0xa05f7c0c, direction}, {0xa05f7c10, 0},
            {0xa05f7c14, 1},          {0xa05f7c18, 1}};
}
Writes operator+(Writes a, const Writes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class TaDescriptors : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_01" || unit.name == "tavun_part_03")
                for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        stubs.stub(kTaCtxListInit, returns(0xeeee));
        stubs.stub(kTaCtxListCont, returns(0));
        mem.add_device(0xffa00000, 0xffa00100);  // DMAC
        mem.add_device(0xffd80000, 0xffd80100);  // TMU
        mem.add_device(0xa05f6800, 0xa05f8000);  // Holly system block
        mem.add_device(0xa05f8000, 0xa05fa000);  // PVR core registers
        reset_pool();
    }
    // A pool as the start-up leaves it, and a caller with the mask at 3.
    void reset_pool() {
        for (u32 off = 0; off < pool::kPoolBytes; off += 4) mem.put32(pool::kBase + off, 0);
        mem.put32(pool::kBase + pool::kSize, pool::kPoolBytes);
        mem.put32(pool::kBase + pool::kNextSerial, 1);
        mem.clear_logs();
        fill_registers();
        set_imask(3);
    }
    void set_imask(u32 level) { ctx.sr = (ctx.sr & ~0xf0u) | (level << 4); }
    u32 imask() const { return (ctx.sr >> 4) & 15; }
    void ring(u32 n, u16 tail, u16 head, u16 count) {
        mem.record(pool::ring_indexes(n)).half(pool::kTail, tail).half(pool::kHead, head).half(pool::kCount, count);
    }
    u16 ring_word(u32 n, u32 field) const { return mem.get16(pool::ring_indexes(n) + field); }
    // A queued descriptor at a ring's slot.
    void queued(u32 n, u32 i, u32 serial, u32 engine, u32 mode, u32 bytes = 0x100) {
        mem.record(pool::slot(n, i))
            .word(pool::kSerial, serial)
            .word(pool::kEngine, engine)
            .word(pool::kMode, mode)
            .word(pool::kByteCount, bytes)
            .word(pool::kSystemAddress, 0x0c300000 + 0x1000 * n)
            .word(pool::kDeviceAddress, 0x10000000 + n)
            .word(pool::kRing, n)
            .word(pool::kState, pool::kStateQueued);
    }
    Writes device_writes() const {
        Writes out;
        for (const DeviceAccess& a : mem.device_log)
            if (a.write) out.push_back({a.address, u32(a.value)});
        return out;
    }
    u32 alloc(u32 ring_number) {
        ctx.r[4] = ring_number;
        EXPECT_TRUE(run(gfx_ta_desc_alloc));
        return ctx.r[0];
    }
    u32 submit(u32 desc) {
        ctx.r[4] = desc;
        EXPECT_TRUE(run(gfx_ta_desc_submit));
        return ctx.r[0];
    }
};

TEST_F(TaDescriptors, AllocationTakesTheTailSlotAndNumbersIt) {
    struct Case {
        const char* name;
        u32 ring;
        u16 tail, count;
        u32 serial;      // next_serial before
        u32 depth;       // lock depth before (1: mask already 15, saved 6)
        bool granted;
        u32 next_serial;
    };
    const Case cases[] = {
        {"first after start-up", 0, 0, 0, 1, 0, true, 2},
        {"tail wraps and serial runs back to 1", 1, 31, 5, 0x7fffffff, 0, true, 1},
        {"nested allocation keeps the saved mask", 2, 7, 3, 40, 1, true, 41},
        {"full ring", 2, 4, 32, 9, 0, false, 9},
        {"no such ring", 3, 0, 0, 9, 0, false, 9},
        {"full ring while nested", 0, 0, 32, 9, 1, false, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_pool();
        if (c.ring < 3) ring(c.ring, c.tail, 0, c.count);
        mem.put32(pool::kBase + pool::kNextSerial, c.serial);
        mem.put32(pool::kBase + pool::kLockDepth, c.depth);
        mem.put32(pool::kBase + pool::kSavedImask, c.depth ? 6 : 0);
        if (c.depth) set_imask(15);
        const u32 desc = c.ring < 3 ? pool::slot(c.ring, c.tail) : 0;
        for (u32 off = 0; off < 64 && c.ring < 3; off += 4) mem.put32(desc + off, 0xdeadbeef);
        const sh4::Ctx before = regs();

        const u32 got = alloc(c.ring);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        EXPECT_EQ(mem.get32(pool::kBase + pool::kNextSerial), c.next_serial);
        if (!c.granted) {
            EXPECT_EQ(got, 0u);
            EXPECT_EQ(imask(), c.depth ? 15u : 3u);
            EXPECT_EQ(mem.get32(pool::kBase + pool::kLockDepth), c.depth);
            if (c.ring < 3) EXPECT_EQ(ring_word(c.ring, pool::kCount), c.count);
            continue;
        }
        EXPECT_EQ(got, desc);
        EXPECT_EQ(imask(), 15u);
        EXPECT_EQ(mem.get32(pool::kBase + pool::kLockDepth), c.depth + 1);
        EXPECT_EQ(mem.get32(pool::kBase + pool::kSavedImask), c.depth ? 6u : 3u);
        EXPECT_EQ(ring_word(c.ring, pool::kTail), (c.tail + 1) & 31);
        EXPECT_EQ(ring_word(c.ring, pool::kCount), c.count + 1);
        EXPECT_EQ(mem.get32(desc + pool::kSerial), c.serial);
        EXPECT_EQ(mem.get32(desc + pool::kState), pool::kStateAllocated);
        EXPECT_EQ(mem.get32(desc + pool::kRing), c.ring);
        for (u32 off = 4; off < 64; off += 4)
            if (off != pool::kState && off != pool::kRing) EXPECT_EQ(mem.get32(desc + off), 0u) << off;
    }
}

TEST_F(TaDescriptors, FillsPairModeEngineAndEvents) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        u32 direction;
        u32 system, device, mode, engine, expected, param0;
    };
    const Case cases[] = {
        {"read-back, direction 1", fn_8c0269c0, 1, 0x0c200000, 0x05080000, 6, 1, 0x4000, 1},
        {"upload, direction 0", fn_8c0269c0, 0, 0x0c080000, 0x05200000, 6, 1, 0x4000, 0},
        {"direct texture path", fn_8c026a20, 0, 0x0c080000, 0x11200000, 0, 8, 0x8000, 0xabcd},
    };
    const u32 desc = pool::slot(1, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(desc + pool::kParam0, 0xabcd);
        mem.put16(desc + pool::kSeenEvents, 0x55);
        ctx.r[4] = desc;
        ctx.r[5] = c.fn == fn_8c026a20 ? 0x200000 : 0x0c200000 * c.direction + 0x200000 * (1 - c.direction);
        ctx.r[6] = c.fn == fn_8c026a20 ? 0x0c080000 : 0x0c080000 * (1 - c.direction) + 0x80000 * c.direction;
        ctx.r[7] = 0x4000;
        ctx.r[15] -= 4;
        mem.put32(ctx.r[15], c.direction);
        mem.clear_logs();
        ASSERT_TRUE(run(c.fn));
        ctx.r[15] += 4;
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(mem.get32(desc + pool::kSystemAddress), c.system);
        EXPECT_EQ(mem.get32(desc + pool::kDeviceAddress), c.device);
        EXPECT_EQ(mem.get32(desc + pool::kByteCount), 0x4000u);
        EXPECT_EQ(mem.get32(desc + pool::kMode), c.mode);
        EXPECT_EQ(mem.get32(desc + pool::kEngine), c.engine);
        EXPECT_EQ(mem.get16(desc + pool::kExpectedEvents), c.expected);
        EXPECT_EQ(mem.get16(desc + pool::kSeenEvents), 0u);
        EXPECT_EQ(mem.get32(desc + pool::kParam0), c.param0);
        for (const StoreRecord& s : mem.stores) EXPECT_EQ(s.pc, c.fn == fn_8c026a20 ? 0x8c026a20u : 0x8c0269c0u);
        EXPECT_EQ(mem.stores.back().address, desc + pool::kSeenEvents);
    }
}

TEST_F(TaDescriptors, StartProgramsTheEngineOfEachMode) {
    struct Case {
        const char* name;
        u32 mode, engine;
        Writes writes;
        u32 list_calls;  // set-up call target, or 0
    };
    const u32 s = 0x0c300000, d = 0x10000000, n = 0x100;
    const Writes yuv = {{0xa05f8008, 1}, {0xa05f8008, 0}, {0xa05f814c, 0x222}, {0xa05f8148, 0x111}};
    const Case cases[] = {
        {"mode 0", 0, 9, channel2(s, d, n), 0},
        {"mode 1 resets the lists first", 1, 9, channel2(s, d, n), kTaCtxListInit},
        {"mode 2 continues the lists first", 2, 9, channel2(s, d, n), kTaCtxListCont},
        {"mode 3 sets up the YUV converter", 3, 8, yuv + channel2(s, d, n), 0},
        {"mode 4 on channel 2", 4, 8, channel2(s, d, n), 0},
        {"mode 4 on PVR-DMA takes param3", 4, 0, pvr_dma(s, d, n, 0x444), 0},
        {"mode 5", 5, 0, pvr_dma(s, d, n, 0x111), 0},
        {"mode 6", 6, 1, pvr_dma(s, d, n, 0x111), 0},
        {"mode 7", 7, 0, pvr_dma(s, d, n, 0x111), 0},
        {"unknown mode programs nothing", 8, 8, {}, 0},
    };
    const u32 desc = pool::slot(0, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        queued(0, 5, 77, c.engine, c.mode, n);
        mem.record(desc).word(pool::kParam0, 0x111).word(pool::kParam1, 0x222).word(pool::kParam3, 0x444);
        mem.queue_reads(kTcnt0, {0x00abcdef});
        mem.clear_logs();
        stubs.calls.clear();
        ctx.r[4] = desc;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(gfx_ta_xfer_start));
        // The device writes, minus the discarded CHCR2 read and the TCNT0 read.
        EXPECT_EQ(device_writes(), c.writes);
        EXPECT_EQ(mem.get32(desc + pool::kTime), 0x00abcdefu);
        EXPECT_EQ(mem.get32(desc + pool::kState), pool::kStateTransferring);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        const auto list_calls = stubs.calls;
        ASSERT_EQ(list_calls.size(), c.list_calls ? 1u : 0u);
        if (c.list_calls) {
            EXPECT_EQ(list_calls[0].target, c.list_calls);
            EXPECT_EQ(list_calls[0].r[0], 0x111u);
        }
        // The time stamp is read after the hardware was started.
        ASSERT_FALSE(mem.device_log.empty());
        EXPECT_EQ(mem.device_log.back().address, kTcnt0);
    }
}

TEST_F(TaDescriptors, PassServesRingZeroBeforeRingOneAndRingTwoAfterThem) {
    struct Case {
        const char* name;
        u32 ch2_owner, pvr_owner;
        bool ring0, ring1, ring2;     // a queued head in each ring
        u32 ring0_engine, ring1_engine, ring2_engine;
        std::vector<u32> started;     // rings whose heads start, in order
    };
    const Case cases[] = {
        {"both engines idle", 0, 0, true, true, true, 8, 0, 0, {0, 2}},
        {"ring 0 waits on channel 2 and holds ring 1 back", 0x1, 0, true, true, true, 8, 0, 0, {2}},
        {"ring 1 when ring 0 is empty", 0, 0, false, true, true, 8, 0, 8, {1, 2}},
        {"ring 2 finds the engine just claimed", 0, 0, true, false, true, 8, 0, 8, {0}},
        {"nothing queued", 0, 0, false, false, false, 8, 8, 8, {}},
        {"both engines busy", 0x1, 0x2, true, true, true, 8, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_pool();
        mem.put32(pool::kBase + pool::kCh2Owner, c.ch2_owner);
        mem.put32(pool::kBase + pool::kPvrDmaOwner, c.pvr_owner);
        const bool queued_in[3] = {c.ring0, c.ring1, c.ring2};
        const u32 engines[3] = {c.ring0_engine, c.ring1_engine, c.ring2_engine};
        for (u32 n = 0; n < 3; ++n) {
            if (!queued_in[n]) continue;
            ring(n, 12, 10, 2);  // head 10, one more behind it
            queued(n, 10, 100 + n, engines[n], engines[n] & 8 ? 0 : 5);
            queued(n, 11, 200 + n, engines[n], engines[n] & 8 ? 0 : 5);
        }
        mem.queue_reads(kTcnt0, {0x5000, 0x4000});
        ASSERT_TRUE(run(gfx_ta_xfer_schedule));
        EXPECT_EQ(ctx.r[0], 0u);
        std::vector<u32> started;
        for (u32 n = 0; n < 3; ++n) {
            const u32 head = pool::slot(n, 10);
            const bool did = queued_in[n] && mem.get32(head + pool::kState) == pool::kStateTransferring;
            EXPECT_EQ(mem.get32(pool::slot(n, 11) + pool::kState), queued_in[n] ? pool::kStateQueued : 0u);
            EXPECT_EQ(mem.get32(pool::kBase + pool::kInFlight + 4 * n), did ? head : 0u);
            if (did) {
                started.push_back(n);
                const u32 owner = engines[n] & 8 ? pool::kCh2Owner : pool::kPvrDmaOwner;
                EXPECT_EQ(mem.get32(pool::kBase + owner), head);
            }
        }
        EXPECT_EQ(started, c.started);
    }
}

TEST_F(TaDescriptors, NestedAllocationsStartOnlyAtTheOutermostSubmit) {
    const u32 a = alloc(0);
    ctx.r[4] = a;
    ctx.r[5] = 0x1000;
    ctx.r[6] = 0x0c100000;
    ctx.r[7] = 0x800;
    ASSERT_TRUE(run(fn_8c026a20));
    const u32 b = alloc(2);
    ctx.r[4] = b;
    ctx.r[5] = 0x0c200000;
    ctx.r[6] = 0x40000;
    ctx.r[7] = 0x200;
    ctx.r[15] -= 4;
    mem.put32(ctx.r[15], 1);
    ASSERT_TRUE(run(fn_8c0269c0));
    ctx.r[15] += 4;
    ASSERT_EQ(mem.get32(a + pool::kSerial), 1u);
    ASSERT_EQ(mem.get32(b + pool::kSerial), 2u);
    mem.clear_logs();

    EXPECT_EQ(submit(b), 2u);
    EXPECT_TRUE(device_writes().empty());
    EXPECT_EQ(imask(), 15u);
    EXPECT_EQ(mem.get32(pool::kBase + pool::kLockDepth), 1u);
    EXPECT_EQ(mem.get32(b + pool::kState), pool::kStateQueued);

    // The outermost submit starts both heads while the mask is still 15.
    u32 mask_at_start = 0;
    hooks.on_poll_at(0x8c026260, [&](sh4::Ctx& c, Memory&) { mask_at_start = (c.sr >> 4) & 15; });
    ctx.deadline = 0;
    hooks.poll_every_check = true;
    mem.queue_reads(kTcnt0, {0x9000, 0x8000});
    EXPECT_EQ(submit(a), 1u);
    EXPECT_EQ(mask_at_start, 15u);
    EXPECT_EQ(imask(), 3u);
    EXPECT_EQ(mem.get32(pool::kBase + pool::kLockDepth), 0u);
    EXPECT_EQ(device_writes(), channel2(0x0c100000, 0x11001000, 0x800) + pvr_dma(0x0c200000, 0x05040000, 0x200, 1));
    EXPECT_EQ(mem.get32(a + pool::kState), pool::kStateTransferring);
    EXPECT_EQ(mem.get32(b + pool::kState), pool::kStateTransferring);
    EXPECT_EQ(mem.get32(pool::kBase + pool::kCh2Owner), a);
    EXPECT_EQ(mem.get32(pool::kBase + pool::kPvrDmaOwner), b);
}

TEST_F(TaDescriptors, PassRefusesWhileTheLockIsHeld) {
    mem.put32(pool::kBase + pool::kLockDepth, 1);
    ring(0, 1, 0, 1);
    queued(0, 0, 5, 8, 0);
    ASSERT_TRUE(run(gfx_ta_xfer_schedule));
    EXPECT_EQ(ctx.r[0], pool::kLocked);
    EXPECT_TRUE(mem.device_log.empty());
    EXPECT_EQ(mem.get32(pool::slot(0, 0) + pool::kState), pool::kStateQueued);
}

TEST_F(TaDescriptors, SerialQueryScansTheLiveSlotsOfEveryRing) {
    ring(0, 2, 0, 2);
    queued(0, 0, 10, 8, 0);
    queued(0, 1, 11, 8, 0);
    mem.put32(pool::slot(0, 2) + pool::kSerial, 12);  // retired, behind the tail
    ring(1, 2, 30, 4);                                // wraps
    queued(1, 30, 20, 8, 0);
    queued(1, 31, 21, 8, 0);
    queued(1, 0, 22, 8, 0);
    queued(1, 1, 23, 8, 0);
    ring(2, 6, 5, 1);
    queued(2, 5, 30, 0, 6);
    mem.put32(pool::slot(2, 4) + pool::kSerial, 0);
    struct Case {
        u32 serial, result;
    };
    const Case cases[] = {{10, 256}, {11, 256}, {12, 257}, {22, 256}, {23, 256}, {30, 256},
                          {0, 257},  {31, 257}, {0xfffffff6, 257}, {0x80000000, 257}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serial);
        mem.clear_logs();
        ctx.r[4] = c.serial;
        ASSERT_TRUE(run(fn_8c0260e0));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(imask(), 3u);
        EXPECT_TRUE(mem.stores.empty());
    }
}

TEST_F(TaDescriptors, SerialQueryPollsWithTheMaskRaised) {
    ring(2, 3, 0, 3);
    for (u32 i = 0; i < 3; ++i) queued(2, i, 40 + i, 0, 6);
    std::vector<u32> masks;
    hooks.poll_every_check = true;
    ctx.deadline = 0;
    hooks.on_poll_at(0x8c026140, [&](sh4::Ctx& c, Memory&) { masks.push_back((c.sr >> 4) & 15); });
    ctx.r[4] = 42;
    ASSERT_TRUE(run(fn_8c0260e0));
    EXPECT_EQ(ctx.r[0], 256u);
    EXPECT_EQ(masks, (std::vector<u32>{15, 15}));
    EXPECT_EQ(imask(), 3u);
}

TEST_F(TaDescriptors, AccessorsReadTimeAndSetCallback) {
    const u32 desc = pool::slot(0, 9);
    mem.put32(desc + pool::kTime, 0x1234);
    ctx.r[4] = desc;
    EXPECT_EQ(run_cycles(fn_8c0260c0), 4u);  // entry, the load, the return
    EXPECT_EQ(ctx.r[0], 0x1234u);
    ctx.r[5] = 0x8c0ab000;
    mem.clear_logs();
    ASSERT_TRUE(run(gfx_ta_desc_set_callback));
    ASSERT_EQ(mem.stores.size(), 1u);
    EXPECT_EQ(mem.stores[0], (StoreRecord{desc + pool::kCallback, 4, 0x8c0ab000, 0x8c0269a0}));
}

}  // namespace
}  // namespace orvex::gen::test

#pragma once

// A frame scheduler fixture: the eight frame nodes, the slot sets and scheduler words as the
// render-pass set-up leaves them, the lower graphics library stubbed (each stub records its
// calls) and the scheduler's own routines, the descriptor rings and the C runtime running.

#include <deque>
#include <vector>

#include "gen/records/frame_scheduler.h"
#include "gen/records/gfx_pass_state.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {

namespace fs = frame_scheduler;
namespace gs = gfx_pass_state;

// Lower-library routines the scheduler calls.
inline constexpr u32 kSetBit3 = 0x8c045906, kSetPairA = 0x8c0445e0, kSetPairB = 0x8c04461e;
inline constexpr u32 kSetLow3 = 0x8c045860, kSetLow16 = 0x8c044160, kSetCallback = 0x8c044040;
inline constexpr u32 kSetMode = 0x8c043ec0, kTileBuild = 0x8c04108a, kDisplayUpdate = 0x8c040d20;
inline constexpr u32 kFbSetSof = 0x8c0418f6, kPlanePack = 0x8c043a00, kEventSetter = 0x8c040da0;
inline constexpr u32 kContextRelease = 0x8c045c00, kFbRelease = 0x8c0418c0, kListBuild = 0x8c041460;
inline constexpr u32 kEnlarge = 0x8c043940, kPhaseDispatch = 0x8c043ca0, kResetCore = 0x8c043d14;
inline constexpr u32 kPoolHookSetter = 0x8c043e40, kStateApply = 0x8c047760, kRenderStart = 0x8c0444e0;
inline constexpr u32 kRenderStartAt = 0x8c0443e0, kFogFlush = 0x8c0452e0, kListDescInit = 0x8c044100;
inline constexpr u32 kSetList = 0x8c043ea0, kPaletteFlush = 0x8c026b18, kReadField = 0x8c0266a0;
inline constexpr u32 kDrainAndReset = 0x8c02a200;
inline constexpr u32 kTaCtxListInit = 0x8c044320, kTaCtxListCont = 0x8c040e20;
inline constexpr u32 kDescTag = 0x8c043ea4, kContextQuery = 0x8c042600;
inline constexpr u32 kTcnt0 = 0xffd8000c;

inline constexpr u32 kCtx0 = 0x8c300000, kCtx1 = 0x8c300400;
inline constexpr u32 kFb0 = 0x8c310000;  // framebuffer record k at kFb0 + 0x40 k

constexpr u32 fb_record(u32 k) { return kFb0 + 0x40 * k; }

// Scripted TCNT0 reads for runs of several cases: the values in order, the last one repeating.
struct TimerScript : DeviceModel {
    std::deque<u32> values{0};
    u64 read(u32, u32) override {
        const u32 v = values.front();
        if (values.size() > 1) values.pop_front();
        return v;
    }
    void write(u32, u32, u64) override {}
    void set(std::vector<u32> v) { values.assign(v.begin(), v.end()); }
};

class FrameFixture : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_01" || unit.name == "tavun_part_15" || unit.name == "tavun_part_02")
                for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        stubs.allow(0x8c040694);  // the descriptor clear
        for (u32 target : {kSetBit3, kSetPairA, kSetPairB, kSetLow3, kSetLow16, kSetCallback, kSetMode,
                           kTileBuild, kDisplayUpdate, kFbSetSof, kPlanePack, kEventSetter,
                           kContextRelease, kFbRelease, kListBuild, kEnlarge, kPhaseDispatch,
                           kResetCore, kPoolHookSetter, kStateApply, kRenderStart, kRenderStartAt,
                           kFogFlush, kListDescInit, kSetList, kPaletteFlush, kReadField,
                           kDrainAndReset, kTaCtxListInit, kTaCtxListCont, kDescTag, kContextQuery})
            if (target != kPhaseDispatch || stub_phase_dispatch()) stubs.stub(target, returns(0));
        // The lower library's TA list fill, as it fills the descriptor.
        StubResult fill;
        fill.r0 = 0;
        fill.action = [](sh4::Ctx& c, Memory& m) {
            const u32 d = c.r[4];
            m.write32(d + 48, c.r[5]);
            m.write32(d + 16, c.r[6]);
            m.write32(d + 20, 0x10000000);
            m.write32(d + 12, c.r[7]);
            m.write32(d + 8, m.read32(c.r[15]));
            m.write32(d + 4, 9);
            m.write16(d + 28, u16(m.read32(c.r[15] + 4) | 0x8000));
        };
        stubs.stub(kListDescInit, fill);
        mem.add_device_model(kTcnt0, kTcnt0 + 4, timer);
        mem.add_device(0xffa00000, 0xffa00100);  // DMAC
        mem.add_device(0xffd80000, 0xffd80100);  // TMU
        mem.add_device(0xa05f6800, 0xa05f8000);  // Holly system block
        mem.add_device(0xa05f8000, 0xa05fa000);  // PVR core registers
        mem.put32(0x8c15ca80, 6208);             // the descriptor pool after start-up
        mem.put32(0x8c15ca84, 1);
        // As the render-pass set-up leaves the scheduler.
        mem.put32(fs::slot_count(fs::kListSlots), 2);
        mem.put32(fs::slot_count(fs::kContextSlots), 2);
        mem.put32(fs::slot_count(fs::kFbSlots), 3);
        mem.put32(fs::kContextTable, kCtx0);
        mem.put32(fs::kContextTable + 4, kCtx1);
        for (u32 k = 0; k < 4; ++k) {
            mem.put32(fs::kFbTable + 4 * k, fb_record(k));
            mem.record(fb_record(k)).word(12, 640).word(16, 480).word(28, 0x200000 * k);
        }
        mem.put32(fs::kShownFb, 0xffffffff);
        mem.put32(fs::kPassCount, 1);
        mem.put32(gs::kBase + gs::kContexts, kCtx0);
        mem.put32(gs::kBase + gs::kContexts + 4, kCtx1);
        mem.put32(gs::kBase + gs::kWatchdogReload, 30);
        mem.put32(gs::kBase + gs::kPixelFormat, 1);
        mem.put32(gs::kBase + gs::kScaleIndex, 2);
        fill_registers();
    }

    TimerScript timer;

    // Fixtures that run the real frame-phase dispatch over a phase table say so.
    virtual bool stub_phase_dispatch() const { return true; }

    u32 node(u32 i) const { return fs::node(i); }
    // A node in use with no slots, linked after `prev` (0 = head).
    void node_in_use(u32 i, u32 state, u32 prev = 0, u32 retire_state = 8) {
        mem.record(node(i))
            .word(fs::kInUse, 1)
            .word(fs::kState, state)
            .word(fs::kRetireState, retire_state)
            .word(fs::kPrev, prev)
            .word(fs::kNext, 0)
            .word(fs::kListSlot, 0xffffffff)
            .word(fs::kContextSlot, 0xffffffff)
            .word(fs::kFbLock, 0xffffffff)
            .word(fs::kTargetKind, 1)
            .word(fs::kRenderCtx, kCtx0);
        if (prev) mem.put32(prev + fs::kNext, node(i));
    }
    void set_imask(u32 level) { ctx.sr = (ctx.sr & ~0xf0u) | (level << 4); }
    u32 imask() const { return (ctx.sr >> 4) & 15; }
    u32 gfx(u32 offset) const { return mem.get32(gs::kBase + offset); }

    // The stub calls, as targets in order.
    std::vector<u32> call_targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
    // The stores into one word, in order.
    std::vector<u32> stores_to(u32 address) const {
        std::vector<u32> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address == address) out.push_back(u32(s.value));
        return out;
    }
};

}  // namespace orvex::gen::test

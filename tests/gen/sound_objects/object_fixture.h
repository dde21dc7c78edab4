#pragma once

// The fixture of the sound object tests: the voice module, stream table, sound-file and timing
// callees stubbed with made-up handles, source objects whose release and reset methods are
// stubs, and every stub call noted with the critical-section depth it saw.

#include <vector>

#include "gen/records/sound_object.h"
#include "tests/gen/sound/sound_fixture.h"

namespace orvex::gen::test {

namespace so = sound::object;

class SoundObjectTest : public SoundTest {
protected:
    // Callees by address.
    static constexpr u32 kNewBuffer = 0x8c038308, kNewSlot = 0x8c0343a0, kNewVoice = 0x8c034248,
                         kNewTiming = 0x8c0360e8, kReleaseVoice = 0x8c03424e,
                         kReleaseSlot = 0x8c0344a0, kFileEnd = 0x8c034e12,
                         kReleaseTiming = 0x8c036184, kClearMeter = 0x8c033a16,
                         kSetSlotSource = 0x8c0344d8, kRestartSlot = 0x8c0344ec,
                         kStopSlot = 0x8c034502, kVoiceOnOff = 0x8c03426c,
                         kVoicesRun = 0x8c034272, kFileCancel = 0x8c034ef0,
                         kFinishTiming = 0x8c03638a;
    // Source objects share one method table whose release and reset are stubs.
    static constexpr u32 kMethods = 0x8c3f0000, kReleaseMethod = 0x8c3f1000,
                         kResetMethod = 0x8c3f1010;
    static constexpr u32 kSources = 0x8c3e0000;  // source objects, 0x40 apart
    static constexpr u32 kSlot = 0x8c3d0000, kVoice = 0x8c3d1000, kTiming = 0x8c3d2000,
                         kFileRecord = 0x8c3d3000;
    static constexpr u32 kLockDepth = 0x8c121c68;

    void SetUp() override {
        SoundTest::SetUp();
        // The critical section and the object routines that call each other run translated.
        for (u32 a : {0x8c033c68u, 0x8c033c90u, 0x8c01db56u, 0x8c01dcacu, 0x8c01dd38u,
                      0x8c01ddf2u, 0x8c01dea0u, 0x8c01def2u, 0x8c01df64u, 0x8c01ded2u,
                      0x8c01e158u, 0x8c01e176u})
            stubs.allow(a);
        mem.put32(kLockDepth, 0);
        mem.put32(kMethods + so::kMethodRelease, kReleaseMethod);
        mem.put32(kMethods + so::kMethodReset, kResetMethod);
        for (u32 k = 0; k < 16; ++k) mem.put32(source(k), kMethods);
        next_buffer = 0;
        buffer_pool = 16;
        StubResult buffer;
        buffer.action = [this](sh4::Ctx& c, Memory&) {
            c.r[0] = next_buffer < buffer_pool ? source(next_buffer++) : 0;
        };
        noting(kNewBuffer, buffer);
        if (stub_stream_table) {
            noting(kNewSlot, returns(kSlot));
            for (u32 a : {kReleaseSlot, kSetSlotSource, kRestartSlot, kStopSlot}) noting(a, returns(0));
        } else {
            for (u32 a : {kNewSlot, kReleaseSlot, kSetSlotSource, kRestartSlot, kStopSlot})
                stubs.allow(a);
        }
        noting(kNewVoice, returns(kVoice));
        noting(kNewTiming, returns(kTiming));
        for (u32 a : {kReleaseVoice, kFileEnd, kReleaseTiming, kClearMeter, kVoiceOnOff,
                      kVoicesRun, kFileCancel, kFinishTiming, kReleaseMethod, kResetMethod})
            noting(a, returns(0));
        mem.put32(so::kTickCount, 0x777);
    }
    static u32 source(u32 k) { return kSources + 0x40 * k; }
    static u32 object(u32 k) { return so::kTable + so::kSize * k; }

    // Stubs `target` with `result`, noting the critical-section depth at each call.
    void noting(u32 target, StubResult result) {
        auto inner = result.action;
        result.action = [this, inner](sh4::Ctx& c, Memory& m) {
            depths.push_back(m.read32(kLockDepth));
            if (inner) inner(c, m);
        };
        stubs.stub(target, result);
    }
    // The stub calls in order as (target, r4).
    std::vector<std::pair<u32, u32>> calls_with_r4() const {
        std::vector<std::pair<u32, u32>> out;
        for (const StubCall& c : stubs.calls) out.emplace_back(c.target, c.r[0]);
        return out;
    }
    void start_case() {
        stubs.calls.clear();
        depths.clear();
        mem.clear_logs();
        fill_registers();
    }
    // Runs `fn` with r4-r6 and checks the callee-saved registers and the balanced lock; the
    // scratch float registers fr0 to fr`scratch_floats` - 1 and fpul may change.
    void call(GuestFn fn, u32 r4, u32 r5 = 0, u32 r6 = 0, int scratch_floats = 0) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn));
        if (scratch_floats > 0) before.fpul = ctx.fpul;
        for (int n = 0; n < scratch_floats; ++n) before.fr[n] = ctx.fr[n];
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        EXPECT_EQ(mem.get32(kLockDepth), 0u);
    }
    // A built object `k` with its parts, in use, stopped.
    u32 place_object(u32 k, u32 channels = 2) {
        const u32 o = object(k);
        for (u32 n = 0; n < so::kSize; n += 4) mem.put32(o + n, 0);
        mem.record(o)
            .byte(so::kInUse, 1)
            .byte(so::kChannels, u8(channels))
            .word(so::kStream, kSlot)
            .word(so::kVoice, kVoice)
            .word(so::kRing, source(8))
            .word(so::kChannelBuffers, source(9))
            .word(so::kChannelBuffers + 4, channels == 2 ? source(10) : 0)
            .word(so::kTiming, kTiming)
            .half(so::kRingSectors, 94)
            .half(so::kPrebufferSectors, 47);
        return o;
    }

    // Off where the stream table's own routines are under test: they run translated.
    bool stub_stream_table = true;
    u32 next_buffer = 0;
    u32 buffer_pool = 16;  // buffers the pool hands out before it answers 0
    std::vector<u32> depths;  // lock depth at each noted stub call
};

}  // namespace orvex::gen::test

#pragma once

// The fixture of the sound library tests: the library open (control block pointer set) or
// closed, the driver started or not, the word copy's entry tables placed, a caller's SR.IMASK
// of 3, and the translated C runtime and reporter allowed to run.

#include <vector>

#include "gen/records/libc.h"
#include "gen/records/sound.h"
#include "gen/tavun_part_01/kernel_sr.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {

class SoundTest : public GuestTest {
protected:
    static constexpr u32 kReporter = 0x8c0336a8;
    static constexpr u32 kCallerMask = 3;

    void SetUp() override {
        GuestTest::SetUp();
        for (u32 n = 0; n <= 64; n += 4) {
            mem.put32(libc::kMovmemWordTable + n, n == 0 ? 0x8c0fc550 : 0x8c0fc512 + 64 - n);
            mem.put32(libc::kMovmemLongTable + n, 0x8c0fc5ee - n);
        }
        for (u32 a : {kReporter, 0x8c0fc500u, 0x8c0fc8a0u, 0x8c0fc9a4u, 0x8c0fc9f4u, 0x8c1076fcu,
                      0x8c0fc218u, 0x8c021dfeu, 0x8c03293cu})
            stubs.allow(a);
        kernel::set_imask(ctx, kCallerMask);
    }
    void open_library(bool started = true) {
        mem.put32(sound::kSystemPointer, sound::kSystem);
        mem.put32(sound::kDriverStarted, started ? 1 : 0);
    }
    u32 field(u32 offset) const { return mem.get32(sound::kSystem + offset); }
    void set_field(u32 offset, u32 v) { mem.put32(sound::kSystem + offset, v); }
    // Records SR.IMASK at each call of a stub, and makes it return `r0`.
    void stub_seeing_mask(u32 target, std::vector<u32>& masks, u32 r0 = 0) {
        StubResult s;
        s.r0 = r0;
        s.action = [&masks](sh4::Ctx& c, Memory&) { masks.push_back(kernel::imask(c)); };
        stubs.stub(target, s);
    }
    // The targets of the stub calls, in order.
    std::vector<u32> call_targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
    // The stores outside the stack, in order.
    std::vector<StoreRecord> data_stores() const {
        std::vector<StoreRecord> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address < kStackTop - 256 || s.address >= kStackTop) out.push_back(s);
        return out;
    }
    // Sound RAM and the ARM7 reset register behind stubs of the kernel's G2 block copies
    // (fn_8c03a4a0 reads, fn_8c03a60c writes; element steps from the two stacked words) and of
    // the library's byte and word readers fn_8c04be14 and fn_8c04bd40.
    void stub_sound_ram() {
        aica.assign(sound::kSoundRamSize, 0);
        StubResult read;
        read.r0 = 0;
        read.action = [this](sh4::Ctx& c, Memory& m) { g2_copy(c, m, true); };
        stubs.stub(0x8c03a4a0, read);
        StubResult write;
        write.r0 = 0;
        write.action = [this](sh4::Ctx& c, Memory& m) { g2_copy(c, m, false); };
        stubs.stub(0x8c03a60c, write);
        StubResult byte;
        byte.r0 = 0;
        byte.action = [this](sh4::Ctx& c, Memory& m) {
            if (c.r[4] < sound::kSoundRamSize) m.write8(c.r[5], aica[c.r[4]]);
        };
        stubs.stub(0x8c04be14, byte);
        StubResult word;
        word.r0 = 0;
        word.action = [this](sh4::Ctx& c, Memory& m) {
            if (c.r[4] < sound::kSoundRamSize) m.write32(c.r[5], aica_word(c.r[4]));
        };
        stubs.stub(0x8c04bd40, word);
    }
    u32 aica_word(u32 offset) const {
        return u32(aica[offset]) | u32(aica[offset + 1]) << 8 | u32(aica[offset + 2]) << 16 |
               u32(aica[offset + 3]) << 24;
    }
    void set_aica_word(u32 offset, u32 v) {
        for (u32 i = 0; i < 4; ++i) aica[offset + i] = u8(v >> (8 * i));
    }
    std::vector<u8> aica;
    u32 arm_reset = 0;  // AICA register 0xa0702c00
    std::vector<u32> g2_counts;  // element counts of the G2 copies, in order

    void expect_reported(u32 function, u32 code) const {
        EXPECT_EQ(mem.get32(sound::kLastErrorFunction), function);
        EXPECT_EQ(mem.get32(sound::kLastErrorCode), code);
    }

private:
    // One G2 copy of r7 elements of r6 bytes from r4 to r5.
    void g2_copy(sh4::Ctx& c, Memory& m, bool from_aica) {
        const u32 size = c.r[6];
        const u32 src_step = m.read32(c.r[15]), dst_step = m.read32(c.r[15] + 4);
        u32 src = c.r[4], dst = c.r[5];
        g2_counts.push_back(c.r[7]);
        auto step = [size](u32 a, u32 code) { return code == 1 ? a + size : code == 2 ? a - size : a; };
        for (u32 n = 0; n < c.r[7]; ++n) {
            for (u32 i = 0; i < size; ++i) {
                const u32 from = src + i, to = dst + i;
                u8 v;
                if (from_aica) {
                    v = from - 0xa0702c00 < 4 ? u8(arm_reset >> (8 * (from - 0xa0702c00)))
                                              : aica.at(from - sound::kSoundRam);
                    m.write8(to, v);
                } else {
                    v = m.read8(from);
                    if (to - 0xa0702c00 < 4) {
                        arm_reset = (arm_reset & ~(0xffu << (8 * (to - 0xa0702c00)))) |
                                    u32(v) << (8 * (to - 0xa0702c00));
                    } else {
                        aica.at(to - sound::kSoundRam) = v;
                    }
                }
            }
            src = step(src, src_step);
            dst = step(dst, dst_step);
        }
    }
};

}  // namespace orvex::gen::test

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
                      0x8c0fc218u, 0x8c021dfeu})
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
    void expect_reported(u32 function, u32 code) const {
        EXPECT_EQ(mem.get32(sound::kLastErrorFunction), function);
        EXPECT_EQ(mem.get32(sound::kLastErrorCode), code);
    }
};

}  // namespace orvex::gen::test

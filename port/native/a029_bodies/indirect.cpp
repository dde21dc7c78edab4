// Both bodies charge only their named block cycles (their loads and stores cost nothing
// beyond them), store with the pcs of their storing instructions, load through read_fast, and
// make no poll of their own: their entries poll before they run.
#include "port/native/a029_bodies/indirect.h"

#include "port/native/a029_bodies/calling_body.h"

using namespace tavun::a029_bodies;
using std::uint32_t;

namespace {

class ExactBody {
public:
    ExactBody(UniSec4Regs* regs_, const UniSec4Calls* calls, const UniMemoryCalls* memory, u32 self)
        : regs(checked(regs_, calls, memory, self)), r(regs.r), calls_(calls), memory_(memory) {}

    UniSec4Regs& regs;
    u32* const r;

    u32 ld8u(u32 a) { return memory_->read_fast(memory_->user, a, 8) & 0xff; }
    u32 ld32(u32 a) { return memory_->read_fast(memory_->user, a, 32); }
    void st8(u32 pc, u32 a, u32 v) { memory_->write(memory_->user, pc, a, v & 0xff, 8); }
    void st32(u32 pc, u32 a, u32 v) { memory_->write(memory_->user, pc, a, v, 32); }
    // The block of `cycles` ending in the call, then the call returning to `return_pc`.
    void call(u32 cycles, u32 target, u32 return_pc) {
        regs.cycles += cycles;
        regs.pc = return_pc - 4;
        regs.pr = return_pc;
        calls_->invoke_regs(calls_->user, target, &regs);
    }
    u32 rts(u32 cycles) {
        regs.cycles += cycles;
        regs.pc = regs.pr;
        return r[0];
    }

private:
    static UniSec4Regs& checked(UniSec4Regs* regs, const UniSec4Calls* calls, const UniMemoryCalls* memory, u32 self) {
        if (!regs) body_fault(self, "no register record");
        if (!calls || !calls->invoke_regs) body_fault(self, "no calls table invoke_regs");
        if (!memory || !memory->read_fast || !memory->write) body_fault(self, "no memory table read_fast and write");
        return *regs;
    }

    const UniSec4Calls* calls_;
    const UniMemoryCalls* memory_;
};

constexpr u32 kSpriteRecordInit = 0x8c092c28, kScreenTriangle = 0x8c010978, kStageFlags = 0x8c086f54;
constexpr u32 kRecordWord4 = 4, kRecordWord0 = 0;

}  // namespace

extern "C" {

uint32_t uni_a029_0939b0_regs(UniSec4Regs* regs, const UniSec4Calls* calls, const UniMemoryCalls* memory) {
    ExactBody b(regs, calls, memory, 0x8c0939b0);
    u32* r = b.r;
    r[15] -= 4;
    b.st32(0x8c0939b0, r[15], regs->pr);
    r[15] -= 12;
    b.st32(0x8c0939b4, r[15] + 8, r[4]);
    b.st32(0x8c0939b6, r[15] + 4, r[5]);
    b.st32(0x8c0939b8, r[15], r[6]);
    r[4] = b.ld32(r[15] + 8);
    b.call(8, kSpriteRecordInit, 0x8c0939c0);
    r[2] = b.ld32(r[15] + 8);
    r[3] = b.ld32(r[15] + 4);
    b.st32(0x8c0939c4, r[2] + kRecordWord4, r[3]);
    r[2] = b.ld32(r[15] + 8);
    r[3] = b.ld32(r[15]);
    b.st32(0x8c0939ca, r[2] + kRecordWord0, r[3]);
    r[0] = 0;
    r[15] += 12;
    regs->pr = b.ld32(r[15]);
    r[15] += 4;
    return b.rts(11);
}

// The colour code is the low byte of r4: 2 red, 1 white, anything else black.
uint32_t uni_a029_0bf808_regs(UniSec4Regs* regs, const UniSec4Calls* calls, const UniMemoryCalls* memory) {
    ExactBody b(regs, calls, memory, 0x8c0bf808);
    u32* r = b.r;
    r[15] -= 4;
    b.st32(0x8c0bf808, r[15], regs->pr);
    r[3] = r[15] - 1;
    r[15] -= 4;
    b.st8(0x8c0bf810, r[3], r[4]);
    r[0] = b.ld8u(r[15] + 3);
    regs->t = r[0] == 2;
    u32 colour = 0xffff0000, cycles = 16, return_pc = 0x8c0bf82e;
    if (!regs->t) {
        regs->t = r[0] == 1;
        if (regs->t) {
            colour = 0xffffffff, cycles = 18, return_pc = 0x8c0bf83e;
        } else {
            colour = 0xff000000, cycles = 19, return_pc = 0x8c0bf84e;
        }
    }
    r[3] = kScreenTriangle;
    r[4] = r[5] = r[6] = colour;
    b.call(cycles, kScreenTriangle, return_pc);
    r[3] = kStageFlags;
    r[4] = 0;
    b.call(6, kStageFlags, 0x8c0bf85a);
    r[15] += 4;
    regs->pr = b.ld32(r[15]);
    r[15] += 4;
    return b.rts(4);
}

}  // extern "C"

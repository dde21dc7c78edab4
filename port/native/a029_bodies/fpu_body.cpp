#include "port/native/a029_bodies/fpu_body.h"

#include "port/native/a029_bodies/calling_body.h"

namespace tavun::a029_bodies {

namespace {
constexpr u32 kSz = 1u << 20;

UniExtraFpuRegs& checked(UniExtraFpuRegs* regs, const UniExtraFpuCalls* calls, const UniMemoryCalls* memory,
                         u32 self) {
    if (!regs) body_fault(self, "no register record");
    if (!calls || !calls->call) body_fault(self, "no calls table call");
    if (!memory || !memory->read_fast || !memory->write || !memory->write_plain)
        body_fault(self, "no memory table read_fast, write and write_plain");
    return *regs;
}
}  // namespace

FpuBody::FpuBody(UniExtraFpuRegs* regs_, const UniExtraFpuCalls* calls, const UniMemoryCalls* memory, u32 self_,
                 Cycles cycles)
    : regs(checked(regs_, calls, memory, self_)), r(regs.r), self(self_), calls_(calls), memory_(memory),
      exact_(cycles == Cycles::exact) {
    poll(self);
}

u32 FpuBody::load(u32 a, u32 bits) {
    by_rule(1);
    return memory_->read_fast(memory_->user, a, bits);
}

void FpuBody::store(u32 pc, u32 a, u32 v, u32 bits) {
    by_rule(1);
    memory_->write(memory_->user, pc, a, v, bits);
}

void FpuBody::fst_at(u32 pc, unsigned n, u32 a) {
    if (regs.fpscr & kSz) {
        const unsigned even = n & ~1u;
        memory_->write_plain(memory_->user, a, regs.fr[even]);
        memory_->write_plain(memory_->user, a + 4, regs.fr[even + 1]);
        by_rule(2);
        return;
    }
    st32_at(pc, a, regs.fr[n]);
}

void FpuBody::call(u32 target, u32 return_pc) {
    by_rule(2);
    regs.pc = return_pc - 4;
    regs.pr = return_pc;
    calls_->call(calls_->user, target, &regs);
}

void FpuBody::poll(u32 pc) {
    if (calls_->poll) calls_->poll(calls_->user, pc, &regs);
}

}  // namespace tavun::a029_bodies

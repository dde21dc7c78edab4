#include "port/native/animation/float_operand_regs.h"

#include "port/native/animation/channel_write.h"
#include "port/native/animation/fpu_record.h"
#include "port/native/animation/operation_frame.h"
#include "port/native/animation/register_body.h"

using namespace tavun::animation;
using std::uint32_t;

namespace {

using Body = RegisterBody<UniExtraFpuRegs>;

constexpr uint32_t kConvert = 0x8c095110;
constexpr uint32_t kFloatOperand = 0x8c084c86;
constexpr uint32_t kConverted = 0x8c084caa;  // the float operand's return from the conversion
constexpr uint32_t kScale = 0x8c09514c;      // K, the u8.8 divisor

void require_memory(const UniMemoryCalls* memory, uint32_t address) {
    if (!memory || !memory->read || !memory->write || !memory->read_plain || !memory->write_plain)
        throw std::logic_error(address == kConvert
                                   ? "u8.8 conversion 0x8c095110: incomplete memory table"
                                   : "float operand 0x8c084c86: incomplete memory table");
}

// FMOV.S @Rm,FRn, or with SZ set the even pair as two plain words.
void fld(Body& b, const UniMemoryCalls* memory, unsigned n, uint32_t a) {
    UniExtraFpuRegs& c = b.regs;
    if (!fpu::sz(c)) {
        c.fr[n] = b.ld32(a);
        return;
    }
    const unsigned even = n & ~1u;
    c.fr[even] = memory->read_plain(memory->user, a, 32);
    c.fr[even + 1] = memory->read_plain(memory->user, a + 4, 32);
    b.charge_rule(2);
}

// FMOV.S FRm,@Rn, or with SZ set the even pair as two plain words without a store pc.
void fst(Body& b, const UniMemoryCalls* memory, unsigned n, uint32_t a) {
    UniExtraFpuRegs& c = b.regs;
    if (!fpu::sz(c)) {
        b.st32(a, c.fr[n]);
        return;
    }
    const unsigned even = n & ~1u;
    memory->write_plain(memory->user, a, c.fr[even]);
    memory->write_plain(memory->user, a + 4, c.fr[even + 1]);
    b.charge_rule(2);
}

}  // namespace

extern "C" {

uint32_t uni_extra_u8_8_to_float(UniExtraFpuRegs* regs, const UniExtraFpuCalls* calls,
                                 const UniMemoryCalls* memory) {
    require_memory(memory, kConvert);
    if (!regs) throw std::logic_error("u8.8 conversion 0x8c095110: no record");
    if (calls && calls->poll) calls->poll(calls->user, kConvert, regs);
    Body b(*regs, memory, kConvert, Charge::exact);
    uint32_t* r = b.r;
    b.charge(29);
    r[15] -= 12;
    b.st16(r[15] + 10, r[4]);
    r[3] = (r[4] >> 8) & 0xff;
    r[2] = r[4] & 0xff;
    b.st8(r[15] + 0, r[3]);
    b.st8(r[15] + 1, r[2]);
    regs->fpul = r[2];
    fpu::float_(*regs, 3);
    fld(b, memory, 2, kScale);
    fpu::fdiv(*regs, 2, 3);
    regs->fpul = r[3];
    fpu::float_(*regs, 1);
    fpu::fadd(*regs, 1, 3);
    r[0] = 4;
    fst(b, memory, 3, r[15] + r[0]);
    regs->fr[0] = regs->fr[3];
    r[15] += 12;
    return b.rts();
}

uint32_t uni_extra_aux_operand_float_regs(UniExtraFpuRegs* regs, const UniExtraFpuCalls* calls,
                                          const UniMemoryCalls* memory) {
    require_memory(memory, kFloatOperand);
    if (!regs || !calls || !calls->call)
        throw std::logic_error("float operand 0x8c084c86: no record or no call table");
    if (calls->poll) calls->poll(calls->user, kFloatOperand, regs);
    Body b(*regs, memory, kFloatOperand);
    uint32_t* r = b.r;
    constexpr uint32_t size = 16;
    b.enter();
    b.push(regs->pr);
    operation_frame::open(b, size);
    r[4] = operation_frame::operand(b, size, 0);
    b.charge(2);  // the call
    regs->pc = kConverted - 4;
    regs->pr = kConverted;
    calls->call(calls->user, kConvert, regs);
    if (regs->pc != kConverted) return r[0];  // the conversion left non-locally
    fst(b, memory, 0, r[15]);
    if (const auto k = operation_frame::select(b, size)) {
        fst(b, memory, 0, r[2] + *k + kAuxScale);
        b.st32(r[2] + *k + kAuxWord8, 0);
        b.st32(r[2] + *k + kAuxWord10, 0);
    }
    operation_frame::close(b, size, 2);
    regs->pr = b.pop();
    return b.rts();
}

}  // extern "C"

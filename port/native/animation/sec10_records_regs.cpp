#include "port/native/animation/sec10_records_regs.h"

#include "port/native/animation/record_write.h"
#include "port/native/animation/register_body.h"

using namespace tavun::animation;
using std::uint32_t;

namespace {

using Body = RegisterBody<UniSec4Regs>;

// The prologue: the frame, r3 = frame + 3.
void spill(Body& b) {
    uint32_t* r = b.r;
    r[15] -= 12;
    b.st32(r[15] + 8, r[4]);
    b.st32(r[15] + 4, r[5]);
    b.st8(r[15] + 3, r[6]);
    r[3] = r[15] + 3;
}
// The prologue, then T = (flag byte == 1) read back from the frame; answers T.
bool open_frame(Body& b) {
    spill(b);
    b.regs.t = (b.ld8(b.r[3]) & 0xff) == 1;
    return b.regs.t != 0;
}
// The next operand word through the spilled pointer at +8, stored back advanced: r1 = the
// pointer after it, r2 = the word sign-extended.
uint32_t operand(Body& b) {
    uint32_t* r = b.r;
    r[1] = b.ld32(r[15] + 8);
    r[2] = b.ld16(r[1]);
    r[1] += 2;
    b.st32(r[15] + 8, r[1]);
    return r[2];
}

uint32_t close_frame(Body& b, uint32_t length) {
    b.r[0] = length;
    b.r[15] += 12;
    return b.rts();
}

Body open_body(UniSec4Regs* regs, const UniSec4Calls* calls, const UniMemoryCalls* memory,
               uint32_t address, Charge charge = Charge::rule) {
    if (!regs || !memory || !memory->write)
        throw std::logic_error("section-10 record operation: no record or memory table");
    if (calls && calls->poll) calls->poll(calls->user, address, regs);
    return Body(*regs, memory, address, charge);
}

// A kind-2 operation of `width` operand bytes: its operand words are read only when it applies.
uint32_t kind2_op(UniSec4Regs* regs, const UniSec4Calls* calls, const UniMemoryCalls* memory,
                  uint32_t address, int width) {
    Body b = open_body(regs, calls, memory, address);
    b.enter();
    if (open_frame(b)) {
        uint32_t op[3] = {};
        for (int i = 0; i < width / 2; ++i) op[i] = operand(b);
        write_record(b, b.r[5], width == 0 ? fixed(2, 128, 128, 128) : kind2_write(op, width));
    }
    return close_frame(b, uint32_t(width));
}

}  // namespace

extern "C" {

uint32_t uni_sec10_record_nop_regs(UniSec4Regs* regs, const UniSec4Calls* calls,
                                   const UniMemoryCalls* memory) {
    Body b = open_body(regs, calls, memory, 0x8c084e7c, Charge::exact);
    spill(b);
    b.charge(10);
    return close_frame(b, 0);
}

uint32_t uni_sec10_record_type0_w0_regs(UniSec4Regs* regs, const UniSec4Calls* calls,
                                        const UniMemoryCalls* memory) {
    Body b = open_body(regs, calls, memory, 0x8c084e96);
    b.enter();
    if (open_frame(b)) write_record(b, b.r[5], fixed(0, 255, 255, 255));
    return close_frame(b, 0);
}

uint32_t uni_sec10_record_type2_w0_regs(UniSec4Regs* regs, const UniSec4Calls* calls,
                                        const UniMemoryCalls* memory) {
    return kind2_op(regs, calls, memory, 0x8c084f4a, 0);
}
uint32_t uni_sec10_record_type2_w2_regs(UniSec4Regs* regs, const UniSec4Calls* calls,
                                        const UniMemoryCalls* memory) {
    return kind2_op(regs, calls, memory, 0x8c08506c, 2);
}
uint32_t uni_sec10_record_type2_w4_regs(UniSec4Regs* regs, const UniSec4Calls* calls,
                                        const UniMemoryCalls* memory) {
    return kind2_op(regs, calls, memory, 0x8c085234, 4);
}

}  // extern "C"

#include "port/native/animation/extra_channel_regs.h"

#include <cstring>

#include "port/native/animation/channel_write.h"
#include "port/native/animation/operation_frame.h"
#include "port/native/animation/register_body.h"

using namespace tavun::animation;
using std::uint32_t;

namespace {

namespace frame = operation_frame;
using Body = RegisterBody<UniSec4Regs>;

constexpr uint32_t kRelative = 0x8c083c20;
constexpr uint32_t kMultiply = 0x8c0840fa;
constexpr uint32_t kRelativeReturns[] = {0x8c083c8e, 0x8c083cd6};  // channel 1, channel 2

void entry_poll(UniSec4Regs* regs, const UniSec4Calls* calls, uint32_t address) {
    if (calls && calls->poll) calls->poll(calls->user, address, regs);
}
// The FPU record's integer part shares the UniSec4Regs layout; the poll sees that part.
void entry_poll(UniExtraFpuRegs* regs, const UniSec4Calls* calls, uint32_t address) {
    if (!calls || !calls->poll) return;
    UniSec4Regs part;
    std::memcpy(&part, regs, sizeof part);
    calls->poll(calls->user, address, &part);
    std::memcpy(regs, &part, sizeof part);
}

// The frame bytes of each operation (operation_frame.h).
uint32_t frame_size(uint32_t address) {
    switch (address) {
    case 0x8c083a70:
    case 0x8c083b9c:
    case kRelative:
        return 16;
    case 0x8c083afc:
    case 0x8c083ea4:
    case 0x8c084d02:
        return 20;
    case 0x8c083f64:
        return 24;
    default:
        return 12;
    }
}

// An operation that stores nothing: its frame, r0 = 0.
uint32_t empty_op(UniSec4Regs* regs, const UniSec4Calls* calls, const UniMemoryCalls* memory,
                  uint32_t address) {
    entry_poll(regs, calls, address);
    Body b(*regs, memory, address);
    b.enter();
    frame::open(b, 12);
    frame::close(b, 12, 0);
    return b.rts();
}

// The translated shape: the frame, the operand words (whatever the selector), the selector
// test, then the channel's stores; r0 = the length.
uint32_t channel_op(const ChannelMember& m, UniSec4Regs* regs, const UniSec4Calls* calls,
                    const UniMemoryCalls* memory) {
    entry_poll(regs, calls, m.address);
    Body b(*regs, memory, m.address);
    b.enter();
    const uint32_t size = frame_size(m.address);
    frame::open(b, size);
    uint32_t op[3] = {};
    for (uint32_t i = 0; i < m.operands; ++i) op[i] = frame::operand(b, size, i);
    if (const auto k = frame::select(b, size)) write_channel(b, b.r[2], *k / 4, m.make(op));
    frame::close(b, size, m.length);
    return b.rts();
}

}  // namespace

extern "C" {

uint32_t uni_extra_noop_regs(UniSec4Regs* regs, const UniSec4Calls* calls,
                             const UniMemoryCalls* memory) {
    if (!regs || !memory || !memory->write)
        throw std::logic_error("extra-channel no-op 0x8c08394c: no record or memory table");
    return empty_op(regs, calls, memory, 0x8c08394c);
}
uint32_t uni_extra_aux_noop_regs(UniSec4Regs* regs, const UniSec4Calls* calls,
                                 const UniMemoryCalls* memory) {
    return empty_op(regs, calls, memory, 0x8c084c14);
}

uint32_t uni_extra_reset_channel_regs(UniSec4Regs* regs, const UniSec4Calls* calls,
                                      const UniMemoryCalls* memory) {
    return channel_op(kResetChannel, regs, calls, memory);
}
uint32_t uni_extra_raw_channel16_regs(UniSec4Regs* regs, const UniSec4Calls* calls,
                                      const UniMemoryCalls* memory) {
    return channel_op(kRawChannel16, regs, calls, memory);
}
uint32_t uni_extra_scaled_channel256_regs(UniSec4Regs* regs, const UniSec4Calls* calls,
                                          const UniMemoryCalls* memory) {
    return channel_op(kScaledChannel256, regs, calls, memory);
}
uint32_t uni_extra_scaled_pair16_regs(UniSec4Regs* regs, const UniSec4Calls* calls,
                                      const UniMemoryCalls* memory) {
    return channel_op(kScaledPair16, regs, calls, memory);
}
uint32_t uni_extra_flag4_channel16_regs(UniSec4Regs* regs, const UniSec4Calls* calls,
                                        const UniMemoryCalls* memory) {
    return channel_op(kFlag4Channel16, regs, calls, memory);
}
uint32_t uni_extra_flag8_channel16_regs(UniSec4Regs* regs, const UniSec4Calls* calls,
                                        const UniMemoryCalls* memory) {
    return channel_op(kFlag8Channel16, regs, calls, memory);
}
uint32_t uni_extra_shift_right8_channel16_regs(UniSec4Regs* regs, const UniSec4Calls* calls,
                                               const UniMemoryCalls* memory) {
    return channel_op(kShiftRight8Channel16, regs, calls, memory);
}
uint32_t uni_extra_flag16_pair16_regs(UniSec4Regs* regs, const UniSec4Calls* calls,
                                      const UniMemoryCalls* memory) {
    return channel_op(kFlag16Pair16, regs, calls, memory);
}
uint32_t uni_extra_flag16_triplet16_regs(UniSec4Regs* regs, const UniSec4Calls* calls,
                                         const UniMemoryCalls* memory) {
    return channel_op(kFlag16Triplet16, regs, calls, memory);
}
uint32_t uni_extra_scaled_channel16_regs(UniSec4Regs* regs, const UniSec4Calls* calls,
                                         const UniMemoryCalls* memory) {
    return channel_op(kScaledChannel16, regs, calls, memory);
}

// Pushes r8 and pr, then the frame; velocity and damping, then the velocity through the
// multiply, r8 = the velocity's address across it. A multiply that leaves non-locally ends the
// body at once, the record as the callee left it.
uint32_t uni_extra_scaled_pair_relative_regs(UniSec4Regs* regs, const UniSec4Calls* calls,
                                             const UniMemoryCalls* memory) {
    constexpr uint32_t size = 16;
    entry_poll(regs, calls, kRelative);
    Body b(*regs, memory, kRelative);
    uint32_t* r = b.r;
    b.enter();
    b.push(r[8]);
    b.push(regs->pr);
    frame::open(b, size);
    const uint32_t op0 = frame::operand(b, size, 0);
    const uint32_t op1 = frame::operand(b, size, 1);
    if (const auto k = frame::select(b, size)) {
        write_channel(b, r[2], *k / 4, relative_write(op0, op1));
        r[8] = r[2] + kVelocity + *k;
        r[4] = b.ld32(r[8]);
        r[5] = b.ld32(r[8] + (kDamping - kVelocity));
        const uint32_t back = kRelativeReturns[*k / 4];
        b.charge(2);  // the call
        regs->pc = back - 4;
        regs->pr = back;
        if (calls && calls->invoke_regs)
            calls->invoke_regs(calls->user, kMultiply, regs);
        else
            uni_extra_multiply_parts_regs(regs, calls, memory);
        if (regs->pc != back) return r[0];
        b.st32(r[8], r[0]);
    }
    frame::close(b, size, 4);
    regs->pr = b.pop();
    r[8] = b.pop();
    return b.rts();
}

uint32_t uni_extra_aux_pair_scaled4_regs(UniSec4Regs* regs, const UniSec4Calls* calls,
                                         const UniMemoryCalls* memory) {
    constexpr uint32_t address = 0x8c084d02, size = 20;
    entry_poll(regs, calls, address);
    Body b(*regs, memory, address);
    uint32_t* r = b.r;
    b.enter();
    frame::open(b, size);
    const uint32_t velocity = frame::operand(b, size, 0) << 2;
    const uint32_t acceleration = frame::operand(b, size, 1) << 2;
    if (const auto k = frame::select(b, size)) {
        b.st32(r[2] + *k + kAuxWord8, velocity);
        b.st32(r[2] + *k + kAuxWord10, acceleration);
    }
    frame::close(b, size, 4);
    return b.rts();
}

uint32_t uni_extra_aux_reset_float1_regs(UniExtraFpuRegs* regs, const UniSec4Calls* calls,
                                         const UniMemoryCalls* memory) {
    constexpr uint32_t address = 0x8c084c2e;
    entry_poll(regs, calls, address);
    RegisterBody<UniExtraFpuRegs> b(*regs, memory, address);
    uint32_t* r = b.r;
    b.enter();
    frame::open(b, 12);
    if (const auto k = frame::select(b, 12)) {
        b.st32(r[2] + *k + kAuxScale, kFloatOne);
        b.st32(r[2] + *k + kAuxWord8, 0);
        b.st32(r[2] + *k + kAuxWord10, 0);
    }
    frame::close(b, 12, 0);
    return b.rts();
}

// 20-byte frame: r4 at +16, r5 at +12, the products at +8 (whole part), +4 (bits 8-15) and +0
// (bits 0-7); MACL the last product; 33 cycles.
uint32_t uni_extra_multiply_parts_regs(UniSec4Regs* regs, const UniSec4Calls* calls,
                                       const UniMemoryCalls* memory) {
    entry_poll(regs, calls, kMultiply);
    Body b(*regs, memory, kMultiply, Charge::exact);
    uint32_t* r = b.r;
    r[15] -= 20;
    b.st32(r[15] + 16, r[4]);
    b.st32(r[15] + 12, r[5]);
    regs->macl = r[5] * uint32_t(std::int32_t(r[4]) >> 16);
    b.st32(r[15] + 8, regs->macl);
    regs->macl = r[5] * ((r[4] >> 8) & 0xff);
    b.st32(r[15] + 4, regs->macl);
    regs->macl = r[5] * (r[4] & 0xff);
    b.st32(r[15], regs->macl);
    r[3] = b.ld32(r[15] + 8);
    r[2] = b.ld32(r[15] + 4) >> 8;
    r[1] = b.ld32(r[15]) >> 16;
    r[0] = r[3] + r[2] + r[1];
    r[15] += 20;
    b.charge(33);
    return b.rts();
}

}  // extern "C"

#pragma once

// Steps the a029 effect handlers share: operands from their 4-byte slots, stack arguments of
// guest calls, the effect allocation's arguments and the fields a new effect gets from its
// owner. Stores carry the handler's own address.

#include <initializer_list>

#include "gen/fpu.h"
#include "gen/guest.h"
#include "gen/records/a029.h"

namespace orvex::gen::a029 {

inline constexpr u32 kDispatcher = 0x8c0c6338;   // r4 parameter word, stack: target, operands
inline constexpr u32 kEffectStep = 0x8c0c6056;   // the effect task callback
inline constexpr u32 kLightStep = 0x8c0c613c;    // the reduced callback
inline constexpr u32 kNoWord = 0xffffffff;       // a029_word_5a0: none
inline constexpr u32 kStandAloneClass = 0x10000; // descriptor class of effects without owner

// A handler's frame: its size below the saved pr and where it keeps the index byte, the target
// task and the operand area.
struct HandlerFrame {
    u32 size, index, target, area;
};

// `frame.size` bytes opened below the caller's r15 and the handler's arguments kept there.
inline void open_handler_frame(Fn& f, const HandlerFrame& frame) {
    u32* r = f.r;
    r[15] -= frame.size;
    f.st8(r[15] + frame.index, r[4]);
    f.st32(r[15] + frame.target, r[5]);
    f.st32(r[15] + frame.area, r[6]);
}

// Operand k (1, 2, ...) of the area: an i16 from the slot's low half, or a u8 from its low byte.
inline u32 operand16(Fn& f, u32 area, u32 k) { return f.ld16(area + 4 * (k - 1)); }
inline u32 operand8(Fn& f, u32 area, u32 k) { return f.ld8(area + 4 * (k - 1)) & 0xff; }

// Stack arguments of a guest call, first at the lowest address; the caller pops them after.
inline void push_args(Fn& f, std::initializer_list<u32> words) {
    f.r[15] -= 4 * u32(words.size());
    u32 at = f.r[15];
    for (u32 w : words) {
        f.st32(at, w);
        at += 4;
    }
}

// The allocation of a stand-alone effect (no offsets, no owner actor), user word `user`.
inline void stand_alone_allocation(Fn& f, u32 user, u32 callback) {
    f.r[4] = user;
    f.r[5] = 0;
    f.r[6] = callback;
    f.r[7] = 0;
    push_args(f, {0, 0});
}

// descriptor = the owner's side and slot bits, then the class bit (two stores).
inline void owner_descriptor(Fn& f, u32 effect, u32 owner, u32 class_bit) {
    f.st32(effect + actor::kDescriptor, f.ld32(owner + actor::kDescriptor) & 0x3f);
    f.st32(effect + actor::kDescriptor, f.ld32(effect + actor::kDescriptor) | class_bit);
}

// Bit 1 of the facing byte taken from the owner, the other bits kept.
inline void owner_facing(Fn& f, u32 effect, u32 owner) {
    f.st8(effect + actor::kFacing, f.ld8(effect + actor::kFacing) & ~2u);
    f.st8(effect + actor::kFacing, f.ld8(effect + actor::kFacing) | (f.ld8(owner + actor::kFacing) & 2));
}

// No pending signal, no end request.
inline void fresh_effect(Fn& f, u32 effect) {
    f.st16(effect + actor::kSignalF2, 0xffff);
    f.st16(effect + kEffectState, 0);
}

// r0 = truncate(the float at `scale` * rand's result in r0), through fr1, fr2 and fpul.
inline void scale_random(Fn& f, u32 scale) {
    f.c.fpul = f.r[0];
    fpu::float_(f.c, 1);
    f.fld(2, scale);
    fpu::fmul(f.c, 2, 1);
    fpu::ftrc(f.c, 1);
    f.r[0] = f.c.fpul;
}

inline u32 side_of(Fn& f, u32 actor) { return (f.ld32(actor + actor::kDescriptor) >> 2) & 3; }

}  // namespace orvex::gen::a029

#pragma once

// SR.IMASK as the kernel's routines read and change it (STC SR / LDC SR with T kept).

#include "gen/guest.h"
#include "gen/records/kernel.h"

namespace orvex::gen::kernel {

inline u32 imask(const Ctx& c) { return (c.sr >> 4) & 15; }

// LDC to SR with only IMASK changed; a lowered mask lets pending interrupts in at the next check.
inline void set_imask(Ctx& c, u32 level) {
    sh4::write_sr(c, (c.architectural_sr() & ~kSrImaskMask) | ((level & 15) << 4));
}

// SR = value, T taken from bit 0.
inline void set_sr(Ctx& c, u32 value) { sh4::write_sr(c, value); }

}  // namespace orvex::gen::kernel

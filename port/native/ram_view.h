#pragma once

// The guest RAM view of the transcriptions: one process-wide pointer to the 16 MiB main-RAM
// buffer, set by every native entry before it runs a transcription. A main-RAM address is the
// byte at (address & 0xffffff); guest and host are both little-endian.
//
// Loads of main RAM read the buffer directly. Stores leave what the translated twin leaves:
// 32-bit stores land in the buffer while the memory's fast-write base is set, and otherwise go
// through the memory object with the twin's store pc; byte and halfword stores always carry
// their store pc, as the twin's do; anything outside main RAM always goes through the memory
// object.

#include <cstdint>

#include "runtime/memory.h"

extern "C" {
extern std::uint8_t* g_hal_mem_ram;
void hal_mem_set_ram(std::uint8_t* ram);
}

namespace tavun::view {

using orvex::u32;

// Points the view at the main-RAM buffer of `mem` and remembers `mem` for the stores that must
// pass through it. Throws std::logic_error when `mem` offers no main-RAM buffer.
void enter(orvex::Memory& mem);

u32 ld8u(u32 address);
u32 ld8s(u32 address);   // as MOV.B: sign-extended
u32 ld16u(u32 address);
u32 ld16s(u32 address);  // as MOV.W: sign-extended
u32 ld32(u32 address);

void st8(u32 pc, u32 address, u32 value);
void st16(u32 pc, u32 address, u32 value);
void st32(u32 pc, u32 address, u32 value);

}  // namespace tavun::view

#pragma once

// The fatal exception forwarders of the debug console: the eleven handler words they take over,
// the backups of those words, the hook they call and the exception context they fill.

#include "runtime/memory.h"

namespace orvex::gen::exception_forwarders {

struct Slot {
    u32 forwarder;  // guest address of the forwarder
    u32 code;       // exception code passed to the hook
    u32 word;       // handler word, from VBR
    u32 backup;     // backup word
};

inline constexpr Slot kSlots[] = {
    {0x8c030c5c, 0x040, 0x1c8, 0x8c13df68}, {0x8c030c80, 0x060, 0x1cc, 0x8c13df6c},
    {0x8c030cb8, 0x080, 0x1d0, 0x8c13df70}, {0x8c030cf4, 0x0a0, 0x1d4, 0x8c13df74},
    {0x8c030d30, 0x0c0, 0x1d8, 0x8c13df78}, {0x8c030d6c, 0x0e0, 0x1dc, 0x8c13df7c},
    {0x8c030da8, 0x100, 0x1e0, 0x8c13df80}, {0x8c030de4, 0x120, 0x1e4, 0x8c13df84},
    {0x8c030e20, 0x180, 0x1f0, 0x8c13df8c}, {0x8c030e5c, 0x1a0, 0x1f4, 0x8c13df90},
    {0x8c030e98, 0x1c0, 0x1f8, 0x8c13df94},
};

inline constexpr u32 kHook = 0x8c13df98;
inline constexpr u32 kTea = 0xff00000c;

// ExceptionContext.
inline constexpr u32 kContext = 0x8c031d5c;
inline constexpr u32 kSpc = 0x8c031d5c;
inline constexpr u32 kSgr = 0x8c031d60;
inline constexpr u32 kSsr = 0x8c031d64;
inline constexpr u32 kFpscr = 0x8c031d68;

// Where the forwarders pass control after the hook.
inline constexpr u32 kFatalContinuation = 0x8c04f404;

}  // namespace orvex::gen::exception_forwarders

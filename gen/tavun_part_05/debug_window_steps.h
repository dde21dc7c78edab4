#pragma once

// Steps shared by the debug menu's windows: the framework routines they call by address, the
// empty class method and the scaled window size.

#include "gen/fpu.h"
#include "gen/guest.h"
#include "gen/records/debug_menu.h"
#include "gen/records/debug_ui_framework.h"

namespace orvex::gen::debug_window {

using namespace debug_menu;
namespace framework = debug_ui_framework;

// Framework routines not translated here, called by address.
inline constexpr u32 kUiAllocate = 0x8c01b82c;       // r4 = bytes; r0 = block or 0
inline constexpr u32 kUiBaseInit = 0x8c019d88;       // r4 = object; r0 = r4
inline constexpr u32 kWindowConstruct = 0x8c019db2;  // r4 = record, r5 = owner
inline constexpr u32 kSetText = 0x8c019f66;          // r4 = object, r5 = text
inline constexpr u32 kSetFrameStyle = 0x8c019fb0;    // r4 = window, r5 = style
inline constexpr u32 kAddMenuEntry = 0x8c01b634;     // r4 = entry record; r0 = entry or 0
inline constexpr u32 kRemoveMenuEntry = 0x8c01b65a;  // r4 = entry
inline constexpr u32 kSetMark = 0x8c019826;          // r4 = entry, r5 = mark
inline constexpr u32 kWindowTeardown = 0x8c019e26;   // r4 = window
inline constexpr u32 kActivate = 0x8c01b77e;         // r4 = object
inline constexpr u32 kBringToFront = 0x8c01b770;     // r4 = object
inline constexpr u32 kRootFrame = 0x8c01b72c;        // r0 = the UI root's frame
inline constexpr u32 kAttach = 0x8c01b794;           // r4 = window
inline constexpr u32 kDetach = 0x8c01b798;           // r4 = window or 0
inline constexpr u32 kMessageSender = 0x8c01b3c2;    // r4 object, r5 code, r6, r7
inline constexpr u32 kCheckBoxConstruct = 0x8c018e08;  // r4 = block, r5 = owner
inline constexpr u32 kCheckBoxKind = 0x8c018e58;
inline constexpr u32 kCheckBoxGroup = 0x8c018ef6;
inline constexpr u32 kCheckBoxWord212 = 0x8c018f02;
inline constexpr u32 kCheckBoxSetTick = 0x8c018ede;
inline constexpr u32 kCheckBoxTick = 0x8c018ef0;
inline constexpr u32 kFillRect = 0x8c017b0c;         // r4 object, r5 rectangle, r6 colours
inline constexpr u32 kSpriteRect = 0x8c017cf8;       // r4 object, r5 rectangle, r6 colours
inline constexpr u32 kMovmemWords = 0x8c0fc4f4;

// window_build's frame below r14 and pr: the placement rectangle, then the entry record.
inline constexpr u32 kEntryOffset = 16;
inline constexpr u32 kBuildFrame = 16 + kEntryBytes;

// An empty class method: r4 and r5 into the words +8 and +4 of a 12-byte frame, r0 = 0.
inline void noop_method(Fn& f) {
    u32* r = f.r;
    f.enter();
    r[15] -= 12;
    f.st32(r[15] + 8, r[4]);
    f.st32(r[15] + 4, r[5]);
    r[0] = 0;
    r[15] += 12;
}

// The UI root's scale at `offset` (+136 sx, +140 sy), read afresh.
inline float root_scale(Fn& f, u32 offset) {
    return fpu::from_bits(f.ld32(f.ld32(framework::kRootWord) + offset));
}

// The rectangle's width and height at r15 + 8 and + 12: ftrc(sx * f[kx]), ftrc(sy * f[ky]).
inline void scaled_size(Fn& f, u32 kx, u32 ky) {
    Ctx& c = f.c;
    c.fr[1] = root_scale(f, framework::kTextScaleX);
    c.fr[2] = fpu::from_bits(f.ld32(kx));
    c.fr[2] = c.fr[1] * c.fr[2];
    f.st32(f.r[15] + 8, fpu::ftrc_value(c.fr[2]));
    c.fr[1] = root_scale(f, framework::kTextScaleY);
    c.fr[2] = fpu::from_bits(f.ld32(ky));
    c.fr[2] = c.fr[1] * c.fr[2];
    f.st32(f.r[15] + 12, fpu::ftrc_value(c.fr[2]));
}

// r4 and r5 for an object's class-table entry 0 (delete, free flag 1); r1 = the method.
inline void delete_args(Fn& f, u32 object) {
    u32* r = f.r;
    r[4] = object;
    r[5] = 1;
    r[0] = f.ld32(r[4] + kClassWord);
    r[1] = f.ld32(r[0] + framework::slot_routine(framework::kSlotDestroy));
    r[4] += f.ld32(r[0] + framework::slot_adjustment(framework::kSlotDestroy));
}

}  // namespace orvex::gen::debug_window

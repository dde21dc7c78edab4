#pragma once

// The team slot panel task of the member pick scene: one team member's panel with backdrop,
// label (fixed or blinking), slot picture, optional dimming icon and optional fading flash.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c06b94c);  // slot panel task (r4 = TaskRecord)

// SlotPanelWork (180 bytes); all integer fields signed.
namespace slot_panel {
inline constexpr u32 kPlayer = 0x00;
inline constexpr u32 kSlot = 0x04;
inline constexpr u32 kLabel = 0x08;       // 0-5 fixed, 6 blinking, else none
inline constexpr u32 kPrevLabel = 0x0c;
inline constexpr u32 kIcon = 0x10;        // 0-2, else none
inline constexpr u32 kBackdrop = 0x14;    // 0-5, else none
inline constexpr u32 kFlashAlpha = 0x1c;
inline constexpr u32 kFlash = 0x20;       // 0 = the flash runs
inline constexpr u32 kBlink = 0x24;
inline constexpr u32 kOriginX = 0x28;     // s16
inline constexpr u32 kOriginY = 0x2a;     // s16
inline constexpr u32 kDepth = 0x2c;       // f32
inline constexpr u32 kWorkSize = 180;
inline constexpr u32 kBlinkingLabel = 6;
}  // namespace slot_panel

}  // namespace orvex::gen

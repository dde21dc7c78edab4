#pragma once

// The frame-phase scheduler: FramePhaseControl (program-image data), the module's state block,
// and the fixed guest addresses of the host hooks and their return addresses.

#include "runtime/memory.h"

namespace orvex::gen::frame_phase {

// --- FramePhaseControl (13 words) ----------------------------------------------------------------
inline constexpr u32 kVblankHandle = 0x8c116c34;
inline constexpr u32 kYuvEndHandle = 0x8c116c38;
inline constexpr u32 kCh2EndHandle = 0x8c116c3c;
inline constexpr u32 kSetupCount = 0x8c116c40;
inline constexpr u32 kGfxHookEnabled = 0x8c116c44;
inline constexpr u32 kPreFrameHook = 0x8c116c48;
inline constexpr u32 kPreFrameHookArg = 0x8c116c4c;
inline constexpr u32 kPhase0Limit = 0x8c116c50;       // float
inline constexpr u32 kPhase0LimitTicks = 0x8c116c54;  // 0 = no limit
inline constexpr u32 kCh2Wake = 0x8c116c58;
inline constexpr u32 kYuvWake = 0x8c116c5c;
inline constexpr u32 kRestartPhase = 0x8c116c60;
inline constexpr u32 kCurrentPhase = 0x8c116c64;

// --- FramePhaseState -----------------------------------------------------------------------------
inline constexpr u32 kMessageHook = 0x8c135220;
inline constexpr u32 kMessageHookArg = 0x8c135224;
inline constexpr u32 kPhaseThread = 0x8c135228;  // 5 handles, index = phase
inline constexpr u32 kPhaseStacks = 0x8c13523c;  // stacks of phases 0, 1, 3, 4
inline constexpr u32 kPhaseStackSize = 0x2000;
inline constexpr u32 kPhaseStackFill = 0x7a;
inline constexpr u32 kPhaseWaiter = 0x8c13d23c;
inline constexpr u32 kPhaseStamp = 0x8c13d250;
inline constexpr u32 kPhaseBusy = 0x8c13d264;
inline constexpr u32 kPhaseWait = 0x8c13d278;
inline constexpr u32 kPhaseSlots = 0x8c13d28c;  // 5 tables of 16 PhaseSlots (8 bytes)
inline constexpr u32 kPhaseTableSize = 128;
inline constexpr u32 kSlotCount = 16;
inline constexpr u32 kMessageBuffer = 0x8c13d50c;
inline constexpr u32 kMessageBufferSize = 0x100;
inline constexpr u32 kFullTableText = 0x8c109fc8;
inline constexpr u32 kLimitFactor = 0x8c02300c;  // float
inline constexpr u32 kPhaseCount = 5;
inline constexpr u32 kIdlePhase = 4;

// --- interrupt events and priorities -------------------------------------------------------------
inline constexpr u32 kEventVblankIn = 0x900, kPriorityVblankIn = 112;
inline constexpr u32 kEventYuvEnd = 0x960, kPriorityYuvEnd = 255;
inline constexpr u32 kEventCh2End = 0x9c0, kPriorityCh2End = 255;

// --- routines --------------------------------------------------------------------------------------
inline constexpr u32 kThreadBody = 0x8c023240;
inline constexpr u32 kFrameRoutine = 0x8c023128;
inline constexpr u32 kGfxFrameHook = 0x8c02315c;
inline constexpr u32 kVblankHandler = 0x8c0231e4;
inline constexpr u32 kYuvEndHandler = 0x8c023184;
inline constexpr u32 kCh2EndHandler = 0x8c0231b4;
inline constexpr u32 kLimitCallback = 0x8c023200;

// --- host hook points and the return addresses they test --------------------------------------------
inline constexpr u32 kHookFramePoint = 0x8c023128;
inline constexpr u32 kHookIdleUnmask = 0x8c02314e;
inline constexpr u32 kHookIdleTick = 0x8c02307a;
inline constexpr u32 kHookIdleHead = 0x8c02324c;
inline constexpr u32 kReturnFromGfxHook = 0x8c023176;    // frame routine called by the main thread
inline constexpr u32 kReturnFromPhaseThread = 0x8c0232c2;
inline constexpr u32 kReturnFromTickRead = 0x8c02307a;

// --- kernel and graphics routines called -----------------------------------------------------------
inline constexpr u32 kThreadCreate = 0x8c022240;
inline constexpr u32 kThreadDelete = 0x8c02232e;
inline constexpr u32 kThreadCurrent = 0x8c02236a;
inline constexpr u32 kThreadStartup = 0x8c022484;
inline constexpr u32 kThreadSwitch = 0x8c03c6a4;
inline constexpr u32 kThreadSwitchAtReturn = 0x8c03c8a4;
inline constexpr u32 kRegisterHandler = 0x8c0390fc;
inline constexpr u32 kRemoveHandler = 0x8c0394b4;
inline constexpr u32 kTimer1Start = 0x8c021e5c;
inline constexpr u32 kTimer1Stop = 0x8c021ede;
inline constexpr u32 kTimerGetTicks = 0x8c021dfe;
inline constexpr u32 kMicrosecondsToTicks = 0x8c022134;
inline constexpr u32 kGfxSetPhaseSlot12 = 0x8c026ee0;
inline constexpr u32 kFormat = 0x8c0fca24;

}  // namespace orvex::gen::frame_phase

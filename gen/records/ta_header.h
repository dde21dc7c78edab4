#pragma once

// Render-framework words that the TA header writers read and the commit pointer they write.

#include "runtime/memory.h"

namespace orvex::gen::ta_header {

inline constexpr u32 kRenderStatePtr = 0x8c13d7cc;    // -> RenderStateRecord
inline constexpr u32 kWritePositionPtr = 0x8c13d7d0;  // -> write-position record
inline constexpr u32 kRenderFlags = 0x8c13d670;       // bit 10: sprite Shadow bit
inline constexpr u32 kCommitPointer = 0x8c13da3c;
// RenderStateRecord words.
inline constexpr u32 kPcw = 0, kIspTsp = 4, kTsp = 8, kTcw = 12;
// Write-position record words.
inline constexpr u32 kOpaquePosition = 0, kTranslucentPosition = 8;

// Render globals.
inline constexpr u32 kFrameInterval = 0x8c13d66c;  // s32 display frames per game frame
inline constexpr u32 kPointScratch = 0x8c13d67c;   // address of the point scratch buffer
inline constexpr u32 kSettingPair = 0x8c13d68c;    // two words
inline constexpr u32 kSettingVector = 0x8c13d694;  // four floats
inline constexpr u32 kClipEdges = 0x8c13d644;  // floats: x1, x0, y1, y0 minus the centre
inline constexpr u32 kClipRect = 0x8c13d654;   // floats: x0, y0, x1, y1
// View block (floats).
inline constexpr u32 kViewBlock = 0x8c13d60c;
inline constexpr u32 kViewScaleX = 0, kViewScaleY = 4, kViewCentreX = 8, kViewCentreY = 12;
inline constexpr u32 kViewInvScaleX = 16, kViewInvScaleY = 20, kViewFocal = 24;
inline constexpr u32 kViewAspectX = 28, kViewAspectY = 32, kViewAspect = 36;
inline constexpr u32 kViewWidth = 40, kViewHeight = 44;

// Frame begin and end.
inline constexpr u32 kFrameBusy = 0x8c1164d0;         // 1 while a frame is open
inline constexpr u32 kFrameworkReady = 0x8c1164cc;    // set by the framework start-up
inline constexpr u32 kFrameBeginHook = 0x8c116cb8;    // guest function or 0
inline constexpr u32 kFrameEndHook = 0x8c116cbc;      // guest function or 0
inline constexpr u32 kFrameBeginStamp = 0x8c13da34;   // ticks
inline constexpr u32 kFrameEndStamp = 0x8c13da30;     // ticks
inline constexpr u32 kFrameWords = 0x8c13d680;        // three words cleared by frame begin
inline constexpr u32 kListSwapState = 0x8c13da40;     // selector last applied, 0: normal places
inline constexpr u32 kDisplayMode = 0x8c13d664;
inline constexpr u32 kImageWord = 0x8c1164c4;         // comes with the program image
inline constexpr u32 kSetUpFlags = 0x8c13d7f4;        // DisplaySetup +4
inline constexpr u32 kListContextSlot = 0x8c13d7d8;   // list context +8: record of a frame-slot number
inline constexpr u32 kSetUpDirect = 0x10, kSetUpNoRenderStart = 0x20;
// The frame-buffer capture: read back by frame begin, sent into texture memory by frame end.
inline constexpr u32 kCaptureBusMode = 0x8c13da94;
inline constexpr u32 kCaptureOffset = 0x8c13da98;
inline constexpr u32 kCaptureLength = 0x8c13da9c;
inline constexpr u32 kCaptureBuffer = 0x8c13daa0;     // 0: no capture
inline constexpr u32 kCaptureTarget = 0x8c13daa4;
inline constexpr u32 kReadBackHandle = 0x8c13da44;
inline constexpr u32 kUploadHandle = 0x8c1164d4;
inline constexpr u32 kReadBackTime = 0x8c13da90;
// Write-position record words of the lists the swap exchanges.
inline constexpr u32 kPunchThroughPosition = 16;

// Framework start-up.
inline constexpr u32 kFarDistance = 0x8c13d63c;    // float
inline constexpr u32 kNearDistance = 0x8c13d640;   // float
inline constexpr u32 kPixelMode = 0x8c13d668;
inline constexpr u32 kDisplayWidth = 0x8c13d674;   // pixels: 640 or 320
inline constexpr u32 kDisplayHeight = 0x8c13d678;  // lines
inline constexpr u32 kLineStepCode = 0x8c13d6a8;
inline constexpr u32 kUnreadFloat = 0x8c13da48;    // written by the defaults, read by nothing
inline constexpr u32 kBitsPerPixel = 0x8c13daa8;
inline constexpr u32 kOldRevisionRoutine = 0x8c1164c8;  // program image: a guest routine
inline constexpr u32 kHookSlots = 0x8c116cb0;      // five: phases 0 and 5, frame begin and end, phase 2
inline constexpr u32 kPhase0Hook = kHookSlots, kPhase5Hook = kHookSlots + 4, kPhase2Hook = kHookSlots + 16;
inline constexpr u32 kParameterBlockA = 0x8c15c500, kParameterTableA = 0x8c108d6c;  // 48 words each
inline constexpr u32 kParameterBlockB = 0x8c15c620, kParameterTableB = 0x8c108e2c;
inline constexpr u32 kLibraryHandlerGuard = 0x8c118574;  // the word before the library's handler table

inline constexpr u32 kOpaqueSpritePcw = 0xa0800000;
inline constexpr u32 kTranslucentSpritePcw = 0xa2800000;

}  // namespace orvex::gen::ta_header

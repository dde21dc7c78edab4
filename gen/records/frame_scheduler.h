#pragma once

// The frame scheduler's records: the eight FrameNode records (560 bytes each) at guest
// 0x8c14abdc, linked in opening order through prev/next; the three resource slot sets
// (list buffer, render context, framebuffer), each a count, a mask, a deferred-release word and
// an updating flag; the scheduler words; and FrameSchedulerState, the render parameters the
// game sets at any time.

#include "runtime/memory.h"

namespace orvex::gen::frame_scheduler {

// Slot sets: word kind k of each group at base + 4 k (0 list buffer, 1 render context,
// 2 framebuffer).
inline constexpr u32 kSlotCount = 0x8c14abac;
inline constexpr u32 kSlotMask = 0x8c14abb8;
inline constexpr u32 kSlotDeferred = 0x8c14abc4;
inline constexpr u32 kSlotUpdating = 0x8c14abd0;
inline constexpr u32 kListSlots = 0, kContextSlots = 1, kFbSlots = 2;
constexpr u32 slot_count(u32 kind) { return kSlotCount + 4 * kind; }
constexpr u32 slot_mask(u32 kind) { return kSlotMask + 4 * kind; }
constexpr u32 slot_deferred(u32 kind) { return kSlotDeferred + 4 * kind; }
constexpr u32 slot_updating(u32 kind) { return kSlotUpdating + 4 * kind; }

// FrameNode
inline constexpr u32 kNodes = 0x8c14abdc;
inline constexpr u32 kNodeBytes = 560;
inline constexpr u32 kNodeCount = 8;
inline constexpr u32 kInUse = 0;
inline constexpr u32 kSequence = 4;
inline constexpr u32 kTargetKind = 8;    // 0 explicit target, else display; 2 tiled
inline constexpr u32 kPrev = 12;
inline constexpr u32 kNext = 16;
inline constexpr u32 kState = 20;        // 1 open ... 8 shown
inline constexpr u32 kRetireState = 24;  // 6 or 8
inline constexpr u32 kListSlot = 28;     // s32, -1 none
inline constexpr u32 kContextSlot = 32;
inline constexpr u32 kFbLock = 36;
inline constexpr u32 kFbIndex = 40;
inline constexpr u32 kHoldVblanks = 44;
inline constexpr u32 kDither = 48;
inline constexpr u32 kFieldParity = 52;
inline constexpr u32 kVblankStart = 56;
inline constexpr u32 kRenderCtx = 60;
inline constexpr u32 kTarget = 64;
inline constexpr u32 kListSrc = 68;      // [8][5]
inline constexpr u32 kListSize = 228;    // [8][5]
inline constexpr u32 kListMask = 388;    // [8]
inline constexpr u32 kClipX0 = 420, kClipY0 = 424, kClipX1 = 428, kClipY1 = 432;
inline constexpr u32 kTileX0 = 436, kTileY0 = 440, kTileX1 = 444, kTileY1 = 448;
inline constexpr u32 kTargetFormat = 452;
inline constexpr u32 kParamsAttached = 456;  // 0x100 with a background plane copy
inline constexpr u32 kParams = 460;          // FrameSchedulerState +20 to +119
inline constexpr u32 kBgDepthCopy = 484;
inline constexpr u32 kPassBytes = 20;        // one pass of list_src / list_size

inline constexpr u32 kStateOpen = 1, kStateClosed = 2, kStateTransferring = 3, kStateTransferred = 4;
inline constexpr u32 kStateRendering = 5, kStateRendered = 6, kStateFlipArmed = 7, kStateShown = 8;

constexpr u32 node(u32 i) { return kNodes + kNodeBytes * i; }
constexpr u32 list_src(u32 pass, u32 type) { return kListSrc + kPassBytes * pass + 4 * type; }
constexpr u32 list_size(u32 pass, u32 type) { return kListSize + kPassBytes * pass + 4 * type; }
constexpr u32 list_mask(u32 pass) { return kListMask + 4 * pass; }

// Scheduler words.
inline constexpr u32 kDirectSubmit = 0x8c14bd5c;
inline constexpr u32 kContextTable = 0x8c14bd60;  // [2]
inline constexpr u32 kFbTable = 0x8c14bd68;       // [4]
inline constexpr u32 kFbField = 0x8c14bd78;       // [4]
inline constexpr u32 kOpenNode = 0x8c14bd88;
inline constexpr u32 kRenderBusy = 0x8c14bd8c;
inline constexpr u32 kRenderNode = 0x8c14bd90;
inline constexpr u32 kRenderedNode = 0x8c14bd94;
inline constexpr u32 kFlipPending = 0x8c14bd98;
inline constexpr u32 kShownFb = 0x8c14bd9c;
inline constexpr u32 kFlipNode = 0x8c14bda0;
inline constexpr u32 kFlipCountdown = 0x8c14bda4;
inline constexpr u32 kPassCount = 0x8c14bda8;
inline constexpr u32 kNextFb = 0x8c14bdac;
inline constexpr u32 kLastListXfer = 0x8c14bdb0;
inline constexpr u32 kRenderWatchdog = 0x8c14bdb4;
inline constexpr u32 kFrameSequence = 0x8c14bdb8;
inline constexpr u32 kAltContextSlot = 0x8c14bdbc;
inline constexpr u32 kFieldPairMode = 0x8c14bdc0;

// Set by the first scheduler reset (to the address of the slot counts).
inline constexpr u32 kInitialised = 0x8c121f04;

// FrameSchedulerState
inline constexpr u32 kParamsBlock = 0x8c14bdc4;
inline constexpr u32 kUpdating = 0;
inline constexpr u32 kDirty = 4;
inline constexpr u32 kDepthPending = 8;  // [2]
inline constexpr u32 kBgDepth = 16;
inline constexpr u32 kBgHeader = 20;
inline constexpr u32 kBgVertex = 36;
inline constexpr u32 kBgBytes = 100;     // +20 to +119
inline constexpr u32 kTargetLine = 120;
inline constexpr u32 kShadowMode = 124;
inline constexpr u32 kShadowScale = 128;
inline constexpr u32 kCullValue = 132;
inline constexpr u32 kFogClampMax = 136;
inline constexpr u32 kFogClampMin = 140;
inline constexpr u32 kPtAlphaRef = 144;
inline constexpr u32 kYCoeffLow = 148;
inline constexpr u32 kYCoeffHigh = 152;

}  // namespace orvex::gen::frame_scheduler

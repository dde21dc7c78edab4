#pragma once

// The object table and the creation counters: guest globals of the object subsystem, and the
// neighbouring words its routines touch.

#include "runtime/memory.h"

namespace orvex::gen::objects {

// --- ObjectTable: the objects registered since the last draw walk ---------------------------
inline constexpr u32 kObjectCount = 0x8c217fcc;   // u32
inline constexpr u32 kObjects = 0x8c217fd0;       // u32[128] ActorRecord addresses
inline constexpr u32 kCapacity = 128;

// Sprite-object words the reset and the walk touch.
inline constexpr u32 kSpriteRing = 0x8c21b1f4;      // u32 ring index
inline constexpr u32 kSpriteRingPrev = 0x8c21b1f8;  // u32 copy of the ring index
inline constexpr u32 kSpriteWord1fc = 0x8c21b1fc;   // u32
inline constexpr u32 kSpriteWords240 = 0x8c25b240;  // u32[4]

// Screen-effect fog state read by the walk.
inline constexpr u32 kFogFlags = 0x8c27d388;      // u8: bit 0 fog on, bit 1 off after each object
inline constexpr u32 kFogDensity = 0x8c27d38c;    // f32

inline constexpr u32 kObjectTextureSet = 0x8c12afec;

// Every valid class: exactly one bit among bits 8 to 24 of the descriptor.
inline constexpr u32 kFirstClass = 0x100;
inline constexpr u32 kLastClass = 0x1000000;

// --- creation counters ---------------------------------------------------------------------
inline constexpr u32 kCreationRow = 0x8c217f2c;       // u8[4][3]: side * 3 + slot
inline constexpr u32 kCreationRowSaved = 0x8c217f38;  // u8[4][3]
inline constexpr u32 kReorderFlag = 0x8c217f44;       // u8
inline constexpr u32 kCounters = 0x8c217f45;          // u8[6][11][2]: 22 * row + 2 * k + d
inline constexpr u32 kPlainCount = 0x8c217fc9;        // u8
inline constexpr u32 kOffsets = 0x8c12aae4;           // f32[6][11]: 44 * row + 4 * k
inline constexpr u32 kRows = 6;
inline constexpr u32 kSelectors = 11;
inline constexpr u32 kRowlessRow = 0x80;              // row mark before the start assigns one
// Steps and bases that come with the program image (literals of the counter routines).
inline constexpr u32 kCounterStep = 0x8c08d268;       // f32
inline constexpr u32 kClassCheckedStep = 0x8c08d430;  // f32
inline constexpr u32 kPlainBase = 0x8c08d488;         // f32
inline constexpr u32 kPlainStep = 0x8c08d48c;         // f32

// TeamSlot order byte of side s, slot t: bits 0-6 the place in the fighting order.
inline constexpr u32 kTeamSlotOrder = 0x8c27cca0 + 0x10;
inline constexpr u32 kPlayerStride = 0x1f8;
inline constexpr u32 kTeamSlotStride = 0x20;

}  // namespace orvex::gen::objects

namespace orvex::gen::objects {

// --- view and stage boxes: s16 top, bottom, left, right ------------------------------------
inline constexpr u32 kViewBox = 0x8c27cab4;
inline constexpr u32 kStageBox = 0x8c2179ae;
inline constexpr u32 kStageWidth = 0x8c2179a2;    // u16
inline constexpr u32 kStageHeight = 0x8c2179a4;   // u16
inline constexpr u32 kViewLimits = 0x8c27ca80;    // s16 top, bottom, left, right
inline constexpr u32 kStageLimits = 0x8c217998;
inline constexpr u32 kTop = 0, kBottom = 2, kLeft = 4, kRight = 6;

// Script flag bits the combined outcode test sets.
inline constexpr u32 kInsideStage = 0x08;
inline constexpr u32 kInsideView = 0x10;

}  // namespace orvex::gen::objects

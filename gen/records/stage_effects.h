#pragma once

// The stage effect tasks' data: the sprite chain's constant block and tables, the particle and
// streak fields' work areas, and the float literals the routines read from the program image.

#include "runtime/memory.h"

namespace orvex::gen::stage_effects {

// --- Sprite chain ----------------------------------------------------------------------------
inline constexpr u32 kChainCopies = 7;
inline constexpr u32 kChainData = 0x8c12a944;  // SpriteChainData, 124 bytes
inline constexpr u32 kCopyPosition = 0x00;     // f32[7]
inline constexpr u32 kCopyScale = 0x1c;        // f32[7]
inline constexpr u32 kStartX = 0x38;           // s32, screen
inline constexpr u32 kStartY = 0x3c;
inline constexpr u32 kEndX = 0x40;
inline constexpr u32 kEndY = 0x44;
inline constexpr u32 kAnchorX = 0x48;          // s32, stage
inline constexpr u32 kAnchorY = 0x4c;
inline constexpr u32 kAlphaPoints = 0x50;      // 11 x {s16 x, s16 value}
inline constexpr u32 kAlphaPointCount = 11;
inline constexpr u32 kChainTexture = 0x8c111268;     // u32[7]: common texture entry per copy
inline constexpr u32 kChainSpriteSize = 0x8c111284;  // 4 x 16 bytes: +8 f32 width, +12 height
inline constexpr u32 kSpriteSizeStride = 16;
inline constexpr u32 kSpriteWidth = 8;
inline constexpr u32 kSpriteHeight = 12;
inline constexpr u32 kPanSpan = 0x8c0892a4;    // f32
inline constexpr u32 kStartDepth = 0x8c0891f4; // f32
inline constexpr u32 kDepthStep = 0x8c0894e4;  // f32
inline constexpr u32 kChainFilter = 0x2000;

// TexturedStripVertex (28 bytes) and ColouredStripVertex (16 bytes).
inline constexpr u32 kTexturedVertexSize = 28;
inline constexpr u32 kColouredVertexSize = 16;

// --- Particle and streak fields ---------------------------------------------------------------
// StageParticle (20 bytes).
inline constexpr u32 kParticleSize = 20;
inline constexpr u32 kParticleX = 0;           // f32
inline constexpr u32 kParticleY = 4;           // f32
inline constexpr u32 kParticleDepth = 8;       // f32
inline constexpr u32 kParticleFallSpeed = 12;  // f32
inline constexpr u32 kParticleKind = 16;       // u8
// ParticleFieldWork (2008 bytes): 100 particles, group A 0-69, group B 70-99.
inline constexpr u32 kParticleCount = 100;
inline constexpr u32 kGroupACount = 70;
inline constexpr u32 kWind = 2000;             // f32
inline constexpr u32 kWindTimer = 2004;        // s32
inline constexpr u32 kFirstWindTimer = 180;
// StreakFieldWork (1000 bytes): 50 streaks.
inline constexpr u32 kStreakCount = 50;

// Float literals of the particle field initialiser.
inline constexpr u32 kPfInitYRange = 0x8c089ce8, kPfInitXRange = 0x8c089cec;
inline constexpr u32 kPfInitDepthChoice = 0x8c089cf0, kPfInitDepthOdd = 0x8c089cf4;
inline constexpr u32 kPfInitDepthEven = 0x8c089d54, kPfInitFallBase = 0x8c089d5c;
inline constexpr u32 kPfInitFallRange = 0x8c089d60, kPfInitKindRange = 0x8c089d64;
// ... of the particle field task.
inline constexpr u32 kPfWindRange = 0x8c0899c8, kPfWindDuration = 0x8c0899cc;
inline constexpr u32 kPfALowerY = 0x8c089b60, kPfARightX = 0x8c089b64, kPfAXRange = 0x8c089b70;
inline constexpr u32 kPfADepthChoice = 0x8c089b74, kPfADepthOdd = 0x8c089b78;
inline constexpr u32 kPfBLowerY = 0x8c089a9c, kPfBYRange = 0x8c089aa8, kPfBXRange = 0x8c089ab0;
inline constexpr u32 kPfBDepthChoice = 0x8c089ab4, kPfBDepthOdd = 0x8c089ab8;
inline constexpr u32 kPfDepthEven = 0x8c089b5c;
// ... of the streak field initialiser.
inline constexpr u32 kSfInitYRange = 0x8c089934, kSfInitXRange = 0x8c089938;
inline constexpr u32 kSfInitDepthChoice = 0x8c08993c, kSfInitDepthOdd = 0x8c089940;
inline constexpr u32 kSfInitDepthEven = 0x8c089944, kSfInitFallBase = 0x8c089948;
inline constexpr u32 kSfInitFallRange = 0x8c08994c;
// ... of the streak field task.
inline constexpr u32 kSfLowerY = 0x8c089808, kSfXRange = 0x8c089814;
inline constexpr u32 kSfDepthChoice = 0x8c089818, kSfDepthOdd = 0x8c08981c;
inline constexpr u32 kSfDepthEven = 0x8c089820;

// Streak colours (top, bottom) for the bright depth and the others.
inline constexpr u32 kStreakBrightTop = 0x20ffffff, kStreakBrightBottom = 0x80ffffff;
inline constexpr u32 kStreakDimTop = 0x10ffffff, kStreakDimBottom = 0x30ffffff;
inline constexpr u32 kStreakHeight = 10;

}  // namespace orvex::gen::stage_effects

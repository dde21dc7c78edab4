#pragma once

// Linked actors: the per-character table of a fighter's companions, the task lists and names
// of their task pairs, and the players' two context arrays that hold the pairs.

#include "gen/records/player.h"

namespace orvex::gen::linked_actors {

inline constexpr u32 kTable = 0x8c12f320;        // 4 bytes per char_id: two (kind, flag) pairs
inline constexpr u32 kNoKind = 0xff;
inline constexpr u32 kChildLists = 0x8c12f420;   // u32 per side: TaskList of the control tasks
inline constexpr u32 kParentLists = 0x8c12f430;  // u32 per side: TaskList of the own tasks
inline constexpr u32 kControlName = 0x8c111f1c;
inline constexpr u32 kOwnName = 0x8c111f28;
inline constexpr u32 kDepthOffset = 0x8c0d0c04;  // f32 added to the fighter's depth
inline constexpr u32 kTextureSet = 0x8c12afec;   // the sprite object's texture-set record
inline constexpr u32 kFlaggedMode = 5;           // context_58 work byte +4 + slot
inline constexpr u32 kFlaggedSignal = 11;

// PlayerRecord arrays, two words per team slot.
inline constexpr u32 kChildContext = 0x80;   // u32[6]: control tasks
inline constexpr u32 kParentContext = player::kParentContext;  // u32[6]: own tasks

// Linked actor fields of the ActorRecord set here.
inline constexpr u32 kSpriteObject = 0x9c;    // sprite object record: +0 CharDataRecord, +4 set
inline constexpr u32 kSpriteTextureSet = 0xa0;
inline constexpr u32 kLinkWord5ec = 0x5ec;   // u16
inline constexpr u32 kLinkWord5ee = 0x5ee;   // u16
inline constexpr u32 kLayerSize = 40;

constexpr u32 child_entry(u32 side, u32 i) { return player::record(side) + kChildContext + 4 * i; }
constexpr u32 parent_entry(u32 side, u32 i) { return player::record(side) + kParentContext + 4 * i; }

}  // namespace orvex::gen::linked_actors

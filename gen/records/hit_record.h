#pragma once

// The hit record table: a per-frame list of the actors whose hit bookkeeping changed, each entry
// with the actor's two partners, their descriptors and a bit word; and the three fight data
// blocks released with it. The settle step cuts the table down each frame: it does not simply
// compact the kept entries to the front, it moves a kept entry over the first earlier entry whose
// bit word is still set (see the settle step).

#include "gen/guest.h"

namespace orvex::gen::hit_record {

inline constexpr u32 kTable = 0x8c35a49c;  // hit_record_table: HitRecord[32]
inline constexpr u32 kCount = 0x8c12c078;  // hit_record_count: u8, entries in use
inline constexpr u32 kCapacity = 32;
inline constexpr u32 kRecordSize = 24;
constexpr u32 record(u32 i) { return kTable + kRecordSize * i; }

// HitRecord.
inline constexpr u32 kActor518 = 0x00;       // u32: partner from ActorRecord.word_518 (or its fighter)
inline constexpr u32 kActor = 0x04;          // u32: the reported ActorRecord
inline constexpr u32 kActor51c = 0x08;       // u32: partner from ActorRecord.word_51c
inline constexpr u32 kDescriptor518 = 0x0c;  // u32: descriptor of actor_518, when not 0
inline constexpr u32 kDescriptor51c = 0x10;  // u32: descriptor of actor_51c, when not 0
inline constexpr u32 kBits = 0x14;           // u16
inline constexpr u32 kBitsReplace = 0x2000;  // a bit word with this bit replaces, else ORs

// fight_data_blocks: three loaded data blocks or 0; [0] holds the reaction table.
inline constexpr u32 kFightDataBlocks = 0x8c12c06c;  // u32[3]

// hit_time_table: three frame counts per row, 16 rows, right behind the count byte.
inline constexpr u32 kHitTimeTable = 0x8c12c079;

// attached_actor_list: actors put on their owner each frame by the settle step, which then
// empties the list.
inline constexpr u32 kAttachedCount = 0x8c35bd60;  // u8
inline constexpr u32 kAttachedList = 0x8c35bd64;   // u32[32] ActorRecord addresses

// HitRecord.bits tested by the hit record step and the settle step.
inline constexpr u32 kHideC = 0x0001;
inline constexpr u32 kHideB = 0x0002;
inline constexpr u32 kBFollowsC = 0x0004;
inline constexpr u32 kCFollowsB = 0x0008;
inline constexpr u32 kFirstPlacement = 0x0010;
inline constexpr u32 kSecondPlacement = 0x0020;
inline constexpr u32 kCategoryOnly = 0x0040;   // also keeps the record in the settle step
inline constexpr u32 kForce = 0x0400;
inline constexpr u32 kKeepOneFrame = 0x2000;   // kBitsReplace, seen by the settle step

static_assert(record(kCapacity) == 0x8c35a79c);

}  // namespace orvex::gen::hit_record

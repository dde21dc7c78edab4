#pragma once

// The game's sound requests: the two bank-loader records the start-up prepares.

#include "runtime/memory.h"

namespace orvex::gen::sound_requests {

// MultibankLoad (16 bytes) and BankLoad (24 bytes), one after the other.
inline constexpr u32 kMultibankLoad = 0x8c27d3b0;
inline constexpr u32 kBankLoad = 0x8c27d3c0;
inline constexpr u32 kLoaderRecordsBytes = 40;
inline constexpr u32 kLoadFile = 0;        // u32 open file
inline constexpr u32 kLoadHandle = 4;      // u32 memory-block handle
inline constexpr u32 kLoadBuffer = 8;      // u32
inline constexpr u32 kLoadPieceBytes = 12; // u32
inline constexpr u32 kLoadKind = 16;       // u32, BankLoad only
inline constexpr u32 kLoadBank = 20;       // u32, BankLoad only

inline constexpr u32 kDriverFileName = 0x8c111384;  // game data

// Game-sound state.
inline constexpr u32 kGameSoundHandles = 0x8c27d3f0;  // u32 per channel: its one-shot object
inline constexpr u32 kEffectLevel = 0x8c3599aa;       // s8
inline constexpr u32 kAlternateCounterA = 0x8c12b324; // u8: channels 28/29
inline constexpr u32 kAlternateCounterB = 0x8c12b325; // u8: channels 30/31

// SoundEvent and SoundEntry (6 bytes).
inline constexpr u32 kEventEntryMask = 0xff;
inline constexpr u32 kEventTypeShift = 8;
inline constexpr u32 kEventTypeMask = 0xf;
inline constexpr u32 kEntrySize = 6;
inline constexpr u32 kEntrySoundLow = 0;   // u8: sound number, low byte
inline constexpr u32 kEntrySoundHigh = 1;  // u8: sound number, high byte
inline constexpr u32 kEntryVolume = 4;     // u8

// Game-sound state: channel owners, stream slots, levels and the zone of the current event.
inline constexpr u32 kGameSoundSlots = 0x8c27d480;    // SoundOwner per channel
inline constexpr u32 kStreamSlotObjects = 0x8c27d580; // u32 per slot: address of its object word
inline constexpr u32 kStreamSlotOwners = 0x8c27d598;  // u32 per slot: address of its SoundOwner
inline constexpr u32 kStreamSlotBuffers = 0x8c27d5b0; // u32 per slot: address of its buffer
inline constexpr u32 kChannels = 32;
inline constexpr u32 kStreamSlots = 6;
inline constexpr u32 kMasterLevel = 0x8c3599a8;       // s8
inline constexpr u32 kMusicLevel = 0x8c3599a9;        // s8
inline constexpr u32 kSceneMute = 0x8c3599ab;         // u8
inline constexpr u32 kSoundZoneEvent = 0x8c3599b8;    // u32
inline constexpr u32 kMusicPlaying = 0x8c12b326;      // u8
inline constexpr u32 kSoundZone = 0x8c12b327;         // u8, 255 = none

// SoundOwner (8 bytes).
inline constexpr u32 kOwnerSize = 8;
inline constexpr u32 kOwnerTask = 0;        // u32, 0 = free
inline constexpr u32 kOwnerPrecedence = 4;  // u8

// Game data the sound helpers read.
inline constexpr u32 kStreamChoiceStart = 0x8c111414;   // u16 best index, u16 lowest precedence
inline constexpr u32 kChannelChoiceStart = 0x8c111418;  // the same for channels
inline constexpr u32 kStageSoundClasses = 0x8c11141c;   // nine byte tables, 86 bytes
inline constexpr u32 kStageSoundClassesBytes = 86;
inline constexpr u32 kPanScale = 0x8c0a0e90;            // f32 in the program image
inline constexpr u32 kStageNumber = 0x8c2179a0;         // u8
inline constexpr u32 kGatePanBit = 0x10;

// ActorRecord fields the sound code reads.
inline constexpr u32 kActorX = 0;                // s16
inline constexpr u32 kActorDescriptor = 0xdc;    // u32
inline constexpr u32 kActorCharId = 0xea;        // u16
inline constexpr u32 kActorStateFlags = 0x48c;   // u32

// SoundTaskWork (36 bytes), the work record of a sound task.
inline constexpr u32 kWorkSize = 36;
inline constexpr u32 kWorkKind = 0x00;         // u8: 1 stream, 0 sound effect
inline constexpr u32 kWorkFlags = 0x01;        // u8: bit 1 the start grace bit
inline constexpr u32 kWorkEvent = 0x04;        // u32
inline constexpr u32 kWorkChannel = 0x08;      // u8: channel or stream slot
inline constexpr u32 kWorkStopMark = 0x09;     // u8
inline constexpr u32 kWorkLastZone = 0x0b;     // u8
inline constexpr u32 kWorkActor = 0x0c;        // u32
inline constexpr u32 kWorkStartAction = 0x14;  // u16
inline constexpr u32 kWorkZone = 0x16;         // u8
inline constexpr u32 kWorkStartZone = 0x17;    // u8
inline constexpr u32 kWorkClass = 0x18;        // u8
inline constexpr u32 kWorkVolume = 0x1a;       // u16
inline constexpr u32 kWorkZoneEvent = 0x1c;    // u32
inline constexpr u32 kWorkGrace = 0x20;        // u8

// Stream slot storage behind the slot tables: slots 0-1 (kind 2), slots 2-5 (kind 1).
inline constexpr u32 kLargeSlotObjects = 0x8c27d5c8;
inline constexpr u32 kLargeSlotOwners = 0x8c27d5d0;
inline constexpr u32 kLargeSlotBuffers = 0x8c27d5e0;
inline constexpr u32 kLargeSlotBytes = 225476;
inline constexpr u32 kSmallSlotObjects = 0x8c2eb768;
inline constexpr u32 kSmallSlotOwners = 0x8c2eb778;
inline constexpr u32 kSmallSlotBuffers = 0x8c2eb798;
inline constexpr u32 kSmallSlotBytes = 112772;
inline constexpr u32 kFirstSmallSlot = 2;

}  // namespace orvex::gen::sound_requests

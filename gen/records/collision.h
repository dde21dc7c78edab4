#pragma once

// The collision module's tables in guest RAM and the handler tables of the program image.

#include "runtime/memory.h"

namespace orvex::gen::collision {

// contact_candidates: 64 entries of {u32 ActorRecord, u32 descriptor copied at registration}.
inline constexpr u32 kCandidates = 0x8c35a79c;
inline constexpr u32 kCandidateDescriptors = kCandidates + 4;
inline constexpr u32 kCandidateSize = 8;
inline constexpr u32 kCandidateCapacity = 64;
inline constexpr u32 kCandidateCount = 0x8c35a99c;  // u16

// Offsets from the box block (ActorRecord +0x314), as the routines handed it address them.
inline constexpr u32 kBlockLock39a = 0x86;
inline constexpr u32 kBlockLock39c = 0x88;
inline constexpr u32 kBlockBoxMask = 0x8a;
inline constexpr u32 kBlockImmunity = 0x8c;
inline constexpr u32 kBlockBoxRefresh = 0x8b;
inline constexpr u32 kBlockReceivedType = 0x59;  // byte 1 of contact_received_36c
inline constexpr u32 kBlockMade = 0x48;          // contact_made_35c
inline constexpr u32 kBlockContactPoint = 0x68;  // contact_point_37c: s16 x, s16 y
inline constexpr u32 kBlockContactFlip = 0x6c;   // contact_flip_380
inline constexpr u32 kBlockContactParam = 0x6d;  // contact_param_381
inline constexpr u32 kBlockReceived = 0x58;      // contact_received_36c
inline constexpr u32 kBlockBoxSelect = 0x8d;
inline constexpr u32 kBlockFlags = 0x90;
// Bits of contact_flags_3a4: a recorded contact, a settled one, and the wish to settle.
inline constexpr u32 kFlagContact = 0x1;
inline constexpr u32 kFlagSettled = 0x2;
inline constexpr u32 kFlagSettles = 0x4;

// Box mode handlers: 4 routine addresses each, picked by active_box_mask >> 6 and by
// (box_select_3a1 >> 2) & 3.
inline constexpr u32 kBoxModeHandlers39e = 0x8c12c214;
inline constexpr u32 kBoxModeHandlers3a1 = 0x8c12c224;

// State bits of ActorRecord.state_flags_270 read here.
inline constexpr u32 kLockPauseBits = 0xdb600;
inline constexpr u32 kBoxModeEnable = 0x20;

// collision_globals: the pair of actors under test.
inline constexpr u32 kOverlapX = 0x8c35a99e;        // u16
inline constexpr u32 kPairActors = 0x8c35a9a0;      // u32[2]
inline constexpr u32 kFirstParty = 0x8c35a9a8;      // ContactParty
inline constexpr u32 kSecondParty = 0x8c35a9d8;     // ContactParty
inline constexpr u32 kFirstHitParam = 0x8c35aa08;   // u8
inline constexpr u32 kContactHitParam = 0x8c35aa09; // u8
inline constexpr u32 kPairMatrix = 0x8c35aa0a;      // u16[12][12]

// Descriptor classes that can be the first or the second party of a phase 2 pair.
inline constexpr u32 kFirstPartyClasses = 0x708f00;
inline constexpr u32 kSecondPartyClasses = 0x608f00;

// ContactParty: 48 bytes.
namespace party {
inline constexpr u32 kSize = 48;
inline constexpr u32 kActor = 0x00;       // u32
inline constexpr u32 kDescriptor = 0x04;  // u32
inline constexpr u32 kFlip = 0x09;        // u8: bit 1 horizontal, bit 0 vertical
inline constexpr u32 kCharId = 0x0a;      // s16
inline constexpr u32 kScaleX = 0x0c;      // f32
inline constexpr u32 kScaleY = 0x10;      // f32
inline constexpr u32 kBoxes = 0x14;       // u32: the actor's box block
inline constexpr u32 kOrigin = 0x18;      // u32: s16 x, s16 y the box offsets add to
inline constexpr u32 kX = 0x1c;           // s16 box centre
inline constexpr u32 kY = 0x1e;
inline constexpr u32 kDx = 0x20;          // s16 box offset after the flips
inline constexpr u32 kDy = 0x22;
inline constexpr u32 kHalfW = 0x24;       // s16 scaled half-sizes
inline constexpr u32 kHalfH = 0x26;
inline constexpr u32 kScaledX = 0x28;     // f32: last products with the scales
inline constexpr u32 kScaledY = 0x2c;
}  // namespace party

// ContactRecord: 16 bytes, of which 14 are written.
namespace contact {
inline constexpr u32 kValid = 0;            // u8: bit 0, the record is taken
inline constexpr u32 kOtherType = 1;        // u8
inline constexpr u32 kOtherFlags = 2;       // u8
inline constexpr u32 kOtherHitParam = 3;    // u8
inline constexpr u32 kOtherDescriptor = 4;  // u32
inline constexpr u32 kOtherActor = 8;       // u32
inline constexpr u32 kOwnType = 12;         // u8
inline constexpr u32 kOwnFlags = 13;        // u8
}  // namespace contact

// CollisionBox (HitBox): 10 bytes, box k of a party at ContactParty.boxes + 10k.
namespace box {
inline constexpr u32 kSize = 10;
inline constexpr u32 kDx = 0;        // s16, for a set flip bit
inline constexpr u32 kDy = 2;        // s16
inline constexpr u32 kType = 4;      // u8
inline constexpr u32 kFlags = 5;     // u8: bit 6 mirrored
inline constexpr u32 kHitParam = 6;  // u8: hit-parameter record of the owner's character
inline constexpr u32 kHalfW = 7;     // u8
inline constexpr u32 kHalfH = 8;     // u8
inline constexpr u32 kMirrored = 0x40;
}  // namespace box

// Box reactions of the program image: the kind of each box type and a handler per kind.
inline constexpr u32 kBoxKindTable = 0x8c12c114;            // u8[256]
inline constexpr u32 kBoxReactionsFirst = 0x8c12c24c;       // u32 per kind
inline constexpr u32 kBoxReactionsSecond = 0x8c12c3e8;      // u32 per kind
inline constexpr u32 kContactReactionTable = 0x8c12c584;  // u32 per second type 15..27

// Box pair rules of the program image: a handler per second type 15..27, and a byte per type
// from 15 (the rank of types 15-23, the lowest second level against types 15-18).
inline constexpr u32 kBoxRankTable = 0x8c12c5b8;
inline constexpr u32 kRankedBand = 8;     // types 15 to 23
inline constexpr u32 kLevelledBand = 3;   // first types 15 to 18
inline constexpr u32 kFirstLevelType = 24;
inline constexpr u32 kRankClasses = 0x600c00;    // projectiles and effects
inline constexpr u32 kControllerClasses = 0x300;  // team fighters
inline constexpr u32 kLevelRefused = 0x108300;   // second parties the level rule never lets act
inline constexpr u32 kActsOnProjectile = 0x02000000;  // bit of ActorRecord.action_flags_494

// Box types 15 to 27: the contact band, tested as (type + 0xf1) & 0xff <= 12.
inline constexpr u32 kBandOffset = 0xf1;
inline constexpr u32 kBandWidth = 12;
// Section 2 of a character's data block: the byte at (type + 0x90) & 0xff, + 0x80, is the
// substitute of a box type.
inline constexpr u32 kSubstituteSection = 2;
inline constexpr u32 kSubstituteOffset = 0x90;
inline constexpr u32 kSubstituteBias = 0x80;
inline constexpr u32 kFirstHitParamRead = 0x8c0b51de;  // r4 record: its field 0, first party
inline constexpr u32 kBoxPairContact = 0x8c0b4768;     // r4, r5 the two box addresses
// Elsewhere: the class of an actor's action (r4 char word, r5 sub-table, r6 action).
inline constexpr u32 kActionClass = 0x8c0b6388;
// The three phases of the collision pass.
inline constexpr u32 kPhase1 = 0x8c0b20f2;
inline constexpr u32 kPhase2 = 0x8c0b26e6;
inline constexpr u32 kPhase3 = 0x8c0b5434;

// Phase 1: contact codes in section 3 of the box owner's character (16 bytes by box type - 1),
// a rule routine per rule number, and the defender's guard bits refusing levels 0-3.
inline constexpr u32 kContactCodeSection = 3;
inline constexpr u32 kPhase1Rules = 0x8c12c234;
inline constexpr u32 kGuardFreeRule = 5;
inline constexpr u32 kLevelGuard283 = 0x283;       // ActorRecord u8: bit c refuses level c
inline constexpr u32 kBodyBoxType = 0x354;         // ActorRecord u8: type of box 6
inline constexpr u32 kGuardFlags494 = 0x18;        // bits of ActorRecord.action_flags_494

// PendingContact: 40 bytes of phase 1's frame table.
namespace pending {
inline constexpr u32 kSize = 40;
inline constexpr u32 kTaken = 0;
inline constexpr u32 kLevel = 1;
inline constexpr u32 kMade = 4;       // ContactRecord image for the box owner's fighter
inline constexpr u32 kReceived = 20;  // ContactRecord image for the defender
inline constexpr u32 kSide = 36;
inline constexpr u32 kSlot = 37;
inline constexpr u32 kOtherSide = 38;
inline constexpr u32 kOtherSlot = 39;
}  // namespace pending

// Body push: edge claims of the animation interpreter (descriptors of the actors it holds at
// the left and right view limits; bits 2-3 give a side).
inline constexpr u32 kEdgeClaimLeft = 0x8c217988;
inline constexpr u32 kEdgeClaimRight = 0x8c21798c;
inline constexpr u32 kPushApplication = 0x8c0b599a;

// Contact reversal: other box types 0x70-0x7f of a made record, through section 2 of the other
// actor's character, whose kind lies in 19..102.
inline constexpr u32 kReversingTypeOffset = 0x90;
inline constexpr u32 kReversingTypes = 15;
inline constexpr u32 kReversingKindOffset = 237;
inline constexpr u32 kReversingKinds = 84;
inline constexpr u32 kSwapped = 0xff;

}  // namespace orvex::gen::collision

#pragma once

// ActorRecord: one 1548-byte record per fighter, projectile, effect and other game object, the
// work record of the object's task. Offsets into the record; host tools read several of them,
// so they are fixed. Fields named after their offset belong to the subsystems that use them.

#include "runtime/memory.h"

namespace orvex::gen::actor {

inline constexpr u32 kRecordSize = 1548;

inline constexpr u32 kDescriptor = 0xdc;          // u32: class bit above bit 7, side in bits 2-3
inline constexpr u32 kCharId = 0xea;              // s16
inline constexpr u32 kActionId = 0xec;            // u16
inline constexpr u32 kRequestedActionF0 = 0xf0;   // u16: the next action switch moves to it
inline constexpr u32 kSignalF2 = 0xf2;            // u16: pending action signal, 0xffff for none
inline constexpr u32 kScriptByteF7 = 0xf7;        // u8: variant for the action entry table
inline constexpr u32 kStateFlags270 = 0x270;
inline constexpr u32 kRelay3e9 = 0x3e9;           // u8: passed up to the owner
inline constexpr u32 kStatClass3ec = 0x3ec;       // u8
inline constexpr u32 kStatSub4ea = 0x4ea;         // u8
inline constexpr u32 kActionFlags494 = 0x494;
inline constexpr u32 kActionFlags498 = 0x498;
inline constexpr u32 kPairFlags5e0 = 0x5e0;       // u16: bit 15, the second task has ended
inline constexpr u32 kAnchor5f4 = 0x5f4;          // u32: actor beside which it is placed

// --- the script state block ------------------------------------------------------------------
inline constexpr u32 kSpawnOffsetX3f0 = 0x3f0;    // first creation parameter
inline constexpr u32 kSpawnOffsetY3f4 = 0x3f4;    // second creation parameter
inline constexpr u32 kCursor3f8 = 0x3f8;          // block start of every run
inline constexpr u32 kCursor3fc = 0x3fc;          // restart point
inline constexpr u32 kScriptFrames400 = 0x400;    // u16: +1 at every script run
inline constexpr u32 kWaitLimit402 = 0x402;       // u16
inline constexpr u32 kScriptStops404 = 0x404;     // u16: runs ended by the end word or a stop
inline constexpr u32 kScriptWords406 = 0x406;     // u16[4]: script variables
inline constexpr u32 kScriptRequests410 = 0x410;  // u32: request bits of a run
inline constexpr u32 kRequestParams414 = 0x414;   // u16[13]
inline constexpr u32 kRequestParamCount = 13;
inline constexpr u32 kExitMask42e = 0x42e;        // u16
inline constexpr u32 kMovedX430 = 0x430;          // u16
inline constexpr u32 kMovedY432 = 0x432;          // u16
inline constexpr u32 kLastX434 = 0x434;           // u16
inline constexpr u32 kLastY436 = 0x436;           // u16
inline constexpr u32 kScriptFlags438 = 0x438;     // u8: bit 0 restart request, bit 5 script frame
inline constexpr u32 kOutcode43a = 0x43a;         // u16
inline constexpr u32 kSlotValues43c = 0x43c;      // 8 records of three u16
inline constexpr u32 kSlotRecordCount = 8;
inline constexpr u32 kSlotRecordSize = 6;
inline constexpr u32 kFrameFlags46c = 0x46c;      // u16: bit k, record k filled this run
inline constexpr u32 kDeferredChecks470 = 0x470;  // u32
inline constexpr u32 kFrameWord474 = 0x474;       // u32
inline constexpr u32 kCheckOps478 = 0x478;        // u32
inline constexpr u32 kCheckOps47c = 0x47c;        // u32
inline constexpr u32 kScriptNumber482 = 0x482;    // u16: script selector of the current action

inline constexpr u32 kScriptFlagsReset = 3;

// --- motion block: +0x00 to +0x8b, cleared as a whole ----------------------------------------
inline constexpr u32 kMotionBlockSize = 140;
inline constexpr u32 kX = 0x00;                   // s16, whole units
inline constexpr u32 kY = 0x02;                   // s16, growing downward
inline constexpr u32 kDepth = 0x04;               // f32 draw depth from the creation counters
inline constexpr u32 kDepthSelector = 0x08;       // u8: bits 0-6 selector, bit 7 subtract
inline constexpr u32 kStartX = 0x0a;              // s16
inline constexpr u32 kStartY = 0x0c;
inline constexpr u32 kMovedX = 0x0e;
inline constexpr u32 kMovedY = 0x10;
inline constexpr u32 kLatchedX = 0x12;
inline constexpr u32 kLatchedY = 0x14;
inline constexpr u32 kVelocityX = 0x18;           // s32 16.16
inline constexpr u32 kVelocityY = 0x1c;
inline constexpr u32 kAccelX = 0x20;
inline constexpr u32 kAccelY = 0x24;
// A side actor's u16 flag words over the upper halves of velocity_y and the halves of accel_x:
// script opcodes test +0x1e and OR bits into +0x20 and +0x22.
inline constexpr u32 kSideFlags1e = 0x1e;
inline constexpr u32 kSideFlags20 = 0x20;
inline constexpr u32 kSideFlags22 = 0x22;
inline constexpr u32 kStepX = 0x28;               // s32 whole units, applied once
inline constexpr u32 kStepY = 0x2c;
inline constexpr u32 kMotionModeX = 0x30;         // u8
inline constexpr u32 kMotionModeY = 0x31;
inline constexpr u32 kVelocityScaleX = 0x34;      // s32 16.16
inline constexpr u32 kVelocityScaleY = 0x38;
inline constexpr u32 kAnchorX = 0x3c;             // s16
inline constexpr u32 kAnchorY = 0x3e;
inline constexpr u32 kAnchorOffsetX = 0x40;       // s32 (low 16 bits used)
inline constexpr u32 kAnchorOffsetY = 0x44;
inline constexpr u32 kFractionX = 0x48;           // s32, 1/65536 units
inline constexpr u32 kFractionY = 0x4c;
inline constexpr u32 kPushbackX = 0x50;
inline constexpr u32 kPushbackY = 0x54;
inline constexpr u32 kSwingAmplitudeX = 0x58;     // s16
inline constexpr u32 kSwingAmplitudeY = 0x5a;
inline constexpr u32 kSwingOffsetX = 0x5c;        // s32 16.16
inline constexpr u32 kSwingOffsetY = 0x60;
inline constexpr u32 kApproachAxes = 0x64;        // u8 (motion_kind_64 in the script docs)
inline constexpr u32 kMotionState65 = 0x65;       // u8: motion sub-state, 0 when a motion starts
inline constexpr u32 kRotation = 0x68;            // s32 (motion_speed_68: the approach speed)
inline constexpr u32 kRotationStep = 0x6c;
inline constexpr u32 kRotationMode = 0x70;        // u8
inline constexpr u32 kRotationScale = 0x74;       // s32 16.16
inline constexpr u32 kHeading = 0x78;             // f32
inline constexpr u32 kTurnStep = 0x7c;            // f32
inline constexpr u32 kTurnLimit = 0x80;           // f32 (turn_window_80)
inline constexpr u32 kTargetOffsetX = 0x84;       // s16, scaled by scale_x into target_x
inline constexpr u32 kTargetOffsetY = 0x86;
inline constexpr u32 kTargetX = 0x88;             // s16 (anchor_x_88)
inline constexpr u32 kTargetY = 0x8a;             // s16 (anchor_y_8a)

// --- orientation and identity ----------------------------------------------------------------
inline constexpr u32 kFacing = 0x8c;              // u16: bit 1 forward is +x, bit 0 down is +y
inline constexpr u32 kScaleX = 0x90;              // f32
inline constexpr u32 kScaleY = 0x94;              // f32
inline constexpr u32 kPreviousActionId = 0xee;    // u16
inline constexpr u32 kNextActionId = kRequestedActionF0;
inline constexpr u32 kActionF4 = 0xf4;            // u16
inline constexpr u32 kSignalF6 = 0xf6;            // u8
inline constexpr u32 kAnimDataPtr = 0x200;        // u32
inline constexpr u32 kActionCategory = 0x204;     // u8

// --- animation, image layers and boxes -------------------------------------------------------
inline constexpr u32 kAnimationState = 0x268;     // 35 bytes
inline constexpr u32 kCells28c = 0x28c;           // u16 cells, set through the cell store
inline constexpr u32 kSpriteLayers = 0x29c;       // SpriteLayer[3]
inline constexpr u32 kSpriteLayerCount = 3;
inline constexpr u32 kCollisionBoxes = 0x314;     // CollisionBox[7], 10 bytes each
inline constexpr u32 kCollisionBoxCount = 7;
inline constexpr u32 kCollisionBoxSize = 10;
inline constexpr u32 kActiveBoxMask = 0x39e;      // u8
inline constexpr u32 kBoxRefresh39f = 0x39f;      // u8
inline constexpr u32 kBoxState3a0 = 0x3a0;        // u8
inline constexpr u32 kBoxBits3a1 = 0x3a1;         // u8
inline constexpr u32 kBoxBits3a2 = 0x3a2;         // u8
inline constexpr u32 kBoxFlags3a4 = 0x3a4;        // u16
inline constexpr u32 kFlags3e8 = 0x3e8;           // u8
inline constexpr u32 kFlags3e9 = kRelay3e9;
inline constexpr u32 kCreationDx = kSpawnOffsetX3f0;  // s32
inline constexpr u32 kCreationDy = kSpawnOffsetY3f4;  // s32

// --- state flags and creation bookkeeping ----------------------------------------------------
inline constexpr u32 kStateFlags48c = 0x48c;
inline constexpr u32 kStateFlags490 = 0x490;      // bits 12-13 height bits
inline constexpr u32 kActionFlags49c = 0x49c;
inline constexpr u32 kStateFlags4a0 = 0x4a0;      // bit 5: new projectile
inline constexpr u32 kWord4fc = 0x4fc;            // u16: read by fighter control
inline constexpr u32 kWord4d4 = 0x4d4;            // i16: halved or cleared on some action entries
inline constexpr u32 kTimer4fe = 0x4fe;           // u16 countdown, lowered while positive
inline constexpr u32 kTimer500 = 0x500;           // u16 countdown, lowered while positive
inline constexpr u32 kByte507 = 0x507;            // s8: selector of two action_flags_498 bits, 0xff none
inline constexpr u32 kA029Queue = 0x59c;          // 64 bytes: the deferred a029 queue
inline constexpr u32 kObjectTask = 0x5dc;         // u32 TaskRecord
inline constexpr u32 kProjectileSlot = 0x5e4;     // u8, 255 without a creator
inline constexpr u32 kPlacementDx = 0x5ec;        // s16
inline constexpr u32 kPlacementDy = 0x5ee;        // s16
inline constexpr u32 kCreationParam5f0 = 0x5f0;   // u8
inline constexpr u32 kSel5f1 = 0x5f1;             // u8: index into the owner's parent_context
inline constexpr u32 kCreator = kAnchor5f4;       // u32 creator ActorRecord
inline constexpr u32 kShake = 0x5f8;              // ShakeCountdown, 16 bytes

// Contact block +0x35c to +0x3a6: names of the collision and contact subsystem belong beside the
// boxes above; box 4 is at +0x33c and box 6, the body box, at +0x350.
inline constexpr u32 kBox4 = kCollisionBoxes + 4 * kCollisionBoxSize;
inline constexpr u32 kBodyBox = kCollisionBoxes + 6 * kCollisionBoxSize;

// --- SpriteLayer: 40 bytes, layer i at kSpriteLayers + 40 * i --------------------------------
namespace layer {
inline constexpr u32 kSize = 40;
inline constexpr u32 kWord00 = 0x00;              // u32; host traces: "state_timer"
inline constexpr u32 kFrameWord = 0x08;           // u16 image number, 0xffff until set
inline constexpr u32 kHalf0a = 0x0a;              // u16
inline constexpr u32 kOffsetX = 0x0c;             // s16
inline constexpr u32 kOffsetY = 0x0e;             // s16
inline constexpr u32 kByte10 = 0x10;              // u8, 1 after the initialiser
inline constexpr u32 kActive = 0x11;              // u8
inline constexpr u32 kDrawBits = 0x12;            // u8
inline constexpr u32 kByte13 = 0x13;              // u8
inline constexpr u32 kByte14 = 0x14;              // u8; host traces: "contact"
inline constexpr u32 kFlipBits = 0x15;            // u8
inline constexpr u32 kEffect = 0x18;              // LayerEffect, 16 bytes
// The names the actor sprite drawing gives the same bytes.
inline constexpr u32 kStamp = kWord00;            // u32: draw_stamp when the layer was last set up
inline constexpr u32 kFrame = kFrameWord;         // u16 index into the character's frame_table
inline constexpr u32 kShown = kByte10;            // s8: 0 hides the layer
inline constexpr u32 kLayerMode = kDrawBits;      // u8: bits 4-7 depth mode, bits 0-1 filter mode
inline constexpr u32 kFrameByte0 = kByte13;       // u8 copies of the frame's first word
inline constexpr u32 kKind = kByte14;             // u8 sprite kind
inline constexpr u32 kFlip = kFlipBits;           // s8: bit 1 horizontal, bit 0 vertical
inline constexpr u32 kColumns = 0x16;             // u8
inline constexpr u32 kRows = 0x17;                // u8
inline constexpr u32 kAlpha = 0x1c;               // u8: fade byte +4
inline constexpr u32 kAlphaOverride = 0x1d;       // u8: 255 uses kAlpha
}  // namespace layer

// --- LayerEffect: 16 bytes inside a SpriteLayer ----------------------------------------------
namespace effect {
inline constexpr u32 kIndex = 0x0;                // u8
inline constexpr u32 kType = 0x1;                 // u8
inline constexpr u32 kByte2 = 0x2;
inline constexpr u32 kByte3 = 0x3;
inline constexpr u32 kByte4 = 0x4;
inline constexpr u32 kByte5 = 0x5;
inline constexpr u32 kWord6 = 0x6;                // s16 x4: +6, +8, +10, +12
inline constexpr u32 kWord14 = 0xe;               // s16
}  // namespace effect

// --- descriptor classes ----------------------------------------------------------------------
inline constexpr u32 kFighterClasses = 0x8300;
inline constexpr u32 kProjectileClasses = 0x600c00;
inline constexpr u32 kEffectClasses = 0x1803000;
inline constexpr u32 kCreatedClasses = 0x1e03c00;
inline constexpr u32 kRelayClasses = 0x608c00;
inline constexpr u32 kRelayClearClasses = 0x300;
inline constexpr u32 kTeamFighterClasses = 0x300;
inline constexpr u32 kSideLinkedClasses = 0x01e5bc00;   // objects linked to a fight side
inline constexpr u32 kObjectMadeClasses = 0x01e08000;   // made by an object, or class 0x8000
inline constexpr u32 kParentContextClasses = 0x01e00000;
inline constexpr u32 kClassMask = 0xffffff00;

// --- contact state block +0x35c to +0x3a6 (reset together) ------------------------------------
inline constexpr u32 kContactMade35c = 0x35c;     // ContactRecord, 16 bytes
inline constexpr u32 kContactReceived36c = 0x36c; // ContactRecord, 16 bytes
inline constexpr u32 kContactPoint37c = 0x37c;    // s16 x, s16 y
inline constexpr u32 kContactFlip380 = 0x380;     // u8
inline constexpr u32 kContactParam381 = 0x381;    // u8
inline constexpr u32 kPushTable382 = 0x382;       // i16[4][3], rows 6 bytes apart
inline constexpr u32 kContactLock39a = 0x39a;     // i16: positive, no phase 2 contact
inline constexpr u32 kContactLock39c = 0x39c;     // i16: positive, no phase 1 contact of box 6
inline constexpr u32 kContactImmunity3a0 = kBoxState3a0;
inline constexpr u32 kBoxSelect3a1 = kBoxBits3a1;  // bits 2-3 pick a box mode handler
inline constexpr u32 kContactFlags3a4 = kBoxFlags3a4;  // bit 7 keeps the actor out of the pass
inline constexpr u32 kContactSwapped3a6 = 0x3a6;  // u8
inline constexpr u32 kStatus4f0 = 0x4f0;          // u8: bit 7, the fighter is out of the fight
inline constexpr u32 kContactFlagsReset = 0x20;
inline constexpr u32 kStateFlags490Bit13 = 0x2000;  // refuses or lets through a reaction gate

// --- input commands ----------------------------------------------------------------------------
inline constexpr u32 kFlags281 = 0x281;           // u8: bit 4 adds scan modes 2-3, bits 4-5 keep them
inline constexpr u32 kClassMask282 = 0x282;       // u8: bit k allows action class k x 0x10
inline constexpr u32 kSecondAction288 = 0x288;    // u16: handed over from command-input record 1
inline constexpr u32 kCommandInputs = 0x3b0;      // 2 x CommandInputRecord (28 bytes)
inline constexpr u32 kTimer502 = 0x502;           // s16
inline constexpr u32 kStatusBitsF8 = 0xf8;        // u32: flag word of the cancel classification
inline constexpr u32 kScriptBit3e9 = kRelay3e9;   // u8: the bit an action-script opcode sets
inline constexpr u32 kMotion18 = kVelocityX;      // s32: its sign gives a motion direction code
inline constexpr u32 kMotion1c = kVelocityY;      // s32
inline constexpr u32 kMotion24 = kAccelY;         // s32
inline constexpr u32 kStatusByteFc = 0xfc;        // u8: bit 5 read by the command condition check
inline constexpr u32 kFlags287 = 0x287;           // u8: bit 2 linked response without input
inline constexpr u32 kPendingWindow39a = kContactLock39a;  // u16 request window
inline constexpr u32 kPendingWindow39c = kContactLock39c;  // u16 request window
inline constexpr u32 kLinkedFlags3a4 = kBoxFlags3a4;       // u16: bit 8 stops the linked response
inline constexpr u32 kPendingInput4a0 = kStateFlags4a0;    // u32: bits 0-4 request bits
inline constexpr u32 kResourceChange4da = 0x4da;  // s16: gauge 0 charge
inline constexpr u32 kResourceChange4e0 = 0x4e0;  // s16: gauge 1 charge
inline constexpr u32 kOption4f1 = 0x4f1;          // s8: candidate table choice
inline constexpr u32 kOption4f2 = 0x4f2;          // s8
inline constexpr u32 kOption4f3 = 0x4f3;          // s8
inline constexpr u32 kInputLock4fe = kTimer4fe;   // s16: non-zero locks the command matcher
inline constexpr u32 kSwitchMember507 = kByte507; // u8: team member a switch brings in, 255 none
inline constexpr u32 kReactionAction50c = 0x50c;  // u16: the action word of a reaction
inline constexpr u32 kLinkedActor51c = 0x51c;     // u32 ActorRecord, 0 none
inline constexpr u32 kSelectorByte57d = 0x57d;    // s8: base of the request windows

// --- hit bookkeeping and object routine lists ----------------------------------------------------
inline constexpr u32 kWord4ba = 0x4ba;            // u16: 240 after a hit bookkeeping reset with bit 7
inline constexpr u32 kActionWord50c = 0x50c;      // u16
inline constexpr u32 kWord510 = 0x510;            // u32
inline constexpr u32 kWord518 = 0x518;            // u32: partner actor
inline constexpr u32 kWord51c = 0x51c;            // u32: partner actor
inline constexpr u32 kBytes520 = 0x520;           // ContactRecord: the hit description
inline constexpr u32 kObjectFlags530 = 0x530;     // u32
inline constexpr u32 kBits534 = 0x534;            // u16
inline constexpr u32 kObjectFlags538 = 0x538;     // u32: bits 16-19 a 4-bit kind
inline constexpr u32 kKindBits538 = 0x000f0000;   // the kind, kept by the hit bookkeeping reset
inline constexpr u32 kWord53c = 0x53c;            // u16
inline constexpr u32 kRoutineList540 = 0x540;     // RoutineList
inline constexpr u32 kRoutineList55c = 0x55c;     // RoutineList
inline constexpr u32 kByte57c = 0x57c;            // u8: 0xff after the record reset
inline constexpr u32 kByte57f = 0x57f;            // u8
inline constexpr u32 kWord582 = 0x582;            // u16
inline constexpr u32 kFighterDescriptorBit = 0x100000;  // descriptor: stands for its side's fighter
inline constexpr u32 kHitRow27f = 0x27f;          // u8: low 4 bits, the row of the hit time table
inline constexpr u32 kKindGate280 = 0x280;        // u8: bit 7 bars hit kind 28, bit 6 kind 29
inline constexpr u32 kSpecialKindHit = 0x400;     // object_flags_530: an admitted kind 28 or 29 hit
inline constexpr u32 kKind30Hit = 0x800;          // object_flags_530: a kind 30 hit
// RoutineList: a count byte, three unused bytes, six guest routine addresses.
inline constexpr u32 kRoutineCount = 0x00;        // u8
inline constexpr u32 kRoutines = 0x04;            // u32[6]
inline constexpr u32 kRoutineSlots = 6;
inline constexpr u32 kObjectWord5e2 = 0x5e2;      // u16

// Appearance and identity words an object copies from its owner at set-up.
inline constexpr u32 kWord9c = 0x9c;              // u32
inline constexpr u32 kTableA0 = 0xa0;             // u32 guest pointer
inline constexpr u32 kWordA4 = 0xa4;              // u32
inline constexpr u32 kWordA8 = 0xa8;              // u32
inline constexpr u32 kWordAc = 0xac;              // u32
inline constexpr u32 kColourB4 = 0xb4;            // u32[4]
inline constexpr u32 kColourC4 = 0xc4;            // u32[4]
inline constexpr u32 kHalfD4 = 0xd4;              // u16
inline constexpr u32 kHalfD6 = 0xd6;              // u16
inline constexpr u32 kByteD8 = 0xd8;              // u8
inline constexpr u32 kByteD9 = 0xd9;              // u8
inline constexpr u32 kDescriptorE4 = 0xe4;        // u32: identity bits 0-5 and kind bits
inline constexpr u32 kContactTag = kObjectWord5e2;  // u16: bit 15 and an identity in bits 0-5

// --- reaction countdown and latch mode ----------------------------------------------------------
inline constexpr u32 kReactionCountdown57d = 0x57d;  // u8: the reaction ends when it runs down to 0
inline constexpr u32 kLatchMode57e = 0x57e;       // s8: 0, 1, or 0xff when off
inline constexpr u32 kLatchedValue = kByte57f;    // u8: the value latched into signal_f6
inline constexpr u32 kLatchOn = 0x08000000;       // action_flags_494: the latch mode is on
inline constexpr u32 kByte28a = 0x28a;            // u8: 0 after each resolved contact

// --- sprite drawing ------------------------------------------------------------------------------
inline constexpr u32 kSpriteObject = kWord9c;     // SpriteObject, 62 bytes
inline constexpr u32 kPaletteSelection = 0x292;   // s16 palette-effect selection
inline constexpr u32 kPaletteArg = 0x298;         // s8
inline constexpr u32 kDrawnFlags = 0x29a;         // u8: bit 0 cleared when the actor is drawn
inline constexpr u32 kBoxDrawMask = 0x285;        // u8: bits 0-5 outline boxes 0-5 (debug overlay)
inline constexpr u32 kDrawOffsetX = 0x600;        // s32 second drawing offsets, always applied
inline constexpr u32 kDrawOffsetY = 0x604;

}  // namespace orvex::gen::actor

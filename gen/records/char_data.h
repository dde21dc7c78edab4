#pragma once

// The data-file cache: the selector index tables, the CharDataRecords and the holder words of
// loaded blocks. Shared by the translated code and its tests; host tools read the records here.

#include "runtime/memory.h"

namespace orvex::gen::char_data {

inline constexpr u32 kDataRowIndex = 0x8c35b058;  // u8[128]: record of a published selector
inline constexpr u32 kLoadRowIndex = 0x8c35b0d8;  // u8[128]: record claimed when loading began
inline constexpr u32 kHeldBlocks = 0x8c35b158;    // u32[32]: the data-set loader's holders
inline constexpr u32 kHeldBlockCount = 32;
inline constexpr u32 kRecords = 0x8c35b1d8;       // CharDataRecord[19]
inline constexpr u32 kRecordSize = 152;
inline constexpr u32 kRecordCount = 19;
inline constexpr u32 kDataRowCount = 0x8c35bd20;  // u8: the next record to claim
inline constexpr u32 kNoRow = 255;

constexpr u32 record_at(u32 n) { return kRecords + kRecordSize * n; }

// Holder words of the other tables: three groups of four, and the table holders.
inline constexpr u32 kGroupBlocks = 0x8c35bd24;   // u32[12]
inline constexpr u32 kSoundSetBlocks = kGroupBlocks;
inline constexpr u32 kTableBlocks = 0x8c35bd54;   // u32[3]
inline constexpr u32 kResourceBlocks = kTableBlocks;
inline constexpr u32 kImageHolders = 0x8c12c06c;  // u32[3] in the initialised data

// --- CharDataRecord ------------------------------------------------------------------------------
inline constexpr u32 kTextureData = 0x00;
inline constexpr u32 kWord04 = 0x04;
inline constexpr u32 kWord08 = 0x08;
inline constexpr u32 kWord0c = 0x0c;
inline constexpr u32 kWord10 = 0x10;
inline constexpr u32 kFileBlock = 0x14;
inline constexpr u32 kSection18 = 0x18;
inline constexpr u32 kSection1c = 0x1c;
inline constexpr u32 kSection20 = 0x20;
inline constexpr u32 kClass = 0x24;
inline constexpr u32 kSection28 = 0x28;
inline constexpr u32 kSection2c = 0x2c;
inline constexpr u32 kSection30 = 0x30;
inline constexpr u32 kSection34 = 0x34;
inline constexpr u32 kSection38 = 0x38;
inline constexpr u32 kSection3c = 0x3c;
inline constexpr u32 kSection40 = 0x40;
inline constexpr u32 kParam = 0x44;
inline constexpr u32 kSection48 = 0x48;
inline constexpr u32 kSection4c = 0x4c;
inline constexpr u32 kSection50 = 0x50;
inline constexpr u32 kSection54 = 0x54;
inline constexpr u32 kSection58 = 0x58;
inline constexpr u32 kSection5c = 0x5c;
inline constexpr u32 kSec4 = 0x60;
inline constexpr u32 kSection64 = 0x64;
inline constexpr u32 kWord68 = 0x68;
inline constexpr u32 kBankCount = 0x6c;     // u16
inline constexpr u32 kBankSize = 0x6e;      // u16
inline constexpr u32 kTextureTotal = 0x70;  // u16
inline constexpr u32 kTextureStride = 0x72; // u16
inline constexpr u32 kValue74 = 0x74;       // u16
inline constexpr u32 kLoadBuffer = 0x78;
inline constexpr u32 kBanks = 0x7c;         // u32[6]
inline constexpr u32 kLoadState = 0x94;     // u8
inline constexpr u32 kRecordWord08Value = 0x500;

// --- character data file ---------------------------------------------------------------------------
inline constexpr u32 kResidentLengthType = 22;

// --- load slots (the data loader's) ------------------------------------------------------------------
inline constexpr u32 kLoadSlotStatus = 0x8c35a398;  // i32[32]
inline constexpr u32 kSlotFree = 0xffffffff;        // -1
inline constexpr u32 kSlotsDone = 0xfffffffa;       // -6: none pending, some in use

// --- the loaders' block words, names and formats ------------------------------------------------------
// resource_blocks: 3 rows (modes 0, 1, 2 and 3) of 4 words.
constexpr u32 resource_block(u32 row, u32 column) { return kGroupBlocks + 16 * row + 4 * column; }
inline constexpr u32 kCommandDataBlock = 0x8c35bd54;
inline constexpr u32 kCpuDataA = 0x8c35bd58;
inline constexpr u32 kCpuDataB = 0x8c35bd5c;
inline constexpr u32 kFightDataNames[5] = {0x8c111a28, 0x8c111a38, 0x8c111a44, 0x8c111a50,
                                           0x8c111a64};
inline constexpr u32 kFightDataWords[5] = {0x8c12c06c, 0x8c12c074, 0x8c12c070, kCpuDataA,
                                           kCpuDataB};
inline constexpr u32 kCommandDataName = 0x8c111a70;
inline constexpr u32 kSoundBankName = 0x8c111a80;
inline constexpr u32 kPrimaryFormat = 0x8c111a90;
inline constexpr u32 kSecondaryFormat = 0x8c111a98;
inline constexpr u32 kSoundBankTag = 0x42534f53;
inline constexpr u32 kNameBufferSize = 64;

// --- external-parameter table (CharDataRecord.param) ------------------------------------------------
// An offset list of u16 section offsets (0xffff: no section), then the sections.
inline constexpr u32 kHitParamSection = 0;       // 18-byte records; column c at byte c ^ 1 (0-13)
inline constexpr u32 kHitParamRecordSize = 18;
inline constexpr u32 kCoefficientSection = 1;    // u16 elements: low byte, high byte (bit 8)
inline constexpr u32 kVariantRuleSection0 = 7;   // VariantRuleList of modes 0-3: sections 7-10
inline constexpr u32 kSection11 = 11;            // one s16
inline constexpr u32 kRecordSection = 12;        // s16 count, then 10-byte records

// VariantRuleList: u16 count at +0, u16 rule words from +2.
namespace variant_rule {
inline constexpr u32 kCount = 0;
inline constexpr u32 kWords = 2;
inline constexpr u32 kValueMask = 0x3f;        // compared by kinds 1 and 2
inline constexpr u32 kKindShift = 6;           // 0 and 3 always, 1 team group, 2 opponent id
inline constexpr u32 kAllowedShift = 8;        // bit 8 + k: variant k (0-4)
inline constexpr u32 kComputerOnly = 0x8000;   // only with descriptor bit 9
}  // namespace variant_rule

// --- class groups of an actor descriptor, for the tables chosen by actor class -------------------------
inline constexpr u32 kFighterClass = 0x8300;
inline constexpr u32 kProjectileClass = 0x600c00;
inline constexpr u32 kEffectClass = 0x1803000;

// The CharDataRecord of a selector: the row byte (unsigned) of its low 16 bits.
inline constexpr u32 kParamOffsetNone = 0xffff;  // an offset-list entry of a missing section

}  // namespace orvex::gen::char_data

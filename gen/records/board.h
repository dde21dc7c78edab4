#pragma once

// Guest globals of the board-side routines of the C runtime's unit: the sound bank, the
// service screens and their tables in the guest data, and the board records they read.

#include "runtime/memory.h"

namespace orvex::gen::board {

// Sound bank.
inline constexpr u32 kSoundBankSlot = 0x8c38dc38;
inline constexpr u32 kSoundTestPlayRequest = 0x8c38dc3c;
inline constexpr u32 kSoundTestChannel = 0x8c38dc40;
inline constexpr u32 kSoundTestPlaying = 0x8c38dc41;
inline constexpr u32 kSoundTestPanApplied = 0x8c38dc42;
inline constexpr u32 kSoundTestModeApplied = 0x8c38dc43;
inline constexpr u32 kSoundPreviewPlaying = 0x8c38c6d9;
inline constexpr u32 kBankFileName = 0x8c115814;

// Board records (owned by the board I/O code).
inline constexpr u32 kBoardState = 0x8c38c538;
inline constexpr u32 kBoardSettings = 0x8c38c6d4;  // five bytes: 3 output mode, 4 level
inline constexpr u32 kBoardCounters = 0x8c38c568;  // eighteen u32
inline constexpr u32 kSystemInput = 0x8c38c340;
inline constexpr u32 kMappedInput = 0x8c38c240;  // 24 bytes per record

// Memory test screen.
inline constexpr u32 kMemoryTestOk = 0x8c1327c0;  // three flags
inline constexpr u32 kMemoryTestReady = 0x8c1327c3;
inline constexpr u32 kMemoryTestPatterns = 0x8c115988;
inline constexpr u32 kMemoryTestStarts = 0x8c115990;
inline constexpr u32 kMemoryTestLastOffsets = 0x8c11599c;
inline constexpr u32 kMemoryTestGoodLines = 0x8c1158dc;
inline constexpr u32 kMemoryTestFailedLines = 0x8c11590c;
inline constexpr u32 kMemoryTestLineCount = 0x8c1158a4;
struct TextList {
    u32 first;
    u32 count_word;
};
inline constexpr TextList kMemoryTestLists[4] = {
    {0x8c115894, 0x8c1158a4}, {0x8c1158a8, 0x8c1158d8}, {0x8c115940, 0x8c115980},
    {0x8c115960, 0x8c114238}};

// TextItem: one line of a text list.
namespace text_item {
inline constexpr u32 kScale = 0;
inline constexpr u32 kColour = 4;
inline constexpr u32 kCell = 8;
inline constexpr u32 kString = 12;
inline constexpr u32 kSize = 16;
}  // namespace text_item

}  // namespace orvex::gen::board

namespace orvex::gen::file_stream {

// The streaming reader's globals.
inline constexpr u32 kChunkSectors = 0x8c1325a0;  // program data, never written
inline constexpr u32 kFileSize = 0x8c1325a8;
inline constexpr u32 kFileSectors = 0x8c1325ac;
inline constexpr u32 kSectorOffset = 0x8c1325b0;
inline constexpr u32 kReadMode = 0x8c1325b4;  // 0 chunk read, 1 direct read
inline constexpr u32 kState = 0x8c1325b8;     // 0 read-ahead, 1 active, 2 in flight, 3 idle, 4 error
inline constexpr u32 kSector = 0x8c1325bc;
inline constexpr u32 kPosition = 0x8c1325c0;
inline constexpr u32 kRemaining = 0x8c1325c4;
inline constexpr u32 kDestination = 0x8c1325c8;
inline constexpr u32 kFile = 0x8c38cf58;
inline constexpr u32 kChunkBuffer = 0x8c38cf5c;
inline constexpr u32 kChunkFirst = 0x8c38cf60;
inline constexpr u32 kChunkCount = 0x8c38cf64;
inline constexpr u32 kChunkBytes = 0x8c38cf68;

// The loaders' status record and the backup base offset.
inline constexpr u32 kLoadStatus = 0x8c13da64;
inline constexpr u32 kLoadStatusKind = kLoadStatus + 8;
inline constexpr u32 kLoadStatusFileState = kLoadStatus + 12;
inline constexpr u32 kLoadStatusFileError = kLoadStatus + 16;
inline constexpr u32 kBackupBaseOffset = 0x8c1325cc;

}  // namespace orvex::gen::file_stream

namespace orvex::gen::board_backup {

// The board state block kept twice in the backup area (40 bytes each, copy 1 after copy 0).
inline constexpr u32 kBuffer = 0x8c38dbe0;
inline constexpr u32 kBlockSize = 40;
inline constexpr u32 kSlotField4 = 0x00;  // 4 x u16: record 0x14 + 8i
inline constexpr u32 kSlotField2 = 0x08;  // 4 x u16: record 0x12 + 8i
inline constexpr u32 kCoins = 0x10;       // record 0x0a
inline constexpr u32 kCredits = 0x12;     // record 0x0c
inline constexpr u32 kCrc = 0x14;
inline constexpr u32 kName = 0x18;        // 16 bytes
inline constexpr u32 kNameText = 0x8c13279d;

// The backup flash log: work record, sector image and entry.
namespace flash {
inline constexpr u32 kSector0 = 0xa0010000;
inline constexpr u32 kSector1 = 0xa001c000;
inline constexpr u32 kImageSize = 0x4000;
inline constexpr u32 kWorkSector0 = 0, kWorkSector1 = 4, kWorkBuffer = 8, kWorkChosen = 12;
inline constexpr u32 kImageChecksum = 8;
inline constexpr u32 kImageEntryCount = 0x10;
inline constexpr u32 kImageEntries = 0x14;
inline constexpr u32 kEntrySize = 20;
inline constexpr u32 kEntryRing = 800;
inline constexpr u32 kSignaturePtr = 0x8c1327c4;
}  // namespace flash

// The board control register and its level.
inline constexpr u32 kControlRegister = 0xa060028c;
inline constexpr u32 kLevelTarget = 0x8c38dc18;
inline constexpr u32 kLevelApplied = 0x8c38dc19;

}  // namespace orvex::gen::board_backup

namespace orvex::gen::board_screens {

// Flash log viewer.
inline constexpr u32 kLogOpen = 0x8c1327c8;
inline constexpr u32 kLogOffset = 0x8c1327cc;
inline constexpr u32 kLogWork = 0x8c38dc44;
inline constexpr u32 kLogKeyNewer = 0x8c38dc54;  // KeyRepeat: u8 state, u8 counter
inline constexpr u32 kLogKeyOlder = 0x8c38dc56;
inline constexpr u32 kLogHeading = 0x8c115a6c;
inline constexpr u32 kLogHeadingCount = 0x8c115acc;
inline constexpr u32 kLogRowFormat = 0x8c115ad0;
inline constexpr u32 kLogRows = 16;

// Six-item maintenance menu.
inline constexpr u32 kMenuScreens = 0x8c1327d0;  // 5 x u32
inline constexpr u32 kMenuCursor = 0x8c1327e4;
inline constexpr u32 kMenuRunning = 0x8c1327e8;
inline constexpr u32 kMenuLists[3][2] = {
    {0x8c1141d0, 0x8c1141f0}, {0x8c1141f4, 0x8c114214}, {0x8c115b6c, 0x8c115bdc}};

}  // namespace orvex::gen::board_screens

namespace orvex::gen::clock_screen {

// CalendarRecord fields.
inline constexpr u32 kYear = 0, kMonth = 2, kDay = 3, kHour = 4, kMinute = 5, kSecond = 6,
                     kWeekday = 7;
inline constexpr u32 kEdit = 0x8c38dc1c;
inline constexpr u32 kReference = 0x8c38dc26;
inline constexpr u32 kCursor = 0x8c1327ac;
inline constexpr u32 kActive = 0x8c1327b0;
inline constexpr u32 kAdjusting = 0x8c1327b4;
inline constexpr u32 kHoldFrames = 0x8c38dc30;
inline constexpr u32 kRepeatFrames = 0x8c38dc34;
inline constexpr u32 kHook = 0x8c38c728;
inline constexpr u32 kLists[3][2] = {
    {0x8c1141d0, 0x8c1141f0}, {0x8c1141f4, 0x8c114214}, {0x8c115430, 0x8c1154a0}};
inline constexpr u32 kCursorCells = 0x8c1154dc;  // six (column, row) pairs
inline constexpr u32 kWeekdayNames[7] = {0x8c11550c, 0x8c115510, 0x8c115514, 0x8c115518,
                                         0x8c11551c, 0x8c115524, 0x8c115528};
inline constexpr u32 kSeparatorText = 0x8c11552c;
inline constexpr u32 kNoticeLists[2][2] = {{0x8c1154a4, 0x8c1154d4}, {0x8c114218, 0x8c114238}};

}  // namespace orvex::gen::clock_screen

namespace orvex::gen::service_screens {

// Sound test screen.
inline constexpr u32 kPlayCursor = 0x8c1327b8;
inline constexpr u32 kChannelCursor = 0x8c1327bc;
inline constexpr u32 kOpeningLists[2][2] = {{0x8c1141d0, 0x8c1141f0}, {0x8c1141f4, 0x8c114214}};
inline constexpr u32 kPlayMenu[2] = {0x8c115760, 0x8c1157a0};
inline constexpr u32 kChannelMenu[2] = {0x8c1157a4, 0x8c115804};

// Operating counters screen.
inline constexpr u32 kNextCount = 0x8c1327f0;
inline constexpr u32 kLogActive = 0x8c1327f4;
inline constexpr u32 kCounterLists[2][2] = {{0x8c114218, 0x8c114238}, {0x8c115c50, 0x8c115c60}};
inline constexpr u32 kRowNumberText = 0x8c115c68;
inline constexpr u32 kOverflowMark = 0x8c115d3c;

}  // namespace orvex::gen::service_screens

namespace orvex::gen::test_patterns {

inline constexpr u32 kScaleSteps = 0x8c115638;    // 4 colour steps
inline constexpr u32 kScaleCorners = 0x8c115648;  // 4 (dx, dy) float pairs
inline constexpr u32 kK1 = 0x8c103b98, kK2 = 0x8c103ba0;
inline constexpr u32 kScaleLists[2][2] = {{0x8c114218, 0x8c114238}, {0x8c1155e0, 0x8c115630}};
inline constexpr u32 kGridLists[2][2] = {{0x8c114218, 0x8c114238}, {0x8c1156c8, 0x8c115718}};
inline constexpr u32 kK3 = 0x8c103da4, kK4 = 0x8c103e4c, kK5 = 0x8c103f70, kK6 = 0x8c1040ac;
inline constexpr u32 kKA = 0x8c1041ac, kKB = 0x8c1041b0, kKC = 0x8c1041b4, kKD = 0x8c1041b8;
inline constexpr u32 kK7 = 0x8c1042fc, kK8 = 0x8c104300, kK9 = 0x8c104424, kK10 = 0x8c104428;
inline constexpr u32 kGridColour = 0xfff0f0f0, kRectColour = 0xffffffff, kTickColour = 0xfff00000;

}  // namespace orvex::gen::test_patterns

// ---------------------------------------------------------------------------------------------
// Backup storage: the backup area, the board record images and the statistics records.
// (Kept as one block: the board I/O code extends this header beside it.)

namespace orvex::gen::board {

// Board records of the board I/O code that the backup code saves and loads, by the board
// code's names (the backup code's in brackets): kBoardCounters is the BookkeepingRecord
// (BoardCounters), kBoardSettings the BoardOptionRecord (BoardIoSettings).
inline constexpr u32 kBoardTimeRecord = 0x8c38c510;     // three u32 (BoardRunCounters)
inline constexpr u32 kCoinSettingsRecord = 0x8c38c5b0;  // 17 bytes saved (BoardGameSettings)
inline constexpr u32 kPlayFlag = 0x8c38c51c;            // set while a game is played
inline constexpr u32 kChuteSettings = 0x8c38c539;  // one byte per coin chute (slot)
inline constexpr u32 kIoPresetFlag = 0x8c38c6c8;   // presets of BoardIoSettings bytes 1-3
inline constexpr u32 kIoPresets = 0x8c38c6ca;
inline constexpr u32 kGamePresetFlag = 0x8c38c6c9;  // presets of BoardGameSettings
inline constexpr u32 kGamePresetByte1 = 0x8c38c6cd;
inline constexpr u32 kGamePresetByte16 = 0x8c38c6ce;
inline constexpr u32 kGamePresetByte15 = 0x8c38c6cf;
inline constexpr u32 kGamePresetByte3 = 0x8c38c6d0;
inline constexpr u32 kGamePresetByte4 = 0x8c38c6d1;

}  // namespace orvex::gen::board

namespace orvex::gen::backup {

// The 128 KB backup area and the registers its users look at.
inline constexpr u32 kArea = 0xa0200000;
inline constexpr u32 kAreaSize = 0x20000;
inline constexpr u32 kG1DmaStatus = 0xa05f7418;    // SB_GDST
inline constexpr u32 kAicaDmaStatus = 0xa05f7818;  // SB_ADST
inline constexpr u32 kBaseOffset = 0x8c1325cc;
inline constexpr u32 kCrcTable = 0x8c38cf6c;  // 256 u32

// Status codes of the area routines.
inline constexpr u32 kDone = 0, kBusy = 0xffffffff, kBadOffset = 0xfffffffe,
                     kRefused = 0xffffff80;

// One kind of board record image: payload, CRC field and name, kept twice side by side.
struct RecordImage {
    u32 record;      // the record in guest RAM
    u32 size;        // payload bytes
    u32 buffer;      // the kind's image buffer
    u32 image_size;  // bytes of one image
    u32 crc_field;   // offset of the CRC field in the image
    u32 name_field;  // offset of the name field
    u32 name_text;   // the name in the program image
    u32 base;        // area offset of the lower image
    u32 accessor;    // the board routine that answers the record's address
};
inline constexpr RecordImage kCountersImage{board::kBoardCounters, 72, 0x8c38db20, 88, 72, 76,
                                            0x8c132760, 0x2c0, 0x8c0f7084};
inline constexpr RecordImage kRunCountersImage{board::kBoardTimeRecord, 12, 0x8c38db78, 32, 12, 16,
                                               0x8c13276b, 0xe0, 0x8c0f6524};
inline constexpr RecordImage kIoSettingsImage{board::kBoardSettings, 5, 0x8c38db98, 32, 8, 12,
                                              0x8c13277a, 0x240, 0x8c0f91ee};
inline constexpr RecordImage kGameSettingsImage{board::kCoinSettingsRecord, 17, 0x8c38dbb8, 40, 20, 24,
                                                0x8c13278d, 0x120, 0x8c0f8464};

// PlayTimeBlock: name, CRC of the play-time table, save count, 28 daily and 12 monthly words.
namespace play_time {
inline constexpr u32 kBlock = 0x8c38d3c0;
inline constexpr u32 kSize = 180;
inline constexpr u32 kName = 0, kCrc = 12, kSaveCount = 16, kTable = 20, kMonthlyWords = 132;
inline constexpr u32 kTableBytes = 160;
inline constexpr u32 kNameText = 0x8c1152e8;
inline constexpr u32 kLowerImage = 0x3b0, kUpperImage = 0x464;
}  // namespace play_time

// StatisticsBlock: name, header bytes, 28 DailyEntry and 12 MonthlyEntry slots.
namespace stats {
inline constexpr u32 kBlock = 0x8c38d474;
inline constexpr u32 kSize = 1572;
inline constexpr u32 kName = 0, kSaveCount = 12, kDayCount = 16, kMonthCount = 17,
                     kCurrentDaily = 18, kCurrentMonthly = 19, kDaily = 20, kMonthly = 1140;
inline constexpr u32 kDays = 28, kMonths = 12;
inline constexpr u32 kNameText = 0x8c1152f8;
inline constexpr u32 kLowerImage = 0x518, kUpperImage = 0xb3c;
}  // namespace stats

namespace daily {
inline constexpr u32 kSize = 40;
inline constexpr u32 kCrc = 0, kWeekday = 4, kDate = 8, kPlaysZero = 12, kPlaysNonzero = 16,
                     kChuteCoins = 20, kCreditEvents = 36;
}  // namespace daily

namespace monthly {
inline constexpr u32 kSize = 36;
inline constexpr u32 kCrc = 0, kDate = 4, kPlaysZero = 8, kPlaysNonzero = 12, kChuteCoins = 16,
                     kCreditEvents = 32;
}  // namespace monthly

// Record-service words.
inline constexpr u32 kStatsSelector = 0x8c38da98;
inline constexpr u32 kPlayTimeSelector = 0x8c38da9c;
inline constexpr u32 kStatsLoadCode = 0x8c38daf8;
inline constexpr u32 kLoadStatus = 0x8c38dafc;
inline constexpr u32 kStatsSaveResult = 0x8c38db00;
inline constexpr u32 kPlayTimeSaveState = 0x8c38db04;
inline constexpr u32 kReady = 0x8c13274c;
inline constexpr u32 kAlwaysRun = 0x8c132748;
inline constexpr u32 kSaveRequest = 0x8c38dc14;
inline constexpr u32 kSaveBank = 0x8c1327aa;  // u8
inline constexpr u32 kRunCountersResult = 0x8c38dc10;
inline constexpr u32 kCountersResult = 0x8c38dc0c;
inline constexpr u32 kBoardStateResult = 0x8c38dc08;

}  // namespace orvex::gen::backup

namespace orvex::gen::gun_input {

// GunInputBlock: the light-gun state of the board I/O layer.
inline constexpr u32 kSampleColour = 0x8c38d36c;
inline constexpr u32 kLastRawX = 0x8c38d370, kLastRawY = 0x8c38d374;
inline constexpr u32 kBothRequestCount = 0x8c38d37c;
inline constexpr u32 kSampling = 0x8c38d380;  // GunSampling per player, 12 bytes each
inline constexpr u32 kSamplingMode = 0, kSamplingLimit = 4, kSamplingCount = 8, kSamplingSize = 12;
inline constexpr u32 kRawXRow = 0x8c38d398, kRawYRow = 0x8c38d3a0;  // u32 per player
inline constexpr u32 kScreenXRow = 0x8c38d3a8, kScreenYRow = 0x8c38d3b0;
inline constexpr u32 kGunEnabled = 0x8c38d3b8;  // u8 per player
inline constexpr u32 kSampleHook = 0x8c38d3bc;

// GunCalibrationRow: three s32.
inline constexpr u32 kRowLow = 0, kRowCentre = 4, kRowHigh = 8, kRowSize = 12;

// Program-image data.
inline constexpr u32 kScreenXRows = 0x8c115030, kScreenYRows = 0x8c115054;
inline constexpr u32 kRawXRows = 0x8c115078, kRawYRows = 0x8c11509c;
inline constexpr u32 kSelectUnits = 0x8c1150cc, kTriggerUnits = 0x8c1150d4;
inline constexpr u32 kAlternate = 0x8c1325d4;  // u8

// GunRecord: the fields from +16 on of the BoardMappedRecord of each gun player (the board
// I/O code's record; its button words +0..+12 are the board's).
inline constexpr u32 kRecords = 0x8c38c2c8, kRecordSize = 48;
inline constexpr u32 kValid = 16, kRawX = 20, kRawY = 24, kScreenX = 28, kScreenY = 32, kSampled = 36,
                     kTriggerPressed = 40, kTriggerHeld = 44;
inline constexpr u32 kTriggerBit = 0x4;

}  // namespace orvex::gen::gun_input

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

// TextItem: one line of a text list. kScale is the text cell size before the board class
// factor; the half-word at +2 is not read.
namespace text_item {
inline constexpr u32 kScale = 0;
inline constexpr u32 kColour = 4;
inline constexpr u32 kCell = 8;    // column << 16 | row
inline constexpr u32 kString = 12;
inline constexpr u32 kSize = 16;
}  // namespace text_item
// The game's screens call the same record ScreenTextItem.
namespace screen_text_item = text_item;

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


// Board I/O, coins and credits: the records of the board I/O code (tavun_part_14 and the first
// rows of tavun_part_15). Host code writes `credit_source` and `pool_credit_mark` and reads the
// credit words at these addresses, so they never move.
namespace orvex::gen::board_io {

// BoardPortRecord (kMappedInput above): 4 x 24 bytes, port n = 0..3.
namespace port_record {
inline constexpr u32 kBase = 0x8c38c240;
inline constexpr u32 kSize = 24;
inline constexpr u32 kHeld = 0, kNotHeld = 4, kPressed = 8, kReleased = 12, kAnalog = 16;
}  // namespace port_record

// BoardDeviceRecord: 2 x 20 bytes, 0 = port C, 1 = port D.
namespace device_record {
inline constexpr u32 kBase = 0x8c38c2a0;
inline constexpr u32 kSize = 20;
inline constexpr u32 kBits = 0, kWordA = 16, kWordB = 18;
}  // namespace device_record

// BoardMappedRecord: 2 x 48 bytes; +16..+47 belong to the input-mapping steps.
namespace mapped_record {
inline constexpr u32 kBase = 0x8c38c2c8;
inline constexpr u32 kSize = 48;
}  // namespace mapped_record

// BoardCombinedRecord: port A's words through the combined map, port C's analog words.
namespace combined_record {
inline constexpr u32 kBase = 0x8c38c328;
inline constexpr u32 kSize = 24;
inline constexpr u32 kAnalog = 16;
}  // namespace combined_record

// BoardIoState (kSystemInput above).
namespace io_state {
inline constexpr u32 kBase = 0x8c38c340;
inline constexpr u32 kIoByte = 0, kSysHeld = 4, kSysNotHeld = 8, kSysPressed = 12,
                     kSysReleased = 16, kHeldAccum = 0x14, kAccumRestart = 0x24, kPortCopy = 0x28;
inline constexpr u32 kPortCopySize = 52;
inline constexpr u32 kServiceBit = 0x2000, kTestBit = 0x4000;
}  // namespace io_state

// Peripheral record fields (the kernel's 52-byte records).
namespace periph {
inline constexpr u32 kHeld = 8, kNotHeld = 12, kPressed = 16, kReleased = 20;
}  // namespace periph

// Hooks.
inline constexpr u32 kBoardIrqHook = 0x8c38c438;
inline constexpr u32 kVblankInputHook = 0x8c38c43c;
inline constexpr u32 kBoardViewA = 0x8c38c524, kBoardViewB = 0x8c38c528;
inline constexpr u32 kRasterWaitHook = 0x8c132450;  // program image data
inline constexpr u32 kRasterWaitLine = 0x8c132454;  // u16, program image data

// Board I/O interrupt.
inline constexpr u32 kIrqHandle = 0x8c38c534;
inline constexpr u32 kFaultResetCount = 0x8c13242c;  // u8, program image data
inline constexpr u32 kFaultClearCount = 0x8c1323d8;  // u16, program image data
inline constexpr u32 kTimeLoadResult = 0x8c38c52c;
inline constexpr u32 kMappingWord = 0x8c38d3bc;

// Program image tables.
inline constexpr u32 kPortKinds = 0x8c126ca8;        // BoardPortKinds, 4 bytes
inline constexpr u32 kDisplayModeCode = 0x8c126cac;  // u32
inline constexpr u32 kMappedPortMasks = 0x8c113864;  // 4 x u32
inline constexpr u32 kPortNumbers = 0x8c113850;      // BoardPortNumbers, 4 x u32
inline constexpr u32 kPortBitMap = 0x8c1323dc;       // {u16 mask, u16 bits}
inline constexpr u32 kCombinedBitMap = 0x8c132404;   // 10 x {u16 mask, u16 bits}
inline constexpr u32 kCoinInputMasks = 0x8c113810, kMeterOutMasks = 0x8c113814,
                     kMeterLatchMasks = 0x8c113818, kCoinBitNumbers = 0x8c11381c;

// Board registers.
inline constexpr u32 kCoinRegister = 0xa0600280;
inline constexpr u32 kPortKindLatch = 0xa0600284;
inline constexpr u32 kOutputByte = 0xa0600288;
inline constexpr u32 kOutputLatch = 0xa060028c;
inline constexpr u32 kSfres = 0xa05f6890;
inline constexpr u32 kSfresValue = 0x7611;

// CoinInputState.
namespace coin_input {
inline constexpr u32 kPrev = 0x8c3741cc, kNow = 0x8c3741cd, kRise = 0x8c3741ce, kFall = 0x8c3741cf;
inline constexpr u32 kHold = 0x8c3741d0, kMeterPending = 0x8c3741d4, kMeterOn = 0x8c3741d8,
                     kMeterOff = 0x8c3741dc, kSpareWords = 0x8c3741e0;
inline constexpr u32 kFault = 0x8c3741f0;
inline constexpr u32 kStepEnable = 0x8c3741f4;
inline constexpr u32 kSlotServiceArmed = 0x8c3741f8;
inline constexpr u32 kDevicePortCount = 0x8c3741fc, kMappedPortCount = 0x8c3741fd,
                     kCombinedPortCount = 0x8c3741fe;
inline constexpr u32 kFaultHoldSteps = 30;
inline constexpr u32 kMeterSteps = 6;
}  // namespace coin_input

// Service credit flags and the coin step switch-off's bytes.
inline constexpr u32 kSvcSuppress = 0x8c1323d4, kSvcArmed = 0x8c1323d5, kSvcUnused = 0x8c1323d6,
                     kSvcSecondArmed = 0x8c1323da;
inline constexpr u32 kBoardProgramActive = 0x8c13245c;

// Board code and board class.
inline constexpr u32 kBoardCode = 0x8c38c520;

// BoardTimeRecord (other descriptions: the board's power-on and play counters).
namespace time_record {
inline constexpr u32 kBase = 0x8c38c510;
inline constexpr u32 kPowerLo = 0, kPowerHi = 4, kPlay = 8;
inline constexpr u32 kTicksPerDay = 5184000, kTicksPerHour = 216000, kTicksPerMinute = 3600,
                     kTicksPerSecond = 60, kMaxDays = 9999;
}  // namespace time_record
inline constexpr u32 kGameActive = 0x8c38c51c;

// DurationRecord, filled by the time conversions.
namespace duration {
inline constexpr u32 kSeconds = 0, kMinutes = 1, kHours = 2, kDays = 4;
}  // namespace duration

// coin_setting_table: three bytes per setting value v (53 rows).
namespace coin_table {
inline constexpr u32 kBase = 0x8c113cc2;
inline constexpr u32 kRow = 3;
inline constexpr u32 kPrice0 = 0, kUnits = 1, kPrice1 = 2;
}  // namespace coin_table

// BoardStateBlock (kBoardState above; other descriptions: the board state record).
namespace state {
inline constexpr u32 kBase = 0x8c38c538;
inline constexpr u32 kSize = 48;
inline constexpr u32 kFreePlay = 0, kPriceKind = 1, kValueSet = 5, kSharedSlots = 6,
                     kUnitPrice = 7;
inline constexpr u32 kPoolCoins = 10, kPoolCredits = 12, kPoolHasCredit = 14, kCoinEvent = 15;
inline constexpr u32 kSlots = 16, kSlotSize = 8;
// SlotCoinEntry fields.
inline constexpr u32 kSetting = 0, kCredits = 2, kCoins = 4, kHasCredit = 6;
inline constexpr u32 slot(u32 s) { return kBase + kSlots + kSlotSize * s; }
}  // namespace state

// CoinSettingsRecord.
namespace settings {
inline constexpr u32 kBase = 0x8c38c5b0;
inline constexpr u32 kFreePlay = 0, kSharedSlots = 1, kValueSet = 2, kSlotSetting = 3,
                     kSlotPrice0 = 7, kSlotPrice1 = 11, kSlotLayout = 15, kLayoutMask = 16,
                     kServiceLock = 17, kForceMode = 18;
inline constexpr u32 kSavedSize = 17;
}  // namespace settings

// BookkeepingRecord (kBoardCounters above): eighteen u32 counters.
namespace bookkeeping {
inline constexpr u32 kBase = 0x8c38c568;
inline constexpr u32 kSize = 72;
inline constexpr u32 kCoinsBySlot = 0, kCoinsTotal = 16, kPaidCredits = 20, kServiceCredits = 24,
                     kTotalCredits = 28, kKind0Uses = 32, kKind1Uses = 36, kUsesByType = 40,
                     kCreditsByType = 56;
inline constexpr u32 kCap = 2000000000;
}  // namespace bookkeeping

// CreditMarks.
namespace marks {
inline constexpr u32 kSlotCredit = 0x8c38c5c3;  // u8 x 4
inline constexpr u32 kPoolCredit = 0x8c38c5c7;  // u8
inline constexpr u32 kSlotCoin = 0x8c38c5c8;    // u32 x 4
inline constexpr u32 kPoolCoin = 0x8c38c5d8;    // u32
}  // namespace marks
inline constexpr u32 kUseCountSuppress = 0x8c132458;  // u8, program image data
inline constexpr u32 kBookkeepingLoadResult = 0x8c38c5e4;
inline constexpr u32 kCoinStateLoadResult = 0x8c38c5e8;

// Backup area offsets of the board records.
inline constexpr u32 kTimeOffset = 0xe0, kSettingsOffset = 0x120, kCoinWordsOffset = 0x1c0,
                     kOptionOffset = 0x240, kBookkeepingOffset = 0x2c0;

// Backup save status words and the copy selector.
inline constexpr u32 kTimeSaveStatus = 0x8c38dc10, kBookkeepingSaveStatus = 0x8c38dc0c,
                     kCoinSaveStatus = 0x8c38dc08, kRecordCheckStatus = 0x8c38db00,
                     kRecordWriteStatus = 0x8c38db04;
inline constexpr u32 kSaveBank = 0x8c1327aa;  // u8

// Board flash programming and the daily log (FlashWorkRecord, FlashLogBlock: board_backup::flash).
namespace flash_log {
inline constexpr u32 kCommand1 = 0xa0000555, kCommand2 = 0xa00002aa;
inline constexpr u32 kSectorTable = 0x8c114f74;  // u32 x 5
inline constexpr u32 kTagSource = 0x8c13259c;    // u32: address of the tag text
inline constexpr u32 kStartDate = 12;
inline constexpr u32 kTagSize = 7;
inline constexpr u32 kProgramPolls = 0x7fff;
inline constexpr u32 kCommandDelay = 10;
}  // namespace flash_log

}  // namespace orvex::gen::board_io

// ---------------------------------------------------------------------------------------------
// Board program and operator screens: the board program's spine, the menus, the menu event
// reader, the game's hooks and declared defaults, and the board option record with its value
// lists (tavun_part_14 from 0x8c0f88a8 and tavun_part_15 up to 0x8c0fbbd8).
namespace orvex::gen::board_menus {

// The text items of the operator screens (board::text_item).
namespace screen_text_item = board::screen_text_item;

// A text list of the program image: its first TextItem and the word holding its count.
struct TextList {
    u32 items;
    u32 count_word;
};
inline constexpr TextList kFrameLists[2] = {{0x8c1141d0, 0x8c1141f0}, {0x8c1141f4, 0x8c114214}};
inline constexpr u32 kOneItemCount = 0x8c113df0;  // the count word (1) of a one-item list

// Menu events.
inline constexpr u32 kNoEvent = 0, kStep = 1, kSelect = 2;

// Menu event reader state (program image data).
namespace events {
inline constexpr u32 kHoldFrames = 0x8c1324c4;
inline constexpr u32 kRepeatCount = 0x8c1324c8;
inline constexpr u32 kLongPress = 0x8c1324cc;  // u8
inline constexpr u32 kStepMask = 0x8c132468;
inline constexpr u32 kSelectMask = 0x8c13246c;
inline constexpr u32 kLongPressBit = 0x8000;
inline constexpr u32 kLongPressFrames = 60, kRepeatFrames = 20, kRepeatFold = 60;
}  // namespace events

// Cursor marker and date line.
inline constexpr u32 kMarkerColour = 0xffc00000;
inline constexpr u32 kMarkerDepth = 0x8c0f950c;  // f32 in the program image
inline constexpr u32 kDateSeparator = 0x8c114390, kTimeSeparator = 0x8c114394;

// BoardMenuBlock.
namespace menu_block {
inline constexpr u32 kHookA = 0x8c38c70c;
inline constexpr u32 kEditCopy = 0x8c38c710;  // u8[17]
inline constexpr u32 kEditCopyTaken = 0x8c38c721;
inline constexpr u32 kCoinListMode = 0x8c38c722;
inline constexpr u32 kHookB = 0x8c38c724;
inline constexpr u32 kClockHook = 0x8c38c728;
inline constexpr u32 kHookC = 0x8c38c72c;
inline constexpr u32 kClearHook = 0x8c38c730;
inline constexpr u32 kClearHoldFrames = 0x8c38c734;
}  // namespace menu_block

// Board main menu (program image data) and its hook row.
namespace main_menu {
inline constexpr u32 kHandlers = 0x8c132488;  // u32[6]
inline constexpr u32 kEnable = 0x8c1324a4;    // u32[6]
inline constexpr u32 kCursor = 0x8c1324bc;
inline constexpr u32 kActive = 0x8c1324c0;
inline constexpr u32 kRows = 7, kLeaveRow = 6;
inline constexpr u32 kTitle = 0x8c114284, kEnabledRows = 0x8c114294, kDisabledRows = 0x8c114318,
                     kLeaveText = 0x8c1142f4;
inline constexpr u32 kHook = 0x8c38c6e0;
}  // namespace main_menu

// Hook menu (program image data).
namespace hook_menu {
inline constexpr u32 kHandlers = 0x8c132564;  // u32[4]
inline constexpr u32 kEnable = 0x8c132574;    // u32[4]
inline constexpr u32 kCursor = 0x8c132584;
inline constexpr u32 kRunning = 0x8c132588;
inline constexpr u32 kEntries = 4, kLeaveRow = 4;
inline constexpr u32 kTitle = 0x8c114ae4, kEnabledTexts = 0x8c114af4, kDisabledTexts = 0x8c114b58,
                     kLeaveText = 0x8c114b34;
}  // namespace hook_menu

// Operator submenu (program image data).
namespace submenu {
inline constexpr u32 kHandlers = 0x8c1324d0;  // u32[5]; 0 = the row cannot be opened
inline constexpr u32 kCursor = 0x8c1324e4;
inline constexpr u32 kActive = 0x8c1324e8;
inline constexpr u32 kLeaveRow = 5, kHookRow = 2;
inline constexpr TextList kPage = {0x8c1144d4, 0x8c114544};
inline constexpr u32 kFooter = 0x8c10ef48;  // u32: the address of the footer's format string
}  // namespace submenu

// Confirmation menu and screen (program image data).
namespace confirm {
inline constexpr u32 kCursor = 0x8c13258c;
inline constexpr u32 kRunning = 0x8c132590;
inline constexpr u32 kChoice = 0x8c132594;  // 0 no, 1 yes
inline constexpr u32 kArmed = 0x8c132598;   // u8
inline constexpr u32 kHandlers = 0x8c114e1c;  // u32[5]
inline constexpr u32 kLeaveRow = 4, kHiddenEntry = 4, kHoldFrames = 300;
inline constexpr TextList kWithHook = {0x8c114c44, 0x8c114ca4};
inline constexpr TextList kWithoutHook = {0x8c114ca8, 0x8c114d08};
inline constexpr TextList kQuestion = {0x8c114d0c, 0x8c114d5c};
inline constexpr TextList kHiddenQuestion = {0x8c114d60, 0x8c114db0};
inline constexpr u32 kEntryTexts = 0x8c114db4, kEntryCounts = 0x8c114e04;  // + 16 k, + 4 k
inline constexpr TextList kHiddenText = {0x8c114df4, 0x8c114e14};
inline constexpr u32 kBackupArea = 0xa0200000, kBackupSize = 0x20000;
}  // namespace confirm

// Coin settings screen and its editor pages (program image data unless noted).
namespace coin_pages {
inline constexpr u32 kCursor = 0x8c1324ec;
inline constexpr u32 kSlotA = 0x8c1324f0, kSlotB = 0x8c1324f1, kSlotBStep = 0x8c1324f2;  // u8
// Text rows of the cursor marker per page row.
inline constexpr u32 kFreePlayRows = 0x8c1324f4, kS12Rows = 0x8c1324fc, kC12Rows = 0x8c132518,
                     kS17Rows = 0x8c132530, kC17Rows = 0x8c13254c;
inline constexpr u32 kValueList = 0x8c113d61, kValueListSize = 18;  // u8[18]
inline constexpr u32 kChoices12 = 0x8c11393c, kChoices17 = 0x8c1139b4;  // rows of 12 / 17 bytes
inline constexpr u32 kLast12 = 49, kLast17 = 52, kFirstSpecial = 45;
inline constexpr u32 kForceShared = 18;  // CoinSettingsRecord byte: 1 or 2 keeps shared_slots
inline constexpr u32 kColumn = 6;
// The screen's text lists.
inline constexpr TextList kHeading = {0x8c1145d0, 0x8c1145e0};
inline constexpr TextList kFreePlayHeading = {0x8c114780, 0x8c1147a0};
inline constexpr u32 kSharedFirst = 0x8c1147c4;  // + 16 slot_layout, one item
inline constexpr TextList kSharedSecond[3] = {
    {0x8c1147f4, 0x8c114824}, {0x8c114828, 0x8c114858}, {0x8c11485c, 0x8c1148ac}};
inline constexpr u32 kSetAText = 0x8c1147a4, kSetBText = 0x8c1147b4, kSetCount = 0x8c1145e0;
inline constexpr TextList kSeparateHeading = {0x8c1145e4, 0x8c114644};
inline constexpr TextList kSlot0Label = {0x8c114648, 0x8c114658},
                          kSlot0Special = {0x8c11465c, 0x8c114694},
                          kSlot1Label = {0x8c114670, 0x8c114680},
                          kSlot1Special = {0x8c114684, 0x8c114694},
                          kSharedLabel = {0x8c114698, 0x8c114708},
                          kSharedSpecial = {0x8c11470c, 0x8c11477c};
inline constexpr u32 kLastPlain = 44;  // values above are special for the labels and numbers
}  // namespace coin_pages

// BoardDefaults: the game's declared factory values.
namespace defaults {
inline constexpr u32 kOptionSet = 0x8c38c6c8;
inline constexpr u32 kCoinSet = 0x8c38c6c9;
inline constexpr u32 kOption = 0x8c38c6ca;  // major_choice, minor_choice, sound_mode
// shared_slots, free_play, slot_layout_mask, slot_setting[0], slot_setting[1]: byte 2 of the
// declared record goes to CoinSettingsRecord byte 16, the layout mask.
inline constexpr u32 kCoin = 0x8c38c6cd;
inline constexpr u32 kSlotBChoices = 0x8c11393c;  // 12 bytes per slot-0 setting
inline constexpr u32 kSlotBChoiceCount = 12;
}  // namespace defaults

// BoardOptionRecord and its value lists.
namespace option {
inline constexpr u32 kBase = 0x8c38c6d4;
inline constexpr u32 kFlag = 0, kMajor = 1, kMinor = 2, kSoundMode = 3, kSoundLevel = 4;
inline constexpr u32 kSize = 5;
inline constexpr u32 kMajorList = 0x8c38c705, kMajorCount = 0x8c38c709, kMajorIndex = 0x8c38c70a;
inline constexpr u32 kMinorTable = 0x8c38c6e4, kMinorRow = 7;
inline constexpr u32 kMinorCount = 0x8c38c700, kMinorIndex = 0x8c38c704;
// The option screen (the first three words are program image data).
inline constexpr u32 kInfoActive = 0x8c132460;
inline constexpr u32 kCursor = 0x8c132464;       // u8, rows 0-5
inline constexpr u32 kSoundTestOn = 0x8c132465;  // u8
inline constexpr u32 kHoldFrames = 0x8c38c6dc;
inline constexpr u32 kHoldToInfo = 300;
inline constexpr u32 kCursorRows = 0x8c11404c;  // u32[6]
inline constexpr u32 kRowMajor = 0, kRowMinor = 1, kRowFlag = 2, kRowSoundMode = 3,
                     kRowSoundLevel = 4, kRowLeave = 5, kRows = 6;
inline constexpr TextList kPage[4] = {
    {0x8c113de0, 0x8c113df0}, {0x8c113df4, 0x8c113e54}, {0x8c1141d0, 0x8c1141f0},
    {0x8c1141f4, 0x8c114214}};
// Value texts: the item for value v at base + 16 v.
inline constexpr u32 kFlagTexts = 0x8c113f08, kMajorTexts = 0x8c113e58, kMinorTexts = 0x8c113e98,
                     kSoundModeTexts = 0x8c113f28, kSoundLevelTexts = 0x8c113f48;
// The information screen.
inline constexpr u32 kInfoColour = 0xffc0c0c0;
inline constexpr u32 kInfoFormat = 0x8c114064;
inline constexpr TextList kInfoList = {0x8c114218, 0x8c114238};
}  // namespace option

// The board program's render parameter record.
namespace render_config {
inline constexpr u32 kBase = 0x8c38c5ec;
inline constexpr u32 kBuffer = 0, kBufferSize = 4;
}  // namespace render_config

// Operator-mode entry checks (program image data).
namespace entry_checks {
inline constexpr u32 kServiceSeen = 0x8c132456;
inline constexpr u32 kRequestLatch = 0x8c132457;
inline constexpr u32 kRequestInhibit = 0x8c13244c;
inline constexpr u32 kPowerOnButton = 0x100;  // port B's held word
}  // namespace entry_checks

// Reserved names and the board flash's information blocks.
namespace board_text {
inline constexpr u32 kReservedNames = 0x8c132430;  // 7 x u32 string addresses
inline constexpr u32 kReservedNameCount = 7;
inline constexpr u32 kHexDigits = 0x8c1138dc;      // 17 bytes
inline constexpr u32 kInfoBlock = 0xa0018000, kInfoBlockSize = 64;
inline constexpr u32 kIdBlock = 0xa001a000;
}  // namespace board_text

}  // namespace orvex::gen::board_menus

// ---------------------------------------------------------------------------------------------
// Backup storage: the backup area, the board record images and the statistics records. The
// board records they save are the board I/O code's (above), by its names; the backup code
// calls them BoardCounters (bookkeeping), BoardRunCounters (time_record), BoardIoSettings
// (kBoardSettings) and BoardGameSettings (settings).

namespace orvex::gen::board {

// Presets of the board records' defaults (board state of the board I/O code). The records
// themselves: board_io's bookkeeping, time_record and settings, and kBoardSettings above.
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
inline constexpr RecordImage kCountersImage{board_io::bookkeeping::kBase, 72, 0x8c38db20, 88, 72, 76,
                                            0x8c132760, 0x2c0, 0x8c0f7084};
inline constexpr RecordImage kRunCountersImage{board_io::time_record::kBase, 12, 0x8c38db78, 32, 12, 16,
                                               0x8c13276b, 0xe0, 0x8c0f6524};
inline constexpr RecordImage kIoSettingsImage{board::kBoardSettings, 5, 0x8c38db98, 32, 8, 12,
                                              0x8c13277a, 0x240, 0x8c0f91ee};
inline constexpr RecordImage kGameSettingsImage{board_io::settings::kBase, 17, 0x8c38dbb8, 40, 20, 24,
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

// Record-service words (the save status words and the bank byte by the board I/O code's names
// as well).
inline constexpr u32 kStatsSelector = 0x8c38da98;
inline constexpr u32 kPlayTimeSelector = 0x8c38da9c;
inline constexpr u32 kStatsLoadCode = 0x8c38daf8;
inline constexpr u32 kLoadStatus = 0x8c38dafc;
inline constexpr u32 kStatsSaveResult = board_io::kRecordCheckStatus;
inline constexpr u32 kPlayTimeSaveState = board_io::kRecordWriteStatus;
inline constexpr u32 kReady = 0x8c13274c;
inline constexpr u32 kAlwaysRun = 0x8c132748;
inline constexpr u32 kSaveRequest = 0x8c38dc14;
inline constexpr u32 kSaveBank = board_io::kSaveBank;  // u8
inline constexpr u32 kRunCountersResult = board_io::kTimeSaveStatus;
inline constexpr u32 kCountersResult = board_io::kBookkeepingSaveStatus;
inline constexpr u32 kBoardStateResult = board_io::kCoinSaveStatus;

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
inline constexpr u32 kSampleHook = board_io::kMappingWord;

// GunCalibrationRow: three s32.
inline constexpr u32 kRowLow = 0, kRowCentre = 4, kRowHigh = 8, kRowSize = 12;

// Program-image data.
inline constexpr u32 kScreenXRows = 0x8c115030, kScreenYRows = 0x8c115054;
inline constexpr u32 kRawXRows = 0x8c115078, kRawYRows = 0x8c11509c;
inline constexpr u32 kSelectUnits = 0x8c1150cc, kTriggerUnits = 0x8c1150d4;
inline constexpr u32 kAlternate = 0x8c1325d4;  // u8

// GunRecord: the fields from +16 on of the BoardMappedRecord of each gun player (the board
// I/O code's record; its button words +0..+12 are the board's).
inline constexpr u32 kRecords = board_io::mapped_record::kBase, kRecordSize = board_io::mapped_record::kSize;
inline constexpr u32 kValid = 16, kRawX = 20, kRawY = 24, kScreenX = 28, kScreenY = 32, kSampled = 36,
                     kTriggerPressed = 40, kTriggerHeld = 44;
inline constexpr u32 kTriggerBit = 0x4;

}  // namespace orvex::gen::gun_input

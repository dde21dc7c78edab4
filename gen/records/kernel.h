#pragma once

// Guest words and records of the system kernel: heap, timers, threads, interrupt registry and
// exception entry, clock, video output mode, peripheral records and service, input layer and
// store-queue windows. Shared by the translated kernel and its tests.

#include "runtime/memory.h"

namespace orvex::gen::kernel {

// --- interrupt-mask save/restore and SR --------------------------------------------------------
inline constexpr u32 kSrImaskMask = 0xf0;
inline constexpr u32 kSrBl = 0x10000000;
inline constexpr u32 kSrRb = 0x20000000;

// --- heap --------------------------------------------------------------------------------------
inline constexpr u32 kHeapTable = 0x8c135184;        // address of the current AllocatorTable
inline constexpr u32 kHeapSentinel = 0x8c135188;     // sentinel header: next, size (always 0)
inline constexpr u32 kHeapCursor = 0x8c1351a8;       // roving pointer
inline constexpr u32 kHeapPoolStart = 0x8c1351ac;
inline constexpr u32 kHeapPoolSize = 0x8c1351b0;
inline constexpr u32 kHeapPoolLow = 0x8c1351b4;      // lower bound of the resize pre-check
inline constexpr u32 kDefaultAllocatorTable = 0x8c109de8;
// BlockHeader fields and AllocatorTable slots.
inline constexpr u32 kBlockNext = 0;
inline constexpr u32 kBlockSize = 4;
inline constexpr u32 kSlotAllocate = 0;
inline constexpr u32 kSlotRelease = 4;
inline constexpr u32 kSlotAllocateZeroed = 8;
inline constexpr u32 kSlotResize = 12;

// --- timers ------------------------------------------------------------------------------------
inline constexpr u32 kTocr = 0xffd80000;
inline constexpr u32 kTstr = 0xffd80004;
inline constexpr u32 kTcor0 = 0xffd80008;
inline constexpr u32 kTcnt0 = 0xffd8000c;
inline constexpr u32 kTcr0 = 0xffd80010;
inline constexpr u32 kTcor1 = 0xffd80014;
inline constexpr u32 kTcnt1 = 0xffd80018;
inline constexpr u32 kTcr1 = 0xffd8001c;
inline constexpr u32 kTcr2 = 0xffd80028;
inline constexpr u32 kIcr = 0xffd00000;
inline constexpr u32 kIpra = 0xffd00004;
inline constexpr u32 kIprb = 0xffd00008;
inline constexpr u32 kIprc = 0xffd0000c;
inline constexpr u32 kScsptr2 = 0xffe80020;
inline constexpr u32 kTimer1Callback = 0x8c1351bc;
inline constexpr u32 kTimer1Argument = 0x8c1351c0;
inline constexpr u32 kTimer2Callback = 0x8c1351c4;
inline constexpr u32 kTimer2Argument = 0x8c1351c8;
inline constexpr u32 kTimer1HandlerSlot = 0x244;  // VBR offset of INTEVT 0x420

// --- threads -----------------------------------------------------------------------------------
inline constexpr u32 kThreadSlots = 0x8c1351cc;
inline constexpr u32 kThreadSlotCount = 0x8c116c08;
inline constexpr u32 kCurrentThreadSlot = 0x8c116c0c;
inline constexpr u32 kMainThreadSlot = 0x8c116c10;
inline constexpr u32 kThreadExceptionStackTop = 0x8c116c14;
inline constexpr u32 kThreadSwitchHook = 0x8c1351d0;
inline constexpr u32 kMainThreadBlock = 0x8c00f000;
inline constexpr u32 kAltExceptionMode = 0x8c109e54;
inline constexpr u32 kExceptionStackTopWord = 0x8c1351b8;
// GuestThreadBlock fields; the register save area at +128 (offsets within the area).
inline constexpr u32 kBlockSaveArea = 0;
inline constexpr u32 kBlockSaveEnd = 4;
inline constexpr u32 kBlockSqWindow = 8;
inline constexpr u32 kBlockSqArea = 12;
inline constexpr u32 kBlockR0 = 20;
inline constexpr u32 kBlockSize1024 = 1024;
inline constexpr u32 kSaveXf = 0;      // the bank FPSCR.FR = 1 selects
inline constexpr u32 kSaveFr = 64;     // the bank FPSCR.FR = 0 selects
inline constexpr u32 kSaveRBank = 128;
inline constexpr u32 kSaveR0 = 160;
inline constexpr u32 kSaveR1 = 164;    // r1..r15 upwards, r15 at 220
inline constexpr u32 kSaveSsr = 224;
inline constexpr u32 kSaveSpc = 228;
inline constexpr u32 kSaveGbr = 232;
inline constexpr u32 kSaveMach = 236;
inline constexpr u32 kSaveMacl = 240;
inline constexpr u32 kSavePr = 244;
inline constexpr u32 kSaveFpscr = 248;
inline constexpr u32 kSaveFpul = 252;
// Words of the switch module.
inline constexpr u32 kThreadSwitchSr = 0x8c03c90c;
inline constexpr u32 kThreadSwitchTarget = 0x8c03c910;
inline constexpr u32 kThreadResumeSr = 0x8c03c914;
inline constexpr u32 kThreadResumePc = 0x8c03c918;
inline constexpr u32 kSwitchResumePoint = 0x8c03c6d4;

// --- video output mode ---------------------------------------------------------------------------
inline constexpr u32 kVideoReady = 0x8c116c1c;
inline constexpr u32 kVideoMode = 0x8c116c20;
inline constexpr u32 kVideoVariant = 0x8c116c24;
inline constexpr u32 kVideoFlag = 0x8c116c28;
inline constexpr u32 kAicaModeRegister = 0xa0702c00;
inline constexpr u32 kPdtra = 0xff800030;

// --- interrupt registry --------------------------------------------------------------------------
inline constexpr u32 kIrqRecords = 0x8c146238;  // 256 records of 16 bytes
inline constexpr u32 kIrqChainHeads = 0x8c147238;  // 208 words
inline constexpr u32 kIrqRoutine = 0, kIrqNext = 4, kIrqArgument = 8, kIrqPriority = 12,
                     kIrqInUse = 13, kIrqCode = 14;
inline constexpr u32 kIrqOwnerPriority = 16;
inline constexpr u32 kSbIstnrm = 0xa05f6900;
inline constexpr u32 kSbIstext = 0xa05f6904;
inline constexpr u32 kSbIsterr = 0xa05f6908;
inline constexpr u32 kSbIml2nrm = 0xa05f6910;
inline constexpr u32 kSbIml2ext = 0xa05f6914;
inline constexpr u32 kSbIml2err = 0xa05f6918;
inline constexpr u32 kSbIml4nrm = 0xa05f6920;
inline constexpr u32 kSbIml4ext = 0xa05f6924;
inline constexpr u32 kSbIml4err = 0xa05f6928;
inline constexpr u32 kSbIml6nrm = 0xa05f6930;
inline constexpr u32 kSbIml6ext = 0xa05f6934;
inline constexpr u32 kSbIml6err = 0xa05f6938;
inline constexpr u32 kLevel6Slot = 0x224, kLevel4Slot = 0x22c, kLevel2Slot = 0x234;
inline constexpr u32 kDispatchRoutine = 0x8c039342;
inline constexpr u32 kDefaultExceptionHandler = 0x8c04f404;

// --- exception entry -----------------------------------------------------------------------------
inline constexpr u32 kSavedStack = 0x8c039cc0;
inline constexpr u32 kExceptionStackTop = 0x8c039cc4;
inline constexpr u32 kEventCode = 0x8c039cc8;
inline constexpr u32 kNestingDepth = 0x8c039ccc;
inline constexpr u32 kR0Scratch = 0x8c039cd0;
inline constexpr u32 kCurrentStackRoutine = 0x8c039a1c;
inline constexpr u32 kExceptionStackRoutine = 0x8c039b54;
inline constexpr u32 kHandlerLiteral1 = 0x8c03998c;
inline constexpr u32 kHandlerLiteral2 = 0x8c0399e8;
inline constexpr u32 kExceptionStackMode = 0x80000000;
inline constexpr u32 kKernelFpscr = 0x00040000;
inline constexpr u32 kCcr = 0xff00001c;
inline constexpr u32 kMmucr = 0xff000010;
// The handler-table word of an event code, as an offset from VBR.
inline constexpr u32 handler_slot(u32 code) { return 0x200 + u32(s32(code - 0x200) >> 3); }

// --- real-time clock -----------------------------------------------------------------------------
inline constexpr u32 kRtcSeconds = 0x8c1475dc;
inline constexpr u32 kRtcMode = 0x8c1475e0;
inline constexpr u32 kRtcHandle = 0x8c1475e4;
inline constexpr u32 kRtcHigh = 0xa0710000;
inline constexpr u32 kRtcLow = 0xa0710004;
inline constexpr u32 kRtcWriteEnable = 0xa0710008;
inline constexpr u32 kMonthTableToSeconds = 0x8c10ab30;
inline constexpr u32 kMonthTableToRecord = 0x8c10ab60;
inline constexpr u32 kMoonReference = 1555306449;
inline constexpr u32 kMoonPeriod = 2551423;
// CalendarRecord fields.
inline constexpr u32 kCalYear = 0, kCalMonth = 2, kCalDay = 3, kCalHour = 4, kCalMinute = 5,
                     kCalSecond = 6, kCalWeekday = 7, kCalMoonAge = 8;

// --- G2-safe transfers ---------------------------------------------------------------------------
inline constexpr u32 kG2DriverStatePtr = 0x8c1220c4;
inline constexpr u32 kG2DriverMaskFlag = 212;   // offset in G2DmaDriverState
inline constexpr u32 kG2ChannelOpen = 40;       // offset in a channel record
inline constexpr u32 kG2ChannelNotOpen = 0x00090102;

// --- kernel set-up -------------------------------------------------------------------------------
inline constexpr u32 kCacheControlValue = 0x8c10abbc;
inline constexpr u32 kKernelFpscrValue = 0x8c10abc0;
inline constexpr u32 kMmuArgument = 0x8c10abc4;
inline constexpr u32 kRegisterStartupTable = 0x8c10abc8;
inline constexpr u32 kKernelSetupResult = 0x8c1475f4;
inline constexpr u32 kCartridgeName = 0x8c109f14;
inline constexpr u32 kCartridgeHandler = 0x8c03c924;

// --- store-queue windows -------------------------------------------------------------------------
inline constexpr u32 kSqEntriesRam = 0x8c147578;   // 16 words
inline constexpr u32 kSqEntriesTa = 0x8c1475b8;    // 8 words
inline constexpr u32 kSqEntryTaHigh = 0x8c1475d8;

// --- peripheral records --------------------------------------------------------------------------
inline constexpr u32 kPeripheralRecords = 0x8c134c6c;  // 24 records of 52 bytes
inline constexpr u32 kPeripheralRecordSize = 52;
inline constexpr u32 kPerCaps2 = 0, kPerCaps = 4, kPerButtons = 8, kPerButtonsNot = 12,
                     kPerPressed = 16, kPerReleased = 20, kPerTriggerR = 24, kPerTriggerL = 26,
                     kPerStick1X = 28, kPerName = 36, kPerZero = 40, kPerPrevious = 44,
                     kPerDevice = 48;
inline constexpr u32 kPolarityMode = 0x8c13514c;
inline constexpr u32 kTriggerPress = 0x8c135150;
inline constexpr u32 kTriggerRelease = 0x8c135151;
inline constexpr u32 kTriggerLatchL = 0x8c135152;  // condition byte 3
inline constexpr u32 kTriggerLatchR = 0x8c13516a;  // condition byte 2
inline constexpr u32 kPeripheralResetDone = 0x8c134c60;
inline constexpr u32 kPeripheralServiceStarted = 0x8c134c64;
inline constexpr u32 kGunSelection = 0x8c134c68;
inline constexpr u32 kPeripheralEnable = 0x8c109dc4;
inline constexpr u32 kGunHookSlot = 0x8c109dc0;
inline constexpr u32 kTable12HookSlot = 0x8c116bf8;
inline constexpr u32 kGunPortWords = 0x8c109dd4;
inline constexpr u32 kDefaultName = 0x8c109dc8;
inline constexpr u32 kTable12Records = 0x8c134ae0;
inline constexpr u32 kTable12Words = 0x8c134c00;

// --- peripheral service --------------------------------------------------------------------------
inline constexpr u32 kVblankInHandle = 0x8c1475f8;
inline constexpr u32 kDmaEndHandle = 0x8c1475fc;
inline constexpr u32 kVblankOverHandle = 0x8c147604;
inline constexpr u32 kDmaEndHooks = 0x8c147608;
inline constexpr u32 kUnitRecords = 0x8c147688;  // 24 PeripheralUnitRecords of 24 bytes
inline constexpr u32 kStartCount = 0x8c1478c8;
inline constexpr u32 kServiceCount = 0x8c1478cc;
inline constexpr u32 kVblankCount = 0x8c1478d0;
inline constexpr u32 kDmaEndCount = 0x8c1478d4;
inline constexpr u32 kStartFailCount = 0x8c1478d8;
inline constexpr u32 kVblankOverCount = 0x8c1478e0;
inline constexpr u32 kErrorCountB11 = 0x8c1478e4;  // then b10, b9, b8
inline constexpr u32 kStartLine = 0x8c1478f4;
inline constexpr u32 kEndPosition = 0x8c1478f8;
inline constexpr u32 kOverCount = 0x8c1478fc;
inline constexpr u32 kServiceSpare = 0x8c147900;
inline constexpr u32 kGunPollHook = 0x8c147904;
inline constexpr u32 kCompletions = 0x8c147908;  // 48 entries of 12 bytes
inline constexpr u32 kStarted = 0x8c147b48;
inline constexpr u32 kBufferIndex = 0x8c147b4c;
inline constexpr u32 kSavedBorder = 0x8c147b50;
inline constexpr u32 kFlashActive = 0x8c147b54;
inline constexpr u32 kGunRequest = 0x8c147b58;
inline constexpr u32 kGunPort = 0x8c147b5c;
inline constexpr u32 kGunIssued = 0x8c147b60;
inline constexpr u32 kGunH = 0x8c147b64;
inline constexpr u32 kGunV = 0x8c147b68;
inline constexpr u32 kFlashCount = 0x8c147b74;
inline constexpr u32 kSkipDmaEnd = 0x8c147b78;
inline constexpr u32 kSkippedDmaEnd = 0x8c147b7c;
inline constexpr u32 kStartFailRun = 0x8c147b80;
inline constexpr u32 kRecoveryCount = 0x8c147b84;
inline constexpr u32 kDmaStartTick = 0x8c147b88;
inline constexpr u32 kDmaEndTick = 0x8c147b8c;
inline constexpr u32 kDmaTicks = 0x8c147b90;
inline constexpr u32 kGunDescriptor = 0x8c147ba0;
inline constexpr u32 kTriggerPrevious = 0x8c147bd4;
inline constexpr u32 kTriggerCurrent = 0x8c147bd8;
inline constexpr u32 kMapleStatePtr = 0x8c15b160;
inline constexpr u32 kMapleLockWord = 0x8c052668;
inline constexpr u32 kMapleUnits = 0x28, kMaplePorts = 0x44c, kMapleGunMask = 0xfb0,
                     kMapleFlash = 0xfbc, kMapleServiced = 0xfc0, kMapleDeferred = 0x10e8,
                     kMapleRegisters = 0x10f4;
inline constexpr u32 kServicePriorityWords = 0x8c10aea0;  // +0, +4, +12
inline constexpr u32 kGunPortUnits = 0x8c10aeb4;
inline constexpr u32 kSpgStatus = 0xa05f810c;
inline constexpr u32 kSpgVblank = 0xa05f80dc;
inline constexpr u32 kSpgTriggerPos = 0xa05f80c4;
inline constexpr u32 kVoBorderCol = 0xa05f8040;
inline constexpr u32 kVoControl = 0xa05f80e8;

// --- input-device layer --------------------------------------------------------------------------
inline constexpr u32 kAnalogRecords = 0x8c1351d4;  // 4 records of 18 bytes
inline constexpr u32 kExtendedInput = 0x8c13521c;
inline constexpr u32 kAnalogDeviceIds = 0x8c109f46;
inline constexpr u32 kAnalogChannelMap = 0x8c109f4a;

}  // namespace orvex::gen::kernel

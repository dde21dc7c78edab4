#pragma once

// Guest words and records of the cartridge I/O driver: its state block, the handle records and
// queued requests, and the cartridge and G1 DMA registers it drives. Shared by the translated
// driver, the file API above it and their tests.

#include "runtime/memory.h"

namespace orvex::gen::cart_io {

// --- state words -----------------------------------------------------------------------------
inline constexpr u32 kStarted = 0x8c121e58;  // kStartedMark while started
inline constexpr u32 kStartedMark = 0x12345678;
inline constexpr u32 kQueueBusy = 0x8c121e5c;
inline constexpr u32 kLastFileDmaLength = 0x8c121e60;
inline constexpr u32 kDataBase = 0x8c148130;
inline constexpr u32 kDataBaseBank = 0x8c148134;
inline constexpr u32 kHandleCount = 0x8c148138;
inline constexpr u32 kWorkArea = 0x8c14813c;
inline constexpr u32 kCurrentBank = 0x8c148140;  // u16
inline constexpr u32 kRecordCount = 0x8c148144;
inline constexpr u32 kHandleTable = 0x8c148148;
inline constexpr u32 kIrqId = 0x8c14814c;
inline constexpr u32 kDmaBusy = 0x8c148150;
inline constexpr u32 kLock = 0x8c148154;
inline constexpr u32 kRecordCountCopy = 0x8c148158;
inline constexpr u32 kQueueCount = 0x8c14815c;
inline constexpr u32 kQueue = 0x8c148160;  // 8 requests of 280 bytes
inline constexpr u32 kQueueEntries = 8;
inline constexpr u32 kHeaderText = 0x8c10bafc;  // the 16 signature bytes of the table header

inline constexpr u32 kBankSpan = 0x6000000;  // cartridge bytes per bank
inline constexpr u32 kWorkBuffer = 0x8000;   // the work area's transfer buffer

// --- cart_io_handle (64 bytes) -----------------------------------------------------------------
inline constexpr u32 kHandleSize = 64;
inline constexpr u32 kInUse = 0;
inline constexpr u32 kIsOpen = 4;
inline constexpr u32 kAbortRequest = 8;
inline constexpr u32 kStatus = 12;
inline constexpr u32 kFileIndex = 16;
inline constexpr u32 kStart = 20;
inline constexpr u32 kSize = 24;
inline constexpr u32 kPosition = 28;
inline constexpr u32 kEntryHead = 32;

// --- cart_io_request (280 bytes) -----------------------------------------------------------------
inline constexpr u32 kRequestSize = 280;
inline constexpr u32 kKind = 0;
inline constexpr u32 kRequestHandle = 4;
inline constexpr u32 kStep = 8;
inline constexpr u32 kRemaining = 12;
inline constexpr u32 kDestination = 16;
inline constexpr u32 kProgress = 20;
inline constexpr u32 kName = 24;
inline constexpr u32 kKindOpenByName = 1;
inline constexpr u32 kKindBuffered = 2;
inline constexpr u32 kKindDirect = 4;

// --- results -----------------------------------------------------------------------------------
inline constexpr u32 kQueued = u32(-1);
inline constexpr u32 kBusy = u32(-1);
inline constexpr u32 kMisaligned = u32(-3);
inline constexpr u32 kTimeOut = u32(-4);
inline constexpr u32 kBadHeader = u32(-5);
inline constexpr u32 kNoHandle = u32(-6);
inline constexpr u32 kNotFound = u32(-7);
inline constexpr u32 kNotOpen = u32(-8);
inline constexpr u32 kQueueFull = u32(-9);
inline constexpr u32 kBadArgument = u32(-10);
inline constexpr u32 kOutsideFile = u32(-11);

// --- registers -----------------------------------------------------------------------------------
inline constexpr u32 kEprLow = 0xa05f7000;        // 16 bits
inline constexpr u32 kEprHigh = 0xa05f7004;
inline constexpr u32 kMprRecordIndex = 0xa05f700c;
inline constexpr u32 kMprFileIndex = 0xa05f7010;
inline constexpr u32 kMprOffsetLow = 0xa05f7014;
inline constexpr u32 kMprOffsetHigh = 0xa05f7018;
inline constexpr u32 kPioData = 0xa05f7080;
inline constexpr u32 kGdstar = 0xa05f7404;        // 32 bits
inline constexpr u32 kGdlen = 0xa05f7408;
inline constexpr u32 kGddir = 0xa05f740c;
inline constexpr u32 kGden = 0xa05f7414;
inline constexpr u32 kGdst = 0xa05f7418;
inline constexpr u32 kG1crc = 0xa05f7490;
inline constexpr u32 kG1cwc = 0xa05f7494;
inline constexpr u32 kG1gdrc = 0xa05f74a0;
inline constexpr u32 kGdapro = 0xa05f74b8;

// --- neighbours ----------------------------------------------------------------------------------
inline constexpr u32 kCacheBeforeDma = 0x8c04eb9a;     // r4 = start, r5 = bytes
inline constexpr u32 kCacheLinesBeforeDma = 0x8c04edf6;  // r4 = start, r5 = bytes (both x32)

}  // namespace orvex::gen::cart_io

namespace orvex::gen::cart_io {

// --- request step module words ------------------------------------------------------------------
inline constexpr u32 kScanPosition = 0x8c148a20;   // table entries before the current chunk
inline constexpr u32 kScanStartTick = 0x8c148a24;
inline constexpr u32 kScanChunk = 0x8c148a28;      // blocks in the current chunk
inline constexpr u32 kScanTotal = 0x8c148a2c;      // entries to search
inline constexpr u32 kScanName = 0x8c148a30;       // 48 bytes
inline constexpr u32 kScanNameMax = 47;
inline constexpr u32 kScanChunkMax = 512;
inline constexpr u32 kScanFirstBlock = 3;
inline constexpr u32 kEntryFlags = 7;              // table block byte: 0x40 = not by name
inline constexpr u32 kEntryNotByName = 0x40;
inline constexpr u32 kEntrySize = 12;
inline constexpr u32 kEntryName = 16;
inline constexpr u32 kBufferedStartTick = 0x8c148a60;
inline constexpr u32 kBufferedSkew = 0x8c148a64;
inline constexpr u32 kBufferedChunk = 0x8c148a68;
inline constexpr u32 kDirectStartTick = 0x8c148a6c;
inline constexpr u32 kDirectChunk = 0x8c148a74;
inline constexpr u32 kDataFile = 3;  // the cartridge file all reads address

}  // namespace orvex::gen::cart_io

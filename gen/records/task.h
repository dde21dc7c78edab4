#pragma once

// Guest words and records of the task system: the 256 task lists, the record pool, the task
// heap, the system pseudo-task and the runner's counts. Shared by the translated code and its
// tests; host tools read them at these addresses too.

#include "runtime/memory.h"

namespace orvex::gen::task {

// --- memory map ----------------------------------------------------------------------------------
inline constexpr u32 kLists = 0x8c18f444;      // 256 TaskList: head, tail
inline constexpr u32 kListSize = 8;
inline constexpr u32 kListCount = 256;
inline constexpr u32 kRecords = 0x8c18fc44;    // 256 TaskRecord
inline constexpr u32 kRecordSize = 0x34;
inline constexpr u32 kRecordCount = 256;
inline constexpr u32 kPool = 0x8c193044;       // 256 free record addresses (a stack)
inline constexpr u32 kPoolIndex = 0x8c193444;  // u16: records taken from the pool
inline constexpr u32 kHeap = 0x8c193448;       // the task heap
inline constexpr u32 kHeapSize = 0x80808;
inline constexpr u32 kHeapRoot = 0x8c213c50;   // first heap block
inline constexpr u32 kSystemTask = 0x8c213c54; // the system pseudo-task, a TaskRecord
inline constexpr u32 kRunTotal = 0x8c213c88;   // handler calls of the last runner pass
inline constexpr u32 kRunCounts = 0x8c213c8c;  // 256 u32: handler calls per list

constexpr u32 list_at(u32 n) { return kLists + kListSize * n; }
constexpr u32 record_at(u32 i) { return kRecords + kRecordSize * i; }

// --- TaskList ------------------------------------------------------------------------------------
inline constexpr u32 kListHead = 0x00;
inline constexpr u32 kListTail = 0x04;

// --- TaskRecord ----------------------------------------------------------------------------------
inline constexpr u32 kRecordWord0 = 0x00;
inline constexpr u32 kPriority = 0x04;
inline constexpr u32 kCallback = 0x08;
inline constexpr u32 kSavedCallback = 0x0c;
inline constexpr u32 kData = 0x10;
inline constexpr u32 kNext = 0x14;
inline constexpr u32 kPrev = 0x18;
inline constexpr u32 kUser = 0x1c;
inline constexpr u32 kAge = 0x20;              // u16, signed: 0-100, 0xffff once deleted
inline constexpr u32 kName = 0x22;             // char[16]
inline constexpr u32 kNameLast = 0x31;         // always 0
inline constexpr u32 kNameLength = 15;
inline constexpr u32 kAgeDeleted = 0xffff;
inline constexpr u32 kAgeLimit = 100;

// --- HeapBlock -----------------------------------------------------------------------------------
inline constexpr u32 kBlockNext = 0x00;
inline constexpr u32 kBlockSize = 0x04;        // i32: positive free, negated when allocated
inline constexpr u32 kBlockHeader = 8;

// --- system_task handlers named by the game --------------------------------------------------------
inline constexpr u32 kFirstSceneProgram = 0x8c0ea9e4;
inline constexpr u32 kSceneProgram218 = 0x8c0ea218;
inline constexpr u32 kSceneProgram078 = 0x8c0ea078;

}  // namespace orvex::gen::task

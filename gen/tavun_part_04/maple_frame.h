#pragma once

// The frame-entry writer shared by the command queue and the direct frame append: both keep
// their arguments in the same 56-byte frame and run the same blocks, at the same distances from
// their own addresses, from the data word count to the table bookkeeping.

#include "gen/guest.h"

namespace orvex::gen::maple {

// The 56-byte frame (above it the saved pr and r8).
inline constexpr u32 kQueueFrameSize = 56;
inline constexpr u32 kFUnit = 0, kFCode = 4, kFParams = 8, kFParamCount = 12, kFBlock = 16,
                     kFBlockCount = 20, kFDataWords = 24, kFEntryWords = 28, kFAddress = 32,
                     kFPort = 36, kFSender = 40;

// The writer's blocks, as distances from the function's own address: its start and its resume
// points (the gap's return and the two copy loops' heads).
inline constexpr u32 kWriteEntry = 0x80, kGapWritten = 0xec, kParameterLoop = 0x1ac,
                     kBlockLoop = 0x1ec;

// Saves r8 and pr, opens the frame and keeps the arguments (r4-r7 and the two stacked words).
void open_queue_frame(Fn& f);
// Runs the writer from `block`; returns with the entry written, last_entry_words and
// table_bytes updated and r2 = the state block.
void write_frame_entry(Fn& f, u32 block);
// Closes the frame and restores r8 and pr.
void close_queue_frame(Fn& f);

}  // namespace orvex::gen::maple

#pragma once

// Value-level transcriptions of the sound request queue (submit, consumer, transfer, send,
// confirm), the step functions the native entries use, and the game's stop operations. They work
// on guest RAM through the RAM view and call guest code through the bridge's `invoke` (up to
// three arguments) and `invoke_many` (the five-argument block transfer set-up). Every failure is
// reported through the guest error reporter before its code is returned.

#include <cstdint>

#include "port/native/records.h"

extern "C" {

std::uint32_t uni_8c031eb0(std::uint32_t request, const UniSec4Calls* bridge);  // submit
std::uint32_t uni_8c04b3d4(std::uint32_t scratch_byte, const UniSec4Calls* bridge);  // consumer
std::uint32_t uni_8c055784(std::uint32_t slot, const UniSec4Calls* bridge);  // packet transfer
std::uint32_t uni_8c05567c(const UniSec4Calls* bridge);                      // send
std::uint32_t uni_8c0556f0(const UniSec4Calls* bridge);                      // confirm
// Copies a 20-byte request, last word first.
void uni_request_copy20(std::uint32_t destination, std::uint32_t source);
std::uint32_t uni_8c01cfa8(std::uint32_t channel_object, const UniSec4Calls* bridge);
void uni_8c0a082e(std::uint32_t stream_flag, std::uint32_t index, const UniSec4Calls* bridge);
void uni_8c0a0906(const UniSec4Calls* bridge);

// Packet transfer in two steps: `begin` claims a packet (count raised, opcode stored) and answers
// 0, or the full code with packet 0 when 32 packets are filled; `finish` frees the slot.
std::uint32_t uni_8c055784_begin(std::uint32_t slot, std::uint32_t* packet,
                                 std::uint32_t* control_block, std::uint32_t* old_count);
void uni_8c055784_finish(std::uint32_t slot, std::uint32_t* control_block,
                         std::uint32_t* new_pending);
// Send in two steps: `begin` pads the packet count to even and sets up the block transfer,
// answering the set-up's result, with `waiting` set when packets wait and path code 4 (even
// count) or 6 (padded); `finish` starts the transfer, answering its result, path code 4 on
// failure and 7 on success (send counter raised). Neither reports.
std::uint32_t uni_8c05567c_begin(const UniSec4Calls* bridge, std::uint32_t* waiting,
                                 std::uint32_t* path);
std::uint32_t uni_8c05567c_finish(const UniSec4Calls* bridge, std::uint32_t* path);
// Confirm's parts: counting the completion and raising the handshake byte (answers the byte
// write's result); the packet count; packet i's address, and emptying the packet array.
std::uint32_t uni_8c0556f0_begin(const UniSec4Calls* bridge);
std::uint32_t uni_8c0556f0_count();
std::uint32_t uni_8c0556f0_record(std::uint32_t index);
void uni_8c0556f0_finish();

}  // extern "C"

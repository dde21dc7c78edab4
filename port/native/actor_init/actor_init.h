#pragma once

// Value-level versions of the actor initialisation and of the reset routines it is made of,
// each usable alone, plus one-value accessors of guest RAM. Guest RAM through the RAM view.

#include <cstdint>

extern "C" {

// A new fighter or object: descriptor, selector and every work area reset, in the guest's order.
void uni_8c07961e(std::uint32_t descriptor, std::uint32_t selector, std::uint32_t actor);

void uni_8c07f328(std::uint32_t actor);                                   // command inputs
std::uint32_t uni_8c08da18(std::uint32_t block);                          // one Sec10Block
std::uint32_t uni_8c08d9c8(std::uint32_t first, std::uint32_t count);     // n Sec10Blocks
std::uint32_t uni_8c08daae(std::uint32_t destination, std::uint32_t source);  // block copy
std::uint32_t uni_8c0cf0d8(std::uint32_t descriptor);  // cell number (side*3 + slot)*6 + 2
std::uint32_t uni_8c0cf110(std::uint32_t record, std::uint32_t cell);     // cell record; 1
void uni_8c0dc5dc(std::uint32_t actor);  // status-bit block
void uni_8c0c5fe0(std::uint32_t actor);  // deferred work
void uni_8c079108(std::uint32_t actor);  // pending sub-state
void uni_8c0aae3e(std::uint32_t actor);  // the +0x540 and +0x55c groups
void uni_8c0aaeac(std::uint32_t actor);  // hit bookkeeping
void uni_8c079474(std::uint32_t actor);  // fighter-control work
void uni_8c0e23bc(std::uint32_t actor);  // opponent-logic work
void uni_8c0b18f4(std::uint32_t actor);  // hitbox state
void uni_8c095b80(std::uint32_t actor);  // full script state
void uni_8c095d36(std::uint32_t actor);  // partial script state

std::uint32_t uni_actor_init_read8(std::uint32_t address);
std::uint32_t uni_actor_init_read16(std::uint32_t address);
std::uint32_t uni_actor_init_read32(std::uint32_t address);
void uni_actor_init_write8(std::uint32_t address, std::uint32_t value);
void uni_actor_init_write16(std::uint32_t address, std::uint32_t value);
void uni_actor_init_write32(std::uint32_t address, std::uint32_t value);

}  // extern "C"

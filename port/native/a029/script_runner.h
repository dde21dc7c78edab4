#pragma once

// Value-level form of the object action-script runner (guest 0x8c096074): one frame of an
// effect's or projectile's script. Guest RAM through the RAM view; the opcode handlers that
// have value-level forms run natively (a029 too, when the call table names a dispatch frame;
// a002 and a003 when it offers `invoke_many`), every other guest routine through `invoke`.
// Answers what the guest routine leaves in r0. A missing call table or `invoke` throws
// std::logic_error naming the address.

#include <cstdint>

#include "port/native/records.h"

extern "C" std::uint32_t uni_interpret_sec4(std::uint32_t task, const UniSec4Calls* calls);

#pragma once

// The working frame of a register-level a029 body that calls guest code: the animation bodies'
// loads, stores and cycle rule, plus guest calls through the calls table (pc = the call site,
// pr = the return address, 2 cycles) and polls (the entry's before any cycle, a loop head's
// after its cycle).

#include <stdexcept>
#include <string>

#include "port/native/animation/register_body.h"

namespace tavun::a029_bodies {

using orvex::s32;
using orvex::u32;

enum class Loads { read, read_fast };
enum class EntryPoll { yes, no };

namespace detail {
// The body's own copy of its memory table, built before the frame that uses it.
struct MemoryTable {
    UniMemoryCalls table{};
};
}  // namespace detail

class CallingBody : private detail::MemoryTable, public animation::RegisterBody<UniSec4Regs> {
public:
    // Checks the record and tables the body needs (throws naming `address` when one is
    // missing) and makes the entry poll when the table has one.
    CallingBody(UniSec4Regs* regs, const UniSec4Calls* calls, const UniMemoryCalls* memory,
                u32 address, Loads loads, bool needs_calls = true, EntryPoll entry_poll = EntryPoll::yes);

    void call(u32 target, u32 return_pc);
    // A branch from `site` into guest code that finishes the function (epilogue included):
    // its 2 cycles, then the rest runs through the guest-call operation with pr unchanged.
    void jump(u32 site, u32 target);
    void loop_head(u32 pc);

private:
    static UniMemoryCalls& checked(UniSec4Regs* regs, const UniMemoryCalls* memory, u32 address,
                                   Loads loads, UniMemoryCalls& table);
    [[noreturn]] void missing(const char* what) const;

    const UniSec4Calls* calls_;
    u32 address_;
};

// A body that cannot run: throws std::logic_error naming the guest address.
[[noreturn]] void body_fault(u32 address, const std::string& what);

}  // namespace tavun::a029_bodies

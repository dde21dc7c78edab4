#include "port/native/a029_bodies/calling_body.h"

#include <cstdio>

namespace tavun::a029_bodies {

void body_fault(u32 address, const std::string& what) {
    char where[48];
    std::snprintf(where, sizeof where, "a029 register body at guest 0x%08x: ", address);
    throw std::logic_error(where + what);
}

UniMemoryCalls& CallingBody::checked(UniSec4Regs* regs, const UniMemoryCalls* memory, u32 address,
                                     Loads loads, UniMemoryCalls& table) {
    if (!regs) body_fault(address, "no register record");
    if (!memory || !memory->write) body_fault(address, "no memory table write");
    table = *memory;
    if (loads == Loads::read_fast) {
        if (!table.read_fast) body_fault(address, "no memory table read_fast");
        table.read = nullptr;  // loads then go through read_fast
    } else if (!table.read) {
        body_fault(address, "no memory table read");
    }
    return table;
}

CallingBody::CallingBody(UniSec4Regs* regs, const UniSec4Calls* calls, const UniMemoryCalls* memory,
                         u32 address, Loads loads, bool needs_calls, EntryPoll entry_poll)
    : RegisterBody(*regs, &checked(regs, memory, address, loads, table), address),
      calls_(calls), address_(address) {
    if (needs_calls && (!calls || !calls->invoke_regs)) missing("invoke_regs");
    if (entry_poll == EntryPoll::yes && calls && calls->poll) calls->poll(calls->user, address, regs);
}

void CallingBody::missing(const char* what) const {
    body_fault(address_, std::string("no calls table ") + what);
}

void CallingBody::call(u32 target, u32 return_pc) {
    if (!calls_ || !calls_->invoke_regs) missing("invoke_regs");
    charge(2);
    regs.pc = return_pc - 4;
    regs.pr = return_pc;
    calls_->invoke_regs(calls_->user, target, &regs);
}

void CallingBody::jump(u32 site, u32 target) {
    if (!calls_ || !calls_->invoke_regs) missing("invoke_regs");
    charge(2);
    regs.pc = site;
    calls_->invoke_regs(calls_->user, target, &regs);
}

void CallingBody::loop_head(u32 pc) {
    charge(1);
    if (calls_ && calls_->poll) calls_->poll(calls_->user, pc, &regs);
}

}  // namespace tavun::a029_bodies

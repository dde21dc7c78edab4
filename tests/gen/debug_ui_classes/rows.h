#pragma once

// The translated function registered at a guest address, for tables of cases by address.

#include <gtest/gtest.h>

#include "gen/units.h"

namespace orvex::gen::test {

inline sh4::GuestFn row_fn(u32 address) {
    for (const UnitTable& unit : units())
        for (const Row& row : unit.rows)
            if (row.entry.address == address) return row.entry.entry;
    ADD_FAILURE() << std::hex << "no row at 0x" << address;
    return nullptr;
}

}  // namespace orvex::gen::test

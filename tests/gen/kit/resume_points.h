#pragma once

// Resume points as data. A row's resume entry accepts some pcs and sends every other one to
// resume_miss; which ones it accepts is read from the dispatch itself, by trying every even pc
// of the row in a sandbox where anything but a miss (a return, an exception, a call, a memory
// access, a poll) shows that the pc was dispatched. Lists are made on first use and cached.

#include <string>
#include <vector>

#include "gen/units.h"

namespace orvex::gen::test {

// The pcs the row's resume entry accepts, ascending (the entry among them).
const std::vector<u32>& resume_points(const Row& row);
bool is_resume_point(const Row& row, u32 pc);

// Lists every registered row now. Probing runs a dispatched block up to its first memory
// access, poll or call, so host hooks that translated code calls before those (the frame
// services' idle hooks) run too; the fixture therefore lists once, before a test's own set-up.
void list_every_row();

// Every registered row whose [address, end) holds `pc` (more than one only for copied code).
std::vector<const Row*> rows_containing(u32 pc);

// "fn_8c0fc9a4 at 0x8c0fc9a8", or "no row at 0x..." when no row holds the pc.
std::string describe_pc(u32 pc);

}  // namespace orvex::gen::test

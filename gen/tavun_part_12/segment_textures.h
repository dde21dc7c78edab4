#pragma once

// The scene stream module's segment texture tables: a segment's entry table, its entries and
// descriptors built from the segment's tiled image, the entry-by-entry texture load and the
// release of everything a segment holds.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0d89d4);  // r4 = texture record with a table: builds its entries
TAVUN_DECLARE(fn_8c0d8a08);  // r4 = tiled image, r5 = entry table, r6 = descriptor area
TAVUN_DECLARE(fn_8c0d8b34);  // r4 = tiled image: r0 = an arena block for its entry table, or 0
TAVUN_DECLARE(fn_8c0d8bd4);  // r4 = segment: r0 = 1 when its record has a table and a tag
TAVUN_DECLARE(fn_8c0d8cb8);  // r4 = texture record, r5 = entry: r0 = 1, -1, -10 or the library's
TAVUN_DECLARE(fn_8c0d8dc0);  // r4 = segment: r0 = its data block
TAVUN_DECLARE(fn_8c0d9048);  // r4 = segment: releases its textures, table and blocks

// The descriptors of a built set lie in one guest heap block, whose address entry 0 holds as its
// descriptor word. Sets r4 to that block for the texture record at `record` (0 when the record
// has no table, no entries or no block yet) and answers whether there is one to free; every
// path that frees a segment's table frees the block first (heap release, 0x8c021a08).
bool descriptor_area(Fn& f, u32 record);

}  // namespace orvex::gen

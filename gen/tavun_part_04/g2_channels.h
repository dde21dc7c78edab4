#pragma once

// The G2 DMA transfer driver's channel layer: open, fill, start, stop, suspend, resume and
// release of a channel, stopping all channels, the G2 address protection and the FIFO probes.
// A channel is handled by the address of its G2ChannelRecord.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c058354);  // FIFO probe: *r4 = 1 when SB_FFST bit 0 is clear
TAVUN_DECLARE(fn_8c058368);  // open: r4 output word, r5 channel; 0 or 0x00090101
TAVUN_DECLARE(fn_8c058480);  // release: r4 record
TAVUN_DECLARE(fn_8c058578);  // resume: r4 record
TAVUN_DECLARE(fn_8c058598);  // fill: r4 record, r5 G2, r6 memory, r7 length, five stacked
TAVUN_DECLARE(fn_8c058630);  // protection: r4 lowest, r5 highest address
TAVUN_DECLARE(fn_8c058694);  // stop all
TAVUN_DECLARE(fn_8c0586cc);  // suspend: r4 record
TAVUN_DECLARE(fn_8c058714);  // start: r4 record, r5 extra trigger; 0 or 0x00090180
TAVUN_DECLARE(fn_8c0587f0);  // FIFO probe: *r4 = 1 when SB_FFST bit 4 is clear
TAVUN_DECLARE(fn_8c05a158);  // stop: r4 record

}  // namespace orvex::gen

#pragma once

// The cartridge bus driver: bank select, the G1 DMA starts of table blocks and file data, the
// completion poll and stop, the synchronous block read, the bus lock and the interrupt mask.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(cart_io_select_mpr_bank);       // r4 = bank
TAVUN_DECLARE(cart_io_start_mpr_record_dma);  // r4 = destination, r5 = first block, r6 = blocks
TAVUN_DECLARE(fn_8c03f218);  // file DMA: r4 = dest, r5 = file, r6 = offset, r7 = length, @r15 = bank
TAVUN_DECLARE(cart_io_dma_abort_if_idle);     // 1 when the transfer is over, else 0
TAVUN_DECLARE(cart_io_dma_abort);
TAVUN_DECLARE(fn_8c03ef54);  // synchronous block read: r4 = first block, r5 = dest, r6 = blocks
TAVUN_DECLARE(fn_8c03f000);  // bus lock take: 1 taken, 0 a transfer is in flight
TAVUN_DECLARE(cart_io_release_init_lock);
TAVUN_DECLARE(cart_io_set_irq_mask);          // r4 = level; the previous level
TAVUN_DECLARE(cart_io_get_reader_context);    // the directory record count

}  // namespace orvex::gen

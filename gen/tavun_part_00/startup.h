#pragma once

// The guest's first code: CPU and cache set-up, the C run-time entry, the data and zero
// sections, the boot-area block and the init and fini array runners.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(tavun_start);                // 0x8c010000: boot entry, never returns
TAVUN_DECLARE(startup_disable_cache);      // 0x8c0100e4: CCR = 0
TAVUN_DECLARE(startup_configure_cache);    // 0x8c0100f0: CCR = (CCR & 0x81af) | 0x800
TAVUN_DECLARE(startup_vector_entry);       // 0x8c010200: stack, then on to crt_entry
TAVUN_DECLARE(crt_entry);                  // 0x8c010268: stack fills, sections, guest main
TAVUN_DECLARE(crt_init_sections);          // 0x8c0102a0
TAVUN_DECLARE(startup_install_vectors);    // 0x8c0102fa: the boot-area block
TAVUN_DECLARE(crt_run_init_array_0);       // 0x8c010344
TAVUN_DECLARE(crt_run_init_arrays);        // 0x8c010374
TAVUN_DECLARE(crt_run_fini_array_0);       // 0x8c0103a8
TAVUN_DECLARE(crt_run_fini_arrays);        // 0x8c0103d8

}  // namespace orvex::gen

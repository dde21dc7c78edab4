#pragma once

// Sprite list writers: list selection, sprite headers from the current render context,
// rectangle and parallelogram vertex blocks, and the commit.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c025674);  // select the list (r4 = 0 opaque, else translucent)
TAVUN_DECLARE(fn_8c025698);  // commit ta_write_pos (tail jump)
TAVUN_DECLARE(fn_8c0256a0);  // bind entry r4, header with base colour r5
TAVUN_DECLARE(fn_8c025724);  // bind key r4, header with base colour r5
TAVUN_DECLARE(fn_8c0257a8);  // header with base colour r4
TAVUN_DECLARE(fn_8c025814);  // rectangle block (r4 = input, fr4 = z)
TAVUN_DECLARE(fn_8c025868);  // parallelogram block (r4 = record)
TAVUN_DECLARE(fn_8c02595c);  // bind entry r4, header with base r5 and offset colour r6

}  // namespace orvex::gen

#pragma once

// The debug window pattern's methods: windows B (sound bank slots) and C (sound RAM map)
// entirely apart from their drawing, and window A's delete, destroy, shown and hidden methods.
// Each window has its own copies at its own addresses.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c05cd6c);  // window A: window_delete
TAVUN_DECLARE(fn_8c05cda4);  // window A: window_destroy
TAVUN_DECLARE(fn_8c05cdc2);  // window A: window_on_shown
TAVUN_DECLARE(fn_8c05cdf8);  // window A: window_on_hidden
TAVUN_DECLARE(fn_8c05d44c);  // window_operator_delete
TAVUN_DECLARE(fn_8c05d462);  // window_noop_method
TAVUN_DECLARE(fn_8c05d47c);
TAVUN_DECLARE(fn_8c05d490);
TAVUN_DECLARE(fn_8c05d4a4);
TAVUN_DECLARE(fn_8c05d4b8);
TAVUN_DECLARE(fn_8c05d4cc);
TAVUN_DECLARE(fn_8c05d4e0);
TAVUN_DECLARE(fn_8c05d4f4);
TAVUN_DECLARE(fn_8c05d508);
TAVUN_DECLARE(fn_8c05d51c);
TAVUN_DECLARE(fn_8c05d530);
TAVUN_DECLARE(fn_8c05d544);
TAVUN_DECLARE(fn_8c05d558);
TAVUN_DECLARE(fn_8c05d56c);
TAVUN_DECLARE(fn_8c05d580);
TAVUN_DECLARE(fn_8c05d594);  // window_base_init
TAVUN_DECLARE(fn_8c05d5b8);  // window_default_init
TAVUN_DECLARE(fn_8c05d5e4);  // window_build
TAVUN_DECLARE(fn_8c05d6ba);  // window_create
TAVUN_DECLARE(fn_8c05d6ec);  // window_teardown
TAVUN_DECLARE(fn_8c05d718);  // window_delete: r5 = free flag
TAVUN_DECLARE(fn_8c05d744);  // window_destroy
TAVUN_DECLARE(fn_8c05de92);  // window_on_shown
TAVUN_DECLARE(fn_8c05decc);  // window_on_hidden
TAVUN_DECLARE(fn_8c05df04);  // window_on_entry
TAVUN_DECLARE(fn_8c05df74);  // window_on_input
TAVUN_DECLARE(fn_8c05df9c);  // window_operator_delete
TAVUN_DECLARE(fn_8c05dfb2);  // window_noop_method
TAVUN_DECLARE(fn_8c05dfcc);
TAVUN_DECLARE(fn_8c05dfe0);
TAVUN_DECLARE(fn_8c05dff4);
TAVUN_DECLARE(fn_8c05e008);
TAVUN_DECLARE(fn_8c05e01c);
TAVUN_DECLARE(fn_8c05e030);
TAVUN_DECLARE(fn_8c05e044);
TAVUN_DECLARE(fn_8c05e058);
TAVUN_DECLARE(fn_8c05e06c);
TAVUN_DECLARE(fn_8c05e080);
TAVUN_DECLARE(fn_8c05e094);
TAVUN_DECLARE(fn_8c05e0a8);
TAVUN_DECLARE(fn_8c05e0bc);
TAVUN_DECLARE(fn_8c05e0d0);
TAVUN_DECLARE(fn_8c05e0e4);  // window_base_init
TAVUN_DECLARE(fn_8c05e108);  // window_default_init
TAVUN_DECLARE(fn_8c05e134);  // window_build
TAVUN_DECLARE(fn_8c05e206);  // window_create
TAVUN_DECLARE(fn_8c05e238);  // window_teardown
TAVUN_DECLARE(fn_8c05e264);  // window_delete: r5 = free flag
TAVUN_DECLARE(fn_8c05e290);  // window_destroy
TAVUN_DECLARE(fn_8c05fd20);  // window_on_shown
TAVUN_DECLARE(fn_8c05fd58);  // window_on_hidden
TAVUN_DECLARE(fn_8c05fd90);  // window_on_entry
TAVUN_DECLARE(fn_8c05fe00);  // window_on_input

}  // namespace orvex::gen

#pragma once

// The per-frame drawing of one actor: up to three sprite layers, each a grid of 8 x 8 cells
// gathered into vertical strips. One routine on one 332-byte frame; its other rows are blocks
// of the same routine that the function table lists as entries.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c08e75e);  // draw ActorRecord r4; r0 = 1
TAVUN_DECLARE(fn_8c08e9c8);  // layer loop body
TAVUN_DECLARE(fn_8c090318);  // kind 9 set-up
TAVUN_DECLARE(fn_8c09034c);  // kind 9 column body
TAVUN_DECLARE(fn_8c090522);  // kind 9 column test
TAVUN_DECLARE(fn_8c090534);  // kind 9 exit
TAVUN_DECLARE(fn_8c090538);  // kind 10 set-up
TAVUN_DECLARE(fn_8c090580);  // kind 10 column body
TAVUN_DECLARE(fn_8c0906e4);  // kind 10 column test
TAVUN_DECLARE(fn_8c0906f6);  // kind 10 exit
TAVUN_DECLARE(fn_8c090710);  // next layer
TAVUN_DECLARE(fn_8c09071a);  // count the layer
TAVUN_DECLARE(fn_8c090724);  // layer loop test
TAVUN_DECLARE(fn_8c090734);  // epilogue

}  // namespace orvex::gen

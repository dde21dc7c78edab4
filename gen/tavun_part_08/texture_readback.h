#pragma once

// The texture read-back queue: copies out of resident textures' texture memory into RAM, queued
// during the scene step and performed once after it.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c092a60);  // clear: count 0 and the five words of every entry 0
TAVUN_DECLARE(fn_8c092ab0);  // empty: count 0
TAVUN_DECLARE(fn_8c092aba);  // append (set r4, entry r5, destination r6, offset r7, size on the stack)
TAVUN_DECLARE(fn_8c092b80);  // perform every queued copy, then empty the queue

}  // namespace orvex::gen

#pragma once

// The debug UI pointer object: record, image, bounds and shape.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c02ccc2);  // init; r0 = object
TAVUN_DECLARE(fn_8c02cd4c);  // destructor body
TAVUN_DECLARE(fn_8c02cdc4);  // release the image if owned
TAVUN_DECLARE(fn_8c02ce04);  // create an own image from texture file data r5; r0 = the load's result
TAVUN_DECLARE(fn_8c02ce3c);  // use image r5 owned elsewhere
TAVUN_DECLARE(fn_8c02ce58);  // bounds := the 16 bytes at r5
TAVUN_DECLARE(fn_8c02ce6c);  // bounds into the area named by the caller's stack top
TAVUN_DECLARE(fn_8c02ce92);  // attach to port r5
TAVUN_DECLARE(fn_8c02d40c);  // shape := r5

}  // namespace orvex::gen

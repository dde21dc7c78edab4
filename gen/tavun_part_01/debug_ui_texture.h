#pragma once

// The debug UI texture object: one texture loaded from a file, an image description or
// PowerVR texture data, with its size, released and bound for drawing.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c02c960);  // release of the block r4 (the heap's)
TAVUN_DECLARE(fn_8c02c966);  // init; r0 = object
TAVUN_DECLARE(fn_8c02c99a);  // constructor; r0 = object
TAVUN_DECLARE(fn_8c02c9b0);  // destructor body
TAVUN_DECLARE(fn_8c02c9c0);  // deleting destructor: r5 = free flag; r0 = object
TAVUN_DECLARE(fn_8c02c9e2);  // destructor; r0 = object
TAVUN_DECLARE(fn_8c02c9f4);  // load from the file named r5; r0 = 1, or 0 unloaded
TAVUN_DECLARE(fn_8c02ca94);  // load from the image description r5; r0 = 1, or 0 unloaded
TAVUN_DECLARE(fn_8c02cb2a);  // load from PowerVR texture data r5; r0 = 1, or 0
TAVUN_DECLARE(fn_8c02cbda);  // release the texture
TAVUN_DECLARE(fn_8c02cbfc);  // bind for drawing

}  // namespace orvex::gen

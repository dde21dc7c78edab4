#pragma once

// Sound bank file loaders: a multi-bank file or a single bank streamed from a cartridge file
// into sound memory through a work buffer, and the wrappers that provide the buffer.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c09ed78);  // closes the loader file whose word is at r4
TAVUN_DECLARE(fn_8c09eda4);  // multi-bank load: r4 name, r5 buffer, r6 size; r0 file size or -1
TAVUN_DECLARE(fn_8c09ef20);  // bank load: r4 name, r5 kind, r6 bank, r7 buffer, stack size
TAVUN_DECLARE(fn_8c09f448);  // bank load with a heap buffer: r4 name, r5 kind, r6 bank
TAVUN_DECLARE(fn_8c09f4a8);  // multi-bank load with a heap buffer: r4 name

}  // namespace orvex::gen

#pragma once

// The file API's open, close and queries over the directory record and the file objects.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c020168);  // open by name: r4 = name, r5 = directory or 0
TAVUN_DECLARE(fn_8c020334);  // open by range: r4 = start, r5 = end
TAVUN_DECLARE(fn_8c020450);  // close
TAVUN_DECLARE(fn_8c020474);  // error detail
TAVUN_DECLARE(fn_8c0204a8);  // medium status (always 2)
TAVUN_DECLARE(fn_8c0204fe);  // size in bytes into *r5
TAVUN_DECLARE(fn_8c02058c);  // name operation (unsupported)
TAVUN_DECLARE(fn_8c02059e);  // look-up: r4 = name, r5 = result record
TAVUN_DECLARE(fn_8c020660);  // position in sectors
TAVUN_DECLARE(fn_8c02069c);  // listing buffer preparation
TAVUN_DECLARE(fn_8c0206f4);  // directory listing (unsupported)
TAVUN_DECLARE(fn_8c020b00);  // size in sectors into *r5
TAVUN_DECLARE(fn_8c020b3e);  // transfer count
TAVUN_DECLARE(fn_8c020bd8);  // condition query (always 0)

}  // namespace orvex::gen

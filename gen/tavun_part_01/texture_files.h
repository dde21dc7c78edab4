#pragma once

// PVR texture files ("GBIX" and "PVRT" chunks) and texture file names.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c024474);  // upper-case a string in place; r0 = its terminating zero
TAVUN_DECLARE(fn_8c02449c);  // file name (r4 = destination, r5 = name, r6 = extension)
TAVUN_DECLARE(fn_8c024964);  // walk a file (r4 = header buffer, r5 = index word, r6 = file)

}  // namespace orvex::gen

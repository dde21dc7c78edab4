#pragma once

// The texture header and record pools: initialisation, look-ups, the free-slot search, the
// release of one header, the used extent and the release of everything.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0242c4);  // release every texture
TAVUN_DECLARE(fn_8c02456c);  // header pool initialisation (r4 = base, r5 = count)
TAVUN_DECLARE(fn_8c024596);  // record pool initialisation (r4 = base, r5 = count)
TAVUN_DECLARE(fn_8c0245c8);  // header index by key
TAVUN_DECLARE(fn_8c024600);  // free header (and record) search
TAVUN_DECLARE(fn_8c024668);  // header index by key and palette
TAVUN_DECLARE(fn_8c02469a);  // release one header
TAVUN_DECLARE(fn_8c0246d4);  // used extent of the header pool

}  // namespace orvex::gen

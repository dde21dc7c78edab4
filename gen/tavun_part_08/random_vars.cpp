// Script variables of the object or its parent raised, lowered or set by (rand() x range) x K,
// each operation with the K of its own literal pool.
#include "gen/tavun_part_08/random_vars.h"

#include "gen/tavun_part_07/random_vars.h"
#include "gen/units.h"

namespace orvex::gen {

using object_ops::RandomApply;
using object_ops::random_var;

TAVUN_FUNCTION(fn_8c08c914) { random_var<0x8c08c914, 0x8c08c990, false, RandomApply::add>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c08c994) { random_var<0x8c08c994, 0x8c08ca10, false, RandomApply::sub>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c08ca14) { random_var<0x8c08ca14, 0x8c08ca90, true, RandomApply::set>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c08ca94) { random_var<0x8c08ca94, 0x8c08cb10, true, RandomApply::add>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c08cb1e) { random_var<0x8c08cb1e, 0x8c08cb9c, true, RandomApply::sub>(ctx, mem, resume_pc); }

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c08c914, fn_8c08c914, 0x8c08c994),
    TAVUN_ROW(0x8c08c994, fn_8c08c994, 0x8c08ca14),
    TAVUN_ROW(0x8c08ca14, fn_8c08ca14, 0x8c08ca94),
    TAVUN_ROW(0x8c08ca94, fn_8c08ca94, 0x8c08cb1e),
    TAVUN_ROW(0x8c08cb1e, fn_8c08cb1e, 0x8c08cbaa),
};

}  // namespace orvex::gen

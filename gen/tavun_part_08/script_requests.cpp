// Requests 5 to 7: the request bit raised in script_requests_410 and w0 stored as its
// parameter, on every pass.
#include "gen/tavun_part_08/script_requests.h"

#include "gen/script_handler.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace script;

TAVUN_FUNCTION(fn_8c09b1ac) {
    Fn f(ctx, mem, resume_pc, 0x8c09b1ac);
    switch (f.at()) {
    case 0x8c09b1ac: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    raise_request(f, 5);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c09b1e2) {
    Fn f(ctx, mem, resume_pc, 0x8c09b1e2);
    switch (f.at()) {
    case 0x8c09b1e2: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    raise_request(f, 6);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c09b218) {
    Fn f(ctx, mem, resume_pc, 0x8c09b218);
    switch (f.at()) {
    case 0x8c09b218: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    raise_request(f, 7);
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c09b1ac, fn_8c09b1ac, 0x8c09b1e2),
    TAVUN_ROW(0x8c09b1e2, fn_8c09b1e2, 0x8c09b218),
    TAVUN_ROW(0x8c09b218, fn_8c09b218, 0x8c09b250),
};

}  // namespace orvex::gen

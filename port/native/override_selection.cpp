#include "port/native/override_selection.h"

#include <cstdio>
#include <cstdlib>

#include "runtime/guest_calls.h"

void tavun_configure_manual_functions() {
    if (const char* asked = std::getenv("TAVUN_C_FUNCS"); asked && *asked) {
        std::fprintf(stderr, "tavun c funcs: no native functions in this build; ignoring '%s'\n", asked);
    }
    orvex::sh4::set_function_overrides({});
}

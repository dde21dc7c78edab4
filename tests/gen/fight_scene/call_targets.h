#pragma once
// The targets of the stubbed calls a run made, in order.
#include <vector>

#include "tests/gen/kit/callee_stubs.h"

namespace orvex::gen::test {

inline std::vector<u32> call_targets(const CalleeStubs& stubs) {
    std::vector<u32> out;
    for (const StubCall& c : stubs.calls) out.push_back(c.target);
    return out;
}

}  // namespace orvex::gen::test

#pragma once

// A stand-in for the memory-block parameter set-up that the loader tests stub: it writes the
// four values into both parameter sets of the block, the fifth argument from the guest stack.

#include "gen/records/sound_memory_block.h"
#include "tests/gen/kit/callee_stubs.h"

namespace orvex::gen::test {

inline StubResult block_params_stub() {
    namespace mb = sound::memory_block;
    StubResult params;
    params.r0 = 0;
    params.action = [](sh4::Ctx& c, Memory& m) {
        for (u32 base : {mb::kSrc, mb::kXferSrc}) {
            m.write32(c.r[4] + base, c.r[5]);
            m.write32(c.r[4] + base + 4, c.r[6]);
            m.write32(c.r[4] + base + 8, c.r[7]);
            m.write32(c.r[4] + base + 12, m.read32(c.r[15]));
        }
    };
    return params;
}

}  // namespace orvex::gen::test

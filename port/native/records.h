#pragma once

// Register records and the callback tables of register-level transcriptions. A transcription
// never sees the SH-4 context or the memory object: it works on a record and on guest main RAM,
// and reaches everything else (guest calls, interrupt polls, memory with a pc attached) through
// the tables, which hand the record to the context for the length of the operation.

#include <cstdint>

namespace orvex {
class Memory;
namespace sh4 {
struct Ctx;
}
}  // namespace orvex

extern "C" {

// The guest registers a transcription may change, in the order the tables rely on.
struct UniSec4Regs {
    std::uint32_t r[16];
    std::uint32_t t;
    std::uint32_t macl;
    std::uint32_t mach;
    std::uint32_t pr;
    std::uint32_t cycles;  // guest cycles not yet added to the context's counter
    std::uint32_t pc;      // call site before a guest call, return target when finished
};
static_assert(sizeof(UniSec4Regs) == 22 * 4);

// The same with the floating-point state (raw words, FPSCR copied as it is).
struct UniExtraFpuRegs {
    std::uint32_t r[16];
    std::uint32_t t;
    std::uint32_t macl;
    std::uint32_t mach;
    std::uint32_t pr;
    std::uint32_t cycles;
    std::uint32_t pc;
    std::uint32_t fr[16];
    std::uint32_t xf[16];
    std::uint32_t fpscr;
    std::uint32_t fpul;
};
static_assert(sizeof(UniExtraFpuRegs) == 56 * 4);

// Call table of a UniSec4Regs transcription; an entry clears it and fills what it offers.
struct UniSec4Calls {
    std::uint32_t (*invoke)(void* user, std::uint32_t target, std::uint32_t ignored,
                            std::uint32_t a0, std::uint32_t a1, std::uint32_t a2);
    void* user;
    std::uint32_t (*invoke_many)(void* user, std::uint32_t target, std::uint32_t count,
                                 const std::uint32_t* args);
    std::uint32_t native_frames[2];  // section-10 frame word, look-up frame word: always 0 here
    std::uint32_t (*invoke_regs)(void* user, std::uint32_t target, UniSec4Regs* regs);
    void (*poll)(void* user, std::uint32_t pc, UniSec4Regs* regs);
    std::uint64_t a029_frame;  // low 32 bits the a029 frame word: always 0 here
};
static_assert(sizeof(UniSec4Calls) == 7 * sizeof(void*));

// Call table of a UniExtraFpuRegs transcription.
struct UniExtraFpuCalls {
    void* user;
    void (*poll)(void* user, std::uint32_t pc, UniExtraFpuRegs* regs);
    std::uint32_t (*call)(void* user, std::uint32_t target, UniExtraFpuRegs* regs);
};

// Memory table of a register-level transcription; `bits` 8 or 16, anything else 32. Reads answer
// the value zero-extended.
struct UniMemoryCalls {
    void* user;
    std::uint32_t (*read)(void* user, std::uint32_t pc, std::uint32_t address, std::uint32_t bits);
    void (*write)(void* user, std::uint32_t pc, std::uint32_t address, std::uint32_t value,
                  std::uint32_t bits);
    void (*write_plain)(void* user, std::uint32_t address, std::uint32_t value);
    std::uint32_t (*read_plain)(void* user, std::uint32_t address, std::uint32_t bits);
    std::uint32_t (*read_fast)(void* user, std::uint32_t address, std::uint32_t bits);
};

}  // extern "C"

namespace tavun {

// The user block of the register-body entries: the record handed to the transcription is this
// embedded one, so a callback given both the user pointer and a record sees the same record.
template <class Regs>
struct BridgeContext {
    orvex::sh4::Ctx* ctx;
    orvex::Memory* mem;
    Regs regs;
};

}  // namespace tavun

#pragma once

// The AICA effect DSP: a program of up to 128 steps run once per output sample over the 16
// channel-send slots (MIXS), two external inputs, a 128-word temporary ring, 32 memory-read
// registers and a delay ring in sound RAM, writing 16 effect outputs (EFREG). The program is
// decoded when it changes; dead NOP pairs are dropped from the run list.

#include <array>
#include <type_traits>

#include "runtime/memory.h"

namespace orvex::aica {

// DSP register area (offsets in the AICA register space).
enum : u32 {
    kDspCoef = 0x3000,   // COEF[j] at + 4j
    kDspMadrs = 0x3200,  // MADRS[k] at + 4k
    kDspMpro = 0x3400,   // step j: four words at + 16j
    kDspMproEnd = 0x3c00,
    kDspEfreg = 0x4580,  // EFREG[i] at + 4i
    kDspExts = 0x45c0,   // EXTS[0], EXTS[1] at + 0, + 4
};

// The DSP's own state, saved in snapshots as one block.
struct DspState {
    s32 temp[128];
    s32 mems[32];
    s32 mixs[16];
    u32 ring_base;  // byte address in sound RAM
    u32 ring_mask;  // in words
    u32 mdec_ct;
    u8 stopped;
    u8 changed;     // the program must be decoded again before it runs
    u8 pad[2];
};
static_assert(sizeof(DspState) == 720, "the DSP snapshot block is 720 bytes");
static_assert(std::is_trivially_copyable_v<DspState> && std::has_unique_object_representations_v<DspState>);

// One decoded program step, one byte per field. `kind` names the specialised body that runs it:
// the Y input, the B input (zero, TEMP or ACC), the X input and SHIFT, or kDspNopKind for a NOP.
struct DspStep {
    u8 index, nop, kind;
    u8 tra, twt, twa;
    u8 xsel, ysel, ira, iwt, iwa;
    u8 table, mwt, mrd, ewt, ewa, adrl, frcl, shift, yrl, negb, zero, bsel;
    u8 masa, adreb, nxadr;
    u8 src_store;  // where the step's input write goes: IWA, or a spare word without IWT
    u8 mem;        // MRD or MWT: the step reaches sound RAM
    // The same fields in the forms the run applies them, so that a step spends no work on them:
    // all-ones masks for the register latches, NEGB and ADREB, and register-file offsets.
    u8 pipe_in, pipe_out;  // memory-read slots: taken by IWT this step, filled by MRD
    u16 coef_at, madrs_at, efreg_at;
    s32 yrl_mask, frcl_mask, adrl_mask;
    u32 negb_mask, adreb_mask;
};

inline constexpr u8 kDspNopKind = 96;
constexpr u8 dsp_kind(u32 ysel, u32 b_input, u32 xsel, u32 shift) {
    return static_cast<u8>(ysel + 4 * b_input + 12 * xsel + 24 * shift);
}

struct DspProgram {
    std::array<DspStep, 128> steps{};  // all 128, decoded
    std::array<DspStep, 128> run{};    // the steps that can matter, in order
    u32 run_len = 0;
};

// Decodes the program words of the register file into `program`; answers whether any of the 512
// words is non-zero.
bool dsp_decode(const u8* regs, DspProgram& program);

// Float format of the delay ring: 16-bit words with a 4-bit exponent.
s32 dsp_unpack(u16 word);
u16 dsp_pack(s32 value);

}  // namespace orvex::aica

#pragma once

// Machine snapshots: the whole emulated board as one byte stream (magic "1IUT", fixed section
// order, no lengths), in a plain form for the process that wrote it and a portable form that two
// processes in the same state write identically. Every device is written field by field; a load
// checks the whole stream before it changes anything, so a rejected stream leaves the machine as
// it was. Main thread only.

#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

#include "port/state/agree.h"

namespace orvex {
class System;
namespace mem {
class RegisterFile;
}
namespace pvr {
class Core;
}
namespace aica {
class Aica;
class Rtc;
}  // namespace aica
namespace holly {
class G2Dma;
class SysBlock;
}  // namespace holly
namespace sh4 {
class Dmac;
}
namespace maple {
class Bus;
}
}  // namespace orvex

namespace tavun {
class AwCart;
class G1Dma;
class AmdFlash;
class AwBoard;
}  // namespace tavun

namespace tavun::state {

inline constexpr std::uint32_t kMagic = 0x54554931;  // "1IUT" in stream order
inline constexpr std::uint32_t kFrameEntry = 0x8c023128;

// The devices that the memory map reaches, by kind, in the order they were found.
struct Registry {
    std::vector<orvex::mem::RegisterFile*> regfile;
    std::vector<orvex::pvr::Core*> pvr;
    std::vector<orvex::aica::Aica*> aica;
    std::vector<orvex::aica::Rtc*> rtc;
    std::vector<orvex::holly::G2Dma*> g2;
    std::vector<orvex::holly::SysBlock*> sysblock;
    std::vector<orvex::sh4::Dmac*> dmac;
    std::vector<orvex::maple::Bus*> maple;
    std::vector<tavun::AwCart*> cart;
    std::vector<tavun::G1Dma*> g1;
    std::vector<tavun::AmdFlash*> flash;
    std::vector<tavun::AwBoard*> board;
    std::vector<std::string> unknown;  // type names of handlers that hold unsaved state
};

// The machine's registry, built on first use and again whenever its device map changed (printing
// the device counts each time it is built).
Registry& registry(orvex::System& machine);
// Forgets the registry and the state ring of a machine that is going away.
void forget(orvex::System& machine);

// Writes one stream into `out`, replacing what it held; memory selects the three large memories
// and the console flash (the state ring keeps those page by page).
void save_stream(orvex::System& machine, std::vector<std::uint8_t>& out, bool memory);
// Checks the whole stream, then applies it. Throws std::runtime_error with the stream's fault;
// nothing of the machine is changed then.
void load_stream(orvex::System& machine, const std::uint8_t* data, std::size_t size, bool memory);
// The two passes of load_stream: check_stream throws on any fault without writing anything;
// apply_stream must only follow a successful check of the same bytes.
void check_stream(orvex::System& machine, const std::uint8_t* data, std::size_t size, bool memory);
void apply_stream(orvex::System& machine, const std::uint8_t* data, std::size_t size, bool memory);
// After any load: AICA routines rebuilt and DSP program re-examined, idle-skip state forgotten.
void after_load(orvex::System& machine);

}  // namespace tavun::state

// Full snapshot with memory. False, with `out` untouched, while a guest exception handler runs.
bool tavun_state_save(orvex::System& machine, std::vector<std::uint8_t>& out);
// Throws std::runtime_error on a bad stream ("tavun state: snapshot truncado", "tavun state:
// snapshot de otro formato", "tavun state: cambio el numero de eventos", or a value out of
// range); the machine is unchanged then.
void tavun_state_load(orvex::System& machine, const std::vector<std::uint8_t>& in);

// The portable form: identical bytes from two processes in the same state.
bool tavun_state_save_portable(orvex::System& machine, std::vector<std::uint8_t>& out);
void tavun_state_load_portable(orvex::System& machine, const std::vector<std::uint8_t>& in);
// " %s=%08x" per section of the last save, after "%llu direcciones anuladas;".
std::string tavun_state_section_hashes(const std::vector<std::uint8_t>& snapshot);
// The section of the last save that holds `offset`; "?" before the first mark.
const char* tavun_state_section_at(std::uint64_t offset);
// True when no guest exception handler runs (a snapshot may be taken now).
bool tavun_state_safe_point(orvex::System& machine);
// Sets pc and continues translated code there by a non-local return. Does not return.
[[noreturn]] void tavun_state_resume(orvex::System& machine, std::uint32_t pc);

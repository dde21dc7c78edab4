#pragma once

#include <cstddef>
#include <cstdint>

// Where code addresses of this process come from, and the call chain of the calling thread.
// Everything here may run inside a signal handler once prepare_stack_walk has run on a normal
// thread (it loads what the walker needs and remembers the executable's name and base).
namespace orvex::platform {

// Loads the unwinder and caches the executable's name and base. Call once, early.
void prepare_stack_walk();

// File name (without folders) of the running executable; empty before prepare_stack_walk.
const char* executable_name();
// Lowest mapped address of the running executable.
std::uintptr_t executable_base();

// The file name (without folders) and base address of the loaded module holding `address`.
// False, with an empty name, when no module holds it.
bool module_of(std::uintptr_t address, char* name, std::size_t name_size, std::uintptr_t& base);

// The exported symbol holding `address`, demangled, and the distance from its start.
bool symbol_of(std::uintptr_t address, char* name, std::size_t name_size,
               std::uintptr_t& displacement);

// The calling thread's return addresses, innermost first. With `from_pc` not 0 (the interrupted
// pc, when called from a signal handler), the frames before the one at `from_pc` (the handler's
// own) are left out; when no frame matches, every frame is kept.
int capture_stack(std::uintptr_t* frames, int max_frames, std::uintptr_t from_pc);

}  // namespace orvex::platform

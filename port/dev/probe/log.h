#pragma once

#include <cstdint>
#include <cstdio>

#include "port/dev/probe/probe.h"

namespace orvex {
class System;
}

// The probe's event log: its header lines and the note functions through which native
// replacements of guest functions add lines of their own.
namespace tavun::probe {

// Set by the installer outside calls-only mode; cleared when their Probe dies.
extern Probe* active_probe;
extern orvex::System* active_system;

void write_header(std::FILE* file);
void write_calls_only_header(std::FILE* file);

// Points the three exported trace hooks that `probe` asks for at the note functions below.
void attach_note_hooks(Probe& probe, orvex::System& machine);

void note_scene_selector(std::uint32_t selected, std::uint32_t activity, std::uint32_t combined,
                         std::uint32_t side_bits, std::uint32_t range);
void note_anim_load(std::uint32_t actor, std::uint32_t action, std::uint32_t table, std::uint32_t descriptor,
                    std::uint32_t selector, std::uint32_t variant);
void note_sec4_lookup(std::uint32_t descriptor, std::uint32_t selector, std::uint32_t variant,
                      std::uint32_t scratch_descriptor, std::uint32_t scratch_base, std::uint32_t row,
                      std::uint32_t result, std::uint32_t entries);

}  // namespace tavun::probe

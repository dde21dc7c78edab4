// Weak stand-ins for the probe hooks; a probe build's strong definitions take their place.

#include "port/native/probe_notes.h"

#define WEAK [[gnu::weak]]

WEAK void (*tavun_anim_load_trace)(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) = nullptr;
WEAK void (*tavun_scene_selector_trace)(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) = nullptr;
WEAK void (*tavun_sec4_lookup_trace)(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                                     std::uint32_t) = nullptr;

WEAK void tavun_uni_probe_note_entry(std::uint32_t, const char*) {}
WEAK void tavun_uni_probe_note_callee(std::uint32_t, const char*) {}
WEAK void tavun_versus_record_manual_contact(const std::uint8_t*, std::uint32_t, std::uint32_t) {}

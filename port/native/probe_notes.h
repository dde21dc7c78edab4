#pragma once

// Hooks of the developer probes and harnesses that native entries call. Until a probe build
// defines them, the trace pointers are null and the notes do nothing (weak stand-ins).

#include <cstdint>


extern void (*tavun_anim_load_trace)(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t);
extern void (*tavun_scene_selector_trace)(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t);
extern void (*tavun_sec4_lookup_trace)(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t);

// A native entry ran (after its work), and a guest call a native entry makes.
void tavun_uni_probe_note_entry(std::uint32_t address, const char* name);
void tavun_uni_probe_note_callee(std::uint32_t address, const char* name);
// The versus harness's record of a contact pair (boxes of 10 bytes in guest RAM).
void tavun_versus_record_manual_contact(const std::uint8_t* ram, std::uint32_t box1, std::uint32_t box2);

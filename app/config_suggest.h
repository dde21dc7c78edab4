#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "runtime/fault_log.h"
#include "runtime/game_config.h"

// What a run found that the ahead-of-time translation missed, as text for the title's TOML:
// `[functions]` `extra` entries for call targets that had no translated code, and
// `[[relocations]]` tables for image code the program copied elsewhere in RAM and ran there.

// The `extra` entries for the untranslated call targets that lie inside the program image and
// are not listed yet; empty when there are none.
std::string suggest_entries(const orvex::mem::FaultLog& untranslated_targets,
                            std::uint32_t link_address, std::uint64_t image_size,
                            const std::vector<std::uint32_t>& extra);

// The `[[relocations]]` tables for regions of RAM below the load address (at most the first
// 64 KiB) that reproduce at least 48 bytes of the image, were not there at boot and are not
// covered by a configured relocation. `ram` is main RAM; `boot_snapshot` is RAM from offset
// 0x8000 as it was before the image was loaded.
std::string suggest_relocations(const std::uint8_t* ram, std::span<const std::uint8_t> image,
                                std::uint32_t link_address, std::uint32_t load_address,
                                std::span<const std::uint8_t> boot_snapshot,
                                const std::vector<orvex::translator::Relocation>& relocations);

// The end-of-run output of both texts: the relocation text on `out`; with `suggest_path` the
// TOML file (its failure on `err`) and its confirmation; otherwise the entries on `out`.
void emit_config_suggestions(const std::string& entries, const std::string& relocations,
                             const std::string& suggest_path, const char* program,
                             const char* stop_reason, std::FILE* out, std::FILE* err);

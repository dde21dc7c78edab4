#pragma once

// Selection of the native replacements of guest functions. Once per run (device registration
// calls it, also after an in-process restart) it reads TAVUN_C_FUNCS and the opt-in variables,
// walks the catalogue, announces every chosen row on standard error, registers the family
// reports that print at exit, and installs the list as the runtime's override table.

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/ctx.h"

void tavun_configure_manual_functions();

namespace tavun::overrides {

using OverrideList = std::vector<std::pair<orvex::u32, orvex::sh4::GuestFn>>;

// The list the environment selects, in append order (rows not built hold a null entry). Writes
// the selection messages as it goes.
OverrideList select_overrides();

// True when one comma-separated token of the list equals `wanted` exactly.
bool named(std::optional<std::string_view> list, std::string_view wanted);
// True for a token "all", the name, or (for rows that take them) the address in lower or upper
// case hexadecimal ("0x8c0a500c", "0x8C0A500C"); false for an absent or empty list.
bool selected(std::optional<std::string_view> list, std::string_view name, orvex::u32 address,
              bool address_spellings);

}  // namespace tavun::overrides

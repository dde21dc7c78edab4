#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "port/dev/hooks.h"

namespace orvex {
class System;
}

// The developer traces the device wiring can attach to a machine: the guest entry trace, the
// main-RAM read watch, the device-write watch and the display-list trace. Each writes plain text
// lines of its own; none changes what the guest sees.
namespace tavun::devtrace {

using File = std::shared_ptr<std::FILE>;  // closed when the last user goes

// Opens a path for writing in binary mode; null when it cannot be opened.
File open_file(const std::string& path);

// Logs the first call of every guest function, and every call while the frame is in
// [first, last] (a window of 0:0 logs first calls only).
hooks::CallHook entry_trace(orvex::System& machine, File file, std::uint64_t first, std::uint64_t last);

// The address map's on_ram_read observer: prints the first read from each (address, pc) pair,
// up to 1,000 lines.
std::function<void(std::uint32_t, std::uint64_t, std::uint32_t)> read_watch(orvex::System& machine);

// The address map's on_device_write observer: prints the first write of each (address, value)
// pair, up to 2,000 lines.
std::function<void(std::uint32_t, std::uint32_t, std::uint32_t)> write_watch(orvex::System& machine);

// "first:last": two decimal numbers, first <= last, nothing after last.
bool parse_frame_window(const std::string& text, std::uint64_t& first, std::uint64_t& last);

}  // namespace tavun::devtrace

#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace orvex {
class System;
}

// Three small developer traces the device wiring installs on each run, in this order, each only
// when its variable is set: the guest entry trace (TAVUN_ENTRY_TRACE), the main-RAM read watch
// (TAVUN_READ_WATCH) and the palette write watch (TAVUN_MMIO_WRITE_WATCH). None changes what the
// guest sees and none can fail the run.
void tavun_install_entry_trace(orvex::System& machine);
void tavun_install_read_watch(orvex::System& machine);
void tavun_install_mmio_watch(orvex::System& machine);

namespace tavun {

// TAVUN_ENTRY_DUMP_DIR while the entry trace runs, else empty; the direct entry's scene dump
// goes there too.
extern std::string g_entry_dump_dir;

// The texture upload routine whose calls the entry trace records, and the record it writes for
// each: a u64 frame, u32 dest, source and length, then min(length, 4096) bytes from source.
constexpr std::uint32_t kTextureUpload = 0x8c040ec0;
struct [[gnu::packed]] UploadRecord {
    std::uint64_t frame;
    std::uint32_t dest;    // r4: byte offset in texture memory
    std::uint32_t source;  // r5: guest address of the data
    std::uint32_t length;  // r6: bytes uploaded
};
static_assert(sizeof(UploadRecord) == 20, "records lie back to back without padding");
constexpr std::uint32_t kUploadDataBytes = 4096;

namespace devtrace {

using File = std::shared_ptr<std::FILE>;  // closed when the last user goes

// Opens a path for writing in binary mode; null when it cannot be opened.
File open_file(const std::string& path);

// "first:last": two decimal numbers, first <= last, nothing after last.
bool parse_frame_window(const std::string& text, std::uint64_t& first, std::uint64_t& last);

}  // namespace devtrace
}  // namespace tavun

#pragma once

#include <cstddef>
#include <vector>

// Memory whose written pages the operating system records, so that a caller can list and reset
// the pages dirtied since its last reset without any per-store work of its own.
//
// Two ways of watching, chosen once per process by probing (the first that works):
// - userfaultfd in asynchronous write-protect mode, read back with the PAGEMAP_SCAN ioctl
//   (Linux 6.7 and later): the kernel marks written pages itself, no signal is taken;
// - mprotect with a SIGSEGV handler: pages are read-only until the first write after a reset,
//   which the handler records before making the page writable. The kernel's own writes into a
//   watched buffer (read(2) into it, for example) fail with EFAULT under this method.
namespace orvex::platform {

enum class WriteWatchMethod { None, UffdPagemap, Mprotect };

constexpr std::size_t kWriteWatchPage = 4096;

// The method this process uses ("none" when no watched memory can be had).
WriteWatchMethod write_watch_method();
const char* write_watch_method_name(WriteWatchMethod method);

// Maps `size` bytes (rounded up to whole pages) of zeroed read-write memory whose writes are
// watched from now on. Null when the method is None or unavailable, or memory is short.
void* write_watch_alloc(std::size_t size, WriteWatchMethod method = write_watch_method());
// Unmaps a buffer from write_watch_alloc; null is ignored.
void write_watch_free(void* base);
// The method watching a buffer from write_watch_alloc, None for any other pointer.
WriteWatchMethod write_watch_method_of(const void* base);

// Page indices (offset / kWriteWatchPage) written since the last reset, ascending; with `reset`
// they are reset in the same step. False when `base` is not a watched buffer.
bool write_watch_get(void* base, std::vector<std::size_t>& pages, bool reset);
// Forgets every written page of the buffer.
bool write_watch_reset(void* base);

// For a SIGSEGV handler installed after this layer's own (which it replaces): call this first
// with the fault address and return from the handler when it answers true, the fault was a first
// write to a watched page and has been recorded. Async-signal-safe.
bool write_watch_take_fault(const void* address);

}  // namespace orvex::platform

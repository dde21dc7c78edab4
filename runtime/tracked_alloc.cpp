#include <cstdlib>
#include <new>

#include "runtime/dc_memory.h"

namespace orvex::mem {

// Plain zeroed heap memory; no write watching is available here, so every buffer reports itself
// unwatched. The spare bytes after the buffer keep misaligned accesses at its end inside it.
DcMemory::TrackedBuffer DcMemory::alloc_tracked(u64 size) {
    void* p = std::calloc(1, size + kSpareBytes);
    if (!p) throw std::bad_alloc();
    return TrackedBuffer(static_cast<u8*>(p), TrackedFree{false});
}

void DcMemory::TrackedFree::operator()(u8* p) const { std::free(p); }

}  // namespace orvex::mem

#include <cstdlib>
#include <new>

#include "platform/write_watch.h"
#include "runtime/dc_memory.h"

namespace orvex::mem {

// The large memories and the console flash are allocated with write watching, so that the
// rollback ring can list the pages written since its last reset (platform/write_watch.h).
// TAVUN_NO_WRITE_WATCH (any value, empty included) or a refusal gives plain zeroed heap memory,
// marked unwatched. The spare bytes after the buffer keep misaligned accesses at its end inside it.
DcMemory::TrackedBuffer DcMemory::alloc_tracked(u64 size) {
    if (!std::getenv("TAVUN_NO_WRITE_WATCH")) {
        if (void* p = platform::write_watch_alloc(size + kSpareBytes))
            return TrackedBuffer(static_cast<u8*>(p), TrackedFree{true});
    }
    void* p = std::calloc(1, size + kSpareBytes);
    if (!p) throw std::bad_alloc();
    return TrackedBuffer(static_cast<u8*>(p), TrackedFree{false});
}

void DcMemory::TrackedFree::operator()(u8* p) const {
    if (watched)
        platform::write_watch_free(p);
    else
        std::free(p);
}

}  // namespace orvex::mem

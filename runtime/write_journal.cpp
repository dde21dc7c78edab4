#include <cstring>

#include "runtime/dc_memory.h"

namespace orvex::mem {

namespace {

// Puts the low `size` bytes of `value` back at a journaled address, when it still names a buffer.
// Decoding has no side effect, so no observer, hash or journal entry results.
void replay_record(DcMemory& m, u32 address, u64 value, u32 size) {
    const DcMemory::Target t = m.decode(address);
    if (t.kind != DcMemory::Target::Buffer) return;
    std::memcpy(t.pointer, &value, size);  // little-endian host: low bytes first
}

}  // namespace

void DcMemory::undo_journal() {
    for (auto it = journal.rbegin(); it != journal.rend(); ++it)
        replay_record(*this, it->address, it->old_value, it->size);
    journal.clear();
}

void DcMemory::redo_journal() {
    for (const WriteRecord& r : journal) replay_record(*this, r.address, r.new_value, r.size);
}

}  // namespace orvex::mem

#include "port/native/tasks/task_system.h"

#include <stdexcept>

#include "gen/records/task.h"
#include "port/native/ram_view.h"

namespace view = tavun::view;
namespace task = orvex::gen::task;
using std::uint32_t;
using std::int32_t;

namespace {

// Value-level code has no store pcs of its own: each store names the routine it stands for.
constexpr uint32_t kReset = 0x8c079850;
constexpr uint32_t kCreate = 0x8c079918;
constexpr uint32_t kDelete = 0x8c079a54;
constexpr uint32_t kSetHandler = 0x8c079b32;
constexpr uint32_t kRestoreHandler = 0x8c079b50;
constexpr uint32_t kTake = 0x8c079c7c;
constexpr uint32_t kGiveBack = 0x8c079cb4;
constexpr uint32_t kAllocate = 0x8c079cd8;
constexpr uint32_t kFree = 0x8c079e08;
constexpr uint32_t kFillWords = 0x8c022bc8;
constexpr uint32_t kFillBytes = 0x8c022be0;
constexpr uint32_t kStrncpy = 0x8c0fc9f4;
constexpr uint32_t kStopLoop = 0x8c0950ee;  // the game's fatal-error trap

// A heap walk follows only blocks whose header lies inside the heap, and at most as many as
// the heap can hold, so a damaged chain ends the walk instead of running through guest RAM.
constexpr uint32_t kMaxBlocks = task::kHeapSize / task::kBlockHeader;
bool in_heap(uint32_t block) {
    return block >= task::kHeap && block + task::kBlockHeader <= task::kHeap + task::kHeapSize;
}

int32_t block_size(uint32_t block) { return int32_t(view::ld32(block + task::kBlockSize)); }
uint32_t block_next(uint32_t block) { return view::ld32(block + task::kBlockNext); }

uint32_t main_ram(uint32_t address) { return 0x8c000000 | (address & 0xffffff); }

uint32_t list_head(uint32_t list) { return task::list_at(list) + task::kListHead; }
uint32_t list_tail(uint32_t list) { return task::list_at(list) + task::kListTail; }

}  // namespace

extern "C" {

void uni_8c079850() {
    for (uint32_t i = 0; i < task::kRecordCount; ++i) {
        view::st8(kReset, task::record_at(i) + task::kName, 0);
        view::st32(kReset, task::kPool + 4 * i, task::record_at(i));
    }
    for (uint32_t offset = 0; offset < task::kListSize * task::kListCount; offset += 4)
        view::st32(kReset, task::kLists + offset, 0);
    for (uint32_t offset = 0; offset < task::kHeapSize; offset += 4)
        view::st32(kReset, task::kHeap + offset, 0);
    view::st32(kReset, task::kHeap + task::kBlockNext, 0);
    view::st32(kReset, task::kHeap + task::kBlockSize, task::kHeapSize);
    view::st32(kReset, task::kHeapRoot, task::kHeap);
    view::st16(kReset, task::kPoolIndex, 0);
}

uint32_t uni_8c079c7c() {
    const uint32_t index = view::ld16u(task::kPoolIndex);
    if (index >= task::kRecordCount) return 0;
    view::st16(kTake, task::kPoolIndex, index + 1);
    return view::ld32(task::kPool + 4 * index);
}

void uni_8c079cb4(uint32_t record) {
    const uint32_t index = (view::ld16u(task::kPoolIndex) - 1) & 0xffff;
    view::st16(kGiveBack, task::kPoolIndex, index);
    view::st32(kGiveBack, task::kPool + 4 * index, record);
}

uint32_t uni_8c079cd8(uint32_t size) {
    // The guest routine rounds a negative size towards zero and would carve a block too small
    // for its own header; nothing is allocated for it here.
    if (int32_t(size) <= 0) return 0;
    const uint32_t need = ((size + 3) & ~3u) + task::kBlockHeader;
    uint32_t block = view::ld32(task::kHeapRoot);
    for (uint32_t n = 0; n < kMaxBlocks && in_heap(block); ++n, block = block_next(block)) {
        const int32_t have = block_size(block);
        if (have == int32_t(need)) {
            view::st32(kAllocate, block + task::kBlockSize, 0 - need);
            return block + task::kBlockHeader;
        }
        if (have >= int32_t(need + task::kBlockHeader)) {
            const uint32_t rest = block + need;
            view::st32(kAllocate, rest + task::kBlockNext, block_next(block));
            view::st32(kAllocate, rest + task::kBlockSize, uint32_t(have) - need);
            view::st32(kAllocate, block + task::kBlockNext, rest);
            view::st32(kAllocate, block + task::kBlockSize, 0 - need);
            return block + task::kBlockHeader;
        }
    }
    return 0;
}

void uni_8c079e08(uint32_t payload) {
    if (payload == 0) return;
    const uint32_t target = payload - task::kBlockHeader;
    uint32_t block = view::ld32(task::kHeapRoot);
    uint32_t previous = block;
    for (uint32_t n = 0; block != target; ++n) {
        const uint32_t next = in_heap(block) ? block_next(block) : 0;
        if (next == 0 || n >= kMaxBlocks) return;  // not a block of the heap: nothing to free
        previous = block;
        block = next;
    }
    if (!in_heap(block)) return;
    if (block_size(block) < 0) view::st32(kFree, block + task::kBlockSize, 0 - uint32_t(block_size(block)));
    const int32_t previous_size = block_size(previous);
    if (previous_size > 0 && previous + uint32_t(previous_size) == block) {
        view::st32(kFree, previous + task::kBlockNext, block_next(block));
        view::st32(kFree, previous + task::kBlockSize, uint32_t(previous_size + block_size(block)));
        block = previous;
    }
    const uint32_t size = uint32_t(block_size(block));
    const uint32_t next = block_next(block);
    if (block + size == next && in_heap(next) && block_size(next) >= 1) {
        view::st32(kFree, block + task::kBlockSize, size + uint32_t(block_size(next)));
        view::st32(kFree, block + task::kBlockNext, block_next(next));
    }
}

uint32_t uni_8c079918(const TaskCreateArgs* args) {
    if (int32_t(args->list) >= int32_t(task::kListCount)) return 0;
    const uint32_t record = uni_8c079c7c();
    if (record == 0) return 0;
    uint32_t work = 0;
    if (args->work_size != 0) {
        work = uni_8c079cd8(args->work_size);
        if (work == 0) {
            uni_8c079cb4(record);
            return 0;
        }
        uni_8c022be0(work, 0, args->work_size);
    }
    view::st32(kCreate, record + task::kRecordWord0, 0);
    view::st32(kCreate, record + task::kCallback, args->handler);
    view::st32(kCreate, record + task::kSavedCallback, 0);
    view::st32(kCreate, record + task::kData, work);
    view::st32(kCreate, record + task::kUser, args->user);
    view::st32(kCreate, record + task::kPriority, args->list);
    view::st16(kCreate, record + task::kAge, 0);
    uni_8c0fc9f4(record + task::kName, args->name, task::kNameLength);
    view::st8(kCreate, record + task::kNameLast, 0);
    view::st32(kCreate, record + task::kNext, 0);
    const uint32_t head = view::ld32(list_head(args->list));
    const uint32_t tail = view::ld32(list_tail(args->list));
    if (head != 0) {
        view::st32(kCreate, record + task::kPrev, tail);
        view::st32(kCreate, tail + task::kNext, record);
    } else {
        view::st32(kCreate, record + task::kPrev, 0);
        view::st32(kCreate, list_head(args->list), record);
    }
    view::st32(kCreate, list_tail(args->list), record);
    return record;
}

void uni_8c079a54(uint32_t record, const UniSec4Calls* calls) {
    if (view::ld16u(record + task::kAge) == task::kAgeDeleted) {
        if (!calls || !calls->invoke)
            throw std::logic_error("task delete 0x8c079a54: no call table for the stop loop");
        // The stop loop never returns in the game; should a test stub return, nothing is
        // touched.
        calls->invoke(calls->user, kStopLoop, 0, 0, 0, 0);
        return;
    }
    const uint32_t list = view::ld32(record + task::kPriority);
    uint32_t head = view::ld32(list_head(list));
    uint32_t tail = view::ld32(list_tail(list));
    if (const uint32_t work = view::ld32(record + task::kData)) uni_8c079e08(work);
    if (head == tail) {
        head = 0;
        tail = 0;
    } else if (record == head) {
        head = view::ld32(record + task::kNext);
        view::st32(kDelete, head + task::kPrev, 0);
    } else if (record == tail) {
        tail = view::ld32(record + task::kPrev);
        view::st32(kDelete, tail + task::kNext, 0);
    } else {
        const uint32_t prev = view::ld32(record + task::kPrev);
        const uint32_t next = view::ld32(record + task::kNext);
        view::st32(kDelete, prev + task::kNext, next);
        view::st32(kDelete, next + task::kPrev, prev);
    }
    view::st16(kDelete, record + task::kAge, task::kAgeDeleted);
    view::st32(kDelete, list_head(list), head);
    view::st32(kDelete, list_tail(list), tail);
    uni_8c079cb4(record);
}

void uni_8c079b32(uint32_t handler, uint32_t record) {
    if (record != 0) view::st32(kSetHandler, record + task::kCallback, handler);
}

void uni_8c079b50(uint32_t record) {
    view::st32(kRestoreHandler, record + task::kCallback,
               view::ld32(record + task::kSavedCallback));
}

uint32_t uni_task_pool_index_read() { return view::ld16u(task::kPoolIndex); }
void uni_task_pool_index_write(uint32_t value) { view::st16(kTake, task::kPoolIndex, value); }
uint32_t uni_task_pool_slot_read(uint32_t index) {
    return view::ld32(main_ram((task::kPool + 4 * index) & 0xfffffc));
}
void uni_task_pool_slot_write(uint32_t index, uint32_t value) {
    view::st32(kGiveBack, main_ram((task::kPool + 4 * index) & 0xfffffc), value);
}
// The accessors reach main RAM whatever region the address names.
uint32_t uni_task_byte_read(uint32_t address) { return view::ld8u(main_ram(address)); }
void uni_task_byte_write(uint32_t address, uint32_t value) {
    view::st8(kCreate, main_ram(address), value);
}
uint32_t uni_heap_word_read(uint32_t address) { return view::ld32(main_ram(address)); }
void uni_heap_word_write(uint32_t address, uint32_t value) {
    view::st32(kAllocate, main_ram(address), value);
}

// The guest routines store count & 3 single items, then groups of four: the same items in the
// same address order. A count of 0 stores nothing.
void uni_8c022bc8(uint32_t destination, uint32_t value, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) view::st32(kFillWords, destination + 4 * i, value);
}

void uni_8c022be0(uint32_t destination, uint32_t value, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) view::st8(kFillBytes, destination + i, value);
}

uint32_t uni_8c0fc9f4(uint32_t destination, uint32_t source, uint32_t n) {
    uint32_t i = 0;
    for (; i < n; ++i) {
        const uint32_t c = view::ld8u(source + i);
        if (c == 0) break;
        view::st8(kStrncpy, destination + i, c);
    }
    for (; i < n; ++i) view::st8(kStrncpy, destination + i, 0);
    return destination;
}

}  // extern "C"

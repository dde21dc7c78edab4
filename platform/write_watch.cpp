#include "platform/write_watch.h"

#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>

#include <fcntl.h>
#include <linux/userfaultfd.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

// The page-scan interface of Linux 6.7, for system headers older than the kernel.
#ifndef PAGEMAP_SCAN
struct page_region {
    __u64 start;
    __u64 end;
    __u64 categories;
};
struct pm_scan_arg {
    __u64 size;
    __u64 flags;
    __u64 start;
    __u64 end;
    __u64 walk_end;
    __u64 vec;
    __u64 vec_len;
    __u64 max_pages;
    __u64 category_inverted;
    __u64 category_mask;
    __u64 category_anyof_mask;
    __u64 return_mask;
};
#define PAGEMAP_SCAN _IOWR('f', 16, struct pm_scan_arg)
#define PM_SCAN_WP_MATCHING (1 << 0)
#define PM_SCAN_CHECK_WPASYNC (1 << 1)
#define PAGE_IS_WRITTEN (1 << 1)
#endif
#ifndef UFFD_FEATURE_WP_UNPOPULATED
#define UFFD_FEATURE_WP_UNPOPULATED (1 << 13)
#endif
#ifndef UFFD_FEATURE_WP_ASYNC
#define UFFD_FEATURE_WP_ASYNC (1 << 15)
#endif

namespace orvex::platform {

namespace {

using std::size_t;

// A watched buffer. The SIGSEGV handler reads `base`, `size` and `dirty` without a lock, so a
// slot is published by storing `base` last and retired by clearing `base` first.
struct Region {
    std::atomic<std::uintptr_t> base{0};
    size_t size = 0;  // whole pages
    WriteWatchMethod method = WriteWatchMethod::None;
    std::atomic<std::uint64_t>* dirty = nullptr;  // one bit per page (mprotect method)
};

constexpr int kMaxRegions = 32;
Region g_regions[kMaxRegions];
std::mutex g_lock;  // alloc, free, get and reset

size_t page_count(size_t size) { return (size + kWriteWatchPage - 1) / kWriteWatchPage; }

Region* find_region(const void* base) {
    const auto b = reinterpret_cast<std::uintptr_t>(base);
    if (!b) return nullptr;
    for (Region& r : g_regions)
        if (r.base.load(std::memory_order_acquire) == b) return &r;
    return nullptr;
}

Region* free_slot() {
    for (Region& r : g_regions)
        if (r.base.load(std::memory_order_relaxed) == 0 && r.method == WriteWatchMethod::None)
            return &r;
    return nullptr;
}

void* map_pages(size_t bytes) {
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED) return nullptr;
    // Whole huge pages would be watched as one; keep the granularity at one page.
    madvise(p, bytes, MADV_NOHUGEPAGE);
    return p;
}

// --- userfaultfd + PAGEMAP_SCAN ---------------------------------------------------------------

int g_uffd = -1;
int g_pagemap = -1;

bool uffd_open() {
    if (g_uffd >= 0) return true;
    int fd = int(syscall(SYS_userfaultfd, O_CLOEXEC | O_NONBLOCK | UFFD_USER_MODE_ONLY));
    if (fd < 0) fd = int(syscall(SYS_userfaultfd, O_CLOEXEC | O_NONBLOCK));
    if (fd < 0) return false;
    uffdio_api api{};
    api.api = UFFD_API;
    api.features = UFFD_FEATURE_WP_ASYNC | UFFD_FEATURE_WP_UNPOPULATED;
    const int pagemap = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    if (ioctl(fd, UFFDIO_API, &api) != 0 || pagemap < 0) {
        close(fd);
        if (pagemap >= 0) close(pagemap);
        return false;
    }
    g_uffd = fd;
    g_pagemap = pagemap;
    return true;
}

bool uffd_protect(void* base, size_t bytes) {
    uffdio_writeprotect wp{};
    wp.range.start = reinterpret_cast<std::uintptr_t>(base);
    wp.range.len = bytes;
    wp.mode = UFFDIO_WRITEPROTECT_MODE_WP;
    return ioctl(g_uffd, UFFDIO_WRITEPROTECT, &wp) == 0;
}

bool uffd_watch(void* base, size_t bytes) {
    if (!uffd_open()) return false;
    uffdio_register reg{};
    reg.range.start = reinterpret_cast<std::uintptr_t>(base);
    reg.range.len = bytes;
    reg.mode = UFFDIO_REGISTER_MODE_WP;
    if (ioctl(g_uffd, UFFDIO_REGISTER, &reg) != 0) return false;
    return uffd_protect(base, bytes);
}

bool uffd_scan(const Region& r, std::vector<size_t>& pages, bool reset) {
    page_region vec[64];
    const std::uint64_t begin = r.base.load(std::memory_order_relaxed);
    const std::uint64_t end = begin + r.size;
    std::uint64_t start = begin;
    while (start < end) {
        pm_scan_arg arg{};
        arg.size = sizeof arg;
        arg.flags = reset ? (PM_SCAN_WP_MATCHING | PM_SCAN_CHECK_WPASYNC) : 0;
        arg.start = start;
        arg.end = end;
        arg.vec = reinterpret_cast<std::uintptr_t>(vec);
        arg.vec_len = std::size(vec);
        arg.category_mask = PAGE_IS_WRITTEN;
        arg.return_mask = PAGE_IS_WRITTEN;
        const int n = ioctl(g_pagemap, PAGEMAP_SCAN, &arg);
        if (n < 0) return false;
        for (int i = 0; i < n; ++i)
            for (std::uint64_t p = vec[i].start; p < vec[i].end; p += kWriteWatchPage)
                pages.push_back(size_t((p - begin) / kWriteWatchPage));
        if (arg.walk_end <= start) return false;  // no progress: give up rather than spin
        start = arg.walk_end;
    }
    return true;
}

// --- mprotect + SIGSEGV ---------------------------------------------------------------------

struct sigaction g_previous_segv;
bool g_handler_installed = false;

bool take_fault(std::uintptr_t addr) {
    for (Region& r : g_regions) {
        const std::uintptr_t base = r.base.load(std::memory_order_acquire);
        if (!base || r.method != WriteWatchMethod::Mprotect || addr < base || addr >= base + r.size)
            continue;
        const size_t page = (addr - base) / kWriteWatchPage;
        r.dirty[page / 64].fetch_or(std::uint64_t(1) << (page % 64), std::memory_order_relaxed);
        mprotect(reinterpret_cast<void*>(base + page * kWriteWatchPage), kWriteWatchPage,
                 PROT_READ | PROT_WRITE);
        return true;
    }
    return false;
}

void segv_handler(int sig, siginfo_t* info, void* context) {
    if (take_fault(reinterpret_cast<std::uintptr_t>(info->si_addr))) return;
    // Not ours: hand it to whoever was installed before, or let the default action happen.
    if (g_previous_segv.sa_flags & SA_SIGINFO) {
        if (g_previous_segv.sa_sigaction) return g_previous_segv.sa_sigaction(sig, info, context);
    } else if (g_previous_segv.sa_handler != SIG_DFL && g_previous_segv.sa_handler != SIG_IGN) {
        return g_previous_segv.sa_handler(sig);
    }
    signal(SIGSEGV, SIG_DFL);  // the faulting instruction runs again and takes the default action
}

bool install_segv_handler() {
    if (g_handler_installed) return true;
    struct sigaction sa{};
    sa.sa_sigaction = segv_handler;
    sa.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&sa.sa_mask);
    if (sigaction(SIGSEGV, &sa, &g_previous_segv) != 0) return false;
    g_handler_installed = true;
    return true;
}

void mprotect_collect(Region& r, std::vector<size_t>& pages, bool reset) {
    const std::uintptr_t base = r.base.load(std::memory_order_relaxed);
    const size_t words = (r.size / kWriteWatchPage + 63) / 64;
    const size_t first = pages.size();
    for (size_t w = 0; w < words; ++w) {
        std::uint64_t bits = r.dirty[w].load(std::memory_order_relaxed);
        for (; bits; bits &= bits - 1) pages.push_back(w * 64 + size_t(__builtin_ctzll(bits)));
    }
    if (!reset || pages.size() == first) return;
    // Read-only again with one call over the whole buffer: per-page calls would split the
    // mapping into many small ones and make every later fault and reset slower. Guest code runs
    // on this thread only, so no write can slip in before the bits are cleared.
    mprotect(reinterpret_cast<void*>(base), r.size, PROT_READ);
    for (size_t i = first; i < pages.size(); ++i)
        r.dirty[pages[i] / 64].fetch_and(~(std::uint64_t(1) << (pages[i] % 64)),
                                         std::memory_order_relaxed);
}

// Probes a method on a two-page buffer: only the written page may be reported.
bool method_works(WriteWatchMethod method) {
    void* p = write_watch_alloc(2 * kWriteWatchPage, method);
    if (!p) return false;
    volatile unsigned char* bytes = static_cast<unsigned char*>(p);
    (void)bytes[0];
    bytes[kWriteWatchPage + 5] = 1;
    std::vector<size_t> pages;
    bool ok = write_watch_get(p, pages, true) && pages == std::vector<size_t>{1};
    pages.clear();
    ok = ok && write_watch_get(p, pages, false) && pages.empty();
    write_watch_free(p);
    return ok;
}

}  // namespace

bool write_watch_take_fault(const void* address) {
    return take_fault(reinterpret_cast<std::uintptr_t>(address));
}

WriteWatchMethod write_watch_method() {
    static const WriteWatchMethod method = [] {
        if (method_works(WriteWatchMethod::UffdPagemap)) return WriteWatchMethod::UffdPagemap;
        if (method_works(WriteWatchMethod::Mprotect)) return WriteWatchMethod::Mprotect;
        return WriteWatchMethod::None;
    }();
    return method;
}

const char* write_watch_method_name(WriteWatchMethod method) {
    switch (method) {
    case WriteWatchMethod::UffdPagemap: return "userfaultfd+pagemap_scan";
    case WriteWatchMethod::Mprotect: return "mprotect";
    case WriteWatchMethod::None: break;
    }
    return "none";
}

void* write_watch_alloc(size_t size, WriteWatchMethod method) {
    if (method == WriteWatchMethod::None || size == 0) return nullptr;
    std::lock_guard lock(g_lock);
    Region* slot = free_slot();
    if (!slot) return nullptr;
    const size_t bytes = page_count(size) * kWriteWatchPage;
    void* p = map_pages(bytes);
    if (!p) return nullptr;

    bool ok;
    std::unique_ptr<std::atomic<std::uint64_t>[]> dirty;
    if (method == WriteWatchMethod::UffdPagemap) {
        ok = uffd_watch(p, bytes);
    } else {
        dirty.reset(new std::atomic<std::uint64_t>[(bytes / kWriteWatchPage + 63) / 64]());
        ok = install_segv_handler() && mprotect(p, bytes, PROT_READ) == 0;
    }
    if (!ok) {
        munmap(p, bytes);
        return nullptr;
    }
    slot->size = bytes;
    slot->method = method;
    slot->dirty = dirty.release();
    slot->base.store(reinterpret_cast<std::uintptr_t>(p), std::memory_order_release);
    return p;
}

void write_watch_free(void* base) {
    if (!base) return;
    std::lock_guard lock(g_lock);
    Region* r = find_region(base);
    if (!r) return;
    r->base.store(0, std::memory_order_release);
    munmap(base, r->size);  // also ends the userfaultfd registration
    delete[] r->dirty;
    r->dirty = nullptr;
    r->size = 0;
    r->method = WriteWatchMethod::None;
}

WriteWatchMethod write_watch_method_of(const void* base) {
    std::lock_guard lock(g_lock);
    const Region* r = find_region(base);
    return r ? r->method : WriteWatchMethod::None;
}

bool write_watch_get(void* base, std::vector<size_t>& pages, bool reset) {
    std::lock_guard lock(g_lock);
    Region* r = find_region(base);
    if (!r) return false;
    if (r->method == WriteWatchMethod::UffdPagemap) return uffd_scan(*r, pages, reset);
    mprotect_collect(*r, pages, reset);
    return true;
}

bool write_watch_reset(void* base) {
    std::lock_guard lock(g_lock);
    Region* r = find_region(base);
    if (!r) return false;
    if (r->method == WriteWatchMethod::UffdPagemap) return uffd_protect(base, r->size);
    const size_t n = r->size / kWriteWatchPage;
    if (mprotect(base, r->size, PROT_READ) != 0) return false;
    for (size_t w = 0; w < (n + 63) / 64; ++w) r->dirty[w].store(0, std::memory_order_relaxed);
    return true;
}

}  // namespace orvex::platform

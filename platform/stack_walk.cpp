#include "platform/stack_walk.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>

namespace orvex::platform {

namespace {

char g_exe_name[256];
std::uintptr_t g_exe_base = 0;

const char* base_name(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

void copy_text(char* out, std::size_t size, const char* text) {
    if (size == 0) return;
    std::size_t n = std::strlen(text);
    if (n >= size) n = size - 1;
    std::memcpy(out, text, n);
    out[n] = 0;
}

// The first object dl_iterate_phdr lists is the executable; its lowest loaded segment is its base.
int find_executable(dl_phdr_info* info, std::size_t, void* data) {
    std::uintptr_t lowest = UINTPTR_MAX;
    for (int i = 0; i < info->dlpi_phnum; ++i)
        if (info->dlpi_phdr[i].p_type == PT_LOAD && info->dlpi_phdr[i].p_vaddr < lowest)
            lowest = info->dlpi_phdr[i].p_vaddr;
    if (lowest != UINTPTR_MAX)
        *static_cast<std::uintptr_t*>(data) = info->dlpi_addr + (lowest & ~std::uintptr_t{0xfff});
    return 1;
}

}  // namespace

void prepare_stack_walk() {
    void* warm[4];
    backtrace(warm, 4);  // the first call loads the unwinder, which is not safe in a handler
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n > 0) {
        path[n] = 0;
        copy_text(g_exe_name, sizeof g_exe_name, base_name(path));
    }
    dl_iterate_phdr(find_executable, &g_exe_base);
}

const char* executable_name() { return g_exe_name; }
std::uintptr_t executable_base() { return g_exe_base; }

bool module_of(std::uintptr_t address, char* name, std::size_t name_size, std::uintptr_t& base) {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(address), &info) == 0 || !info.dli_fname) {
        copy_text(name, name_size, "");
        base = 0;
        return false;
    }
    base = reinterpret_cast<std::uintptr_t>(info.dli_fbase);
    // The executable is listed under the name it was started with; use its file name instead.
    if (base == g_exe_base && g_exe_name[0])
        copy_text(name, name_size, g_exe_name);
    else
        copy_text(name, name_size, base_name(info.dli_fname));
    return true;
}

bool symbol_of(std::uintptr_t address, char* name, std::size_t name_size,
               std::uintptr_t& displacement) {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(address), &info) == 0 || !info.dli_sname || !info.dli_saddr)
        return false;
    displacement = address - reinterpret_cast<std::uintptr_t>(info.dli_saddr);
    int status = -1;
    char* plain = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
    copy_text(name, name_size, status == 0 && plain ? plain : info.dli_sname);
    std::free(plain);
    return true;
}

int capture_stack(std::uintptr_t* frames, int max_frames, std::uintptr_t from_pc) {
    constexpr int kMax = 128;
    void* raw[kMax];
    const int count = backtrace(raw, kMax);
    int first = 0;
    if (from_pc != 0) {
        for (int i = 0; i < count; ++i)
            if (reinterpret_cast<std::uintptr_t>(raw[i]) == from_pc) {
                first = i;
                break;
            }
    }
    int n = 0;
    for (int i = first; i < count && n < max_frames; ++i)
        frames[n++] = reinterpret_cast<std::uintptr_t>(raw[i]);
    return n;
}

}  // namespace orvex::platform

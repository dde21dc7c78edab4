#include "app/crash_filter.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>

#include "platform/stack_walk.h"
#include "platform/write_watch.h"
#include "tests/app/child_process.h"

namespace {

using orvex::test::run_child;

[[gnu::noinline]] void store_to(volatile int* p) { *p = 1; }
[[gnu::noinline]] int load_from(volatile int* p) { return *p; }
volatile int g_quotient;
[[gnu::noinline]] void divide(int a, int b) {
    volatile int divisor = b;
    volatile int dividend = a;
    g_quotient = dividend / divisor;
}

// Addresses nothing maps, kept out of the compiler's sight.
volatile std::uintptr_t g_low_address = 0x40;
volatile int* low_address(std::uintptr_t offset = 0) {
    return reinterpret_cast<volatile int*>(g_low_address + offset);
}

std::string report_path(const char* name) { return ::testing::TempDir() + "/" + name; }

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The child must not leave a core file for every crash test.
void no_core() {
    rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
}

std::uintptr_t rva_of(const void* code) {
    orvex::platform::prepare_stack_walk();
    return reinterpret_cast<std::uintptr_t>(code) - orvex::platform::executable_base();
}

std::uintptr_t first_number_after(const std::string& text, const std::string& key) {
    const size_t at = text.find(key);
    if (at == std::string::npos) return 0;
    return std::strtoull(text.c_str() + at + key.size(), nullptr, 16);
}

TEST(CrashFilter, FaultingWriteIsReportedAndTheChildDiesOfIt) {
    const std::string path = report_path("crash_write.txt");
    unlink(path.c_str());
    const auto end = run_child([&] {
        no_core();
        setenv("ORVEX_CRASH_REPORT", path.c_str(), 1);
        tavun_install_crash_filter();
        store_to(low_address());
    });
    EXPECT_EQ(end.signal, SIGSEGV);
    orvex::platform::prepare_stack_walk();
    const std::string exe = orvex::platform::executable_name();
    const std::string& e = end.err;
    EXPECT_NE(e.find("crash: code=0x0000000b module=" + exe + " rva=0x"), std::string::npos) << e;
    EXPECT_NE(e.find("crash: access write at 0x40 rva=0x"), std::string::npos) << e;
    EXPECT_TRUE(std::regex_search(e, std::regex("crash: rip=[0-9a-f]+ rsp=[0-9a-f]+ rbp=[0-9a-f]+ "
                                                "rax=[0-9a-f]+ rbx=[0-9a-f]+ rcx=[0-9a-f]+ rdx=")));
    EXPECT_NE(e.find("crash: rsi="), std::string::npos);
    EXPECT_NE(e.find("crash: r12="), std::string::npos);
    EXPECT_NE(e.find("crash: stack:\n  [rsp+00] "), std::string::npos);
    EXPECT_NE(e.find("\n  [rsp+b8] "), std::string::npos);
    EXPECT_EQ(e.find("[rsp+c0]"), std::string::npos);
    EXPECT_NE(e.find("crash: report " + path + "\n"), std::string::npos);
    EXPECT_NE(e.find("crash: stack (rva [, symbol]):\n  " + exe + " rva=0x"), std::string::npos);

    // The faulting pc is inside store_to, both on the first line and on the stack's first frame.
    const std::uintptr_t function = rva_of(reinterpret_cast<const void*>(&store_to));
    const std::uintptr_t at = first_number_after(e, "module=" + exe + " rva=0x");
    EXPECT_GE(at, function);
    EXPECT_LT(at, function + 64);
    const std::uintptr_t frame = first_number_after(e, "symbol]):\n  " + exe + " rva=0x");
    EXPECT_EQ(frame, at);

    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const std::string report = file_text(path);
    EXPECT_EQ(report.rfind("orvex crash report\ncrash: code=0x0000000b", 0), 0u) << report;
    EXPECT_NE(report.find("\nmodules:\n"), std::string::npos);
    EXPECT_NE(report.find("\nstack memory:\n"), std::string::npos);
}

TEST(CrashFilter, ReadAndArithmeticFaults) {
    struct Case {
        const char* name;
        void (*fault)();
        int signal;
        const char* access;  // the access line, or null when none is expected
    };
    const Case cases[] = {
        {"read", [] { load_from(low_address(8)); }, SIGSEGV, "crash: access read at 0x48 "},
        {"divide", [] { divide(1, 0); }, SIGFPE, nullptr},
    };
    for (const Case& c : cases) {
        const std::string path = report_path("crash_case.txt");
        const auto end = run_child([&] {
            no_core();
            setenv("ORVEX_CRASH_REPORT", path.c_str(), 1);
            tavun_install_crash_filter();
            c.fault();
        });
        EXPECT_EQ(end.signal, c.signal) << c.name;
        char code[32];
        std::snprintf(code, sizeof code, "crash: code=0x%08x ", c.signal);
        EXPECT_NE(end.err.find(code), std::string::npos) << c.name << end.err;
        if (c.access)
            EXPECT_NE(end.err.find(c.access), std::string::npos) << c.name << end.err;
        else
            EXPECT_EQ(end.err.find("crash: access"), std::string::npos) << c.name << end.err;
    }
}

TEST(CrashFilter, WithoutAReportPathTheDefaultHandlingApplies) {
    for (const char* value : {static_cast<const char*>(""), static_cast<const char*>(nullptr)}) {
        const auto end = run_child([&] {
            no_core();
            if (value)
                setenv("ORVEX_CRASH_REPORT", value, 1);
            else
                unsetenv("ORVEX_CRASH_REPORT");
            tavun_install_crash_filter();
            store_to(low_address());
        });
        EXPECT_EQ(end.signal, SIGSEGV);
        EXPECT_EQ(end.err, "");
    }
}

TEST(CrashFilter, AnOlderReportReadableByOthersIsNarrowedToTheOwner) {
    const std::string path = report_path("crash_old.txt");
    { std::ofstream(path) << "old"; }
    chmod(path.c_str(), 0644);
    const auto end = run_child([&] {
        no_core();
        setenv("ORVEX_CRASH_REPORT", path.c_str(), 1);
        tavun_install_crash_filter();
        store_to(low_address());
    });
    EXPECT_EQ(end.signal, SIGSEGV);
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(file_text(path).rfind("orvex crash report\n", 0), 0u);
}

TEST(CrashFilter, AnUnwritableReportPathIsReportedAndTheRestStillPrinted) {
    const std::string path = report_path("no_such_folder/crash.txt");
    const auto end = run_child([&] {
        no_core();
        setenv("ORVEX_CRASH_REPORT", path.c_str(), 1);
        tavun_install_crash_filter();
        store_to(low_address());
    });
    EXPECT_EQ(end.signal, SIGSEGV);
    EXPECT_NE(end.err.find("crash: cannot write report " + path + " (err 2)\n"), std::string::npos)
        << end.err;
    EXPECT_NE(end.err.find("crash: stack (rva [, symbol]):"), std::string::npos);
}

TEST(CrashFilter, FirstWritesToWatchedPagesAreNotCrashes) {
    namespace platform = orvex::platform;
    const auto end = run_child([] {
        auto* page = static_cast<volatile int*>(platform::write_watch_alloc(
            platform::kWriteWatchPage, platform::WriteWatchMethod::Mprotect));
        if (!page) _exit(3);
        setenv("ORVEX_CRASH_REPORT", "/dev/null", 1);
        tavun_install_crash_filter();  // takes SIGSEGV over from the write watch
        page[5] = 7;
        std::vector<size_t> written;
        platform::write_watch_get(const_cast<int*>(page), written, false);
        _exit(written.size() == 1 && page[5] == 7 ? 0 : 4);
    });
    EXPECT_EQ(end.exit_status, 0) << end.err;
    EXPECT_EQ(end.err, "");
}

}  // namespace

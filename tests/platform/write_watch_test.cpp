#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "platform/write_watch.h"

namespace orvex::platform {
namespace {

using Pages = std::vector<std::size_t>;

Pages dirty(void* base, bool reset) {
    Pages pages;
    EXPECT_TRUE(write_watch_get(base, pages, reset));
    return pages;
}

unsigned char* page(void* base, std::size_t index) {
    return static_cast<unsigned char*>(base) + index * kWriteWatchPage;
}

TEST(WriteWatch, ReportsTheMethodInUse) {
    const WriteWatchMethod m = write_watch_method();
    EXPECT_NE(m, WriteWatchMethod::None);
    std::printf("write watching: %s\n", write_watch_method_name(m));
    EXPECT_STREQ(write_watch_method_name(WriteWatchMethod::UffdPagemap), "userfaultfd+pagemap_scan");
    EXPECT_STREQ(write_watch_method_name(WriteWatchMethod::Mprotect), "mprotect");
    EXPECT_STREQ(write_watch_method_name(WriteWatchMethod::None), "none");
    EXPECT_EQ(write_watch_alloc(4096, WriteWatchMethod::None), nullptr);
}

// Each test runs on the method the process chose and on the mprotect fallback, forced.
class WriteWatchMethods : public ::testing::TestWithParam<WriteWatchMethod> {
protected:
    void SetUp() override {
        if (GetParam() == WriteWatchMethod::UffdPagemap &&
            write_watch_method() != WriteWatchMethod::UffdPagemap)
            GTEST_SKIP() << "userfaultfd write-protect with PAGEMAP_SCAN is not available here";
    }
    void* alloc(std::size_t size) {
        void* p = write_watch_alloc(size, GetParam());
        EXPECT_NE(p, nullptr);
        if (p) buffers_.push_back(p);
        return p;
    }
    void TearDown() override {
        for (void* p : buffers_) write_watch_free(p);
    }
    std::vector<void*> buffers_;
};

TEST_P(WriteWatchMethods, FreshMemoryIsZeroAndClean) {
    void* p = alloc(64 * kWriteWatchPage - 100);  // rounded up to whole pages
    EXPECT_EQ(write_watch_method_of(p), GetParam());
    const auto* bytes = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < 64 * kWriteWatchPage; ++i) ASSERT_EQ(bytes[i], 0) << i;
    EXPECT_EQ(dirty(p, false), Pages{});  // reading dirties nothing
}

TEST_P(WriteWatchMethods, ListsWrittenPagesAndResets) {
    void* p = alloc(64 * kWriteWatchPage);
    (void)*static_cast<volatile unsigned char*>(static_cast<void*>(page(p, 5)));
    page(p, 3)[0] = 1;
    page(p, 10)[4095] = 2;
    page(p, 11)[17] = 3;
    page(p, 11)[18] = 4;
    std::memset(page(p, 62), 7, 2 * kWriteWatchPage);
    const Pages written{3, 10, 11, 62, 63};
    EXPECT_EQ(dirty(p, false), written);
    EXPECT_EQ(dirty(p, true), written);  // listed, then reset
    EXPECT_EQ(dirty(p, false), Pages{});
    EXPECT_EQ(page(p, 11)[18], 4);  // contents survive the reset
    EXPECT_EQ(page(p, 63)[4095], 7);

    page(p, 10)[0] = 9;  // written again after a reset
    page(p, 0)[0] = 9;
    EXPECT_EQ(dirty(p, false), (Pages{0, 10}));
    EXPECT_TRUE(write_watch_reset(p));
    EXPECT_EQ(dirty(p, false), Pages{});
    page(p, 10)[1] = 9;
    EXPECT_EQ(dirty(p, true), Pages{10});
}

TEST_P(WriteWatchMethods, BuffersAreWatchedApart) {
    void* a = alloc(8 * kWriteWatchPage);
    void* b = alloc(8 * kWriteWatchPage);
    page(a, 1)[0] = 1;
    page(b, 6)[0] = 1;
    EXPECT_EQ(dirty(a, true), Pages{1});
    EXPECT_EQ(dirty(b, false), Pages{6});

    int local = 0;
    Pages pages;
    EXPECT_FALSE(write_watch_get(&local, pages, false));
    EXPECT_FALSE(write_watch_reset(&local));
    EXPECT_EQ(write_watch_method_of(&local), WriteWatchMethod::None);
}

TEST_P(WriteWatchMethods, ManyDirtyPagesInOneScan) {
    const std::size_t n = 4096;  // 16 MiB, the size of main RAM
    void* p = alloc(n * kWriteWatchPage);
    Pages expected;
    for (std::size_t i = 0; i < n; i += 3) {
        page(p, i)[1] = 1;
        expected.push_back(i);
    }
    EXPECT_EQ(dirty(p, true), expected);
    EXPECT_EQ(dirty(p, false), Pages{});
}

TEST_P(WriteWatchMethods, FaultsOutsideWatchedMemoryStillCrash) {
    void* p = alloc(kWriteWatchPage);  // the fallback's handler is installed by now
    page(p, 0)[0] = 1;
    void* other = mmap(nullptr, kWriteWatchPage, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(other, MAP_FAILED);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(*static_cast<volatile unsigned char*>(other) = 1,
                ::testing::KilledBySignal(SIGSEGV), "");
    munmap(other, kWriteWatchPage);
}

INSTANTIATE_TEST_SUITE_P(Methods, WriteWatchMethods,
                         ::testing::Values(WriteWatchMethod::UffdPagemap, WriteWatchMethod::Mprotect),
                         [](const auto& info) {
                             return info.param == WriteWatchMethod::Mprotect ? "Mprotect"
                                                                             : "UffdPagemap";
                         });

// A handler installed later (a crash reporter, say) keeps the fallback working by asking first.
void later_handler(int, siginfo_t* info, void*) {
    if (write_watch_take_fault(info->si_addr)) return;
    _exit(3);
}

TEST(WriteWatch, FallbackWorksUnderALaterSignalHandler) {
    void* p = write_watch_alloc(4 * kWriteWatchPage, WriteWatchMethod::Mprotect);
    ASSERT_NE(p, nullptr);
    struct sigaction sa{}, previous{};
    sa.sa_sigaction = later_handler;
    sa.sa_flags = SA_SIGINFO;
    sigemptyset(&sa.sa_mask);
    ASSERT_EQ(sigaction(SIGSEGV, &sa, &previous), 0);
    page(p, 1)[0] = 1;
    page(p, 3)[9] = 2;
    EXPECT_EQ(dirty(p, true), (Pages{1, 3}));
    page(p, 3)[10] = 3;
    EXPECT_EQ(dirty(p, false), Pages{3});
    int local = 0;
    EXPECT_FALSE(write_watch_take_fault(&local));
    sigaction(SIGSEGV, &previous, nullptr);
    write_watch_free(p);
}

// The kernel's own writes into watched memory are recorded too (the fallback cannot take them).
TEST(WriteWatch, KernelWritesAreSeenByUserfaultfd) {
    if (write_watch_method() != WriteWatchMethod::UffdPagemap)
        GTEST_SKIP() << "userfaultfd write-protect with PAGEMAP_SCAN is not available here";
    void* p = write_watch_alloc(4 * kWriteWatchPage);
    ASSERT_NE(p, nullptr);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    ASSERT_EQ(write(fds[1], "abc", 3), 3);
    ASSERT_EQ(read(fds[0], page(p, 2), 3), 3);
    close(fds[0]);
    close(fds[1]);
    EXPECT_EQ(dirty(p, false), Pages{2});
    write_watch_free(p);
}

}  // namespace
}  // namespace orvex::platform

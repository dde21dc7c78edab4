// The host write watchpoint: its messages, slots and counters with a fake back end, and live
// where the kernel lets a process watch its own threads.

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <sstream>
#include <thread>

#include "platform/hw_write_watch.h"
#include "port/dev/watch/watchpoint.h"
#include "tests/port/scoped_env.h"

namespace {

namespace w = tavun::watch;

std::string hex_pointer(const void* p) {
    std::ostringstream out;
    out << p;
    return out.str();
}

int count_lines(const std::string& text, const std::string& start) {
    int n = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) n += line.rfind(start, 0) == 0;
    return n;
}

// Arms every thread it is offered and remembers which.
struct FakeBackend {
    std::vector<pid_t> armed;
    int disarmed = 0;
    std::vector<pid_t> threads;
    w::Backend make() {
        return {[this](const void*, pid_t tid) {
                    armed.push_back(tid);
                    return int(armed.size());
                },
                [this](int) { ++disarmed; }, [this] { return threads; }};
    }
};

TEST(Watchpoint, ModesSlotsAndTheReport) {
    alignas(8) static std::uint64_t word = 0;
    const pid_t self = orvex::platform::current_thread_id();
    struct Case {
        const char* what;
        const char* mode;
        std::vector<pid_t> armed;
        const char* word;
    };
    const Case cases[] = {
        {"main thread only", "1", {self}, "principal"},
        {"every thread", "2", {self, 4242}, "todos"},
    };
    for (const Case& c : cases) {
        FakeBackend fake;
        fake.threads = {self, 4242};
        const w::Backend previous = w::use_backend(fake.make());
        ScopedEnv env{{"TAVUN_WATCH_SINK", c.mode}};
        testing::internal::CaptureStderr();
        tavun_watch_start(&word, "guarda del audio");
        const std::string start = testing::internal::GetCapturedStderr();
        EXPECT_EQ(fake.armed, c.armed) << c.what;
        EXPECT_EQ(start, "watch: guarda del audio en " + hex_pointer(&word) + ", " + std::to_string(c.armed.size()) +
                             " hilos vigilados (" + c.word + ")\n")
            << c.what;
        testing::internal::CaptureStderr();
        tavun_watch_report();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(fake.disarmed, int(c.armed.size())) << c.what;
        w::use_backend(previous);
    }
}

TEST(Watchpoint, TwelveSlotsTheTotalAndValuesAfterEachWrite) {
    alignas(8) static std::uint64_t word = 0;
    FakeBackend fake;
    fake.threads = {orvex::platform::current_thread_id()};
    const w::Backend previous = w::use_backend(fake.make());
    ScopedEnv env{{"TAVUN_WATCH_SINK", "1"}};
    w::clear();
    testing::internal::CaptureStderr();
    tavun_watch_start(&word, "prueba");
    for (std::uint64_t i = 1; i <= 14; ++i) {
        word = i;
        w::record_write(0x1000 + i);
    }
    word = 0xabcdef;
    tavun_watch_report();
    tavun_watch_report();  // reported already: nothing more
    const std::string out = testing::internal::GetCapturedStderr();
    w::use_backend(previous);
    EXPECT_NE(out.find("watch: prueba recibio 14 escrituras (valor final 0x0000000000abcdef)\n"), std::string::npos)
        << out;
    EXPECT_EQ(count_lines(out, "watch #"), 12);
    EXPECT_NE(out.find("valor 0x0000000000000001 pila:"), std::string::npos);
    EXPECT_NE(out.find("watch #11: hilo "), std::string::npos);
    EXPECT_NE(out.find("valor 0x000000000000000c pila:"), std::string::npos);
    EXPECT_EQ(out.find("valor 0x000000000000000d"), std::string::npos);
    EXPECT_EQ(count_lines(out, "watch: prueba recibio"), 1);
}

TEST(Watchpoint, OffOrMisalignedArmsNothing) {
    alignas(8) static std::uint64_t words[2] = {};
    FakeBackend fake;
    fake.threads = {orvex::platform::current_thread_id()};
    const w::Backend previous = w::use_backend(fake.make());
    const void* misaligned = reinterpret_cast<const char*>(words) + 4;
    struct Case {
        const char* mode;
        const void* word;
        std::string message;
    };
    const Case cases[] = {
        {nullptr, words, ""},
        {"0", words, ""},
        {"", words, ""},
        {"1", nullptr, ""},
        {"1", misaligned, "watch: prueba en " + hex_pointer(misaligned) + " no esta alineada a 8 bytes; no se vigila\n"},
    };
    for (const Case& c : cases) {
        ScopedEnv env{{"TAVUN_WATCH_SINK", c.mode}};
        testing::internal::CaptureStderr();
        tavun_watch_start(c.word, "prueba");
        tavun_watch_report();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    }
    EXPECT_TRUE(fake.armed.empty());
    w::use_backend(previous);
}

[[gnu::noinline]] void store(volatile std::uint64_t* word, std::uint64_t value) { *word = value; }

TEST(Watchpoint, LiveWritesOfTheArmedThreadOnly) {
    alignas(8) static volatile std::uint64_t word = 0;
    ScopedEnv env{{"TAVUN_WATCH_SINK", "1"}};
    w::use_backend({});
    w::clear();
    testing::internal::CaptureStderr();
    tavun_watch_start(const_cast<std::uint64_t*>(&word), "vivo");
    const std::string start = testing::internal::GetCapturedStderr();
    if (start.find(", 0 hilos vigilados") != std::string::npos)
        GTEST_SKIP() << "the kernel refuses hardware breakpoints to this process (perf_event_paranoid)";
    store(&word, 5);
    std::thread other([] { store(&word, 6); });  // not armed
    other.join();
    store(&word, 7);
    testing::internal::CaptureStderr();
    tavun_watch_report();
    const std::string out = testing::internal::GetCapturedStderr();
    EXPECT_NE(out.find("watch: vivo recibio 2 escrituras (valor final 0x0000000000000007)\n"), std::string::npos) << out;
    EXPECT_NE(out.find("watch #0: hilo " + std::to_string(orvex::platform::current_thread_id()) + " rip exe+0x"),
              std::string::npos) << out;
    EXPECT_NE(out.find("valor 0x0000000000000005 pila:"), std::string::npos) << out;
    EXPECT_NE(out.find("valor 0x0000000000000007 pila:"), std::string::npos) << out;
    EXPECT_EQ(out.find("valor 0x0000000000000006"), std::string::npos) << out;
    store(&word, 8);  // disarmed: no trap, nothing recorded
}

}  // namespace

#include "platform/env.h"

#include <cstdlib>
#include <mutex>
#include <thread>

namespace orvex::platform {
namespace {

std::mutex g_env_mutex;
// Static initialisation runs on the main thread, before any other thread exists.
const std::thread::id g_main_thread = std::this_thread::get_id();

}  // namespace

bool on_main_thread() { return std::this_thread::get_id() == g_main_thread; }

std::optional<std::string> env_get(const char* name) {
    std::lock_guard<std::mutex> lock(g_env_mutex);
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

bool env_set(const char* name, const std::string& value) {
    if (!on_main_thread()) return false;
    std::lock_guard<std::mutex> lock(g_env_mutex);
    return ::setenv(name, value.c_str(), 1) == 0;
}

}  // namespace orvex::platform

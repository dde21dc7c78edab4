#include "port/native/combat/entry_capture.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "port/native/ram_view.h"

namespace tavun {
namespace {

constexpr std::size_t kRamBytes = 0x1000000;

bool write_file(const std::string& path, const void* data, std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

std::string context_json(const CaptureKind& kind, orvex::u32 address, const orvex::sh4::Ctx& ctx) {
    std::string registers;
    for (int i = 0; i < 16; ++i) registers += (i ? ", " : "") + std::to_string(ctx.r[i]);
    std::string json = "{\n  \"function_entry\": " + std::to_string(address) + ",\n  \"entry_sp\": " +
                       std::to_string(ctx.r[15]) + ",\n";
    if (kind.with_fpscr) {
        json += "  \"pr\": " + std::to_string(ctx.pr) + ",\n  \"context\": {\n    \"r\": [" + registers +
                "],\n    \"fpscr\": " + std::to_string(ctx.fpscr) + "\n  }\n}\n";
    } else {
        json += "  \"context\": {\n    \"r\": [" + registers + "]\n  },\n  \"pr\": " + std::to_string(ctx.pr);
        for (int i = 4; i < 8; ++i) json += ",\n  \"r" + std::to_string(i) + "\": " + std::to_string(ctx.r[i]);
        json += "\n}\n";
    }
    return json;
}

}  // namespace

void capture_entry_once(const CaptureKind& kind, bool& done, orvex::u32 address, const orvex::sh4::Ctx& ctx) {
    if (done) return;
    const char* path = std::getenv(kind.variable);
    if (!path || !*path) return;
    done = true;
    if (!write_file(std::string(path) + ".ram", g_hal_mem_ram, kRamBytes)) throw std::runtime_error(kind.ram_failure);
    const std::string json = context_json(kind, address, ctx);
    if (!write_file(std::string(path) + ".json", json.data(), json.size()))
        throw std::runtime_error(kind.context_failure);
}

}  // namespace tavun

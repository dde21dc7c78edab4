#include "app/ta_capture.h"

#include <memory>

std::uint32_t g_ta_capture_sequence = 0;

namespace {

constexpr std::size_t kSmallStreamWords = 512;
constexpr std::uint32_t kMaxNumbered = 64;
constexpr std::size_t kVideoMemoryBytes = 0x800000;
constexpr std::size_t kRegisterWords = 2048;

struct Close {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, Close>;

bool write_file(const std::string& path, const void* data, std::size_t bytes) {
    File f(std::fopen(path.c_str(), "wb"));
    if (!f) return false;
    return std::fwrite(data, 1, bytes, f.get()) == bytes;
}

}  // namespace

TaCapture::TaCapture(Options options, const std::uint64_t& frames, const std::uint8_t* vram,
                     const std::uint32_t* pvr_regs, std::FILE* out)
    : options_(std::move(options)), frames_(frames), vram_(vram), pvr_regs_(pvr_regs), out_(out) {}

void TaCapture::operator()(std::span<const std::uint32_t> words) {
    if (done_) return;
    ++renders_;
    const bool single = options_.render_number != 0 || options_.at_frame != 0;
    if (words.size() <= kSmallStreamWords && !single) return;

    char name[512];
    if (options_.at_frame != 0) {
        if (frames_ < options_.at_frame) return;
        std::snprintf(name, sizeof name, "%s", options_.file.c_str());
    } else if (options_.render_number != 0) {
        if (renders_ != options_.render_number) return;
        std::snprintf(name, sizeof name, "%s", options_.file.c_str());
    } else {
        if (g_ta_capture_sequence >= kMaxNumbered) return;
        std::snprintf(name, sizeof name, "%s.%03u", options_.file.c_str(), g_ta_capture_sequence);
        ++g_ta_capture_sequence;
    }

    if (File f{std::fopen(name, "wb")}) {
        std::fwrite(words.data(), sizeof(std::uint32_t), words.size(), f.get());
        f.reset();
        std::fprintf(out_,
                     "wrote %s: render %llu at frame %llu, %zu parameter words (%zu chunks)\n",
                     name, static_cast<unsigned long long>(renders_),
                     static_cast<unsigned long long>(frames_), words.size(), words.size() / 8);
    }
    if (options_.with_video_memory && !video_captured_) {
        video_captured_ = true;
        write_video_memory(name);
    }
    if (single) done_ = true;
}

void TaCapture::write_video_memory(const std::string& name) {
    const std::string vram_name = name + ".vram";
    const bool written = write_file(vram_name, vram_, kVideoMemoryBytes);
    write_file(name + ".vram.regs", pvr_regs_, kRegisterWords * sizeof(std::uint32_t));
    if (written)
        std::fprintf(out_, "wrote %s: video memory as it was for that render\n", vram_name.c_str());
}

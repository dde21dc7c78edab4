// The scenario's captures: at the first render with display-list words at or after a capture's
// fight frame, the words, video memory, PVR registers and main RAM go to files.

#include "port/dev/guest_image.h"
#include "port/dev/versus.h"
#include "port/dev/versus/driver.h"
#include "runtime/machine/system.h"

namespace {

constexpr const char* kCannotWrite = "versus: cannot write capture";
constexpr std::size_t kPvrRegisterBytes = 8192;

void write_capture(tavun::versus::Driver& d, orvex::System& machine, tavun::versus::Capture& c,
                   const std::vector<std::uint32_t>& words, const std::uint32_t* pvr_regs) {
    namespace guest = tavun::guest;
    const std::string base =
        (d.out_dir / ("capture-" + std::to_string(c.fight_frame) + "-" + c.label)).string();
    guest::dump(base + ".bin", words.data(), words.size() * 4, kCannotWrite);
    guest::dump(base + ".bin.vram", machine.memory.vram.get(), guest::kVramBytes, kCannotWrite);
    guest::dump(base + ".bin.vram.regs", pvr_regs, kPvrRegisterBytes, kCannotWrite);
    guest::dump_ram(base + ".ram", machine, kCannotWrite);
    c.written = true;
    d.log(tavun::ndjson::Object("capture")
              .num("requested", c.fight_frame)
              .num("fight_frame", d.fight_frame())
              .num("frame", d.frame)
              .text("label", c.label));
}

}  // namespace

void tavun_versus_capture(orvex::System& machine, const std::vector<std::uint32_t>& words,
                          const std::uint32_t* pvr_regs) {
    tavun::versus::Driver* d = tavun::versus::current();
    if (!d || !d->ready || words.empty()) return;
    for (auto& c : d->captures) {
        if (!c.written && c.fight_frame <= d->fight_frame()) write_capture(*d, machine, c, words, pvr_regs);
    }
}

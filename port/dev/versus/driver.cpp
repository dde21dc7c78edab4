#include "port/dev/versus/driver.h"

#include "port/dev/guest_image.h"
#include "port/dev/hooks.h"
#include "port/dev/versus.h"
#include "port/dev/versus/guest_records.h"

namespace tavun::versus {

using namespace records;

namespace {
std::unique_ptr<Driver> driver;
}  // namespace

Driver* current() { return driver.get(); }

void install(std::unique_ptr<Driver> next) { driver = std::move(next); }

void Driver::fail(const std::string& message) {
    if (!failure.empty()) return;
    failure = message;
    std::fprintf(stderr, "versus: %s (guest frame %llu)\n", message.c_str(), (unsigned long long)frame);
    log(ndjson::Object("error").num("frame", frame).text("message", message));
    flush();
}

u32 active_fighter(const u8* ram, u32 side) {
    const u32 point = guest::read8(ram, point_of(side));
    for (u32 i = 0; i < 12; ++i) {
        const u32 p = guest::read32(ram, kObjectTable + 4 * i);
        if (p < guest::kRamBase || p > 0x8cfffb00) continue;
        const u32 d = guest::read32(ram, p + 0xdc);
        if ((d & 0x100) && (d & 3) == side && ((d >> 4) & 3) == point) return p - guest::kRamBase;
    }
    return 0;
}

}  // namespace tavun::versus

using tavun::versus::current;

void tavun_versus_init() {
    namespace versus = tavun::versus;
    if (!versus::wanted() && !versus::arcade_wanted()) return;
    auto next = versus::wanted() ? versus::load_scenario() : versus::load_arcade();
    tavun::versus::install(std::move(next));
    // A later run that asks for no harness must not find this one.
    tavun::hooks::on_withdraw([] { tavun::versus::install(nullptr); });
}

bool tavun_versus_active() { return current() != nullptr; }
bool tavun_versus_ready() { return current() && current()->ready; }
std::uint64_t tavun_versus_origin() { return current() ? current()->ready_frame : 0; }
bool tavun_versus_interactive() { return current() && current()->manual && current()->ready; }
bool tavun_versus_arcade_capture() { return current() && current()->arcade; }
std::uint16_t tavun_versus_p2() { return current() ? current()->script_word[1] : 0xffff; }
std::string tavun_versus_error() { return current() ? current()->failure : std::string(); }

void tavun_versus_manual(std::uint16_t p1, std::uint16_t p2) {
    if (!current()) return;
    current()->manual_word[0] = p1;
    current()->manual_word[1] = p2;
}

void tavun_versus_arcade_controls(const orvex::maple::ControllerState& p1, std::uint16_t p2) {
    if (!current() || !current()->arcade) return;
    current()->arcade_pad = p1;
    current()->manual_word[1] = p2;
}

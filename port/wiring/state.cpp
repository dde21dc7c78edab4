#include "port/wiring/state.h"

#include <cstdlib>

namespace tavun {

namespace {

State* g_state = nullptr;
bool g_teardown_registered = false;

using ull = unsigned long long;

}  // namespace

void close_log(std::FILE*& log, bool& owned) {
    if (log && owned && log != stderr) std::fclose(log);
    log = nullptr;
    owned = false;
}

void State::release_cart() {
    g1.reset();
    cart.reset();  // writes its summary while the log and the image are still there
    close_log(cart_log, cart_log_owned);
    image.reset();
}

void State::release_flash() {
    flash_device.reset();
    if (flash) flash->trace = nullptr;
    flash.reset();
    close_log(flash_log, flash_log_owned);
}

State::~State() {
    cart.reset();
    // The per-run callables may point into a machine that no longer exists.
    if (flash) flash->pc_source = nullptr;
    if (board) {
        board->flags = nullptr;
        board->clock = nullptr;
    }
    if (flash) {
        flash->flush();
        std::fprintf(stderr,
                     "tavun flash: programs=%llu sector_erases=%llu chip_erases=%llu autoselect=%llu "
                     "resets=%llu bad_seq=%llu protected=%llu status_reads=%llu wide_writes=%llu "
                     "flushes=%llu\n",
                     ull(flash->programs), ull(flash->sector_erases), ull(flash->chip_erases),
                     ull(flash->autoselect), ull(flash->resets), ull(flash->bad_seq),
                     ull(flash->protected_hits), ull(flash->status_reads), ull(flash->wide_writes),
                     ull(flash->flushes));
    }
    if (board) {
        std::fprintf(stderr,
                     "tavun board: coin_reads=%llu coin_pulses=%llu unhandled_reads=%llu "
                     "unhandled_writes=%llu output=%02x maple_devs=%02x\n",
                     ull(board->coin_reads), ull(board->coin_pulses), ull(board->unhandled_reads),
                     ull(board->unhandled_writes), unsigned(board->state.output),
                     unsigned(board->state.maple_devs));
    }
    if (flash) flash->trace = nullptr;
    close_log(flash_log, flash_log_owned);
    close_log(cart_log, cart_log_owned);
    p2_script.presses.clear();
    board.reset();
    flash_device.reset();
    flash.reset();
    g1.reset();
    image.reset();
}

State& state() {
    if (!g_state) g_state = new State();
    return *g_state;
}

void release_state() {
    State* s = g_state;
    g_state = nullptr;
    delete s;
}

void register_state_teardown() {
    if (g_teardown_registered) return;
    g_teardown_registered = true;
    std::atexit(release_state);
}

}  // namespace tavun

#include "runtime/crosscheck.h"

#include <algorithm>
#include <bit>
#include <cstdio>

#include "runtime/interpreter.h"

namespace orvex::devinterp {

namespace {

Replay* g_replay = nullptr;

std::string printf_text(const char* format, auto... args) {
    char buf[256];
    std::snprintf(buf, sizeof buf, format, args...);
    return buf;
}

u32 bit(u32 value, int n) { return (value >> n) & 1; }

}  // namespace

Replay* replay() { return g_replay; }

void set_replay(Replay* check) {
    Replay* old = g_replay;
    g_replay = check;
    sh4::set_call_check(check);
    if (check && check->memory) check->memory->write_base = nullptr;
    if (old && old != check && old->memory) old->memory->enable_fast_writes();
}

bool Replay::wants(u32 address) const {
    return wanted.empty() || std::find(wanted.begin(), wanted.end(), address) != wanted.end();
}

// The journal switch; an installed check keeps 32-bit stores off the direct path throughout.
void Replay::set_journal(bool on) {
    memory->journal_on = on;
    if (g_replay == this) memory->write_base = nullptr;
}

void Replay::enter(u32 address, u32 mode) {
    if (busy) return;
    if (mode != 0) {
        const u32 live_pr = bit(ctx->fpscr, 19), live_sz = bit(ctx->fpscr, 20);
        const bool pr_differs = (mode & 1) && bit(mode, 1) != live_pr;
        const bool sz_differs = (mode & 4) && bit(mode, 3) != live_sz;
        if (pr_differs || sz_differs) {
            ++mode_mismatches;
            if (std::find(mode_reported.begin(), mode_reported.end(), address) ==
                mode_reported.end()) {
                mode_reported.push_back(address);
                std::fprintf(stderr, "replay: fn_%08x compiled for pr=%u sz=%u, entered with pr=%u sz=%u\n",
                             address, bit(mode, 1), bit(mode, 3), live_pr, live_sz);
            }
        }
    }
    enter_impl(address);
}

void Replay::enter_impl(u32 address) {
    if (recording != 0) {
        if (memory->journal.size() <= kMaxJournal) return;  // part of the recorded call
        ++skipped_too_long;
        abandoned.insert(recording);
        set_journal(false);
        memory->journal.clear();
        recording = 0;
    }
    if (!wants(address) || abandoned.count(address)) return;
    recording = address;
    entry_ctx = *ctx;
    entry_interrupts = interrupts ? *interrupts : 0;
    memory->journal.clear();
    set_journal(true);
    memory->device_touched = false;
}

// Runs the call again from its entry; false when it could not be completed.
bool Replay::check_run(u32 address) {
    try {
        if (self_check) {
            sh4::GuestFn fn = sh4::find_function(address, memory);
            if (!fn) return false;
            fn(*ctx, *memory);
            return true;
        }
        const Options options{true, 0, 0, false, kMaxInstructions};
        return run(*ctx, *memory, entry_ctx.pr, options, nullptr) == kReachedStop;
    } catch (...) {
        // A non-local return, or any error (an instruction the interpreter refuses): the call
        // cannot be compared; the translated outcome is restored all the same.
        return false;
    }
}

void Replay::exit(u32 address) noexcept {
    if (busy || address != recording) return;
    recording = 0;
    set_journal(false);

    const u64 now_interrupts = interrupts ? *interrupts : 0;
    u64* rejected = nullptr;
    if (now_interrupts != entry_interrupts)
        rejected = &skipped_interrupt;
    else if (memory->device_touched)
        rejected = &skipped_device;
    else if (ctx->pr != entry_ctx.pr)
        rejected = &skipped_nonlocal;
    if (rejected) {
        ++*rejected;
        memory->journal.clear();
        return;
    }

    // Set the translated outcome aside and put memory and context back as at the entry.
    const sh4::Ctx translated = *ctx;
    std::vector<mem::DcMemory::WriteRecord> translated_writes = memory->journal;
    memory->undo_journal();
    set_journal(true);
    memory->device_touched = false;
    *ctx = entry_ctx;
    ctx->pc = address;

    busy = true;
    const bool ok = check_run(address);
    busy = false;
    set_journal(false);

    try {
        if (!ok || memory->device_touched) {
            ++skipped_nonlocal;
        } else {
            compare(address, translated, translated_writes);
            ++compared;
        }
    } catch (...) {
        ++skipped_nonlocal;  // out of memory while recording the difference: not compared
    }

    // Restore the translated outcome exactly.
    memory->undo_journal();
    memory->journal = std::move(translated_writes);
    memory->redo_journal();
    memory->journal.clear();
    *ctx = translated;
}

size_t Replay::compare(u32 address, const sh4::Ctx& t,
                       const std::vector<mem::DcMemory::WriteRecord>& w) {
    const sh4::Ctx& i = *ctx;
    const auto& j = memory->journal;
    const size_t before = divergences.size();
    auto reg = [&](const std::string& name, u32 a, u32 b) {
        if (a != b)
            divergences.push_back({address, printf_text("%s: translated %016llx, interpreted %016llx",
                                                        name.c_str(), static_cast<unsigned long long>(a),
                                                        static_cast<unsigned long long>(b))});
    };
    for (int n = 0; n < 16; ++n) reg("r" + std::to_string(n), t.r[n], i.r[n]);
    for (int n = 0; n < 16; ++n)
        reg("fr" + std::to_string(n), std::bit_cast<u32>(t.fr[n]), std::bit_cast<u32>(i.fr[n]));
    reg("t", t.t, i.t);
    reg("macl", t.macl, i.macl);
    reg("mach", t.mach, i.mach);
    reg("fpul", t.fpul, i.fpul);
    reg("fpscr", t.fpscr, i.fpscr);
    reg("gbr", t.gbr, i.gbr);

    const size_t common = std::min(w.size(), j.size());
    for (size_t k = 0; k < common; ++k) {
        const auto& a = w[k];
        const auto& b = j[k];
        if (a.address != b.address || a.size != b.size || a.new_value != b.new_value) {
            divergences.push_back(
                {address, printf_text("store %zu: translated %u bytes of %016llx to %08x, "
                                      "interpreted %u bytes of %016llx to %08x",
                                      k, a.size, static_cast<unsigned long long>(a.new_value),
                                      a.address, b.size,
                                      static_cast<unsigned long long>(b.new_value), b.address)});
            break;
        }
    }
    if (w.size() != j.size())
        divergences.push_back(
            {address, printf_text("store count: translated %zu, interpreted %zu", w.size(), j.size())});

    const size_t added = divergences.size() - before;
    if (added && verbose) {
        std::fprintf(stderr, "replay: fn_%08x disagrees with the interpreter (entry fpscr %08x, pr=%u sz=%u)\n",
                     address, entry_ctx.fpscr, bit(entry_ctx.fpscr, 19), bit(entry_ctx.fpscr, 20));
        for (size_t k = before; k < divergences.size(); ++k)
            std::fprintf(stderr, "  %s\n", divergences[k].text.c_str());
    }
    return added;
}

}  // namespace orvex::devinterp

#include "tests/gen/kit/resume_points.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <utility>

#include "gen/guest.h"
#include "runtime/guest_calls.h"
#include "runtime/hooks.h"

namespace orvex::gen::test {

namespace {

// Thrown by the sandbox at the first thing a dispatched block does.
struct Dispatched {};

class SandboxMemory : public Memory {
public:
    u8 read8(u32) override { throw Dispatched{}; }
    u16 read16(u32) override { throw Dispatched{}; }
    u32 read32(u32) override { throw Dispatched{}; }
    u64 read64(u32) override { throw Dispatched{}; }
    void write8(u32, u8) override { throw Dispatched{}; }
    void write16(u32, u16) override { throw Dispatched{}; }
    void write32(u32, u32) override { throw Dispatched{}; }
    void write64(u32, u64) override { throw Dispatched{}; }
    void sq_write32(u32, u32) override { throw Dispatched{}; }
    void sq_flush(u32) override { throw Dispatched{}; }
};

class SandboxHooks : public sh4::Hooks {
public:
    bool missed = false;
    void on_poll(sh4::Ctx&, Memory&) override { throw Dispatched{}; }
    void on_trapa(sh4::Ctx&, Memory&, u32) override { throw Dispatched{}; }
    void on_rte(sh4::Ctx&, Memory&) override { throw Dispatched{}; }
    void on_untranslated(sh4::Ctx&, Memory&, u32) override { throw Dispatched{}; }
    void on_resume(sh4::Ctx&, Memory&, u32) override { missed = true; }
    bool in_exception_frame() const override { throw Dispatched{}; }
};

// Sets the runtime's hooks, overrides and call hooks aside for the sandbox, and puts them back.
class Sandbox {
public:
    Sandbox()
        : hooks_(sh4::hooks()), overrides_(sh4::function_overrides()),
          call_hook_(std::move(sh4::guest_call_hook)),
          return_hook_(std::move(sh4::guest_call_return_hook)), frame_(sh4::guest_call_frame) {
        sh4::set_hooks(&sandbox_hooks);
        sh4::set_function_overrides({});
        sh4::guest_call_hook = [](sh4::Ctx&, Memory&, u32) { throw Dispatched{}; };
        sh4::guest_call_return_hook = nullptr;
        sh4::guest_call_frame = nullptr;
        ::orvex::gen::detail::g_listing = true;
    }
    ~Sandbox() {
        ::orvex::gen::detail::g_listing = false;
        sh4::guest_call_frame = frame_;
        sh4::guest_call_return_hook = std::move(return_hook_);
        sh4::guest_call_hook = std::move(call_hook_);
        sh4::set_function_overrides(overrides_);
        sh4::set_hooks(hooks_);
    }
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    // Whether the row's resume entry takes `pc` rather than sending it to resume_miss.
    bool accepts(const Row& row, u32 pc) {
        sh4::Ctx ctx{};
        ctx.deadline = sh4::kNoDeadline;
        ctx.pc = pc;
        sandbox_hooks.missed = false;
        try {
            row.entry.resume(ctx, memory_, pc);
        } catch (...) {
            return true;
        }
        return !sandbox_hooks.missed;
    }

    SandboxHooks sandbox_hooks;

private:
    sh4::Hooks* hooks_;
    std::vector<std::pair<u32, sh4::GuestFn>> overrides_;
    std::function<void(sh4::Ctx&, Memory&, u32)> call_hook_;
    std::function<void(sh4::Ctx&, Memory&, u32, u32, u32)> return_hook_;
    sh4::GuestCallFrame* frame_;
    SandboxMemory memory_;
};

std::vector<u32> list_resume_points(const Row& row) {
    std::vector<u32> points;
    Sandbox sandbox;
    for (u32 pc = row.entry.address; pc < row.entry.end_address; pc += 2)
        if (sandbox.accepts(row, pc)) points.push_back(pc);
    return points;
}

// Every registered row by address, rebuilt when a unit registers after the last build.
const std::vector<const Row*>& all_rows() {
    static std::vector<const Row*> rows;
    static std::size_t rows_seen = ~std::size_t(0);
    std::size_t count = 0;
    for (const UnitTable& unit : units()) count += unit.rows.size();
    if (count != rows_seen) {
        rows.clear();
        for (const UnitTable& unit : units())
            for (const Row& row : unit.rows) rows.push_back(&row);
        std::stable_sort(rows.begin(), rows.end(), [](const Row* a, const Row* b) {
            return (a->entry.address & sh4::kAddrMask) < (b->entry.address & sh4::kAddrMask);
        });
        rows_seen = count;
    }
    return rows;
}

}  // namespace

const std::vector<u32>& resume_points(const Row& row) {
    static std::map<const Row*, std::vector<u32>> cache;
    auto it = cache.find(&row);
    if (it == cache.end()) it = cache.emplace(&row, list_resume_points(row)).first;
    return it->second;
}

void list_every_row() {
    for (const Row* row : all_rows()) resume_points(*row);
}

bool is_resume_point(const Row& row, u32 pc) {
    const std::vector<u32>& points = resume_points(row);
    return std::binary_search(points.begin(), points.end(), pc);
}

std::vector<const Row*> rows_containing(u32 pc) {
    const u32 m = pc & sh4::kAddrMask;
    std::vector<const Row*> out;
    for (const Row* row : all_rows()) {
        const u32 lo = row->entry.address & sh4::kAddrMask;
        if (lo > m) break;
        if (m < (row->entry.end_address & sh4::kAddrMask)) out.push_back(row);
    }
    return out;
}

std::string describe_pc(u32 pc) {
    char buf[96];
    const std::vector<const Row*> rows = rows_containing(pc);
    if (rows.empty())
        std::snprintf(buf, sizeof buf, "no row at 0x%08x", pc);
    else
        std::snprintf(buf, sizeof buf, "%s at 0x%08x", rows.front()->name, pc);
    return buf;
}

}  // namespace orvex::gen::test

#include "port/dev/direct/host_calls.h"

#include <cstring>

#include "port/dev/guest_image.h"
#include "runtime/guest_calls.h"
#include "runtime/machine/system.h"

namespace tavun::direct {

namespace {

int g_depth = 0;

struct Depth {
    Depth() { ++g_depth; }
    ~Depth() { --g_depth; }
};

}  // namespace

bool running_guest_function() { return g_depth != 0; }

SavedContext::SavedContext(orvex::System& machine) : machine_(machine) {
    std::memcpy(saved_, &machine.ctx, sizeof saved_);
}

SavedContext::~SavedContext() { std::memcpy(&machine_.ctx, saved_, sizeof saved_); }

void SavedContext::run(std::uint32_t function, const GuestArgs& args) {
    orvex::sh4::Ctx& ctx = machine_.ctx;
    if (args.r4) ctx.r[4] = *args.r4;
    if (args.r5) ctx.r[5] = *args.r5;
    if (args.r6) ctx.r[6] = *args.r6;
    if (args.r7) ctx.r[7] = *args.r7;
    if (args.reserve_stack) ctx.r[15] -= 256;
    if (args.r5_from_stack) ctx.r[5] = ctx.r[15] + 8;
    if (args.pushed) {
        ctx.r[15] -= 4;
        guest::host_store32(machine_.memory, ctx.r[15], *args.pushed);
    }
    Depth depth;
    orvex::sh4::run_guest(ctx, machine_.memory, function);
}

void run_guest_function(orvex::System& machine, std::uint32_t function, const GuestArgs& args) {
    SavedContext saved(machine);
    saved.run(function, args);
}

}  // namespace tavun::direct

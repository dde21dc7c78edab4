#include "port/dev/hooks.h"

#include <memory>
#include <vector>

namespace tavun::hooks {

namespace {

using orvex::Memory;
using orvex::u32;
using orvex::sh4::Ctx;

// Shared by every layer of one run; turned off when the next run starts.
struct RunToken {
    bool live = true;
};

std::shared_ptr<RunToken> g_token = std::make_shared<RunToken>();
std::vector<std::function<void()>> g_withdrawals;

struct CallLayer {
    CallHook previous;
    CallHook body;
    std::shared_ptr<RunToken> token;
    void operator()(Ctx& ctx, Memory& mem, u32 target) const {
        if (previous) previous(ctx, mem, target);
        if (token->live) body(ctx, mem, target);
    }
};

struct ReturnLayer {
    ReturnHook previous;
    ReturnHook body;
    std::shared_ptr<RunToken> token;
    void operator()(Ctx& ctx, Memory& mem, u32 target, u32 call_pc, u32 return_address) const {
        if (previous) previous(ctx, mem, target, call_pc, return_address);
        if (token->live) body(ctx, mem, target, call_pc, return_address);
    }
};

template <typename Layer, typename Hook>
int count_layers(const Hook& hook) {
    int n = 0;
    for (const Hook* h = &hook; const Layer* layer = h->template target<Layer>(); h = &layer->previous) ++n;
    return n;
}

}  // namespace

void on_withdraw(std::function<void()> undo) { g_withdrawals.push_back(std::move(undo)); }

void end_run() {
    while (!g_withdrawals.empty()) {
        std::function<void()> undo = std::move(g_withdrawals.back());
        g_withdrawals.pop_back();
        undo();
    }
}

void begin_run() {
    end_run();
    g_token->live = false;
    g_token = std::make_shared<RunToken>();
    auto& call = orvex::sh4::guest_call_hook;
    while (const CallLayer* layer = call.target<CallLayer>()) {
        CallHook previous = layer->previous;
        call = std::move(previous);
    }
    auto& ret = orvex::sh4::guest_call_return_hook;
    while (const ReturnLayer* layer = ret.target<ReturnLayer>()) {
        ReturnHook previous = layer->previous;
        ret = std::move(previous);
    }
}

void chain_call(CallHook body) {
    auto& hook = orvex::sh4::guest_call_hook;
    hook = CallLayer{hook, std::move(body), g_token};
}

void chain_return(ReturnHook body) {
    auto& hook = orvex::sh4::guest_call_return_hook;
    hook = ReturnLayer{hook, std::move(body), g_token};
}

int call_layers() { return count_layers<CallLayer>(orvex::sh4::guest_call_hook); }
int return_layers() { return count_layers<ReturnLayer>(orvex::sh4::guest_call_return_hook); }

}  // namespace tavun::hooks

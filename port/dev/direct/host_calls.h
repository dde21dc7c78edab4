#pragma once

#include <cstdint>
#include <optional>

namespace orvex {
class System;
}

// Guest functions run from the host inside the vertical-blank callback: the CPU context is copied
// aside, the arguments set, the function run to completion with run_guest, and the context put
// back, so that the interrupted guest code resumes as it was; only guest memory keeps the effects.
namespace tavun::direct {

struct GuestArgs {
    std::optional<std::uint32_t> r4, r5, r6, r7;  // unset registers keep their value
    bool reserve_stack = false;                   // r15 lowered by 256
    std::optional<std::uint32_t> pushed;          // r15 lowered by 4 and this word stored there
    bool r5_from_stack = false;                   // r5 = the new r15 + 8
};

// One guest function with its arguments; the context is restored afterwards.
void run_guest_function(orvex::System& machine, std::uint32_t function, const GuestArgs& args);

// The context saved on construction and put back on destruction; the calls in between run with
// run_in_context and keep one another's register effects.
class SavedContext {
public:
    explicit SavedContext(orvex::System& machine);
    ~SavedContext();
    SavedContext(const SavedContext&) = delete;
    SavedContext& operator=(const SavedContext&) = delete;
    void run(std::uint32_t function, const GuestArgs& args);

private:
    orvex::System& machine_;
    unsigned char saved_[296];
};

// True while a guest function runs from here: a vertical blank inside it must not run the
// per-frame steps again.
bool running_guest_function();

}  // namespace tavun::direct

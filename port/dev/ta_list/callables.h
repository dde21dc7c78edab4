#pragma once

#include <functional>
#include <memory>

#include "port/dev/hooks.h"
#include "port/dev/ta_list/shared.h"

// The four callables of the TA list trace. Each is given the hook's previous occupant to call
// first where the caller chains it.
namespace tavun::ta_list {

hooks::CallHook call_hook(orvex::System& machine, std::shared_ptr<Shared> shared, const Settings& settings);
hooks::ReturnHook return_hook(orvex::System& machine, std::shared_ptr<Shared> shared, const Settings& settings);

using SqObserver = std::function<void(u32 pref_address, u32 target, const u32* words)>;
using WriteObserver = std::function<void(u32 address, u64 value, u32 size)>;
SqObserver sq_observer(orvex::System& machine, std::shared_ptr<Shared> shared, const Settings& settings,
                       SqObserver previous);
WriteObserver write_observer(orvex::System& machine, std::shared_ptr<Shared> shared, const Settings& settings,
                             WriteObserver previous);

}  // namespace tavun::ta_list

#pragma once

// Texture memory upload, texture object memory assignment and the release of page slots.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c040ec0);  // upload: r4 = offset, r5 = source, r6 = bytes, r7 = completion
TAVUN_DECLARE(fn_8c03fc10);  // texture object memory: r4 = object, r5-r7 = chunk fields
TAVUN_DECLARE(fn_8c041c40);  // slot release by class: r4 = class, r5 = slot offset
TAVUN_DECLARE(fn_8c041c7a);  // slot release: r4 = slot offset, 5 stack words = class record
TAVUN_DECLARE(fn_8c041d50);  // unlink from a singly linked list: r4 = head word, r5 = node
TAVUN_DECLARE(fn_8c041ff4);  // page by base: r4 = base; the page or 0

}  // namespace orvex::gen

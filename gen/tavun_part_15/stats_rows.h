#pragma once

// The row routines of the statistics tables: each walks the entries x - 1 down to y and draws
// its column of every row (text rows 8, 10, 12, ...). r4 the entries (the average-time columns:
// r4 the play-time table, r5 the entries), then x and y (low bytes).

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0fe810);  // daily date, column 2
TAVUN_DECLARE(fn_8c0fe902);  // daily weekday, column 11
TAVUN_DECLARE(fn_8c0fea38);  // daily plays on chutes of setting 0, column 15
TAVUN_DECLARE(fn_8c0feb10);  // daily plays on other chutes, column 20
TAVUN_DECLARE(fn_8c0febe8);  // daily average play time, column 30
TAVUN_DECLARE(fn_8c0fed4c);  // monthly coin and credit counters, columns 9 to 33
TAVUN_DECLARE(fn_8c0ff088);  // daily coin and credit counters, columns 15 to 35
TAVUN_DECLARE(fn_8c0ff3b4);  // monthly month name, column 2
TAVUN_DECLARE(fn_8c0ff588);  // monthly year, column 5
TAVUN_DECLARE(fn_8c0ff660);  // monthly plays on chutes of setting 0, column 9
TAVUN_DECLARE(fn_8c0ff738);  // monthly plays on other chutes, column 17
TAVUN_DECLARE(fn_8c0ff810);  // monthly average play time, column 30

}  // namespace orvex::gen

#pragma once

// The file-API device of the device layer: cartridge files served through the file API, with
// a composed error message for every failure.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c03c94a);  // no-effect pass
TAVUN_DECLARE(fn_8c03c964);  // dev_set_report
TAVUN_DECLARE(fn_8c03c978);  // dev_size_by_name_in: r4 = name, r5 = directory or 0
TAVUN_DECLARE(fn_8c03c9c8);  // dev_size_by_name: r4 = name
TAVUN_DECLARE(fn_8c03ca26);  // dev_open: r4 = name, r5 = directory or 0, r6 = 0
TAVUN_DECLARE(fn_8c03cab2);  // dev_close
TAVUN_DECLARE(fn_8c03cad0);  // dev_seek: r5 = sectors, r6 = mode; the position after it
TAVUN_DECLARE(fn_8c03caf8);  // dev_seek's join: the position of r8's file
TAVUN_DECLARE(fn_8c03cb02);  // dev_tell
TAVUN_DECLARE(fn_8c03cb5c);  // dev_read_async: r5 = sectors, r6 = destination
TAVUN_DECLARE(fn_8c03cb80);  // dev_read_async's failure join: result 0
TAVUN_DECLARE(fn_8c03cb88);  // dev_read_async's exit: result r9
TAVUN_DECLARE(fn_8c03cb94);  // dev_stop
TAVUN_DECLARE(fn_8c03cbaa);  // dev_status
TAVUN_DECLARE(fn_8c03cbde);  // unit size (2048)
TAVUN_DECLARE(fn_8c03cbe4);  // transfer count
TAVUN_DECLARE(fn_8c03cbf0);  // refused name operation
TAVUN_DECLARE(fn_8c03cc24);  // dev_count_files
TAVUN_DECLARE(fn_8c03cc88);  // existence test
TAVUN_DECLARE(fn_8c03cce6);  // dev_list_files: r4 = first record, r5 = records allowed
TAVUN_DECLARE(fn_8c03cdac);  // fixed value
TAVUN_DECLARE(fn_8c03cdb2);  // take a free record
TAVUN_DECLARE(fn_8c03cdd4);  // free a record
TAVUN_DECLARE(fn_8c03cdde);  // report: r4 = detail
TAVUN_DECLARE(fn_8c03ce34);  // compose: r4 = operation text, r5 = descriptor, r6 = kind

}  // namespace orvex::gen

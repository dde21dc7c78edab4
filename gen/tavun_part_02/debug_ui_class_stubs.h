#pragma once

// The scaffolding routines of the debug UI tool classes in this unit: allocation and release
// stubs, return-zero methods, default initialisers and constructors, constructors and
// destructors.

#include "gen/guest.h"

namespace orvex::gen {

// The timeline.
TAVUN_DECLARE(fn_8c02de94);  // allocation of r4 bytes, recorded for the caller; r0 = block or 0
TAVUN_DECLARE(fn_8c02de9a);  // release of the block r4
TAVUN_DECLARE(fn_8c02dea0);  // r0 = 0
TAVUN_DECLARE(fn_8c02dea4);  // r0 = 0
TAVUN_DECLARE(fn_8c02dea8);  // r0 = 0
TAVUN_DECLARE(fn_8c02deac);  // r0 = 0
TAVUN_DECLARE(fn_8c02deb0);  // r0 = 0
TAVUN_DECLARE(fn_8c02deb4);  // r0 = 0
TAVUN_DECLARE(fn_8c02deb8);  // r0 = 0
TAVUN_DECLARE(fn_8c02debc);  // r0 = 0
TAVUN_DECLARE(fn_8c02dec0);  // r0 = 0
TAVUN_DECLARE(fn_8c02dec4);  // r0 = 0
TAVUN_DECLARE(fn_8c02dec8);  // r0 = 0
TAVUN_DECLARE(fn_8c02decc);  // r0 = 0
TAVUN_DECLARE(fn_8c02ded0);  // r0 = 0
TAVUN_DECLARE(fn_8c02ded4);  // r0 = 0
TAVUN_DECLARE(fn_8c02ded8);  // r0 = 0
TAVUN_DECLARE(fn_8c02dedc);  // default initialiser; r0 = r4
TAVUN_DECLARE(fn_8c02def0);  // default constructor; r0 = r4
TAVUN_DECLARE(fn_8c02e1f0);  // constructor: r5-r7 to the init routine; r0 = r4
TAVUN_DECLARE(fn_8c02e262);  // deleting destructor: r5 = release flag; r0 = r4
TAVUN_DECLARE(fn_8c02e2d4);  // destructor, memory kept; r0 = r4

// The message box.
TAVUN_DECLARE(fn_8c02eb80);  // allocation of r4 bytes, recorded for the caller; r0 = block or 0
TAVUN_DECLARE(fn_8c02eb86);  // release of the block r4
TAVUN_DECLARE(fn_8c02eb8c);  // r0 = 0
TAVUN_DECLARE(fn_8c02eb90);  // r0 = 0
TAVUN_DECLARE(fn_8c02eb94);  // r0 = 0
TAVUN_DECLARE(fn_8c02eb98);  // r0 = 0
TAVUN_DECLARE(fn_8c02eb9c);  // r0 = 0
TAVUN_DECLARE(fn_8c02eba0);  // r0 = 0
TAVUN_DECLARE(fn_8c02eba4);  // r0 = 0
TAVUN_DECLARE(fn_8c02eba8);  // r0 = 0
TAVUN_DECLARE(fn_8c02ebac);  // r0 = 0
TAVUN_DECLARE(fn_8c02ebb0);  // r0 = 0
TAVUN_DECLARE(fn_8c02ebb4);  // r0 = 0
TAVUN_DECLARE(fn_8c02ebb8);  // r0 = 0
TAVUN_DECLARE(fn_8c02ebbc);  // r0 = 0
TAVUN_DECLARE(fn_8c02ebc0);  // r0 = 0
TAVUN_DECLARE(fn_8c02ebc4);  // r0 = 0
TAVUN_DECLARE(fn_8c02ebc8);  // r0 = 0
TAVUN_DECLARE(fn_8c02ebcc);  // r0 = 0
TAVUN_DECLARE(fn_8c02ebd0);  // r0 = 0
TAVUN_DECLARE(fn_8c02ebd4);  // default initialiser; r0 = r4
TAVUN_DECLARE(fn_8c02ebe8);  // default constructor; r0 = r4
TAVUN_DECLARE(fn_8c02ed0c);  // constructor: r5-r7 to the init routine; r0 = r4
TAVUN_DECLARE(fn_8c02ed84);  // deleting destructor: r5 = release flag; r0 = r4
TAVUN_DECLARE(fn_8c02eda6);  // destructor, memory kept; r0 = r4

// The main frame.
TAVUN_DECLARE(fn_8c02f0f8);  // allocation of r4 bytes, recorded for the caller; r0 = block or 0
TAVUN_DECLARE(fn_8c02f0fe);  // release of the block r4
TAVUN_DECLARE(fn_8c02f104);  // r0 = 0
TAVUN_DECLARE(fn_8c02f108);  // r0 = 0
TAVUN_DECLARE(fn_8c02f10c);  // r0 = 0
TAVUN_DECLARE(fn_8c02f110);  // r0 = 0
TAVUN_DECLARE(fn_8c02f114);  // r0 = 0
TAVUN_DECLARE(fn_8c02f118);  // r0 = 0
TAVUN_DECLARE(fn_8c02f11c);  // r0 = 0
TAVUN_DECLARE(fn_8c02f120);  // r0 = 0
TAVUN_DECLARE(fn_8c02f124);  // r0 = 0
TAVUN_DECLARE(fn_8c02f128);  // r0 = 0
TAVUN_DECLARE(fn_8c02f12c);  // r0 = 0
TAVUN_DECLARE(fn_8c02f130);  // r0 = 0
TAVUN_DECLARE(fn_8c02f134);  // r0 = 0
TAVUN_DECLARE(fn_8c02f138);  // r0 = 0
TAVUN_DECLARE(fn_8c02f13c);  // r0 = 0
TAVUN_DECLARE(fn_8c02f140);  // r0 = 0
TAVUN_DECLARE(fn_8c02f144);  // r0 = 0
TAVUN_DECLARE(fn_8c02f148);  // r0 = 0
TAVUN_DECLARE(fn_8c02f14c);  // r0 = 0
TAVUN_DECLARE(fn_8c02f150);  // default initialiser; r0 = r4
TAVUN_DECLARE(fn_8c02f164);  // default constructor; r0 = r4
TAVUN_DECLARE(fn_8c02f1c8);  // constructor: r5-r7 to the init routine; r0 = r4
TAVUN_DECLARE(fn_8c02f1ee);  // deleting destructor: r5 = release flag; r0 = r4
TAVUN_DECLARE(fn_8c02f210);  // destructor, memory kept; r0 = r4

}  // namespace orvex::gen

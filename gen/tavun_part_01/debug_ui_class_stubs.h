#pragma once

// The scaffolding routines of the debug UI tool classes in this unit: allocation and release
// stubs, return-zero methods, default initialisers and constructors, constructors and
// destructors.

#include "gen/guest.h"

namespace orvex::gen {

// The pointer.
TAVUN_DECLARE(fn_8c02cc70);  // allocation of r4 bytes, recorded for the caller; r0 = block or 0
TAVUN_DECLARE(fn_8c02cc76);  // release of the block r4
TAVUN_DECLARE(fn_8c02cc7c);  // r0 = 0
TAVUN_DECLARE(fn_8c02cc80);  // r0 = 0
TAVUN_DECLARE(fn_8c02cc84);  // r0 = 0
TAVUN_DECLARE(fn_8c02cc88);  // r0 = 0
TAVUN_DECLARE(fn_8c02cc8c);  // r0 = 0
TAVUN_DECLARE(fn_8c02cc90);  // r0 = 0
TAVUN_DECLARE(fn_8c02cc94);  // r0 = 0
TAVUN_DECLARE(fn_8c02cc98);  // default initialiser; r0 = r4
TAVUN_DECLARE(fn_8c02ccac);  // default constructor; r0 = r4
TAVUN_DECLARE(fn_8c02cd36);  // constructor: r5-r7 to the init routine; r0 = r4
TAVUN_DECLARE(fn_8c02cd5c);  // deleting destructor: r5 = release flag; r0 = r4
TAVUN_DECLARE(fn_8c02cd7e);  // destructor, memory kept; r0 = r4

// The title bar.
TAVUN_DECLARE(fn_8c02d438);  // release of the block r4
TAVUN_DECLARE(fn_8c02d43e);  // r0 = 0
TAVUN_DECLARE(fn_8c02d442);  // r0 = 0
TAVUN_DECLARE(fn_8c02d446);  // r0 = 0
TAVUN_DECLARE(fn_8c02d44a);  // r0 = 0
TAVUN_DECLARE(fn_8c02d44e);  // r0 = 0
TAVUN_DECLARE(fn_8c02d452);  // r0 = 0
TAVUN_DECLARE(fn_8c02d456);  // r0 = 0
TAVUN_DECLARE(fn_8c02d45a);  // default initialiser; r0 = r4
TAVUN_DECLARE(fn_8c02d46e);  // default constructor; r0 = r4
TAVUN_DECLARE(fn_8c02d4ee);  // constructor: r5-r7 to the init routine; r0 = r4
TAVUN_DECLARE(fn_8c02d50a);  // deleting destructor: r5 = release flag; r0 = r4
TAVUN_DECLARE(fn_8c02d52c);  // destructor, memory kept; r0 = r4

// The push button.
TAVUN_DECLARE(fn_8c02d74c);  // release of the block r4
TAVUN_DECLARE(fn_8c02d752);  // r0 = 0
TAVUN_DECLARE(fn_8c02d756);  // r0 = 0
TAVUN_DECLARE(fn_8c02d75a);  // r0 = 0
TAVUN_DECLARE(fn_8c02d75e);  // r0 = 0
TAVUN_DECLARE(fn_8c02d762);  // r0 = 0
TAVUN_DECLARE(fn_8c02d766);  // r0 = 0
TAVUN_DECLARE(fn_8c02d76a);  // r0 = 0
TAVUN_DECLARE(fn_8c02d76e);  // default initialiser; r0 = r4
TAVUN_DECLARE(fn_8c02d782);  // default constructor; r0 = r4
TAVUN_DECLARE(fn_8c02d7be);  // constructor: r5-r7 to the init routine; r0 = r4
TAVUN_DECLARE(fn_8c02d7da);  // deleting destructor: r5 = release flag; r0 = r4
TAVUN_DECLARE(fn_8c02d7fc);  // destructor, memory kept; r0 = r4

// The text console.
TAVUN_DECLARE(fn_8c02da20);  // release of the block r4
TAVUN_DECLARE(fn_8c02da26);  // r0 = 0
TAVUN_DECLARE(fn_8c02da2a);  // r0 = 0
TAVUN_DECLARE(fn_8c02da2e);  // r0 = 0
TAVUN_DECLARE(fn_8c02da32);  // r0 = 0
TAVUN_DECLARE(fn_8c02da36);  // r0 = 0
TAVUN_DECLARE(fn_8c02da3a);  // r0 = 0
TAVUN_DECLARE(fn_8c02da3e);  // r0 = 0
TAVUN_DECLARE(fn_8c02da42);  // default initialiser; r0 = r4
TAVUN_DECLARE(fn_8c02da56);  // default constructor; r0 = r4
TAVUN_DECLARE(fn_8c02dae8);  // constructor: r5-r7 to the init routine; r0 = r4
TAVUN_DECLARE(fn_8c02db14);  // deleting destructor: r5 = release flag; r0 = r4
TAVUN_DECLARE(fn_8c02db36);  // destructor, memory kept; r0 = r4

}  // namespace orvex::gen

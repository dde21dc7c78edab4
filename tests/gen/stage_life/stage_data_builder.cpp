// The stage tests' builder of synthetic stage data, compiled into this executable too.
#include "tests/gen/stage/stage_fixture.cpp"

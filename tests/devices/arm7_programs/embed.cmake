# Writes a C++ header holding an assembled ARM program image and its text labels.
# Inputs: NAME, BIN (flat image), SYM (nm listing), OUT (header path).
file(READ ${BIN} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(STRINGS ${SYM} lines)
set(labels "")
foreach(line ${lines})
  if(line MATCHES "^([0-9a-f]+) [tT] ([A-Za-z_][A-Za-z0-9_]*)$")
    string(APPEND labels "    {\"${CMAKE_MATCH_2}\", 0x${CMAKE_MATCH_1}u},\n")
  endif()
endforeach()
file(WRITE ${OUT} "// Generated from ${NAME}.s; do not edit.
#pragma once
#include \"tests/devices/arm7_program.h\"
namespace arm7_programs {
inline constexpr unsigned char k${NAME}_image[] = {${bytes}};
inline constexpr ArmLabel k${NAME}_labels[] = {
${labels}};
inline constexpr ArmProgram k${NAME}{\"${NAME}\", k${NAME}_image, sizeof k${NAME}_image,
                                     k${NAME}_labels, sizeof k${NAME}_labels / sizeof(ArmLabel)};
}  // namespace arm7_programs
")

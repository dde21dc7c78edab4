# ARM7 test programs: assembly sources assembled at build time with the ARM cross assembler into a
# flat image at address 0, then embedded, with their label addresses, in a generated header.
find_program(ARM_AS arm-none-eabi-as)
find_program(ARM_OBJCOPY arm-none-eabi-objcopy)
find_program(ARM_NM arm-none-eabi-nm)
if(NOT ARM_AS OR NOT ARM_OBJCOPY OR NOT ARM_NM)
  message(FATAL_ERROR "arm-none-eabi-as/objcopy/nm not found: the ARM7 test programs need the "
                      "package binutils-arm-none-eabi (see scripts/packages.txt)")
endif()
set(ARM7_PROGRAMS_DIR ${CMAKE_CURRENT_LIST_DIR})

# arm7_program(TARGET NAME [DIR]): assembles NAME.s from DIR (default: this folder) and adds the
# header "arm7_program_NAME.h" (namespace arm7_programs, constant kNAME) to TARGET.
function(arm7_program target name)
  set(dir ${ARM7_PROGRAMS_DIR})
  if(ARGC GREATER 2)
    set(dir ${ARGV2})
  endif()
  set(out ${CMAKE_CURRENT_BINARY_DIR}/arm7_programs)
  set(src ${dir}/${name}.s)
  set(header ${out}/arm7_program_${name}.h)
  file(MAKE_DIRECTORY ${out})
  add_custom_command(OUTPUT ${header}
    COMMAND ${ARM_AS} -march=armv4 --no-warn -I ${ARM7_PROGRAMS_DIR} -o ${out}/${name}.o ${src}
    COMMAND ${ARM_OBJCOPY} -O binary -j .text ${out}/${name}.o ${out}/${name}.bin
    COMMAND ${ARM_NM} ${out}/${name}.o > ${out}/${name}.sym
    COMMAND ${CMAKE_COMMAND} -DNAME=${name} -DBIN=${out}/${name}.bin -DSYM=${out}/${name}.sym
            -DOUT=${header} -P ${ARM7_PROGRAMS_DIR}/embed.cmake
    DEPENDS ${src} ${ARM7_PROGRAMS_DIR}/common.inc ${ARM7_PROGRAMS_DIR}/embed.cmake
    VERBATIM)
  target_sources(${target} PRIVATE ${header})
  target_include_directories(${target} PRIVATE ${out})
endfunction()

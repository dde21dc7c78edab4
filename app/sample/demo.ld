/* The demo title: demo.s from 0x8cf00000 (its entries at fixed offsets), then the scene's C
 * code and data in one image; zeroed data is part of the image, so nothing relies on the
 * loader clearing memory. */
OUTPUT_FORMAT("elf32-sh-linux")
ENTRY(demo_start)
SECTIONS {
  . = 0x8cf00000;
  .text : { *demo.o(.text) *(.text*) }
  .rodata : { *(.rodata*) }
  .data : { *(.data*) *(.bss*) *(COMMON) }
  /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame*) *(.gnu.attributes) }
}

@ A counting loop with a fast interrupt handler that counts its entries in the FIQ r9, copies the
@ latched level into r8 and acknowledges only when the FIQ r12 is not zero. Also two ways for
@ the core to stop itself, entered by setting pc to their labels.
        .include "common.inc"

        b       start                   @ 0x00
        .rept 6
        b       .
        .endr
fiq:                                    @ 0x1c
        add     r9, r9, #1
        ldr     r10, =REGS + 0x2d00
        ldr     r8, [r10]
        cmp     r12, #0
        strne   r12, [r10, #4]          @ acknowledge
        subs    pc, lr, #4

start:  msr     cpsr_c, #0x13           @ Supervisor, FIQ enabled
spin:   add     r0, r0, #1
        b       spin

stop_by_reset:                          @ the driver holds itself through the ARM reset register
        ldr     r2, =REGS + 0x2c00
        mov     r1, #1
        str     r1, [r2]
        mov     r0, #2
        b       .

stop_by_mode:                           @ an invalid mode number stops the core
        mov     r0, #1
        msr     cpsr_c, #0xd4
        mov     r0, #2
        b       .
        .ltorg

! A small guest program: it turns on the vertical-blank interrupt, counts vblanks in its
! interrupt handler and does one frame's work per vblank. Each entry is one behaviour; the
! translated rows in sample_unit.cpp stand for the entries, and everything they call runs
! through the interpreter. The entry at 0xc0, the one demo.toml starts, draws the scene of
! scene.c.
	.text
	.little

! 0x00: frames forever.
	.org 0x00
	.global demo_start
demo_start:
	mov.l .Linit0,r0
	jsr @r0
	nop
1:	mov #0,r4
	mov.l .Lframe0,r0
	jsr @r0
	nop
	bra 1b
	nop
	.align 2
.Linit0:	.long demo_init
.Lframe0:	.long demo_frame

! 0x20: asks the system block for a soft reset at frame 30.
	.org 0x20
	.global demo_reset
demo_reset:
	mov.l .Linit1,r0
	jsr @r0
	nop
1:	mov #1,r4
	mov.l .Lframe1,r0
	jsr @r0
	nop
	bra 1b
	nop
	.align 2
.Linit1:	.long demo_init
.Lframe1:	.long demo_frame

! 0x40: writes one block of display-list data at frame 5 and renders it.
	.org 0x40
	.global demo_ta
demo_ta:
	mov.l .Linit2,r0
	jsr @r0
	nop
1:	mov #2,r4
	mov.l .Lframe2,r0
	jsr @r0
	nop
	bra 1b
	nop
	.align 2
.Linit2:	.long demo_init
.Lframe2:	.long demo_frame

! 0x60: an instruction word no SH-4 decodes.
	.org 0x60
	.global demo_fault
demo_fault:
	.word 0xfffd

! 0x80: returns at once.
	.org 0x80
	.global demo_return
demo_return:
	rts
	nop

! 0xa0: reads an address where nothing answers at frame 3.
	.org 0xa0
	.global demo_unmapped
demo_unmapped:
	mov.l .Linit3,r0
	jsr @r0
	nop
1:	mov #3,r4
	mov.l .Lframe3,r0
	jsr @r0
	nop
	bra 1b
	nop
	.align 2
.Linit3:	.long demo_init
.Lframe3:	.long demo_frame

! 0xc0: the scene of scene.c, one frame of it per vblank.
	.org 0xc0
	.global demo_scene
demo_scene:
	mov.l .Linit4,r0
	jsr @r0
	nop
1:	mov #4,r4
	mov.l .Lframe4,r0
	jsr @r0
	nop
	bra 1b
	nop
	.align 2
.Linit4:	.long demo_init
.Lframe4:	.long demo_frame

! Vectors at 0x1000, the interrupt handler and the code the entries call.
	.org 0x100
demo_init:
	mov.l .Lvbr,r0
	ldc r0,vbr
	mov.l .Liml6,r1
	mov #8,r0                 ! vblank-in at level 6
	mov.l r0,@r1
	mov.l .Lsr_run,r0         ! privileged, bank 0, interrupts unmasked
	ldc r0,sr
	rts
	nop

	.align 2
.Lvbr:	.long vectors
.Liml6:	.long 0xa05f6930
.Lsr_run:	.long 0x40000000

! r4: 0 plain, 1 soft reset at frame 30, 2 a display list rendered at frame 5, 3 an
! unmapped read at frame 3, 4 a frame of the scene.
	.org 0x140
demo_frame:
	mov.l .Lcount,r1
	mov.l @r1,r2
1:	mov.l @r1,r0              ! sleep until the next vblank
	cmp/eq r0,r2
	bf 4f
	sleep
	bra 1b
	nop
4:	mov #4,r5
	cmp/eq r5,r4
	bf 6f
	mov.l .Lscene,r1          ! returns to our caller
	jmp @r1
	nop
6:	mov #1,r5
	cmp/eq r5,r4
	bf 2f
	mov #30,r5
	cmp/eq r5,r0
	bf 9f
	mov.l .Lsfres,r1
	mov.w .Lreset_code,r0
	mov.l r0,@r1
	bra 9f
	nop
2:	mov #2,r5
	cmp/eq r5,r4
	bf 5f
	mov #5,r5
	cmp/eq r5,r0
	bf 9f
	mov.l .Llist_init,r1      ! a new display list ...
	mov.l .Lstart_bit,r0
	mov.l r0,@r1
	mov.l .Lfifo,r1           ! ... of one end-of-list block ...
	mov #0,r0
	mov #8,r5
3:	mov.l r0,@r1
	dt r5
	bf/s 3b
	add #4,r1
	mov.l .Lstart_render,r1   ! ... rendered
	mov.l r0,@r1
	bra 9f
	nop
5:	mov #3,r5
	cmp/eq r5,r4
	bf 9f
	mov #3,r5
	cmp/eq r5,r0
	bf 9f
	mov.l .Lnowhere,r1
	mov.l @r1,r0
9:	rts
	nop

	.align 2
.Lcount:	.long vblank_count
.Lsfres:	.long 0xa05f6890
.Lfifo:	.long 0xb0000000
.Llist_init:	.long 0xa05f8144
.Lstart_bit:	.long 0x80000000
.Lstart_render:	.long 0xa05f8014
.Lnowhere:	.long 0xb8000000
.Lscene:	.long scene_call
.Lreset_code:	.word 0x7611

! scene_frame on a stack of its own: the caller's r15 and pr are kept in scene_saved.
	.align 2
scene_call:
	mov.l .Lsaved,r1
	mov.l r15,@r1
	sts pr,r0
	mov.l r0,@(4,r1)
	mov.l .Lstack,r15
	mov.l .Lscene_frame,r0
	jsr @r0
	nop
	mov.l .Lsaved,r1
	mov.l @r1,r15
	mov.l @(4,r1),r0
	lds r0,pr
	rts
	nop

	.align 2
.Lsaved:	.long scene_saved
.Lstack:	.long 0x8cff0000
.Lscene_frame:	.long scene_frame
scene_saved:	.long 0, 0

	.align 2
	.global vblank_count
vblank_count:	.long 0

	.org 0x1000
vectors:
	.org 0x1600
irq_handler:
	mov.l .Listnrm,r1         ! acknowledge what is pending
	mov.l @r1,r0
	mov.l r0,@r1
	mov.l .Lcount2,r1
	mov.l @r1,r0
	add #1,r0
	rte
	mov.l r0,@r1

	.align 2
.Listnrm:	.long 0xa05f6900
.Lcount2:	.long vblank_count

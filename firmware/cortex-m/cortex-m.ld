/* The sections of a Cortex-M image: the vector table at the start of flash, code and read-only
 * data after it, initialised data loaded from flash into RAM, then zeroed data, and the stack at
 * the top of RAM. A board's script defines the MEMORY regions FLASH and RAM and includes this
 * one (see mps2-an385.ld). */
ENTRY(reset_handler)

SECTIONS
{
    .text : {
        KEEP(*(.vectors))
        *(.text .text.*)
        *(.rodata .rodata.*)
        . = ALIGN(4);
    } > FLASH

    /* The unwinding tables that the C library's objects may carry. */
    .ARM.exidx : {
        *(.ARM.exidx* .gnu.linkonce.armexidx.*)
    } > FLASH

    .init_array : {
        . = ALIGN(4);
        __init_array_start = .;
        KEEP(*(SORT(.init_array.*)))
        KEEP(*(.init_array))
        __init_array_end = .;
    } > FLASH

    .data : {
        . = ALIGN(4);
        __data_start__ = .;
        *(.data .data.*)
        . = ALIGN(4);
        __data_end__ = .;
    } > RAM AT > FLASH
    __data_load__ = LOADADDR(.data);

    .bss (NOLOAD) : {
        . = ALIGN(4);
        __bss_start__ = .;
        *(.bss .bss.* COMMON)
        . = ALIGN(4);
        __bss_end__ = .;
    } > RAM

    __stack_top__ = ORIGIN(RAM) + LENGTH(RAM);
    /* Room left for the stack, checked when linking. */
    ASSERT(__stack_top__ - __bss_end__ >= 4096, "less than 4 KB of RAM left for the stack")

    /DISCARD/ : { *(.ARM.attributes) }
}

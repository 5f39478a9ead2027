/* ARM MPS2 with the AN386 image (Cortex-M4 with FPU), QEMU's -M mps2-an386: the memory map of
 * the AN385. */
MEMORY
{
    FLASH (rx) : ORIGIN = 0x00000000, LENGTH = 4M
    RAM (rwx) : ORIGIN = 0x20000000, LENGTH = 4M
}
INCLUDE cortex-m.ld

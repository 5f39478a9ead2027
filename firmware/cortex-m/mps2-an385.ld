/* ARM MPS2 with the AN385 image (Cortex-M3), as QEMU's -M mps2-an385 emulates it: the code in the
 * 4 MB SSRAM at 0, data in the 4 MB SSRAM at 0x20000000. */
MEMORY
{
    FLASH (rx) : ORIGIN = 0x00000000, LENGTH = 4M
    RAM (rwx) : ORIGIN = 0x20000000, LENGTH = 4M
}
INCLUDE cortex-m.ld

#include "semihosting.h"

namespace {

// The operation numbers and stop reasons of the ARM semihosting interface.
constexpr uint32_t sys_write0 = 0x04;
constexpr uint32_t sys_exit = 0x18;
constexpr uint32_t application_exit = 0x20026;
constexpr uint32_t run_time_error = 0x20023;

// On M-profile cores a semihosting call is BKPT 0xAB with the operation in r0 and its argument
// in r1; the result comes back in r0.
uint32_t call(uint32_t operation, const void* argument) {
    register uint32_t r0 __asm__("r0") = operation;
    register const void* r1 __asm__("r1") = argument;
    __asm__ volatile("bkpt 0xAB" : "+r"(r0) : "r"(r1) : "memory");
    return r0;
}

}  // namespace

namespace semihosting {

void write(const char* text) {
    call(sys_write0, text);
}

void exit(int status) {
    // On 32-bit cores SYS_EXIT takes the reason itself in r1, not a block.
    const uint32_t reason = status == 0 ? application_exit : run_time_error;
    call(sys_exit, reinterpret_cast<const void*>(static_cast<uintptr_t>(reason)));
    for (;;) {
    }
}

}  // namespace semihosting

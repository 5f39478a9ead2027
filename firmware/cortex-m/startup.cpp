// Start-up code for Cortex-M cores: the vector table, and the reset handler that copies the
// initialised data from flash, clears the rest, runs the static constructors and calls main.
// When main returns, its status ends the program through semihosting (semihosting.h). Every
// other exception ends it too, with a line naming it, so that a fault under a debugger or an
// emulator stops the run instead of hanging it. The symbols come from cortex-m.ld.
#include <cstddef>
#include <cstdint>

#include "semihosting.h"

extern "C" {
extern uint32_t __data_load__[];
extern uint32_t __data_start__[];
extern uint32_t __data_end__[];
extern uint32_t __bss_start__[];
extern uint32_t __bss_end__[];
extern uint32_t __stack_top__[];
using Constructor = void (*)();
extern Constructor __init_array_start[];
extern Constructor __init_array_end[];

int main();
[[noreturn]] void reset_handler();
}

namespace {

// Word loops of their own rather than the C library's memcpy and memset: the C library may
// expect what it is about to set up.
void copy_words(uint32_t* to, const uint32_t* from, const uint32_t* end) {
    while (to != end) {
        *to++ = *from++;
    }
}

void clear_words(uint32_t* to, const uint32_t* end) {
    while (to != end) {
        *to++ = 0;
    }
}

[[noreturn]] void stop_on(const char* what) {
    semihosting::write("firmware: ");
    semihosting::write(what);
    semihosting::write("\n");
    semihosting::exit(1);
}

[[noreturn]] void on_nmi() {
    stop_on("non-maskable interrupt");
}
[[noreturn]] void on_hard_fault() {
    stop_on("hard fault");
}
[[noreturn]] void on_other_exception() {
    stop_on("unexpected exception or interrupt");
}

using Handler = void (*)();

// The initial stack pointer, then the handlers: reset, NMI, hard fault, the configurable faults
// of ARMv7-M (reserved on ARMv6-M), SVCall, debug monitor, PendSV, SysTick, and the first
// external interrupts. An image that needs its own interrupt handlers puts a table of its own
// in .vectors instead.
constexpr size_t vector_count = 16 + 32;

struct VectorTable {
    uint32_t* stack_top;
    Handler handlers[vector_count - 1];
};

constexpr VectorTable make_vector_table() {
    VectorTable table{__stack_top__, {}};
    for (Handler& handler : table.handlers) {
        handler = on_other_exception;
    }
    table.handlers[0] = reset_handler;
    table.handlers[1] = on_nmi;
    table.handlers[2] = on_hard_fault;
    return table;
}

}  // namespace

__attribute__((section(".vectors"), used)) const VectorTable vector_table = make_vector_table();

extern "C" void reset_handler() {
#if defined(__ARM_FP)
    // Code built for a floating-point unit needs it on: full access for coprocessors 10 and 11.
    volatile uint32_t& cpacr = *reinterpret_cast<volatile uint32_t*>(0xE000ED88u);
    cpacr = cpacr | (0xFu << 20);
    __asm__ volatile("dsb\n\tisb" ::: "memory");
#endif
    copy_words(__data_start__, __data_load__, __data_end__);
    clear_words(__bss_start__, __bss_end__);
    for (Constructor* c = __init_array_start; c != __init_array_end; ++c) {
        (*c)();
    }
    // Start-up code is what calls main, which ISO C++ leaves to the implementation.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
    semihosting::exit(main());
#pragma GCC diagnostic pop
}

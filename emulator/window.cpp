#include "window.h"

int run_window(const EmulatorOptions&, const EmulatorHandlers&) {
    return 1;
}

#include "headless.h"

bool read_headless_request(HeadlessRequest&, std::string&) {
    return true;
}

int run_headless(const EmulatorOptions&, const EmulatorHandlers&, const HeadlessRequest&) {
    return 1;
}

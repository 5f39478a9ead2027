// The picture set on a Cortex-M board: its digest lines through semihosting, then a normal exit.
#include "picture_set.h"
#include "semihosting.h"

int main() {
    report_picture_digests(semihosting::write);
    return 0;
}

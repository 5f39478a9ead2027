// The golden-picture check: a new frame compared with a stored PBM reference, the way
// display-snapshot --check and the emulator's headless check report it.
#pragma once

#include <string>

#include "pbm.h"

struct ReferenceCheck {
    // The first word of every line printed: the program's name.
    std::string program;
    // The command that rewrites the reference with the new frame, printed with every
    // failure, e.g. "DISPLAY_EMULATOR_UPDATE=1 ./app".
    std::string update_command;
};

enum class ReferenceMatch { equal, differs, unusable };

// Equal: one line on standard output. Differs: the count of differing pixels of each
// kind, their bounding box, the difference picture written beside the reference and the
// update command, on standard output. Unusable (a reference that cannot be read or has
// another size, a difference picture that cannot be written): one line on standard error.
ReferenceMatch check_against_reference(const std::string& reference_path, const BitPicture& frame,
                                       const ReferenceCheck& check);

// REF.pbm's difference picture: REF.diff.png.
std::string difference_picture_path(const std::string& reference_path);

// Removes REF.diff.png, if there is one: once the frame equals the reference or the
// reference has been rewritten, an old difference picture is wrong and must not be
// committed by mistake.
void remove_difference_picture(const std::string& reference_path);

// Under CI (the variable CI set to anything but "", "0" or "false", as CI services set it)
// a missing reference is a failure, not one to record: a run whose references were never
// committed must not pass.
bool missing_references_fail();

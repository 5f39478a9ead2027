/*
 * Chooses the format by the path's extension: .png gets the coloured panel picture at the look's
 * zoom, any other name the bare bits.
 */
#include "panel_file.h"

#include "png_file.h"

bool write_panel_file(const std::string& path, const BitPicture& frame, const PanelLook& look,
                      std::string& error) {
    if (!has_extension(path, ".png")) {
        return write_pbm_file(path, frame, error);
    }
    return write_png_file(path, panel_image(frame.bits.data(), frame.width, frame.height, look),
                          frame.width * look.zoom, frame.height * look.zoom, error);
}

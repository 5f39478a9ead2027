// Fonts of any size built from ASCII-art glyphs, for tests: '#' lit, '.' dark.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "text/font.h"

class PictureFont {
  public:
    PictureFont(int16_t ascent, int16_t descent) : ascent_(ascent), descent_(descent) {}

    // Adds a glyph; glyphs must come in rising code-point order.
    PictureFont& glyph(uint32_t code_point, int16_t x_offset, int16_t y_offset, int16_t advance,
                       const std::vector<std::string>& rows) {
        FontGlyph glyph{code_point,
                        static_cast<uint32_t>(bits_.size()),
                        static_cast<uint8_t>(rows.empty() ? 0 : rows[0].size()),
                        static_cast<uint8_t>(rows.size()),
                        x_offset,
                        y_offset,
                        advance};
        for (const std::string& row : rows) {
            for (char c : row) {
                bits_.push_back(c == '#');
            }
        }
        glyphs_.push_back(glyph);
        return *this;
    }

    PictureFont& default_glyph(int32_t index) {
        default_ = index;
        return *this;
    }

    // The font; it stays valid while this object lives and gains no glyphs.
    const Font& font() {
        bytes_.assign((bits_.size() + 7) / 8 + 1, 0);
        for (size_t i = 0; i < bits_.size(); ++i) {
            if (bits_[i]) {
                bytes_[i / 8] |= static_cast<uint8_t>(0x80u >> (i % 8));
            }
        }
        font_ = Font{glyphs_.data(), static_cast<uint32_t>(glyphs_.size()),
                     bytes_.data(),  ascent_,
                     descent_,       default_};
        return font_;
    }

  private:
    int16_t ascent_;
    int16_t descent_;
    int32_t default_ = -1;
    std::vector<bool> bits_;
    std::vector<uint8_t> bytes_;
    std::vector<FontGlyph> glyphs_;
    Font font_{};
};

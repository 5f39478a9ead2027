// PCF fonts: the binary bitmap fonts of X11 (Debian ships them gzipped, as .pcf.gz).
//
// A PCF file is a table of contents and tables it points to: properties, metrics, bitmaps,
// encodings and accelerators among them, each with a format word that gives its byte order, its
// bit order, the padding of bitmap rows and the unit the rows are stored in.
#pragma once

#include <cstddef>
#include <string>

#include "bitmap_font.h"

bool looks_like_gzip(const std::string& bytes);
// Unpacks gzip data, refusing damaged data and data that unpacks to more than `limit` bytes.
bool gunzip(const std::string& packed, std::size_t limit, std::string& bytes, std::string& error);

bool looks_like_pcf(const std::string& bytes);
// Parses a whole PCF file: every offset, count and size is checked against the file before it is
// used, so a damaged file is refused with a reason (naming the table and the byte offset) and
// asks for no more memory than the file's own size allows.
bool parse_pcf(const std::string& bytes, BitmapFont& font, std::string& error);

#!/bin/sh
# bdf-to-font holds a small multiple of its input: a 16 MB BDF font of 95,000 glyphs converts with
# the address space limited to 100 MB (the program, its libraries and about 5 times the file).
# Usage: bdf_memory_check.sh BDF_TO_FONT WORK_DIR
set -eu
tool=$1
work=$2
rm -rf "$work" && mkdir -p "$work"
python3 - "$work/large.bdf" <<'PY'
import sys
count = 95000
row = "\n".join(["A5A5"] * 16)
with open(sys.argv[1], "w") as f:
    f.write("STARTFONT 2.1\nFONT large\nSIZE 16 75 75\nFONTBOUNDINGBOX 16 16 0 -2\nCHARS %d\n" % count)
    for i in range(count):
        f.write("STARTCHAR g%d\nENCODING %d\nDWIDTH 16 0\nBBX 16 16 0 -2\nBITMAP\n%s\nENDCHAR\n"
                % (i, i + 32, row))
    f.write("ENDFONT\n")
PY
if ! (ulimit -v 102400 && "$tool" --any-size --output "$work/large.h" "$work/large.bdf"); then
  echo "bdf-to-font ran out of 100 MB of address space on a 16 MB font" >&2
  exit 1
fi
grep -q "inline constexpr Font font_large = {font_large_glyphs, 95000," "$work/large.h"
rm -rf "$work"

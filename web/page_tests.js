// The page's own tests, run inside the loaded page by tests/web/browser_test.py:
//   runPageTests(scenePage) -> {passed, failures}
// They cover the helpers of page.js and the module's bridge: the address fragment, the
// places of diagnostics, PNG icons made PBM, icons found by file name, and the limits that
// keep a huge or endless paste from freezing the page.
"use strict";

function runPageTests(page) {
  const failures = [];
  let passed = 0;
  const check = (what, actual, expected) => {
    const a = JSON.stringify(actual);
    const e = JSON.stringify(expected);
    if (a === e) {
      ++passed;
    } else {
      failures.push(what + ": got " + a.slice(0, 200) + ", expected " + e.slice(0, 200));
    }
  };
  const scene = page.scene;
  const bytes = (text) => new TextEncoder().encode(text);

  // A link keeps every scene as it was, whatever its characters.
  for (const text of ["", "size 10 10\n", 'draw_string 1 1 "a#b%c&d=e?f" 0\n', "é 😀 \t\r\n\\"]) {
    check("fragment of " + JSON.stringify(text),
          SceneText.sceneOfFragment(SceneText.fragmentOf(text)), text);
  }
  check("a fragment of something else", SceneText.sceneOfFragment("#top"), null);
  check("a damaged fragment", SceneText.sceneOfFragment("#scene=%E0%A4%A"), null);

  check("place of a diagnostic", SceneText.placeOf("12:5: unknown operation \"x\""),
        {line: 12, column: 5, message: "unknown operation \"x\""});
  check("place of a line that is none", SceneText.placeOf("scene: cannot read"), null);

  // Columns count UTF-8 bytes; a text area counts UTF-16 units.
  const text = "ab\né😀x\nlast";
  const places = [[1, 1, 0], [1, 3, 2], [2, 1, 3], [2, 3, 4], [2, 7, 6], [2, 8, 7], [2, 99, 7],
                  [3, 2, 9], [9, 1, text.length]];
  for (const [line, column, offset] of places) {
    check("offset of " + line + ":" + column, SceneText.offsetOf(text, line, column), offset);
  }
  check("lines of a text", SceneText.lineCount("a\nb\n"), 3);

  // A PNG's pixels made PBM as image-to-bitmap makes them: grey over white below 128 is lit.
  const rgba = new Uint8Array(4 * 9 * 2).fill(255);  // white, opaque
  const paint = (x, y, r, g, b, a) => rgba.set([r, g, b, a], 4 * (y * 9 + x));
  paint(0, 0, 0, 0, 0, 255);      // black: lit
  paint(1, 0, 0, 0, 0, 0);        // transparent black: white over white, dark
  paint(2, 0, 0, 0, 0, 128);      // half-transparent black: grey 127, lit
  paint(3, 0, 0, 0, 0, 127);      // a little more transparent: grey 128, dark
  paint(4, 0, 127, 127, 127, 255);  // grey 127: lit
  paint(5, 0, 128, 128, 128, 255);  // grey 128: dark
  paint(8, 1, 255, 0, 0, 255);    // red: grey 76, lit; the ninth column, in the next byte
  check("PBM of an RGBA picture", [...SceneText.pbmOfRgba(rgba, 9, 2)],
        [...bytes("P4\n9 2\n"), 0b10101000, 0, 0, 0x80]);

  check("largest zoom of a small panel", SceneText.largestZoom(128, 64), 16);
  check("largest zoom of the largest panel", SceneText.largestZoom(4096, 100), 1);

  // Icons: found by the path the scene writes, or by its last part; the rows as PBM's.
  scene.setFile("mine.pbm", bytes("P1\n9 1\n1 0 0 0 0 0 0 0 1\n"));
  check("an icon named by its file name",
        [scene.parseAndDraw('size 9 1\ndraw_bitmap 0 0 "deep/folder/mine.pbm"'),
         [...scene.bits()]],
        [[], [0x80, 0x80]]);
  scene.setFile("mine.pbm", new Uint8Array(0));
  check("a forgotten icon", scene.parseAndDraw('draw_bitmap 0 0 "mine.pbm"'),
        ["1:17: mine.pbm: no such icon: choose or drop a PBM or PNG file of that name"]);
  scene.setFile("bad.pbm", bytes("P4\n8 8\n"));
  check("an icon that is no PBM file", scene.parseAndDraw('draw_bitmap 0 0 "bad.pbm"').length, 1);
  scene.setFile("bad.pbm", new Uint8Array(0));

  // The panel's picture: the theme's colours, zoom, and the grid in each block's last column.
  scene.parseAndDraw("size 2 1\nset_pixel 0 0");
  const image = scene.panelImage(0, 3, true);
  check("panel picture at zoom 3 with the grid",
        [image.length, [...image.slice(0, 4)], [...image.slice(8, 12)], [...image.slice(12, 16)]],
        [4 * 6 * 3, [255, 255, 255, 255], [0, 0, 0, 255], [0, 0, 0, 255]]);

  const many = scene.parseAndDraw("oops\n".repeat(30));
  check("diagnostics stop after 20", [many.length, many[20]],
        [21, "21:1: stopping after 20 problems"]);
  check("a scene with problems keeps the last good picture", [scene.width(), scene.height()],
        [2, 1]);

  // The limits of a scene file: 4 MiB at most, however the text is cut into lines.
  const mebibytes = 4 << 20;
  check("a scene of 4 MiB", scene.parseAndDraw("#".repeat(mebibytes)), []);
  check("a scene larger than 4 MiB", scene.parseAndDraw("#".repeat(mebibytes + 1)),
        ["1:1: the scene is larger than 4 MiB, the most a scene file may hold"]);
  const endless = scene.parseAndDraw("draw_line " + "1 ".repeat(mebibytes / 2 - 8));
  check("an endless line", [endless.length, endless[0].startsWith("1:19: draw_line takes x0 y0")],
        [1, true]);

  // $command: what the emulator's terminal holds.
  scene.setCommandLine("HI");
  scene.parseAndDraw("size 12 8\ndraw_string 0 0 $command 0");
  const lit = [...scene.bits()].some((byte) => byte !== 0);
  scene.setCommandLine("");
  scene.parseAndDraw("size 12 8\ndraw_string 0 0 $command 0");
  check("$command drawn, then empty", [lit, [...scene.bits()].some((byte) => byte !== 0)],
        [true, false]);

  return {passed, failures};
}

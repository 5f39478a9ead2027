// The scene editor: the text on the left is parsed and drawn by the module (the scene and
// drawing libraries compiled to WebAssembly) as it is typed; the panel, its diagnostics and
// its C++ follow. Everything the page needs comes with it: after it has loaded it asks the
// network for nothing.
"use strict";

// Pure helpers, kept apart from the page so that the page's tests can call them.
const SceneText = {
  fragmentKey: "scene=",
  // Longer scenes stay out of the address: a link is for sharing a picture, not a file.
  longestFragmentScene: 32768,
  // A text area lays out a long text in seconds: the C++ beyond this is downloaded, not shown.
  longestShownCpp: 262144,
  // Scenes beyond this are drawn once typing pauses rather than every frame.
  longestLiveScene: 262144,

  fragmentOf(text) {
    return "#" + this.fragmentKey + encodeURIComponent(text);
  },

  // The scene a fragment holds, or null for one that holds none.
  sceneOfFragment(hash) {
    const body = hash.startsWith("#") ? hash.slice(1) : hash;
    if (!body.startsWith(this.fragmentKey)) {
      return null;
    }
    try {
      return decodeURIComponent(body.slice(this.fragmentKey.length));
    } catch (error) {
      return null;  // a damaged link: the page opens as without one
    }
  },

  // {line, column, message} of a diagnostic "LINE:COLUMN: message".
  placeOf(diagnostic) {
    const match = /^(\d+):(\d+): (.*)$/s.exec(diagnostic);
    return match ? {line: Number(match[1]), column: Number(match[2]), message: match[3]} : null;
  },

  // The offset in text (UTF-16 units, as a text area counts) of line `line` and byte column
  // `column` (both from 1, the column counting UTF-8 bytes as the parser does).
  offsetOf(text, line, column) {
    let start = 0;
    for (let l = 1; l < line; ++l) {
      const end = text.indexOf("\n", start);
      if (end < 0) {
        return text.length;
      }
      start = end + 1;
    }
    let bytes = 1;
    let i = start;
    while (i < text.length && text[i] !== "\n" && bytes < column) {
      const code = text.codePointAt(i);
      bytes += code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
      i += code >= 0x10000 ? 2 : 1;
    }
    return i;
  },

  lineCount(text) {
    let lines = 1;
    for (let i = text.indexOf("\n"); i >= 0; i = text.indexOf("\n", i + 1)) {
      ++lines;
    }
    return lines;
  },

  // A binary PBM file of an RGBA picture, lit (a 1 bit) where the pixel's grey level over
  // white is below 128, as image-to-bitmap reads a PNG: grey = (299 r + 587 g + 114 b) / 1000,
  // each channel first composited over white as (c a + 255 (255 - a)) / 255, both rounded.
  pbmOfRgba(rgba, width, height) {
    const header = new TextEncoder().encode("P4\n" + width + " " + height + "\n");
    const rowBytes = (width + 7) >> 3;
    const file = new Uint8Array(header.length + rowBytes * height);
    file.set(header);
    const overWhite = (c, a) => Math.floor((c * a + 255 * (255 - a) + 127) / 255);
    for (let y = 0; y < height; ++y) {
      for (let x = 0; x < width; ++x) {
        const p = 4 * (y * width + x);
        const a = rgba[p + 3];
        const grey = Math.floor((299 * overWhite(rgba[p], a) + 587 * overWhite(rgba[p + 1], a) +
                                 114 * overWhite(rgba[p + 2], a) + 500) / 1000);
        if (grey < 128) {
          file[header.length + y * rowBytes + (x >> 3)] |= 0x80 >> (x & 7);
        }
      }
    }
    return file;
  },

  // The largest zoom at which the panel's picture stays within a canvas the browser draws
  // quickly: 4096 pixels on a side, and at most 16.
  largestZoom(width, height) {
    return Math.max(1, Math.min(16, Math.floor(4096 / Math.max(width, height))));
  },

  base64Of(bytes) {
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text);
  },

  bytesOfBase64(text) {
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) {
      bytes[i] = binary.charCodeAt(i);
    }
    return bytes;
  },
};

// The module's functions with the copying of strings and bytes in and out.
class SceneModule {
  constructor(module) {
    this.module = module;
    this.encoder = new TextEncoder();
  }

  putBytes(bytes) {
    const address = this.module._page_text_buffer(bytes.length);
    this.module.HEAPU8.set(bytes, address);
  }

  putText(text) {
    this.putBytes(this.encoder.encode(text));
  }

  string(address) {
    return this.module.UTF8ToString(address);
  }

  bytes(address, length) {
    return this.module.HEAPU8.slice(address, address + length);
  }

  // Calls use(address) with a NUL-terminated copy of text in the module's memory.
  withCString(text, use) {
    const bytes = this.encoder.encode(text + "\0");
    const address = this.module._malloc(bytes.length);
    this.module.HEAPU8.set(bytes, address);
    try {
      return use(address);
    } finally {
      this.module._free(address);
    }
  }

  setFile(path, bytes) {
    this.putBytes(bytes);
    this.withCString(path, (address) => this.module._page_set_file(address));
  }

  setCommandLine(text) {
    this.putText(text);
    this.module._page_set_command_line();
  }

  // The diagnostics of the scene, as LINE:COLUMN: message.
  parseAndDraw(text) {
    this.putText(text);
    const count = this.module._page_parse_and_draw();
    const diagnostics = [];
    for (let i = 0; i < count; ++i) {
      diagnostics.push(this.string(this.module._page_diagnostic(i)));
    }
    return diagnostics;
  }

  width() { return this.module._page_width(); }
  height() { return this.module._page_height(); }

  bits() {
    return this.bytes(this.module._page_bits(), this.module._page_bits_size());
  }

  panelImage(theme, zoom, grid) {
    const address = this.module._page_panel_image(theme, zoom, grid ? 1 : 0);
    const length = 4 * this.width() * zoom * this.height() * zoom;
    return new Uint8ClampedArray(this.module.HEAPU8.buffer, address, length).slice();
  }

  pbm() {
    const address = this.module._page_pbm();
    return this.bytes(address, this.module._page_text_size());
  }

  cpp(functionName, sourceName) {
    return this.withCString(functionName, (name) => this.withCString(sourceName, (source) =>
        this.string(this.module._page_cpp(name, source))));
  }

  themes() {
    const themes = [];
    for (let i = 0; i < this.module._page_theme_count(); ++i) {
      themes.push({name: this.string(this.module._page_theme_name(i)),
                   description: this.string(this.module._page_theme_description(i))});
    }
    return themes;
  }

  // The median time of one drawing of the scene last parsed, in milliseconds, from rounds of
  // `draws` drawings each (the browser's clock is too coarse for one).
  drawingTime(rounds, draws) {
    const times = [];
    for (let r = 0; r < rounds; ++r) {
      const start = performance.now();
      for (let i = 0; i < draws; ++i) {
        this.module._page_draw();
      }
      times.push((performance.now() - start) / draws);
    }
    times.sort((a, b) => a - b);
    return times[Math.floor(times.length / 2)];
  }
}

class ScenePage {
  constructor(module) {
    this.scene = new SceneModule(module);
    this.element = (id) => document.getElementById(id);
    this.editor = this.element("scene");
    this.canvas = this.element("panel");
    this.sceneName = "scene";
    this.userFiles = new Map();  // file name -> PBM bytes
    this.diagnostics = [];
    this.pending = false;
    this.gutterKey = "";
    this.fragmentTimer = 0;
    this.zoomChosen = false;
    this.functionNamed = false;
    this.pauseTimer = 0;
    this.cppText = "";
  }

  async start() {
    for (const path of Object.keys(exampleFiles)) {
      await this.restoreBundledFile(path);
    }
    this.fillExamples();
    this.fillThemes();
    this.listIcons();
    this.connectControls();
    const linked = SceneText.sceneOfFragment(location.hash);
    if (linked !== null) {
      this.editor.value = linked;
    } else {
      this.openExample(exampleScenes[0], false);
    }
    this.redraw();
    this.ready = true;
  }

  fillExamples() {
    const list = this.element("examples");
    for (const example of exampleScenes) {
      const item = document.createElement("li");
      const button = document.createElement("button");
      button.type = "button";
      button.textContent = example.name;
      button.setAttribute("aria-label", "Open the example scene " + example.name);
      button.addEventListener("click", () => this.openExample(example, true));
      item.append(button);
      list.append(item);
    }
  }

  fillThemes() {
    const select = this.element("theme");
    for (const [i, theme] of this.scene.themes().entries()) {
      const option = document.createElement("option");
      option.value = String(i);
      option.textContent = theme.name + ": " + theme.description;
      select.append(option);
    }
  }

  openExample(example, draw) {
    this.editor.value = example.text;
    this.sceneName = example.name;
    if (draw) {
      this.redraw();
      this.editor.focus();
      this.editor.setSelectionRange(0, 0);
      this.editor.scrollTop = 0;
    }
  }

  connectControls() {
    this.editor.addEventListener("input", () => this.scheduleRedraw());
    this.editor.addEventListener("scroll", () => {
      this.element("gutter").scrollTop = this.editor.scrollTop;
    });
    this.element("zoom").addEventListener("input", () => { this.zoomChosen = true; });
    for (const id of ["zoom", "grid", "theme"]) {
      this.element(id).addEventListener("input", () => this.showPanel());
    }
    this.element("function-name").addEventListener("input", () => {
      this.functionNamed = true;
      this.showCpp();
    });
    this.element("command-line").addEventListener("input", () => {
      const field = this.element("command-line");
      field.value = field.value.replace(/[^\x20-\x7e]/g, "").slice(0, 255);
      this.scene.setCommandLine(field.value);
      this.scheduleRedraw();
    });
    this.element("download-png").addEventListener("click", () => this.downloadPng());
    this.element("download-pbm").addEventListener("click", () => {
      this.download(new Blob([this.scene.pbm()], {type: "image/x-portable-bitmap"}),
                    this.sceneName + ".pbm");
    });
    this.element("copy-cpp").addEventListener("click", () => this.copyCpp());
    this.element("download-cpp").addEventListener("click", () => {
      this.download(new Blob([this.cppText], {type: "text/x-c++src"}),
                    this.functionName() + ".cpp");
    });
    this.element("icon-files").addEventListener("change", (event) => {
      this.addIconFiles(event.target.files);
      event.target.value = "";
    });
    document.addEventListener("dragover", (event) => {
      event.preventDefault();
      document.body.classList.add("dropping");
    });
    document.addEventListener("dragleave", () => document.body.classList.remove("dropping"));
    document.addEventListener("drop", (event) => {
      event.preventDefault();
      document.body.classList.remove("dropping");
      this.addIconFiles(event.dataTransfer.files);
    });
    window.addEventListener("hashchange", () => {
      const linked = SceneText.sceneOfFragment(location.hash);
      if (linked !== null && linked !== this.editor.value) {
        this.editor.value = linked;
        this.redraw();
      }
    });
  }

  // One redraw a frame however fast the keys come; for a long scene, once typing pauses.
  scheduleRedraw() {
    if (this.editor.value.length > SceneText.longestLiveScene) {
      clearTimeout(this.pauseTimer);
      this.pauseTimer = setTimeout(() => this.redraw(), 300);
    } else if (!this.pending) {
      this.pending = true;
      requestAnimationFrame(() => {
        this.pending = false;
        this.redraw();
      });
    }
  }

  redraw() {
    const start = performance.now();
    this.diagnostics = this.scene.parseAndDraw(this.editor.value);
    const parsed = performance.now();
    this.showPanel();
    this.showProblems();
    if (this.diagnostics.length === 0 || !this.cppText) {
      this.showCpp();  // otherwise the C++ of the last good scene stays
    }
    this.showGutter();
    this.keepInAddress();
    this.element("status").textContent =
        this.scene.width() + " × " + this.scene.height() + " pixels" +
        (this.diagnostics.length ? ", the picture of the last scene without problems" : "") +
        "; parsed and drawn in " + (parsed - start).toFixed(1) + " ms";
  }

  showPanel() {
    const width = this.scene.width();
    const height = this.scene.height();
    const zoomField = this.element("zoom");
    const largest = SceneText.largestZoom(width, height);
    zoomField.max = String(largest);
    if (!this.zoomChosen) {
      // Until the user picks one, the zoom that fits the panel beside the text.
      const room = this.element("panel-frame").clientWidth;
      zoomField.value = String(Math.max(1, Math.min(largest, Math.floor(room / width))));
    }
    const zoom = Math.min(largest, Math.max(1, Math.floor(Number(zoomField.value)) || 1));
    const grid = this.element("grid").checked;
    const theme = Number(this.element("theme").value) || 0;
    const image = new ImageData(this.scene.panelImage(theme, zoom, grid), width * zoom,
                                height * zoom);
    this.canvas.width = width * zoom;
    this.canvas.height = height * zoom;
    this.canvas.getContext("2d").putImageData(image, 0, 0);
    this.canvas.setAttribute("aria-label", "The panel, " + width + " by " + height +
                             " pixels, at zoom " + zoom);
  }

  showProblems() {
    const list = this.element("problems");
    list.replaceChildren();
    for (const diagnostic of this.diagnostics) {
      const item = document.createElement("li");
      const button = document.createElement("button");
      button.type = "button";
      button.textContent = diagnostic;
      button.title = "Go to the place in the scene";
      button.addEventListener("click", () => this.goTo(diagnostic));
      item.append(button);
      list.append(item);
    }
    // The heading is announced, so it changes only when the count does.
    const count = this.diagnostics.length;
    const heading = count === 0 ? "No problems" : count === 1 ? "1 problem" : count + " problems";
    if (this.element("problems-heading").textContent !== heading) {
      this.element("problems-heading").textContent = heading;
    }
  }

  goTo(diagnostic) {
    const place = SceneText.placeOf(diagnostic);
    if (!place) {
      return;
    }
    const offset = SceneText.offsetOf(this.editor.value, place.line, place.column);
    this.editor.focus();
    this.editor.setSelectionRange(offset, offset);
    const lineHeight = parseFloat(getComputedStyle(this.editor).lineHeight) || 16;
    this.editor.scrollTop = Math.max(0, (place.line - 3) * lineHeight);
  }

  // Line numbers beside the text, the lines with problems marked; left out for scenes of
  // very many lines, where building them would cost more than a frame.
  showGutter() {
    const text = this.editor.value;
    const lines = text.length > 1 << 20 ? 0 : SceneText.lineCount(text);
    const bad = new Set(this.diagnostics.map((d) => (SceneText.placeOf(d) || {}).line));
    const key = lines + ":" + [...bad].join(",");
    if (key === this.gutterKey) {
      return;
    }
    this.gutterKey = key;
    const gutter = this.element("gutter");
    gutter.replaceChildren();
    let run = "";
    for (let line = 1; line <= Math.min(lines, 50000); ++line) {
      if (bad.has(line)) {
        gutter.append(run);
        const mark = document.createElement("span");
        mark.className = "bad";
        mark.textContent = String(line);
        gutter.append(mark, "\n");
        run = "";
      } else {
        run += line + "\n";
      }
    }
    gutter.append(run);
    gutter.scrollTop = this.editor.scrollTop;
  }

  // The user's name for the function, or scene-to-cpp's: draw_ and the scene's name.
  functionName() {
    const field = this.element("function-name");
    const own = "draw_" + this.sceneName.replace(/[^A-Za-z0-9_]/g, "_");
    if (!this.functionNamed) {
      field.value = own;
    }
    const name = field.value.trim();
    return /^[A-Za-z_][A-Za-z0-9_]*$/.test(name) ? name : own;
  }

  showCpp() {
    this.cppText = this.scene.cpp(this.functionName(), this.sceneName + ".scene");
    const shown = this.cppText.length <= SceneText.longestShownCpp;
    this.element("cpp").value =
        shown ? this.cppText
              : "// " + this.cppText.length + " characters: too long to show here; copy or " +
                    "download it.\n";
  }

  keepInAddress() {
    clearTimeout(this.fragmentTimer);
    this.fragmentTimer = setTimeout(() => {
      const text = this.editor.value;
      const fragment = text.length <= SceneText.longestFragmentScene ? SceneText.fragmentOf(text)
                                                                     : "";
      history.replaceState(null, "", location.pathname + location.search + fragment);
    }, 300);
  }

  async copyCpp() {
    const field = this.element("cpp");
    const status = this.element("copy-status");
    try {
      await navigator.clipboard.writeText(this.cppText);
      status.textContent = "Copied";
    } catch (error) {
      field.focus();
      field.select();
      status.textContent = document.execCommand("copy") ? "Copied"
                                                        : "Selected: press Ctrl+C to copy";
    }
  }

  downloadPng() {
    this.canvas.toBlob((blob) => this.download(blob, this.sceneName + ".png"), "image/png");
  }

  download(blob, name) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }

  async addIconFiles(files) {
    const problems = [];
    for (const file of files) {
      try {
        const bytes = /\.png$/i.test(file.name) ? await this.pbmOfPng(file)
                                                : new Uint8Array(await file.arrayBuffer());
        this.userFiles.set(file.name, bytes);
        this.scene.setFile(file.name, bytes);
        // A file the user gives replaces a bundled icon of the same name.
        for (const path of Object.keys(exampleFiles)) {
          if (path.split("/").pop() === file.name) {
            this.scene.setFile(path, new Uint8Array(0));
          }
        }
      } catch (error) {
        problems.push(file.name + ": cannot read it as a PNG picture");
      }
    }
    this.listIcons();
    this.redraw();
    this.element("icon-status").textContent =
        problems.length ? problems.join("; ") : "Added " + [...files].map((f) => f.name).join(", ");
  }

  // A bundled icon as the module takes it: PBM as it is, PNG made PBM.
  async restoreBundledFile(path) {
    const bytes = SceneText.bytesOfBase64(exampleFiles[path]);
    this.scene.setFile(path, /\.png$/i.test(path) ? await this.pbmOfPng(new Blob([bytes]))
                                                   : bytes);
  }

  async pbmOfPng(file) {
    const bitmap = await createImageBitmap(file, {premultiplyAlpha: "none",
                                                  colorSpaceConversion: "none"});
    const canvas = document.createElement("canvas");
    canvas.width = bitmap.width;
    canvas.height = bitmap.height;
    const context = canvas.getContext("2d");
    context.drawImage(bitmap, 0, 0);
    const rgba = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    return SceneText.pbmOfRgba(rgba, bitmap.width, bitmap.height);
  }

  async forgetIcon(name) {
    this.userFiles.delete(name);
    this.scene.setFile(name, new Uint8Array(0));
    for (const path of Object.keys(exampleFiles)) {
      if (path.split("/").pop() === name) {
        await this.restoreBundledFile(path);
      }
    }
    this.listIcons();
    this.redraw();
  }

  listIcons() {
    const list = this.element("icons");
    list.replaceChildren();
    const given = new Set(this.userFiles.keys());
    for (const path of Object.keys(exampleFiles)) {
      if (!given.has(path.split("/").pop())) {
        const item = document.createElement("li");
        item.textContent = path;
        list.append(item);
      }
    }
    for (const name of given) {
      const item = document.createElement("li");
      const button = document.createElement("button");
      button.type = "button";
      button.textContent = "Forget " + name;
      button.addEventListener("click", () => this.forgetIcon(name));
      item.append(name + " (yours) ", button);
      list.append(item);
    }
  }

  // For the browser test: the scene drawn at once, and what the page then shows.
  show(text) {
    this.editor.value = text;
    this.redraw();
    return {
      width: this.scene.width(),
      height: this.scene.height(),
      bits: SceneText.base64Of(this.scene.bits()),
      pbm: SceneText.base64Of(this.scene.pbm()),
      diagnostics: this.diagnostics,
      shownProblems: [...this.element("problems").querySelectorAll("li")].map((li) => li.textContent),
      cpp: this.cppText,
    };
  }
}

createScenePage().then((module) => {
  window.scenePage = new ScenePage(module);
  return window.scenePage.start();
});

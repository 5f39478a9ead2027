#!/usr/bin/env python3
"""Writes the example scenes and the icon files beside them as one script for the page, so
that an example is one click away and the page asks the server for nothing after it loads.

usage: bundle_examples.py SCENES_FOLDER OUTPUT.js
"""
import base64
import json
import os
import sys


def main():
    if len(sys.argv) != 3 or sys.argv[1] in ("-h", "--help"):
        print(__doc__.strip())
        return 0 if len(sys.argv) == 2 else 2
    folder, output = sys.argv[1], sys.argv[2]
    scenes, files = [], {}
    for root, _, names in sorted(os.walk(folder)):
        for name in sorted(names):
            path = os.path.join(root, name)
            relative = os.path.relpath(path, folder)
            with open(path, "rb") as f:
                data = f.read()
            if name.endswith(".scene"):
                scenes.append({"name": name[: -len(".scene")], "text": data.decode("utf-8")})
            else:
                files[relative] = base64.b64encode(data).decode("ascii")
    # The demonstration scene first: the page opens with it.
    scenes.sort(key=lambda s: (s["name"] != "demo", s["name"]))
    text = ("// Written by bundle_examples.py from examples/scenes.\n"
            "const exampleScenes = " + json.dumps(scenes, indent=1) + ";\n"
            "const exampleFiles = " + json.dumps(files, indent=1) + ";\n")
    temporary = output + ".tmp"
    with open(temporary, "w") as f:
        f.write(text)
    os.replace(temporary, output)
    return 0


if __name__ == "__main__":
    sys.exit(main())

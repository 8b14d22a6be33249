#!/usr/bin/env python3
"""Every character the game can show: printable ASCII plus whatever its sources' string
literals hold. The web page's font is cut to these, so a new text brings its own glyphs.
Usage: text_chars.py OUT SOURCE..."""
import re
import sys

LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def chars(paths):
    found = {chr(c) for c in range(0x20, 0x7f)}
    for path in paths:
        with open(path, encoding="utf-8") as f:
            for body in LITERAL.findall(f.read()):
                found.update(c for c in body if ord(c) > 0x7e)
    # Full-width space and the replacement mark: the layout and broken text use them.
    found.update({"\u3000", "\ufffd"})
    return "".join(sorted(found))


if __name__ == "__main__":
    text = chars(sys.argv[2:])
    with open(sys.argv[1], "w", encoding="utf-8") as out:
        out.write(text)
    print(f"text_chars: {len(text)} characters")

#!/usr/bin/env python3
"""Draws the clock's two built-in digit sets as SVG files in assets/digits/:

  "Paint"  xsmall_<c>.svg  digits and the blank cell 56 x 74, separator 18 x 44, AM and PM 12 x 16
  "Small"  xsdg_<c>.svg    all fourteen 14 x 14

<c> is the digit, "d" the separator, "c" the blank cell, "a" AM and "p" PM. Seven-segment digits with bevelled
segments. The results are committed; run this again only to change the drawings:  tools/digit_sets.py assets/digits
"""
import os
import sys

SEGMENTS = {
    "0": "abcdef", "1": "bc", "2": "abged", "3": "abgcd", "4": "fgbc",
    "5": "afgcd", "6": "afgedc", "7": "abc", "8": "abcdefg", "9": "abcdfg",
}


def hseg(x0, x1, y, t):
    h = t / 2
    return [(x0, y), (x0 + h, y - h), (x1 - h, y - h), (x1, y), (x1 - h, y + h), (x0 + h, y + h)]


def vseg(x, y0, y1, t):
    h = t / 2
    return [(x, y0), (x + h, y0 + h), (x + h, y1 - h), (x, y1), (x - h, y1 - h), (x - h, y0 + h)]


def segment_polygons(w, h, margin, t, gap):
    left, right = margin + t / 2, w - margin - t / 2
    top, bottom = margin + t / 2, h - margin - t / 2
    mid = h / 2
    return {
        "a": hseg(left + gap, right - gap, top, t),
        "g": hseg(left + gap, right - gap, mid, t),
        "d": hseg(left + gap, right - gap, bottom, t),
        "f": vseg(left, top + gap, mid - gap, t),
        "b": vseg(right, top + gap, mid - gap, t),
        "e": vseg(left, mid + gap, bottom - gap, t),
        "c": vseg(right, mid + gap, bottom - gap, t),
    }


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f"{body}</svg>\n")


def poly(points, fill):
    p = " ".join(f"{x:g},{y:g}" for x, y in points)
    return f'  <polygon points="{p}" fill="{fill}"/>\n'


def digit(w, h, margin, t, gap, on, off, lit):
    segs = segment_polygons(w, h, margin, t, gap)
    return svg(w, h, "".join(poly(segs[s], on if s in lit else off) for s in "abcdefg"))


def colon(w, h, r, fill):
    cx = w / 2
    return svg(w, h, f'  <circle cx="{cx:g}" cy="{h * 0.3:g}" r="{r:g}" fill="{fill}"/>\n'
                     f'  <circle cx="{cx:g}" cy="{h * 0.7:g}" r="{r:g}" fill="{fill}"/>\n')


def marker(w, h, letter, fill):
    # "A" or "P" over a small "M", drawn with strokes so that no font is needed
    s = f'stroke="{fill}" stroke-width="{max(1, w / 8):g}" fill="none" stroke-linecap="round"'
    top = h * 0.45
    if letter == "a":
        first = f'<path d="M{w*.15:g},{top:g} L{w*.5:g},{h*.05:g} L{w*.85:g},{top:g} M{w*.3:g},{h*.28:g} L{w*.7:g},{h*.28:g}" {s}/>'
    else:
        first = f'<path d="M{w*.2:g},{top:g} L{w*.2:g},{h*.05:g} L{w*.7:g},{h*.05:g} L{w*.7:g},{h*.25:g} L{w*.2:g},{h*.25:g}" {s}/>'
    m = f'<path d="M{w*.12:g},{h*.95:g} L{w*.12:g},{h*.58:g} L{w*.5:g},{h*.8:g} L{w*.88:g},{h*.58:g} L{w*.88:g},{h*.95:g}" {s}/>'
    return svg(w, h, f"  {first}\n  {m}\n")


def write(folder, name, text):
    with open(os.path.join(folder, name), "w", encoding="ascii") as f:
        f.write(text)


# Each set: its file prefix, the digit cell (width, height, margin, segment thickness, gap), the lit and unlit
# colours, the separator (width, height, dot radius) and the AM/PM marker (width, height).
DIGIT_SETS = [
    # "Paint": dark red on the white panel of the bout clock, unlit segments a faint grey
    ("xsmall", (56, 74, 5, 9, 1.5), "#b00000", "#eeeeee", (18, 44, 4.5), (12, 16)),
    # "Small": green on the black panel of the stopwatch
    ("xsdg", (14, 14, 1, 2, 0.3), "#30ff30", "#0c2a0c", (14, 14, 1.3), (14, 14)),
]


def main(folder):
    os.makedirs(folder, exist_ok=True)
    for prefix, cell, on, off, sep, mark in DIGIT_SETS:
        for c, lit in SEGMENTS.items():
            write(folder, f"{prefix}_{c}.svg", digit(*cell, on, off, lit))
        write(folder, f"{prefix}_c.svg", digit(*cell, on, off, ""))
        write(folder, f"{prefix}_d.svg", colon(*sep, on))
        for letter in "ap":
            write(folder, f"{prefix}_{letter}.svg", marker(*mark, letter, on))

if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "assets/digits")

"""Near-equal pictures: the browser build draws the same art with libraries built apart from
the desktop's (its text is laid out without HarfBuzz, so the end of a long line may stand
three pixels to the side), while a wrong screen differs in whole regions. A pixel differs
when one of its colour channels lies more than CHANNEL_STEP outside that channel's range
over the 7 x 7 pixels around the same place in the other picture, either way round: a
shift of three pixels passes, a missing letter does not. A picture matches when few pixels
differ over all and in every tile of a grid, so that a small wrong region (a lock's
letters, a missing button) fails as surely as a whole wrong screen. Uses ImageMagick's
convert.
"""

import subprocess
from dataclasses import dataclass

CHANNEL_STEP = "12%"  # of the channel's range: 31 of 255
SQUARE = "Square:3"  # the neighbourhood: 7 x 7 pixels
GRID = (32, 16)  # tiles across and down
# The game clock's digits, as shares of the picture's width and height: the one thing on the
# screen that counts real seconds, which fall a little differently in a browser.
CLOCK = (76 / 800, 420 / 480, 140 / 800, 458 / 480)


@dataclass
class Difference:
    width: int
    height: int
    whole: float  # the share of differing pixels in the whole picture
    worst_tile: float  # the share in the tile where most differ
    worst_at: tuple  # that tile's column and row

    def __str__(self):
        return (f"{self.whole * 100:.2f} % of pixels differ, {self.worst_tile * 100:.1f} % in "
                f"the worst tile (column {self.worst_at[0]}, row {self.worst_at[1]})")


def _outside_range(picture, other):
    """ImageMagick steps leaving one picture: how far each channel of `picture` lies outside
    the range of `other`'s channel over the 3 x 3 pixels around the same place (0 inside)."""
    return ["(", "(", other, "-morphology", "Erode", SQUARE, ")", picture,
            "-compose", "Minus_Src", "-composite", "-write", "mpr:under", "+delete",
            picture, "(", other, "-morphology", "Dilate", SQUARE, ")",
            "-compose", "Minus_Src", "-composite", "mpr:under", "-compose", "Lighten",
            "-composite", ")"]


def size(path):
    out = subprocess.run(["identify", "-format", "%w %h", str(path)], check=True,
                         capture_output=True, text=True).stdout.split()
    return int(out[0]), int(out[1])


def difference(first, second, ignore=(CLOCK,)):
    """How `first` and `second` (PNG files of one size) differ outside the rectangles of
    `ignore` (shares of the width and height); ValueError when their sizes do not match."""
    width, height = size(first)
    if (width, height) != size(second):
        raise ValueError(f"{first} is {width} x {height}, {second} is "
                         "{} x {}".format(*size(second)))
    mask = subprocess.run(
        ["convert", str(first), "-alpha", "off", "-write", "mpr:a", "+delete",
         str(second), "-alpha", "off", "-write", "mpr:b", "+delete",
         *_outside_range("mpr:a", "mpr:b"), "-write", "mpr:ab", "+delete",
         *_outside_range("mpr:b", "mpr:a"), "mpr:ab", "-compose", "Lighten", "-composite",
         "-separate", "-evaluate-sequence", "max", "-threshold", CHANNEL_STEP,
         "-depth", "8", "gray:-"],
        check=True, capture_output=True).stdout
    if len(mask) != width * height:
        raise RuntimeError(f"convert gave {len(mask)} bytes for {width} x {height}")
    mask = bytearray(mask)
    for left, top, right, bottom in ignore:
        x0, x1 = round(left * width), round(right * width)
        for y in range(round(top * height), round(bottom * height)):
            mask[y * width + x0:y * width + x1] = bytes(x1 - x0)
    columns, rows = GRID
    across = [width * c // columns for c in range(columns + 1)]
    down = [height * r // rows for r in range(rows + 1)]
    total, worst, at = 0, 0.0, (0, 0)
    for r in range(rows):
        counts = [0] * columns
        for y in range(down[r], down[r + 1]):
            for c in range(columns):
                counts[c] += mask.count(255, y * width + across[c], y * width + across[c + 1])
        total += sum(counts)
        for c in range(columns):
            share = counts[c] / ((across[c + 1] - across[c]) * (down[r + 1] - down[r]))
            if share > worst:
                worst, at = share, (c, r)
    return Difference(width, height, total / (width * height), worst, at)


# What "near-equal" allows. Measured here: the browser's and the WebAssembly runner's pictures
# against the desktop build's differ in at most 0.5 % of a tile; a plate with its five letters
# against the same plate empty differs in 14 % of one tile, and neighbouring screens in most
# of the picture.
MOST_PIXELS = 0.01
MOST_IN_A_TILE = 0.05


def matches(diff):
    return diff.whole <= MOST_PIXELS and diff.worst_tile <= MOST_IN_A_TILE

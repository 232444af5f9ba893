"""Elevation tiles of a shape known in closed form, for the tests of what
lies beneath a route."""
import array
import math
import sys

SAMPLES = 1201  # a 3" tile: rows and columns, both edges included


def cone_tile(path):
    """A 3" SRTM tile, N47E008.hgt: a cone whose top is 2,000 m at 47.5°N
    8.5°E, a 1,500 m mast in one pixel at 47.2°N 8.8°E and a void around
    47.8°N 8.8°E, on ground 300 m high."""
    heights = array.array("h")
    metres_per_degree = 111_200  # near enough for a shape: the answers are its pixels
    for row in range(SAMPLES):
        latitude = 48 - row / (SAMPLES - 1)
        for column in range(SAMPLES):
            longitude = 8 + column / (SAMPLES - 1)
            dy = (latitude - 47.5) * metres_per_degree
            dx = (longitude - 8.5) * metres_per_degree * math.cos(math.radians(47.5))
            height = max(300, round(2000 - 0.3 * math.hypot(dx, dy)))
            if (row, column) == (960, 960):  # 47.2°N 8.8°E
                height = 1500
            if abs(latitude - 47.8) < 0.01 and abs(longitude - 8.8) < 0.01:
                height = -32768
            heights.append(height)
    if sys.byteorder == "little":
        heights.byteswap()  # SRTM is big-endian
    with open(path, "wb") as out:
        out.write(heights.tobytes())

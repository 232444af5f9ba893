"""Writes examples/terrain/hills.tif: made-up hills under the example route
(50-51°N, 6.8-8.4°E), a GeoTIFF in latitude and longitude at 15" as
GDAL's own gdal_translate writes it, heights in metres: ground from 120 m
in the west to 160 m in the east, a round hill of 1,300 m at 50.62°N
7.62°E, and a ridge of 900 m from 50.75°N 7.85°E to 50.55°N 8.1°E.

Usage: example_terrain.py OUTPUT.tif
"""
import math
import os
import subprocess
import sys
import tempfile

NORTH, WEST, SOUTH, EAST = 51.0, 6.8, 50.0, 8.4
STEP = 1 / 240  # 15"
METRES_PER_DEGREE = 111_200


def height(latitude, longitude):
    cos = math.cos(math.radians(latitude))

    def distance(a, b):
        return math.hypot((latitude - a) * METRES_PER_DEGREE,
                          (longitude - b) * METRES_PER_DEGREE * cos)

    ground = 120 + 40 * (longitude - WEST) / (EAST - WEST)
    hill = 1300 * math.exp(-(distance(50.62, 7.62) / 4000) ** 2)
    # The ridge: the distance to the segment between its ends.
    (a_lat, a_lon), (b_lat, b_lon) = (50.75, 7.85), (50.55, 8.1)
    ax, ay = (a_lon * cos) * METRES_PER_DEGREE, a_lat * METRES_PER_DEGREE
    bx, by = (b_lon * cos) * METRES_PER_DEGREE, b_lat * METRES_PER_DEGREE
    px, py = (longitude * cos) * METRES_PER_DEGREE, latitude * METRES_PER_DEGREE
    t = max(0, min(1, ((px - ax) * (bx - ax) + (py - ay) * (by - ay)) /
                   ((bx - ax) ** 2 + (by - ay) ** 2)))
    ridge = 900 * math.exp(-(math.hypot(px - ax - t * (bx - ax), py - ay - t * (by - ay)) / 3000) ** 2)
    return round(max(ground, hill, ridge))


def main(output):
    columns, rows = round((EAST - WEST) / STEP), round((NORTH - SOUTH) / STEP)
    with tempfile.TemporaryDirectory() as work:
        grid = os.path.join(work, "hills.asc")
        with open(grid, "w", encoding="ascii") as out:
            out.write(f"ncols {columns}\nnrows {rows}\nxllcorner {WEST}\nyllcorner {SOUTH}\n"
                      f"cellsize {STEP!r}\n")
            for row in range(rows):
                latitude = NORTH - (row + 0.5) * STEP
                out.write(" ".join(str(height(latitude, WEST + (column + 0.5) * STEP))
                                   for column in range(columns)) + "\n")
        subprocess.run(["gdal_translate", "-q", "-of", "GTiff", "-a_srs", "EPSG:4326",
                        "-ot", "Int16", "-co", "COMPRESS=DEFLATE", "-co", "PREDICTOR=2", grid,
                        output], check=True)


if __name__ == "__main__":
    main(sys.argv[1])

"""The layers of src/ include only what the table allows, so that no lower
layer depends on an upper one: nav and text at the bottom, the platform
over text, the dialogue, the leg table and the route programs above; and
each heavy outside library is included by its one room alone.

Usage: check_layers.py SRC-DIRECTORY
"""
import os
import re
import sys

ALLOWED = {
    "nav": {"nav"},
    # GeographicLib's room: the legs and places on the ellipsoid.
    "geodesy": {"geodesy", "nav"},
    "text": {"text"},
    "platform": {"platform", "text"},
    "console": {"console", "nav", "text", "platform"},
    # The values every room reads and passes on: instants, units,
    # coordinates, and values read from text.
    "values": {"values", "nav", "text"},
    "table": {"table", "values", "nav", "text"},
    # The route programs' command lines (CLI11).
    "cli": {"cli", "table", "values", "nav", "text"},
    "aircraft": {"aircraft", "text", "platform"},
    # vantorel-navlog's rooms, one above the other, and its front end.
    "log": {"log", "table", "values", "aircraft", "nav", "text"},
    "sideview": {"sideview", "log", "table", "values", "nav", "text"},
    "card": {"card", "sideview", "log", "table", "values", "nav", "text"},
    "navlog": {"navlog", "cli", "card", "sideview", "log", "table", "values", "aircraft", "nav", "text",
               "platform"},
    # vantorel-legs' rooms, each with its outside library, none including
    # another; the flight's stages join them.
    "route": {"route", "table", "values", "nav", "text"},
    "weather": {"weather", "geodesy", "table", "values", "nav", "text", "platform"},
    "magnetic": {"magnetic", "table", "values", "nav", "text"},
    # The flight's rows, which the climb and descent cut and every stage
    # hands on.
    "rows": {"rows", "weather", "table", "values", "nav", "text"},
    "profile": {"profile", "geodesy", "rows", "table", "values", "nav", "text"},
    # Boost.Geometry's room: boxes and places found through R-trees.
    "spatial": {"spatial", "nav"},
    "navdata": {"navdata", "geodesy", "spatial", "table", "values", "nav", "text"},
    "fetch": {"fetch", "text", "platform"},
    "terrain": {"terrain", "geodesy", "spatial", "nav", "text", "platform"},
    "airspace": {"airspace", "geodesy", "spatial", "nav", "text"},
    # The stages that work a flight out from its route, joining the rooms.
    "flight": {"flight", "geodesy", "cli", "rows", "route", "weather", "magnetic", "profile", "navdata", "fetch", "terrain", "airspace", "table", "values",
               "aircraft", "nav", "text", "platform"},
    # vantorel-legs' front end: its options and the run of the stages; and
    # its helpers' entries, each over its own room.
    "legs": {"legs", "cli", "flight", "rows", "route", "magnetic", "terrain", "weather", "fetch", "table",
             "values", "nav", "text", "platform"},
    "": {"console", "platform"},  # the dialogue's process entry, src/main.cpp
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/')
# The outside libraries that load heavy runtimes, each in its one room: the
# text log never includes cairo.
OUTSIDE = {
    "cairo": {"card"}, "pango": {"card"}, "gdal": {"terrain"}, "ogr_": {"terrain"},
    "cpl_": {"terrain"}, "eccodes": {"weather"}, "curl": {"fetch"}, "boost/geometry": {"spatial"},
}
OUTSIDE_INCLUDE = re.compile(r'^\s*#\s*include\s+<(' + "|".join(OUTSIDE) + ')')


def main(src):
    faults = []
    for folder, _, files in os.walk(src):
        layer = os.path.relpath(folder, src).split(os.sep)[0]
        layer = "" if layer == "." else layer
        for name in files:
            if not name.endswith((".cpp", ".hpp")):
                continue
            path = os.path.join(folder, name)
            if layer not in ALLOWED:
                faults.append(f"{path}: in no layer the table knows")
                continue
            with open(path, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    match = INCLUDE.match(line)
                    if match and match.group(1) not in ALLOWED[layer]:
                        faults.append(f"{path}:{number}: {layer or 'src'} includes {match.group(1)}/")
                    outside = OUTSIDE_INCLUDE.match(line)
                    if outside and layer not in OUTSIDE[outside.group(1)]:
                        faults.append(f"{path}:{number}: {layer or 'src'} includes {outside.group(1)}")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))

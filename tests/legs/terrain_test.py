"""vantorel-legs --terrain over tiles made here with shapes known in closed
form: a 3" SRTM tile (N47E008.hgt) holding a cone whose top is 2,000 m at
47.5°N 8.5°E, a 1,500 m mast in one pixel at 47.2°N 8.8°E and a void
around 47.8°N 8.8°E, on ground 300 m high; no tile east of it; and the
same tile as a GeoTIFF made by GDAL's own gdal_translate, which must give
the same table.

Usage: terrain_test.py PATH-TO-VANTOREL-LEGS PATH-TO-VANTOREL-NAVLOG
"""
import array
import math
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from tiles import cone_tile  # noqa: E402

LEGS = NAVLOG = None


class Terrain(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp()
        cls.hgt = os.path.join(cls.work, "hgt")
        cls.tif = os.path.join(cls.work, "tif", "copernicus")  # a folder in the folder
        os.makedirs(cls.hgt)
        os.makedirs(cls.tif)
        cone_tile(os.path.join(cls.hgt, "N47E008.hgt"))
        subprocess.run(["gdal_translate", "-q", "-of", "GTiff", os.path.join(cls.hgt, "N47E008.hgt"),
                        os.path.join(cls.tif, "cone.tif")], check=True)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work)

    def legs(self, route, *args, folder=None):
        # The reader's index of the rasters' extents goes in a cache of the
        # test's own.
        env = dict(os.environ, XDG_CACHE_HOME=os.path.join(self.work, "cache"))
        run = subprocess.run([LEGS, "--terrain", folder or self.hgt, *args],
                             input=("name,lat,lon\n" + route).encode(), capture_output=True,
                             check=False, env=env)
        return run.returncode, run.stdout.decode(), run.stderr.decode()

    def cells(self, out):
        rows = [r.split(",") for r in out.splitlines()]
        at = rows[0].index("terrain_ft")
        return [(r[at], r[at + 1]) for r in rows[1:]]

    def test_the_cone_under_the_route(self):
        # Across the top: 2,000 m is 6,561.7 ft, shown as 6,562; above
        # 5,000 ft the safe altitude is 2,000 ft more, rounded up.  Then
        # away from the cone over the 300 m ground (984.3 ft).
        route = "A,47.5,8.2\nB,47.5,8.8\nC,47.3,8.6\n"
        status, out, err = self.legs(route, "--corridor", "2")
        self.assertEqual((status, err), (0, ""))
        self.assertEqual(self.cells(out), [("6562", "8600"), ("985", "2000")])
        # The GeoTIFF of the same tile: the same table.
        self.assertEqual(self.legs(route, "--corridor", "2", folder=os.path.dirname(self.tif)),
                         (status, out, err))

    def test_the_corridor_at_its_limit(self):
        # A parallel 0.05° north of the mast: 5,559.4 m (GeodSolve), 3.0019 nm.
        route = "A,47.25,8.6\nB,47.25,8.85\n"
        for corridor, cells in (("3", ("985", "2000")), ("3.01", ("4922", "6000"))):
            with self.subTest(corridor=corridor):
                status, out, err = self.legs(route, "--corridor", corridor)
                self.assertEqual((status, err), (0, ""))
                self.assertEqual(self.cells(out), [cells])

    def test_planned_below_the_safe_altitude_and_into_the_terrain(self):
        # 24.4 nm east over the top, at 4,500 ft (1,371.6 m): the cone is
        # that high 2,095 m (1.13 nm) from its top, half way, so the piece
        # of 10.7 to 11.7 nm is the first to meet it; its highest pixel
        # under the track, abeam the piece, is 940 m from the top (the
        # piece ends 903 m from it, the pixels are 63 m apart).
        status, out, err = self.legs("A,47.5,8.2\nB,47.5,8.8\n", "--altitude", "4500")
        self.assertEqual(status, 0, err)
        self.assertEqual(self.cells(out), [("6562", "8600")])
        self.assertEqual(err.splitlines(), [
            "vantorel-legs: row 1 (A to B) is planned below its safe altitude of 8,600 ft from "
            "0.0 to 24.4 nm along it, by up to 4,100 ft",
            "vantorel-legs: row 1 (A to B) meets the terrain: 5,636 ft under its track about "
            "11.2 nm along it, planned at 4,500 ft"])
        # The least clearance under the track: 4,500 ft less the top's 6,562
        # (the route's first and last mile, on its fields, left out).
        header, row = out.splitlines()
        self.assertEqual(dict(zip(header.split(","), row.split(",")))["clearance_ft"], "-2062")
        # vantorel-navlog marks the leg and ends with status 3, as for any
        # leg that cannot be flown; its figures are still worked out.
        log = subprocess.run([NAVLOG, "--tas", "100", "--wind-from", "270/10"], input=out.encode(),
                             capture_output=True, check=False)
        self.assertEqual(log.returncode, 3, log.stderr)
        # The terrain's figures in columns of their own, never in NOTES.
        self.assertIn(" 0:13 0:13                    6562   8600  -2062 INTO TERRAIN\n",
                      log.stdout.decode())
        self.assertEqual(log.stderr.decode().splitlines()[-1],
                         "vantorel-navlog: standard input:2: leg 1 \"B\" cannot be flown as planned: its path "
                         "goes 2,062 ft into the terrain under its track")

    def test_an_airspace_above_the_ground_follows_the_terrain(self):
        # A ceiling of 2,000 ft above the ground over the whole tile, the
        # route at 4,500 ft across the cone: inside where the ground under
        # the track reaches 2,500 ft (762 m), 4,127 m (2.23 nm) either side
        # of the top at 12.2 nm, piece by piece (0.98 nm each): from the
        # piece of 9.8 nm to the one ending at 14.6.  Without --terrain the
        # ceiling cannot be placed: the whole crossing is listed as not
        # placed, with a note.
        openair = os.path.join(self.work, "agl.txt")
        with open(openair, "w") as f:
            f.write("AC G\nAN HILL AREA\nAL GND\nAH 2000 ft AGL\nDP 47:00:00 N 008:00:00 E\n"
                    "DP 48:00:00 N 008:00:00 E\nDP 48:00:00 N 009:00:00 E\n"
                    "DP 47:00:00 N 009:00:00 E\n")
        route = "A,47.5,8.2\nB,47.5,8.8\n"
        for terrain, cell in ((True, "G HILL AREA (GND-2000ft AGL, 9.8-14.6 nm)"),
                              (False, "G HILL AREA (GND-2000ft AGL, not placed, 0.0-24.4 nm)")):
            with self.subTest(terrain=terrain):
                command = [LEGS, "--airspace", openair, "--altitude", "4500"]
                command += ["--terrain", self.hgt] if terrain else []
                run = subprocess.run(command, input=("name,lat,lon\n" + route).encode(),
                                     capture_output=True, check=False)
                self.assertEqual(run.returncode, 0, run.stderr)
                header, row = run.stdout.decode().splitlines()
                self.assertTrue(row.endswith('"' + cell + '"'), row)
                self.assertEqual("--terrain places them" in run.stderr.decode(), not terrain)

    def test_each_field_is_landed_on_with_an_alternate_after_it(self):
        # Fields whose elevations, 900 ft, are below the 984 ft ground the
        # tiles give beside them: the landing at B was once taken as flown
        # into the terrain when an alternate came after it (the table's last
        # row was the only one left a field), and the log ended with status
        # 3.  The climbs and descents below the safe altitude near the
        # fields are said once, for the flight.
        alternate = os.path.join(self.work, "alternate.gpx")
        with open(alternate, "w", encoding="utf-8") as f:
            f.write('<?xml version="1.0"?><gpx version="1.1" creator="t" '
                    'xmlns="http://www.topografix.com/GPX/1/1"><rte>'
                    '<rtept lat="47.15" lon="8.65"><name>B</name></rtept>'
                    '<rtept lat="47.05" lon="8.3"><name>C</name><ele>274.32</ele></rtept>'
                    '</rte></gpx>')
        status, out, err = self.legs("A,47.15,8.05\nB,47.15,8.65\n", "--altitude", "3000",
                                     "--climb", "80kt/700", "--descent", "110kt/500",
                                     "--elevations", "900/900", "--alternate", alternate,
                                     "--tas", "100", "--wind-from", "270/10")
        self.assertEqual(status, 0, err)
        self.assertNotIn("meets the terrain", err)
        self.assertEqual(err.count("within 5 nm of the fields"), 1, err)
        # Each field's climb or descent starts or ends at the terrain the
        # tiles give there, 985 ft, not at the data's 900 (the density
        # altitude keeps those).
        for what in ("the climb starts", "the descent ends", "its descent ends"):
            self.assertIn(", 985 ft, is above its elevation, 900 ft: " + what + " there", err)
        header, first, *rest = [r.split(",") for r in out.splitlines()]
        self.assertEqual(first[header.index("start_alt")], "985")
        log = subprocess.run([NAVLOG, "--fuel", "40", "--fuel-rate", "8"], input=out.encode(),
                             capture_output=True, check=False)
        self.assertEqual(log.returncode, 0, log.stderr)
        self.assertNotIn(b"INTO TERRAIN", log.stdout)

    def test_missing_tiles_and_voids_leave_cells_empty(self):
        # East into a cell no tile covers, and through the void with the
        # corridor reaching north of the tile: empty cells, never 0, and
        # each cell named once.  (With voids alone, see the next test.)
        status, out, err = self.legs("A,47.4,8.9\nB,47.4,9.2\nC,47.8,8.7\nD,47.8,8.9\n")
        self.assertEqual(status, 0, err)
        self.assertEqual(self.cells(out), [("", ""), ("", ""), ("", "")])
        self.assertEqual(err.splitlines(), [
            "vantorel-legs: --terrain: no tile in " + self.hgt + " covers N47E009; the rows "
            "there have no terrain_ft or safe_ft",
            "vantorel-legs: --terrain: the tiles have voids in N47E008; a row whose corridor "
            "meets one has the highest terrain known as its terrain_ft, a lower bound marked in "
            "terrain_partial, and no safe_ft"])

    def test_a_cell_a_raster_covers_in_part_names_the_part_left(self):
        # A GeoTIFF over 8.00 to 8.75 E of N47E008: the note once said
        # "no tile covers N47E008" of a cell the raster covers most of.
        folder = os.path.join(self.work, "part")
        os.makedirs(folder)
        raw = os.path.join(self.work, "part.bil")
        with open(raw, "wb") as f:
            f.write(array.array("f", [300.0] * (75 * 100)).tobytes())
        with open(os.path.join(self.work, "part.hdr"), "w", encoding="ascii") as f:
            f.write(f"BYTEORDER {'I' if sys.byteorder == 'little' else 'M'}\nLAYOUT BIL\n"
                    "NROWS 100\nNCOLS 75\nNBANDS 1\nNBITS 32\nPIXELTYPE FLOAT\n")
        subprocess.run(["gdal_translate", "-q", "-a_srs", "EPSG:4326", "-a_ullr", "8", "48",
                        "8.75", "47", raw, os.path.join(folder, "part.tif")], check=True)
        status, out, err = self.legs("A,47.5,8.2\nB,47.5,8.9\n", "--corridor", "1",
                                     folder=folder)
        self.assertEqual(status, 0, err)
        self.assertRegex(err, r"covers N47E008 \(its part 47\.4\dN to 47\.5\dN, 8\.7\dE to "
                              r"8\.9\dE\); the rows there")

    def float_tile(self, name, value, srs="EPSG:4326"):
        """A folder holding one GeoTIFF, N47E008's degree of 300 m ground
        in 0.01° pixels but for one pixel of `value` at 47.505°N 8.505°E,
        with no void tagged, on the reference system `srs`; its path."""
        folder = os.path.join(self.work, name)
        os.makedirs(folder)
        heights = array.array("f", [300.0] * 10000)
        heights[49 * 100 + 50] = value
        raw = os.path.join(self.work, name + ".bil")
        with open(raw, "wb") as f:
            f.write(heights.tobytes())
        with open(os.path.join(self.work, name + ".hdr"), "w", encoding="ascii") as f:
            f.write(f"BYTEORDER {'I' if sys.byteorder == 'little' else 'M'}\nLAYOUT BIL\n"
                    "NROWS 100\nNCOLS 100\nNBANDS 1\nNBITS 32\nPIXELTYPE FLOAT\n")
        subprocess.run(["gdal_translate", "-q", "-a_srs", srs, "-a_ullr", "8", "48", "9", "47", raw,
                        os.path.join(folder, "tile.tif")], check=True)
        return folder

    def test_heights_no_terrain_has_are_voids(self):
        # Guards one pixel of 3e38 on the track giving a safe altitude of
        # -9,223,372,036,854,775,808 ft with status 0, -3e38 and an
        # untagged -32768 safe altitudes of -9.8e38 and -106,500 ft, and an
        # infinity failing the run with an answer that cannot be read.  The
        # limits, -500 and 9,000 m, are heights terrain has.
        route = "A,47.505,8.2\nB,47.505,8.8\n"
        void = ("vantorel-legs: --terrain: the tiles have voids in N47E008; a row whose corridor "
                "meets one has the highest terrain known as its terrain_ft, a lower bound marked "
                "in terrain_partial, and no safe_ft\n")
        # A void leaves the 300 m ground around it known: 985 ft at least,
        # and no safe altitude over a bound.
        known = ("985", "")
        cases = [(3e38, known, void), (-3e38, known, void), (math.inf, known, void),
                 (-math.inf, known, void), (math.nan, known, void), (-32768, known, void),
                 (9000.5, known, void), (-500.5, known, void),
                 (9000, ("29528", "31600"), ""), (-500, ("985", "2000"), "")]
        for k, (value, cells, note) in enumerate(cases):
            with self.subTest(value=value):
                folder = self.float_tile(f"impossible-{k}", value)
                status, out, err = self.legs(route, "--corridor", "2", folder=folder)
                self.assertEqual((status, self.cells(out), err), (0, [cells], note))
                # A lower bound is marked so.
                header, row = [r.split(",") for r in out.splitlines()]
                self.assertEqual(row[header.index("terrain_partial")] if note else None,
                                 "partial" if note else None)

    def test_a_tile_named_for_a_cell_no_corridor_needs_is_not_opened(self):
        # Copernicus' tiles say their cell in their names: one far from the
        # route is passed over unopened (every raster of a folder was once
        # opened before the route asked for any), so even a projected one
        # there refuses nothing; one the route needs is read.
        folder = self.float_tile("named", 300)
        os.rename(os.path.join(folder, "tile.tif"),
                  os.path.join(folder, "Copernicus_DSM_COG_10_N47_00_E008_00_DEM.tif"))
        far = self.float_tile("named-far", 4000, "EPSG:32632")
        os.rename(os.path.join(far, "tile.tif"),
                  os.path.join(folder, "Copernicus_DSM_COG_10_S10_00_W050_00_DEM.tif"))
        status, out, err = self.legs("A,47.505,8.2\nB,47.505,8.8\n", "--corridor", "2",
                                     folder=folder)
        self.assertEqual((status, err), (0, ""))
        self.assertEqual(self.cells(out), [("985", "2000")])

    def test_a_folder_of_other_cells_tiles_covers_none_of_the_route(self):
        # Tiles named for cells far from the route are passed over unopened
        # and unsized: the folder is not taken for one without tiles (as it
        # was when they were all Copernicus'), and a misfit there is not
        # named, the route's cells simply having no tile.
        folder = os.path.join(self.work, "elsewhere")
        os.makedirs(folder)
        with open(os.path.join(folder, "S10W050.hgt"), "wb") as f:
            f.write(b"\0" * 100)  # no tile's size, and far away
        far = self.float_tile("elsewhere-far", 4000)
        os.rename(os.path.join(far, "tile.tif"),
                  os.path.join(folder, "Copernicus_DSM_COG_10_S11_00_W050_00_DEM.tif"))
        status, out, err = self.legs("A,47.5,8.2\nB,47.5,8.8\n", folder=folder)
        self.assertEqual((status, self.cells(out)), (0, [("", "")]))
        self.assertEqual(err, f"vantorel-legs: --terrain: no tile in {folder} covers N47E008; "
                         "the rows there have no terrain_ft or safe_ft\n")

    def test_a_rasters_grid_is_kept_in_the_cache_until_its_file_changes(self):
        # A raster whose name does not place it is opened once: its grid is
        # kept in the cache's index by file, size and time, and taken from
        # there while they stand (an index that moves the tile a degree
        # east moves the terrain with it); a file changed is read again.
        folder = self.float_tile("indexed", 2000)
        route = "A,47.505,8.2\nB,47.505,8.8\n"
        status, out, err = self.legs(route, "--corridor", "2", folder=folder)
        self.assertEqual((status, err, self.cells(out)), (0, "", [("6562", "8600")]))
        index = os.path.join(self.work, "cache", "vantorel", "tiles", "raster-extents")
        with open(index, encoding="utf-8") as f:
            lines = f.read().splitlines()
        self.assertEqual(lines[0], "vantorel raster extents 2")
        entry = next(line for line in lines[1:] if line.endswith(os.path.join(folder, "tile.tif") + " "))
        words = entry.split(" ")
        self.assertEqual(float.fromhex(words[2]), 8.0)  # the west edge
        words[2] = float.hex(9.0)
        with open(index, "w", encoding="utf-8") as f:
            f.write("\n".join([lines[0]] + [" ".join(words)]) + "\n")
        status, out, err = self.legs(route, "--corridor", "2", folder=folder)
        self.assertEqual((status, self.cells(out)), (0, [("", "")]))
        self.assertIn("no tile in " + folder + " covers N47E008", err)
        tile = os.path.join(folder, "tile.tif")
        os.utime(tile, ns=(os.stat(tile).st_atime_ns, os.stat(tile).st_mtime_ns + 10**9))
        status, out, err = self.legs(route, "--corridor", "2", folder=folder)
        self.assertEqual((status, err, self.cells(out)), (0, "", [("6562", "8600")]))

    def test_a_projected_raster_is_refused(self):
        # Guards a GeoTIFF in UTM whose numbers look like degrees read as
        # latitude and longitude (it met the terrain at 13,123 ft).
        for srs, said in [("EPSG:32632", "WGS 84 / UTM zone 32N (EPSG:32632)"),
                          ("EPSG:3857", "WGS 84 / Pseudo-Mercator (EPSG:3857)")]:
            with self.subTest(srs=srs):
                folder = self.float_tile("projected-" + srs[5:], 4000, srs)
                status, out, err = self.legs("A,47.505,8.2\nB,47.505,8.8\n", folder=folder)
                self.assertEqual((status, out), (1, ""))
                self.assertEqual(err, f"vantorel-legs: --terrain: {folder}/tile.tif: its coordinates "
                                 f"are {said}, not latitude and longitude: it is refused (gdalwarp "
                                 "-t_srs EPSG:4326 makes a tile of it)\n")

    def test_a_file_named_as_a_tile_that_is_none_is_named(self):
        # Guards an .hgt of the wrong size passed over without a word, the
        # note then saying that no tile covers its cell.
        folder = os.path.join(self.work, "misfit")
        os.makedirs(folder)
        with open(os.path.join(folder, "N47E008.hgt"), "wb") as f:
            f.write(b"\0" * 2884801)  # one byte short of a 3" tile
        status, out, err = self.legs("A,47.5,8.2\nB,47.5,8.8\n", folder=folder)
        self.assertEqual((status, self.cells(out)), (0, [("", "")]))
        self.assertEqual(err, f"vantorel-legs: --terrain: N47E008.hgt in {folder} is no SRTM tile "
                         "(2884801 bytes, where a 1\" tile has 25934402 and a 3\" tile 2884802); "
                         "the rows there have no terrain_ft or safe_ft\n")

    def test_a_raster_of_any_size_is_read_where_the_route_crosses_it(self):
        # Guards a whole band of rows read at once: 10^6 x 10^6 pixels (a
        # national model at a metre) aborted the reader at 1.4 GB.  Sparse,
        # the file is its index alone, and its ground the sea.
        folder = os.path.join(self.work, "national")
        os.makedirs(folder)
        subprocess.run(["gdal_create", "-q", "-of", "GTiff", "-outsize", "1000000", "1000000",
                        "-bands", "1", "-ot", "Float32", "-co", "SPARSE_OK=TRUE", "-co", "TILED=YES",
                        "-co", "BLOCKXSIZE=1024", "-co", "BLOCKYSIZE=1024", "-co", "BIGTIFF=YES",
                        "-a_srs", "EPSG:4326", "-a_ullr", "0", "60", "10", "50",
                        os.path.join(folder, "national.tif")], check=True)
        status, out, err = self.legs("A,55.5,5.2\nB,55.5,5.25\n", "--corridor", "0.5",
                                     folder=folder)
        self.assertEqual((status, self.cells(out), err), (0, [("0", "1000")], ""))

    def test_failures(self):
        empty = os.path.join(self.work, "empty")
        os.makedirs(empty, exist_ok=True)
        route = "A,47.5,8.2\nB,47.5,8.8\n"
        cases = [
            ([], os.path.join(self.work, "none"), 1,
             "vantorel-legs: --terrain: " + os.path.join(self.work, "none") +
             ": No such file or directory\n"),
            ([], empty, 1,
             "vantorel-legs: --terrain: " + empty + ": no elevation tiles (SRTM .hgt, GeoTIFF) "
             "in it\n"),
            (["--corridor", "0.09"], None, 2,
             "vantorel-legs: --corridor: \"0.09\" is not a half width of 0.1 to 50 nm (usage: "
             "vantorel-legs [OPTIONS] [FILE]; --help lists the options)\n"),
            (["--corridor", "50.1"], None, 2,
             "vantorel-legs: --corridor: \"50.1\" is not a half width of 0.1 to 50 nm (usage: "
             "vantorel-legs [OPTIONS] [FILE]; --help lists the options)\n"),
        ]
        for args, folder, status, err in cases:
            with self.subTest(args=args, folder=folder):
                self.assertEqual(self.legs(route, *args, folder=folder), (status, "", err))


if __name__ == "__main__":
    LEGS, NAVLOG = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)

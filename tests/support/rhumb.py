"""The legs between places as RhumbSolve (Debian's geographiclib-tools)
gives them: the closed form the typed routes' legs are checked against."""
import subprocess


def rhumb_legs(points):
    """(course, metres) of each leg between the points, by RhumbSolve."""
    pairs = "".join(f"{a[0]!r} {a[1]!r} {b[0]!r} {b[1]!r}\n" for a, b in zip(points, points[1:]))
    run = subprocess.run(["RhumbSolve", "-i", "-p", "12"], input=pairs.encode(),
                         capture_output=True, check=True)
    return [tuple(float(w) for w in line.split()[:2]) for line in run.stdout.decode().splitlines()]

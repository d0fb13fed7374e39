#!/usr/bin/env python3
"""Extracts, clips and simplifies the coastline data of the lesson's maps into art/maps/data/.

Run it from anywhere with GMT 6 and its GSHHG and DCW data installed (Debian:
gmt, gmt-gshhg-high, gmt-dcw). The build never runs it: it reads the small
text files this writes, which are committed. Re-running it reproduces them.

Each map is clipped to a box in degrees and simplified by Douglas-Peucker at
about half a pixel of that map. Files written (lon lat, degrees, one point a
line; "> kind" starts a polyline):

  <map>_shore.txt    shorelines of land and lakes ("> shore LEVEL")
  <map>_rivers.txt   rivers ("> river")
  <map>_borders.txt  national borders ("> border")
  <map>_mask.txt     land (1) or water (0) per cell, run-length coded rows

The generator draws the lines and uses the mask only to decide whether each
closed region it drew is land or water.
"""

import heapq
import math
import pathlib
import subprocess
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
DATA = HERE / "data"

NOTICE = [
    "# Source: GSHHG 2.3.7 shorelines, rivers and borders (Wessel and Smith), read",
    "# through GMT 6 (gmt coast -M, gmt grdlandmask); country outlines",
    "# from DCW-GMT. Licence: GNU LGPL 3 or later. Written by art/maps/extract_maps.py.",
]


def gmt(*args, stdin=None):
    """Runs one GMT module with the given arguments and returns its standard output."""
    # Run in a scratch folder, so GMT's gmt.history is not left in the tree.
    with tempfile.TemporaryDirectory() as scratch:
        result = subprocess.run(["gmt", *args], input=stdin, capture_output=True, text=True,
                                check=True, cwd=scratch)
    return result.stdout


def parse_segments(text):
    """Multisegment text as a list of (header, [(lon, lat), ...])."""
    segments = []
    for line in text.splitlines():
        if line.startswith(">"):
            segments.append((line, []))
        elif line.strip() and segments:
            lon, lat = line.split()[:2]
            segments[-1][1].append((float(lon), float(lat)))
    return [s for s in segments if len(s[1]) >= 2]


def mercator(point):
    """Mercator coordinates in degrees: the Atlantic map's pixels are these, scaled."""
    lon, lat = point
    return lon, math.degrees(math.log(math.tan(math.pi / 4 + math.radians(lat) / 2)))


def douglas_peucker(points, tolerance_km, flat=None):
    """Douglas-Peucker on a flat projection (by default local, in km; or `flat`, in its own
    units); the ends are kept, so pieces cut at bin edges still meet."""
    if len(points) < 3:
        return list(points)
    if flat is None:
        lat0 = math.radians(sum(p[1] for p in points) / len(points))
        km = [(p[0] * 111.2 * math.cos(lat0), p[1] * 111.2) for p in points]
    else:
        km = [flat(p) for p in points]
    keep = [False] * len(points)
    keep[0] = keep[-1] = True
    stack = [(0, len(points) - 1)]
    while stack:
        first, last = stack.pop()
        ax, ay = km[first]
        bx, by = km[last]
        dx, dy = bx - ax, by - ay
        span = math.hypot(dx, dy)
        worst, worst_distance = None, tolerance_km
        for i in range(first + 1, last):
            px, py = km[i]
            if span == 0.0:
                d = math.hypot(px - ax, py - ay)
            else:
                d = abs(dx * (py - ay) - dy * (px - ax)) / span
            if d > worst_distance:
                worst, worst_distance = i, d
        if worst is not None:
            keep[worst] = True
            stack.append((first, worst))
            stack.append((worst, last))
    return [p for p, k in zip(points, keep) if k]


def simplify(segments, tolerance, flat=None):
    return [(header, douglas_peucker(points, tolerance, flat)) for header, points in segments]


def wrap(lon):
    return lon - 360.0 if lon > 180.0 else lon


WHAT = {
    "atlantic": "world2.bgi", "great_lakes": "gtlakes.bgi", "griffon_inset": "gtlakes.bgi's inset",
    "mississippi": "miss.bgi", "canada": "the title map",
}


def first_line(name, what):
    """A data file's first line: what it holds and for which map."""
    for prefix, picture in WHAT.items():
        if name.startswith(prefix):
            return f"# {name}: {what} for {picture}."
    raise SystemExit(f"no map for {name}")


def write_lines(name, kind_of, segments, decimals):
    lines = [first_line(name, "polylines, lon lat in degrees")] + NOTICE
    count = 0
    for header, points in segments:
        lines.append(f"> {kind_of(header)}")
        for lon, lat in points:
            lines.append(f"{wrap(lon):.{decimals}f} {lat:.{decimals}f}")
            count += 1
    (DATA / name).write_text("\n".join(lines) + "\n")
    print(f"{name}: {len(segments)} lines, {count} points")


def shore_kind(header):
    level = header.rsplit("Level", 1)[-1].strip() if "Level" in header else "1"
    return f"shore {level}"


def shores(region, resolution, min_area, tolerance, flat=None):
    return simplify(parse_segments(gmt(
        "coast", f"-R{region}", f"-D{resolution}", f"-A{min_area}", "-W", "-M")), tolerance, flat)


def borders(region, resolution, tolerance_km):
    return simplify(parse_segments(gmt(
        "coast", f"-R{region}", f"-D{resolution}", "-N1", "-M")), tolerance_km)


def write_mask(name, region, resolution, min_area, step):
    """Land 1, water 0 (lakes are water, islands in lakes land), cell centres on a regular grid."""
    west, east, south, north = (float(v) for v in region.split("/"))
    grid = DATA / (name + ".nc")
    gmt("grdlandmask", f"-R{region}", f"-I{step}", f"-D{resolution}", f"-A{min_area}",
        "-N0/1/0/1/0", "-r", f"-G{grid}")
    values = gmt("grd2xyz", str(grid), "-ZTLa").split()
    grid.unlink()
    columns = round((east - west) / step)
    rows = round((north - south) / step)
    if len(values) != columns * rows:
        raise SystemExit(f"{name}: expected {columns} x {rows} mask cells")
    lines = [first_line(name + ".txt", "land (1) and water (0) cells")] + NOTICE
    lines.append("# mask WEST EAST SOUTH NORTH COLUMNS ROWS, then each row from the north:")
    lines.append("# run lengths, water first.")
    lines.append(f"mask {west:g} {east:g} {south:g} {north:g} {columns} {rows}")
    for r in range(rows):
        row = values[r * columns:(r + 1) * columns]
        runs, current, length = [], "0", 0
        for v in row:
            v = "1" if float(v) > 0.5 else "0"
            if v == current:
                length += 1
            else:
                runs.append(length)
                current, length = v, 1
        runs.append(length)
        lines.append(" ".join(str(n) for n in runs))
    (DATA / (name + ".txt")).write_text("\n".join(lines) + "\n")
    print(f"{name}.txt: {columns} x {rows} cells")


def river_paths(region, resolution, routes):
    """Rivers through the network of GSHHG's permanent major rivers, each given as a route of
    places along it, from its mouth up."""
    segments = parse_segments(gmt("coast", f"-R{region}", f"-D{resolution}", "-I1", "-M"))
    key = lambda p: (round(p[0], 4), round(p[1], 4))
    graph = {}
    def join(a, b, length):
        graph.setdefault(a, []).append((b, length))
        graph.setdefault(b, []).append((a, length))
    for _, points in segments:
        for a, b in zip(points, points[1:]):
            join(key(a), key(b), math.dist(a, b))
    # A tributary ends on its river, not always at a vertex of it, and GSHHG's
    # rivers have gaps where a river widens into a reservoir: bridge up to 2 degrees
    # from each end, at a cost that keeps paths on the rivers wherever they can.
    cell = lambda p: (math.floor(p[0] / 2), math.floor(p[1] / 2))
    buckets = {}
    for n in graph:
        buckets.setdefault(cell(n), []).append(n)
    for _, points in segments:
        for end in (key(points[0]), key(points[-1])):
            cx, cy = cell(end)
            for dx in (-1, 0, 1):
                for dy in (-1, 0, 1):
                    for n in buckets.get((cx + dx, cy + dy), []):
                        gap = math.dist(n, end)
                        if 0 < gap < 2:
                            join(end, n, 20 * gap)

    def shortest_path(a, b):
        """Nodes from the one nearest a to the one nearest b, or None when b cannot be reached."""
        start = min(graph, key=lambda node: math.dist(node, a))
        goal = min(graph, key=lambda node: math.dist(node, b))
        distance, previous = {start: 0.0}, {}
        queue = [(0.0, start)]
        while queue:
            d, node = heapq.heappop(queue)
            if node == goal:
                break
            if d > distance[node]:
                continue
            for other, length in graph[node]:
                if d + length < distance.get(other, math.inf):
                    distance[other] = d + length
                    previous[other] = node
                    heapq.heappush(queue, (d + length, other))
        if goal not in distance:
            return None
        path = [goal]
        while path[-1] != start:
            path.append(previous[path[-1]])
        return list(reversed(path))

    # Each route is followed leg by leg; where a reservoir breaks a river (its
    # lake is in the shorelines), the line stops and starts again beyond it.
    rivers = []
    for route in routes:
        piece = []
        for a, b in zip(route, route[1:]):
            path = shortest_path(a, b)
            if path is None:
                if len(piece) > 1:
                    rivers.append(("> river", piece))
                piece = []
                continue
            piece = piece + (path[1:] if piece and piece[-1] == path[0] else path)
        if len(piece) > 1:
            rivers.append(("> river", piece))
    return rivers


def atlantic():
    # About 3.1 pixels a degree on Mercator: half a pixel is 0.16 degree there.
    region = "-112/112/-52/80"
    write_lines("atlantic_shore.txt", shore_kind, shores(region, "i", 1000, 0.16, mercator), 2)
    write_mask("atlantic_mask", region, "i", 1000, 0.2)


def great_lakes():
    region = "-107/-68/35/56"
    write_lines("great_lakes_shore.txt", shore_kind, shores(region, "h", 30, 1.8), 3)
    rivers = simplify(parse_segments(gmt("coast", f"-R{region}", "-Dh", "-I1", "-I2", "-M")), 1.8)
    write_lines("great_lakes_rivers.txt", lambda h: "river", rivers, 3)
    write_lines("great_lakes_borders.txt", lambda h: "border", borders(region, "h", 1.8), 3)
    write_mask("great_lakes_mask", region, "h", 30, 0.02)
    # The inset: northern Lake Michigan, from Green Bay to the Straits of Mackinac, at twice the scale.
    inset = "-89/-83.5/44/46.6"
    write_lines("griffon_inset_shore.txt", shore_kind, shores(inset, "h", 2, 1), 4)
    write_mask("griffon_inset_mask", inset, "h", 2, 0.01)


def mississippi():
    region = "-160/-40/0/65"
    write_lines("mississippi_shore.txt", shore_kind, shores(region, "i", 300, 5), 2)
    # The Mississippi from the delta to Lake Itasca, the Missouri from St. Louis to
    # Three Forks and the Ohio from Cairo to Pittsburgh, by the towns along them.
    mississippi_river = [(-89.25, 29.1), (-91.19, 30.45), (-90.9, 32.35), (-90.05, 35.15),
                         (-89.4, 37.2), (-90.18, 38.62), (-90.57, 41.52), (-91.25, 43.8),
                         (-93.26, 44.98), (-95.2, 47.24)]
    missouri_river = [(-90.2, 38.85), (-92.17, 38.58), (-94.6, 39.1), (-95.9, 41.3),
                      (-96.4, 42.5), (-100.35, 44.37), (-100.8, 46.8), (-103.6, 48.1),
                      (-110.67, 47.82), (-111.5, 45.93)]
    ohio_river = [(-89.13, 36.98), (-88.6, 37.08), (-85.76, 38.25), (-84.5, 39.1),
                  (-82.45, 38.42), (-80.0, 40.44)]
    rivers = river_paths("-115/-78/28/50", "h", [mississippi_river, missouri_river, ohio_river])
    write_lines("mississippi_rivers.txt", lambda h: "river", simplify(rivers, 5), 2)
    write_lines("mississippi_borders.txt", lambda h: "border", borders(region, "i", 5), 2)
    write_mask("mississippi_mask", region, "i", 300, 0.05)


def area_km2(points):
    """The area a closed ring encloses, on a local flat projection."""
    lat0 = math.radians(sum(p[1] for p in points) / len(points))
    km = [(wrap(p[0]) * 111.2 * math.cos(lat0), p[1] * 111.2) for p in points]
    return abs(sum(km[i - 1][0] * km[i][1] - km[i][0] * km[i - 1][1] for i in range(len(km)))) / 2


def canada():
    """The title map: Canada's outline (DCW), its neighbours' outlines and the large lakes."""
    west, east, south, north = -142, -52, 40, 84
    def inside_box(points):
        return any(west <= wrap(lon) <= east and south <= lat <= north for lon, lat in points)
    def countries(codes):
        rings = parse_segments(gmt("coast", f"-E{codes}", "-M"))
        return [(h, [(wrap(lon), lat) for lon, lat in points]) for h, points in rings]
    def kind(name):
        return lambda header: name
    # The mainland and the largest islands; the title map fills the largest eleven.
    canada_rings = sorted(countries("CA"), key=lambda s: -area_km2(s[1]))[:16]
    write_lines("canada_country.txt", kind("canada"), simplify(canada_rings, 7), 2)
    neighbours = [s for s in countries("US,GL") if area_km2(s[1]) > 20000 and inside_box(s[1])]
    write_lines("canada_neighbours.txt", kind("neighbour"), simplify(neighbours, 7), 2)
    lakes = simplify(parse_segments(gmt(
        "coast", f"-R{west}/{east}/{south}/{north}", "-Dl", "-A5000/2/2", "-W", "-M")), 7)
    write_lines("canada_lakes.txt", kind("lake"), lakes, 2)


if __name__ == "__main__":
    DATA.mkdir(exist_ok=True)
    atlantic()
    great_lakes()
    mississippi()
    canada()

#!/usr/bin/env python3
"""Writes the hand-made level records resources/levels/Level_<n>.json.

The waves and settings of each level are written out below by hand; the track node lists come from
a few shapes (spirals, serpentines, interleaved pairs). Every track is smoothed the way the game
smooths it and checked before anything is written: inside the field, clear of the
cannon, far enough from itself and from the other track that the grooves never touch, and with its
entry well away from every hole.

    python3 tools/make_levels.py            # check and write
    python3 tools/make_levels.py --check    # check only
"""
import json
import math
import os
import sys

FIELD_X = 4.95            # |x| of every track point at most this
ENTRY_TO_HOLE = 2.5       # an entry and every hole at least this far apart (the game refuses under 2)
FIELD_TOP = 8.3           # the top strip holds the score bar
FIELD_BOTTOM = -9.0
CANNON_DEFAULT = (0.0, -6.9)
CANNON_CLEARANCE = 1.7    # no track point nearer the cannon than this
MIN_GAP = 0.8             # centre lines of two grooves at least this far apart
SMOOTH_FACTOR = 5
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "resources", "levels")


# ---- shapes (node lists, entry first) ----

def spiral(cx, cy, rx0, ry0, rx1, ry1, turns, start, n, clockwise=True):
    """From the outer ellipse (rx0, ry0) inwards to (rx1, ry1), starting at angle `start`."""
    nodes = []
    sign = -1 if clockwise else 1
    for i in range(n):
        t = i / (n - 1)
        a = start + sign * t * turns * 2 * math.pi
        rx = rx0 + (rx1 - rx0) * t
        ry = ry0 + (ry1 - ry0) * t
        nodes.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return nodes


def serpentine(rows, x_left, x_right, per_run, start_left=True):
    """Horizontal runs at the given heights joined by half-circle turns at the ends."""
    nodes = []
    left_to_right = start_left
    for r, y in enumerate(rows):
        xs = [x_left + (x_right - x_left) * k / (per_run - 1) for k in range(per_run)]
        if not left_to_right:
            xs.reverse()
        nodes += [(x, y) for x in xs]
        if r + 1 < len(rows):
            y2 = rows[r + 1]
            cy, rad = (y + y2) / 2, abs(y - y2) / 2
            side = 1 if left_to_right else -1
            cx = x_right if left_to_right else x_left
            for k in (1, 2, 3):
                a = math.pi / 2 - k * math.pi / 4 if y > y2 else -math.pi / 2 + k * math.pi / 4
                nodes.append((cx + side * rad * math.cos(a), cy + rad * math.sin(a)))
        left_to_right = not left_to_right
    return nodes


def line(a, b, n):
    return [(a[0] + (b[0] - a[0]) * i / (n - 1), a[1] + (b[1] - a[1]) * i / (n - 1)) for i in range(n)]


def join(*parts):
    out = []
    for p in parts:
        out += p[1:] if out and p and dist(out[-1], p[0]) < 1e-6 else p
    return out


def mirror_x(nodes):
    return [(-x, y) for x, y in nodes]


# ---- the game's smoothing, to check what the player will see ----

def dist(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])


def smooth(nodes, factor=SMOOTH_FACTOR):
    k = len(nodes)
    c = [None] + list(nodes) + [None]
    if nodes[0] == nodes[-1]:
        c[0], c[k + 1] = c[k - 1], c[2]
    else:
        c[0] = (2 * nodes[0][0] - nodes[1][0], 2 * nodes[0][1] - nodes[1][1])
        c[k + 1] = (2 * nodes[-1][0] - nodes[-2][0], 2 * nodes[-1][1] - nodes[-2][1])
    m = (k + 2) * factor
    sections = k - 1
    out = []
    for i in range(1, m + 1):
        t = i / m
        j = min(int(math.floor(t * sections)), sections - 1)
        u = t * sections - j
        A, B, C, D = c[j], c[j + 1], c[j + 2], c[j + 3]
        out.append(tuple(0.5 * ((-A[d] + 3 * B[d] - 3 * C[d] + D[d]) * u ** 3 +
                                (2 * A[d] - 5 * B[d] + 4 * C[d] - D[d]) * u ** 2 +
                                (-A[d] + C[d]) * u + 2 * B[d]) for d in range(2)))
    return out


def arc_lengths(points):
    s = [0.0]
    for a, b in zip(points, points[1:]):
        s.append(s[-1] + dist(a, b))
    return s


def check_track(name, points, cannon, problems):
    for i, (x, y) in enumerate(points):
        if abs(x) > FIELD_X or y > FIELD_TOP or y < FIELD_BOTTOM:
            problems.append(f"{name}: point {i} ({x:.2f}, {y:.2f}) leaves the field")
            break
    near = min(dist(p, cannon) for p in points)
    if near < CANNON_CLEARANCE:
        problems.append(f"{name}: passes {near:.2f} from the cannon")
    s = arc_lengths(points)
    closed = dist(points[0], points[-1]) < 0.5
    for i in range(len(points)):
        for j in range(i + 1, len(points)):
            along = s[j] - s[i]
            if closed:
                along = min(along, s[-1] - along)
            if along > 2.5 and dist(points[i], points[j]) < MIN_GAP:
                problems.append(f"{name}: runs within {dist(points[i], points[j]):.2f} of itself near "
                                f"({points[i][0]:.2f}, {points[i][1]:.2f})")
                return


def check_apart(name, a, b, problems):
    for p in a:
        for q in b:
            if dist(p, q) < MIN_GAP:
                problems.append(f"{name}: the two tracks come within {dist(p, q):.2f} near ({p[0]:.2f}, {p[1]:.2f})")
                return


# ---- the levels ----

def track(name, color, nodes):
    return {"name": name, "color": color, "nodes": [[round(x, 2), round(y, 2)] for x, y in nodes]}


def levels():
    out = {}

    # 1: a wide spiral around the cannon in the middle; four colours, two gentle random waves.
    out[1] = {
        "speed": 0.55, "colors": 4, "quad": "Night", "cannonPosition": [0.0, -0.4],
        "paths": [track("Spiral", "#7fa8ff",
                        spiral(0, -0.2, 4.55, 8.1, 2.35, 3.3, 1.55, 0.78 * math.pi, 40))],
        "attacks": [{"ballFrom": 28, "ballTo": 32, "delay": 0},
                    {"ballFrom": 18, "ballTo": 22, "delay": 3}],
        "score": 30000,
    }

    # 2: a serpentine down the field towards the cannon; hidden balls, and a run of black balls in the
    # first wave. The cannon never carries black, so black comes only as whole runs: a lone black
    # ball left at the end of a level could never be cleared.
    out[2] = {
        "speed": 0.6, "colors": 4, "quad": "Lagoon",
        "paths": [track("Serpentine", "#5fe0d0",
                        join(line((-4.9, 7.3), (-3.7, 7.3), 3)[:-1],
                             serpentine([7.3, 5.0, 2.7, 0.4, -1.9, -4.2], -3.7, 3.7, 8)))],
        "attacks": [
            {"listBalls": "1 1 2 2 3 3 1 1 4 4 2 2 h 3 3 1 4 4 2 2 1 1 b b b 3 3 4 4 1 2 2", "delay": 0},
            {"listBalls": "2 2 h 1 1 3 3 4 4 2 h 1 1 3 3 4 4 x x x x 1 1", "delay": 4},
            {"ballFrom": 15, "ballTo": 18, "numHidden": 3, "delay": 3},
        ],
        "score": 12000,
    }

    # 3: a ring around a cannon in the middle, a little more than one turn, that closes inside its own
    # start so the hole lies well away from the entry; ice and protective layers.
    out[3] = {
        "speed": 0.5, "quad": "Dusk", "cannonPosition": [0.0, 0.0], "maxSameBalls": 3,
        "paths": [track("Loop", "#c08cff", spiral(0, 0.2, 4.3, 7.3, 3.0, 5.2, 1.1, math.pi / 2, 34))],
        "attacks": [
            {"listBalls": "1 1 2 2 i1 3 3 4 4 5 5 i2 1 1 2 2 p1 3 3 4 4 5 5 p2 1 2 2 3 i3 4 5 5", "delay": 0},
            {"listBalls": "ni1 ni1 n n n p1 n n n i2 n n n p3 n n n n i1 n n", "delay": 5},
            {"ballFrom": 20, "ballTo": 24, "delay": 2},
        ],
        "score": 24000,
    }

    # 4: two spirals interleaved around a cannon in the middle, entering from opposite corners.
    a = spiral(0, -0.3, 4.5, 8.0, 2.6, 3.6, 1.0, 0.75 * math.pi, 30)
    b = [(-x, -y - 0.6) for x, y in a]
    out[4] = {
        "speed": 0.5, "quad": "Grove", "cannonPosition": [0.0, -0.3],
        "paths": [track("Dawn", "#ffc060", a), track("Dusk", "#60c0ff", b)],
        "attacks": [{"ballFrom": 24, "ballTo": 28, "delay": 0},
                    {"ballFrom": 16, "ballTo": 20, "numHidden": 2, "delay": 4}],
        "score": 26000,
    }

    # 5: the cannon slides along a bar at the bottom and fires straight up; target balls.
    out[5] = {
        "speed": 0.55, "shooterType": "Up", "cannonPosition": [0.0, -7.6], "quad": "Ember",
        "paths": [track("Terraces", "#ff9060",
                        join(line((4.9, 7.6), (3.7, 7.6), 3)[:-1],
                             serpentine([7.6, 5.3, 3.0, 0.7, -1.6, -3.9], -3.7, 3.7, 8, start_left=False)))],
        "attacks": [
            {"listBalls": "1 1 2 2 u 3 3 4 4 1 1 u 5 5 2 2 3 3 u 4 4 5 5 1 1", "delay": 0},
            {"ballFrom": 20, "ballTo": 24, "Convat": 3, "delay": 3},
        ],
        "score": 15000,
    }

    # 6: two serpentines side by side on a bar level (Down is played as Up); shields come and go.
    left = serpentine([7.7, 6.2, 4.7, 3.2, 1.7, 0.2, -1.3, -2.8, -4.3], -4.1, -1.2, 4)
    right = mirror_x(left)
    out[6] = {
        "speed": 0.5, "shooterType": "Down", "cannonPosition": [0.0, -7.6], "quad": "Lagoon",
        "IsKhien": True, "SoLuongKhien": 3, "time_min": 10, "time_max": 18,
        "paths": [track("West", "#80ffa0", left), track("East", "#ff80c0", right)],
        "attacks": [{"ballFrom": 20, "ballTo": 24, "delay": 0},
                    {"listBalls": "1 1 2 2 3 3 4 4 5 5 h h 1 2 3 4 5 5", "delay": 4}],
        "score": 18000,
    }

    # 7: a long S through the whole field: many short waves, so many pushers; boosters and
    # colour changers.
    # Two three-quarter ellipses meeting in the middle of the field, both heading right there.
    upper = spiral(0, 4.4, 4.3, 3.3, 4.3, 3.3, 0.75, 0.0, 16, clockwise=False)
    lower = spiral(0, -1.95, 4.3, 3.05, 4.3, 3.05, 0.75, 0.5 * math.pi, 16, clockwise=True)
    s_track = join(upper, lower[1:])
    out[7] = {
        "speed": 0.6, "quad": "Night", "numberBoosterMax": 3, "minBallBetween2Booster": 8,
        "chanceSpawnBooster": 0.35, "numberChangeColorBallMax": 2, "minBallBetween2ColorBall": 12,
        "chanceSpawnChangeColorBall": 0.25, "changeColorRate": 4,
        "paths": [track("Snake", "#ffe070", s_track)],
        "attacks": [
            {"listBalls": "1 1 2 2 3 3 4 4", "delay": 0},
            {"listBalls": "5 5 1 1 2 2 3 3 4", "delay": 1},
            {"ballFrom": 8, "ballTo": 10, "delay": 1},
            {"listBalls": "2 2 3 3 h 4 4 5 5", "delay": 1},
            {"ballFrom": 10, "ballTo": 12, "numHidden": 1, "delay": 1},
            {"listBalls": "1 i1 1 2 2 p1 3 3", "delay": 1},
        ],
        "score": 20000,
    }

    # 8: two tracks from the top corners winding down to holes on either side of the cannon, with
    # every kind of ball in the listed waves.
    west = join(serpentine([7.9, 6.3, 4.7, 3.1], -4.1, -1.3, 4),
                line((-4.1, 3.1), (-4.1, -3.6), 7)[1:],
                spiral(-2.9, -3.6, 1.2, 1.2, 1.2, 1.2, 0.38, math.pi, 6, clockwise=False)[1:])
    east = mirror_x(west)
    out[8] = {
        "speed": 0.45, "quad": "Dusk", "maxSameBalls": 3, "sameBallCoef": 180,
        "paths": [track("Left", "#ff6070", west), track("Right", "#70a0ff", east)],
        "attacks": [
            {"listBalls": "1 1 2 2 h 3 3 i2 4 4 5 5 p1 1 1 u 2 2 n n ni1 3 3 4 4", "delay": 0},
            {"ballFrom": 18, "ballTo": 22, "numHidden": 2, "Convat": 1, "delay": 3},
            {"listBalls": "3 3 p2 4 4 i3 5 5 h h 1 1 2 2", "delay": 3},
        ],
        "score": 25000,
    }
    return out


def main():
    check_only = "--check" in sys.argv[1:]
    problems = []
    made = levels()
    for n, rec in sorted(made.items()):
        cannon = tuple(rec.get("cannonPosition", CANNON_DEFAULT)[:2])
        smoothed = []
        for t in rec["paths"]:
            pts = smooth([tuple(p) for p in t["nodes"]])
            check_track(f"Level_{n} {t['name']}", pts, cannon, problems)
            smoothed.append(pts)
        if len(smoothed) == 2:
            check_apart(f"Level_{n}", smoothed[0], smoothed[1], problems)
        for t, pts in zip(rec["paths"], smoothed):
            for other in rec["paths"]:
                apart = dist(pts[0], other["nodes"][-1])
                if apart < ENTRY_TO_HOLE:
                    problems.append(f"Level_{n} {t['name']}: its entry is {apart:.2f} from the hole of "
                                    f"{other['name']}")
    for p in problems:
        print(p)
    if problems:
        return 1
    if not check_only:
        os.makedirs(OUT, exist_ok=True)
        for n, rec in sorted(made.items()):
            with open(os.path.join(OUT, f"Level_{n}.json"), "w") as f:
                json.dump(rec, f, indent=2)
                f.write("\n")
        print(f"wrote {len(made)} level records to {os.path.normpath(OUT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())

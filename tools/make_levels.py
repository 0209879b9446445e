#!/usr/bin/env python3
"""Writes the hand-made level records resources/levels/Level_<n>.json (levels 1 to 16).

The waves and settings of each level are written out below by hand; the track node lists come from
a few shapes (spirals, serpentines, interleaved pairs). Every track is smoothed the way the game
smooths it and checked before anything is written: inside the field, clear of the
cannon, far enough from itself and from the other track that the grooves never touch, and with its
entry well away from every hole.

    python3 tools/make_levels.py            # check and write
    python3 tools/make_levels.py --check    # check only
    python3 tools/make_levels.py --out DIR  # write into DIR instead
"""
import json
import math
import os
import sys

FIELD_X = 4.95            # |x| of every track point at most this
ENTRY_TO_HOLE = 2.5       # an entry and every hole at least this far apart (the game refuses under 2)
FIELD_TOP = 8.3           # the top strip holds the score bar
FIELD_BOTTOM = -9.0
HOLE_BOTTOM = -6.6        # the booster footer covers the bottom 2.5 of the field: holes stay above it
HOLE_TOP = 7.6            # and below the score bar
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


def rounded(corners, radius, step=0.7):
    """A polyline through `corners` with every inner corner replaced by an arc of `radius`, sampled
    about `step` apart (the straight runs) so that the smoothing keeps the shape."""
    if len(corners) < 3:
        return corners
    pieces = [corners[0]]
    for i in range(1, len(corners) - 1):
        p, c, n = corners[i - 1], corners[i], corners[i + 1]
        d1 = ((c[0] - p[0]) / dist(p, c), (c[1] - p[1]) / dist(p, c))
        d2 = ((n[0] - c[0]) / dist(c, n), (n[1] - c[1]) / dist(c, n))
        turn = math.atan2(d1[0] * d2[1] - d1[1] * d2[0], d1[0] * d2[0] + d1[1] * d2[1])
        r = radius[i - 1] if isinstance(radius, (list, tuple)) else radius
        cut = r * math.tan(abs(turn) / 2)
        a = (c[0] - d1[0] * cut, c[1] - d1[1] * cut)
        side = 1 if turn > 0 else -1
        centre = (a[0] - side * d1[1] * r, a[1] + side * d1[0] * r)
        start = math.atan2(a[1] - centre[1], a[0] - centre[0])
        steps = max(2, int(math.ceil(abs(turn) * r / step)))
        pieces += straight(pieces[-1], a, step)
        pieces += [(centre[0] + r * math.cos(start + turn * k / steps),
                    centre[1] + r * math.sin(start + turn * k / steps)) for k in range(1, steps + 1)]
    pieces += straight(pieces[-1], corners[-1], step)
    return pieces


def straight(a, b, step):
    """The points after `a` up to `b`, about `step` apart."""
    n = max(1, int(math.ceil(dist(a, b) / step)))
    return [(a[0] + (b[0] - a[0]) * k / n, a[1] + (b[1] - a[1]) * k / n) for k in range(1, n + 1)]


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
    kept = []
    for x, y in nodes:
        p = [round(x, 2), round(y, 2)]
        # A node on top of the one before it (where an arc meets a straight run) says nothing.
        if not kept or dist(kept[-1], p) > 0.1:
            kept.append(p)
    return {"name": name, "color": color, "nodes": kept}


# From level 12 on: every kind of item, the coin too, the bomb rain five times rarer than the others.
ALL_ITEMS = {"maxItems": 5, "randomCoef": 40, "minExplodeBalls": 4, "gapTime": 11,
             "items": ["Backward", "Pause", "Bomb", "Color", "MultiColor", "RainBomb", "Coin"],
             "weights": [100, 100, 100, 100, 100, 20, 60]}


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

    # 9: a whirl above the cannon, turning inwards to a hole in its middle; the first field items,
    # often enough that a new player sees one early.
    whirl = spiral(0, 1.9, 4.6, 6.1, 1.4, 1.7, 1.6, 0.62 * math.pi, 50)
    out[9] = {
        "speed": 0.5, "colors": 4, "quad": "Grove",
        "itemConfig": {"maxItems": 5, "randomCoef": 100, "minExplodeBalls": 4, "gapTime": 9,
                       "items": ["Pause", "Backward", "Bomb", "Coin"], "weights": [100, 100, 100, 60]},
        "paths": [track("Whirl", "#9cf07a", whirl)],
        "attacks": [{"ballFrom": 26, "ballTo": 30, "delay": 0},
                    {"listBalls": "1 1 1 2 2 2 3 3 3 4 4 4 h 1 1 2 2 h 3 3 4 4", "delay": 3},
                    {"ballFrom": 14, "ballTo": 16, "numHidden": 2, "delay": 3}],
        "score": 26000,
    }

    # 10: four columns up and down the field; the first booster balls in the chain, a few of them
    # early on so that each kind turns up.
    columns = rounded([(-3.9, 7.5), (-3.9, -3.3), (-1.3, -3.3), (-1.3, 7.3), (1.3, 7.3), (1.3, -3.3),
                       (3.9, -3.3), (3.9, 5.8)], 1.3)
    out[10] = {
        "speed": 0.5, "colors": 4, "quad": "Dusk",
        "numberBoosterMax": 4, "minBallBetween2Booster": 7, "chanceSpawnBooster": 0.6,
        "paths": [track("Columns", "#ffb070", columns)],
        "attacks": [{"ballFrom": 28, "ballTo": 32, "delay": 0},
                    {"ballFrom": 18, "ballTo": 22, "numHidden": 2, "delay": 3},
                    {"listBalls": "1 1 2 2 3 3 4 4 h h 1 1 2 2 3 3 4 4", "delay": 3}],
        "score": 30000,
    }

    # 11: two hooks, one in each half, curling in from the top corners; two tracks with
    # items and booster balls.
    hook = join(line((-0.8, 7.6), (-2.5, 7.6), 3),
                spiral(-2.5, 1.0, 1.95, 6.6, 0.6, 1.5, 1.4, 0.5 * math.pi, 46, clockwise=False))
    out[11] = {
        "speed": 0.4, "colors": 4, "quad": "Lagoon",
        "itemConfig": {"maxItems": 5, "randomCoef": 60, "minExplodeBalls": 4, "gapTime": 11,
                       "items": ["Color", "MultiColor", "RainBomb", "Coin"], "weights": [100, 100, 40, 60]},
        "numberBoosterMax": 2, "minBallBetween2Booster": 9, "chanceSpawnBooster": 0.5,
        "paths": [track("West", "#70e0ff", hook), track("East", "#ff90d0", mirror_x(hook))],
        "attacks": [{"ballFrom": 20, "ballTo": 22, "delay": 0},
                    {"ballFrom": 12, "ballTo": 14, "numHidden": 2, "delay": 4}],
        "score": 30000,
    }

    # 12: a short arch and fast chains in many short waves, so many pushers; the open middle is free
    # to shoot across.
    arch = rounded([(4.5, -4.6), (4.5, 6.8), (-4.5, 6.8), (-4.5, -3.4), (-1.4, -3.4)], 1.6)
    out[12] = {
        "speed": 0.6, "colors": 4, "quad": "Ember",
        "numberBoosterMax": 2, "minBallBetween2Booster": 10, "chanceSpawnBooster": 0.4,
        "itemConfig": dict(ALL_ITEMS, maxItems=4),
        # The flower stands inside the arch; its seeds sink to rest in the open middle, in reach of
        # the cannon and off the track.
        "flower": {"position": [-2.0, 2.8], "delay": 8, "seed": "drift", "velocity": [0.25, -1.0],
                   "stopHeight": 0.8},
        "paths": [track("Arch", "#ffd060", arch)],
        "attacks": [
            {"listBalls": "1 1 2 2 3 3 4 4 1 1", "delay": 0},
            {"ballFrom": 9, "ballTo": 11, "delay": 2},
            {"listBalls": "3 3 h 4 4 1 1 2 2 h 3 3", "delay": 2},
            {"ballFrom": 10, "ballTo": 12, "numHidden": 1, "delay": 2},
            {"listBalls": "4 4 i1 1 1 2 2 p1 3 3 4", "delay": 2},
            {"ballFrom": 10, "ballTo": 12, "delay": 2},
        ],
        "score": 24000,
    }

    # 13: a long square coil around a cannon in the middle, with ice and protective layers and
    # colour changers.
    coil = rounded([(-4.5, 7.7), (4.5, 7.7), (4.5, -5.6), (-4.5, -5.6), (-4.5, 5.8), (2.7, 5.8),
                    (2.7, -3.8), (-2.7, -3.8), (-2.7, 4.0), (1.1, 4.0)], 1.0)
    out[13] = {
        "speed": 0.5, "colors": 5, "quad": "Night", "cannonPosition": [0.0, 0.2],
        "numberChangeColorBallMax": 2, "minBallBetween2ColorBall": 14, "chanceSpawnChangeColorBall": 0.2,
        "changeColorRate": 5,
        "numberBoosterMax": 3, "minBallBetween2Booster": 10, "chanceSpawnBooster": 0.4,
        "itemConfig": ALL_ITEMS,
        "paths": [track("Coil", "#a0a0ff", coil)],
        "attacks": [
            {"listBalls": "1 1 2 2 i1 3 3 4 4 5 5 p1 1 1 2 2 i2 3 3 4 4 p1 5 5 1 2 2 3 3", "delay": 0},
            {"ballFrom": 24, "ballTo": 28, "numHidden": 3, "delay": 3},
            {"listBalls": "4 4 i1 5 5 1 1 p2 2 2 3 3 h 4 4 i1 5 5 1 1", "delay": 3},
        ],
        "score": 34000,
    }

    # 14: two S-bends, one above and one below a cannon in the middle; shots go both ways.
    upper = serpentine([7.7, 5.9, 4.1], -4.0, 4.0, 8)[:-2]
    lower = [(-x, 2.0 - y) for x, y in upper]
    out[14] = {
        "speed": 0.45, "colors": 5, "quad": "Dusk", "cannonPosition": [0.0, 1.0],
        "numberBoosterMax": 2, "minBallBetween2Booster": 9, "chanceSpawnBooster": 0.5,
        "itemConfig": ALL_ITEMS,
        "paths": [track("High", "#ffa0a0", upper), track("Low", "#a0ffd0", lower)],
        "attacks": [{"ballFrom": 22, "ballTo": 25, "numHidden": 1, "delay": 0},
                    {"listBalls": "1 1 2 2 3 3 b b b 4 4 5 5 1 1 i1 2 2", "delay": 4}],
        "score": 34000,
    }

    # 15: the cannon on a bar again, under rows that ripple; boosters, items and target balls.
    rows = [7.5, 5.3, 3.1, 0.9, -1.3]
    ripple = [(x, y + 0.35 * math.sin(1.3 * x)) for x, y in
              serpentine(rows, -3.8, 3.8, 9)]
    out[15] = {
        "speed": 0.55, "colors": 5, "quad": "Lagoon", "shooterType": "Up", "cannonPosition": [0.0, -6.2],
        "numberBoosterMax": 3, "minBallBetween2Booster": 8, "chanceSpawnBooster": 0.45,
        "itemConfig": ALL_ITEMS,
        "paths": [track("Ripples", "#80d0ff", ripple)],
        "attacks": [
            {"listBalls": "1 1 2 2 u 3 3 4 4 5 5 u 1 1 2 2 h 3 3 u 4 4 5 5", "delay": 0},
            {"ballFrom": 22, "ballTo": 26, "numHidden": 2, "Convat": 2, "delay": 3},
            {"ballFrom": 16, "ballTo": 20, "numHidden": 2, "delay": 3},
        ],
        "score": 36000,
    }

    # 16: two tracks of three columns each, one in each half, the longest level; every kind of
    # ball, items and booster balls.
    west = rounded([(-4.6, 7.6), (-4.6, -4.4), (-2.9, -4.4), (-2.9, 6.0), (-1.2, 6.0), (-1.2, -2.0)], 0.85)
    out[16] = {
        "speed": 0.45, "colors": 5, "quad": "Ember", "maxSameBalls": 3,
        "numberBoosterMax": 3, "minBallBetween2Booster": 9, "chanceSpawnBooster": 0.45,
        "itemConfig": ALL_ITEMS,
        # The flower stands between the two tracks; its seeds fly down the free lane between the
        # holes, straight above the cannon.
        "flower": {"position": [0.0, 4.9], "delay": 10, "seed": "target", "target": [0.0, 1.6], "speed": 2},
        "paths": [track("West", "#ffb060", west), track("East", "#60b0ff", mirror_x(west))],
        "attacks": [
            {"ballFrom": 24, "ballTo": 28, "numHidden": 2, "delay": 0},
            {"listBalls": "1 1 2 2 h 3 3 i1 4 4 b b b 5 5 p1 1 1 2 2 u 3 3 4 4", "delay": 4},
            {"ballFrom": 14, "ballTo": 16, "numHidden": 2, "delay": 3},
        ],
        "score": 40000,
    }
    return out


def main():
    check_only = "--check" in sys.argv[1:]
    out_dir = sys.argv[sys.argv.index("--out") + 1] if "--out" in sys.argv[1:-1] else OUT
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
            if not HOLE_BOTTOM <= pts[-1][1] <= HOLE_TOP:
                problems.append(f"Level_{n} {t['name']}: its hole at y {pts[-1][1]:.2f} is under the footer "
                                f"or the score bar")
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
        os.makedirs(out_dir, exist_ok=True)
        for n, rec in sorted(made.items()):
            with open(os.path.join(out_dir, f"Level_{n}.json"), "w") as f:
                json.dump(rec, f, indent=2)
                f.write("\n")
        print(f"wrote {len(made)} level records to {os.path.normpath(out_dir)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())

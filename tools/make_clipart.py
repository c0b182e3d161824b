#!/usr/bin/env python3
"""Draws the clipart that ships with Mindorra as SVG files into data/clipart/<Category>/<name>.svg
(128 x 128 units: flat colours from one palette, a dark outline of the same width everywhere, so
that every clip reads at 64 pixels and the gallery looks of a piece). The folder is written
whole: clips no longer drawn here are removed. Run from the repository root after changing a
drawing."""
import math
import os
import shutil

INK = "#2b3440"
PAPER = "#ffffff"
BLUE = "#2f6fb3"
SKY = "#9bc7ee"
PALE = "#e8f0fa"
YELLOW = "#f5c542"
CREAM = "#fff3c4"
RED = "#d0513f"
ORANGE = "#ee8a3c"
GREEN = "#3c9a5f"
MINT = "#bfe3c9"
PURPLE = "#7b5ea7"
LILAC = "#cdbfe6"
SKIN = "#f2c7a5"
HAIR = "#5a3d2b"
WOOD = "#c98b4f"
METAL = "#b8c2cc"
STEEL = "#7d8894"
SW = 4  # outline width; 2 pixels at 64 pixels


def f(v):
    """A number as short as it can be written."""
    return f"{v:.2f}".rstrip("0").rstrip(".")


def pts(points):
    return " ".join(f"{f(x)},{f(y)}" for x, y in points)


def polygon(points, fill, stroke=INK, width=SW):
    return (f'<polygon points="{pts(points)}" fill="{fill}" stroke="{stroke}" '
            f'stroke-width="{width}" stroke-linejoin="round"/>')


def path(d, fill, stroke=INK, width=SW, rule="nonzero", cap="round"):
    return (f'<path d="{d}" fill="{fill}" fill-rule="{rule}" stroke="{stroke}" stroke-width="{width}" '
            f'stroke-linejoin="round" stroke-linecap="{cap}"/>')


def circle(cx, cy, r, fill, stroke=INK, width=SW):
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{fill}" stroke="{stroke}" stroke-width="{width}"/>'


def ellipse(cx, cy, rx, ry, fill, stroke=INK, width=SW):
    return (f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="{fill}" '
            f'stroke="{stroke}" stroke-width="{width}"/>')


def rect(x, y, w, h, fill, r=4, stroke=INK, width=SW):
    return (f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(r)}" fill="{fill}" '
            f'stroke="{stroke}" stroke-width="{width}"/>')


def line(x1, y1, x2, y2, color=INK, width=SW):
    return (f'<line x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}" stroke="{color}" '
            f'stroke-width="{f(width)}" stroke-linecap="round"/>')


def band(d, color, width):
    """A thick stroke with an outline: the outline drawn wider underneath."""
    return (path(d, "none", INK, width + 2 * SW) + path(d, "none", color, width))


def group(body, transform):
    return f'<g transform="{transform}">{body}</g>'


def ring(cx, cy, outer, inner):
    """Circle path with a hole, for fill-rule evenodd."""
    return (f"M{f(cx - outer)} {f(cy)}a{f(outer)} {f(outer)} 0 1 0 {f(2 * outer)} 0"
            f"a{f(outer)} {f(outer)} 0 1 0 {f(-2 * outer)} 0z"
            f"M{f(cx - inner)} {f(cy)}a{f(inner)} {f(inner)} 0 1 0 {f(2 * inner)} 0"
            f"a{f(inner)} {f(inner)} 0 1 0 {f(-2 * inner)} 0z")


def polar(cx, cy, r, degrees):
    a = math.radians(degrees)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def regular(cx, cy, r, n, start):
    return [polar(cx, cy, r, start + i * 360 / n) for i in range(n)]


def hexagon(cx, cy, r, fill):
    return polygon(regular(cx, cy, r, 6, 0), fill)


def head_tip(x, y, angle, size, fill):
    """A triangular arrowhead whose tip is at (x, y), pointing along angle (degrees)."""
    back = polar(x, y, size, angle + 180)
    left = polar(*back, size * 0.62, angle + 90)
    right = polar(*back, size * 0.62, angle - 90)
    return polygon([(x, y), left, right], fill)


def question_mark(cx, cy, s, color):
    """A question mark drawn as a stroke and a dot, centred on (cx, cy), s units tall."""
    k = s / 60
    d = (f"M{f(cx - 13 * k)} {f(cy - 15 * k)}a{f(13 * k)} {f(13 * k)} 0 1 1 {f(19 * k)} {f(11.5 * k)}"
         f"c{f(-6 * k)} {f(3.5 * k)} {f(-6 * k)} {f(7 * k)} {f(-6 * k)} {f(13 * k)}")
    return (path(d, "none", color, 11 * k) + circle(cx, cy + 23 * k, 6 * k, color, "none", 0))


# --- Arrows and Signs -------------------------------------------------------------------------

def block_arrow(fill):
    return polygon([(12, 50), (66, 50), (66, 24), (116, 64), (66, 104), (66, 78), (12, 78)], fill)


def ring_arrow(cx, cy, outer, inner, start, end, fill):
    """A curved band from angle start to end (degrees, clockwise) ending in an arrowhead."""
    mid = (outer + inner) / 2
    big = 1 if end - start > 180 else 0
    o1, o2 = polar(cx, cy, outer, start), polar(cx, cy, outer, end)
    i1, i2 = polar(cx, cy, inner, start), polar(cx, cy, inner, end)
    head_out = polar(cx, cy, outer + 9, end)
    head_in = polar(cx, cy, inner - 9, end)
    tip = polar(cx, cy, mid, end + 28)
    d = (f"M{f(o1[0])} {f(o1[1])}A{f(outer)} {f(outer)} 0 {big} 1 {f(o2[0])} {f(o2[1])}"
         f"L{f(head_out[0])} {f(head_out[1])}L{f(tip[0])} {f(tip[1])}L{f(head_in[0])} {f(head_in[1])}"
         f"L{f(i2[0])} {f(i2[1])}A{f(inner)} {f(inner)} 0 {big} 0 {f(i1[0])} {f(i1[1])}Z")
    return path(d, fill)


def flow(shafts, heads, color):
    """Outlined thick shafts joined at their ends, with arrowheads (x, y, angle)."""
    under = "".join(path(d, "none", INK, 14 + 2 * SW) for d in shafts)
    over = "".join(path(d, "none", color, 14) for d in shafts)
    return under + "".join(head_tip(x, y, a, 30, color) for x, y, a in heads) + over


def signpost():
    board_r = [(30, 22), (98, 22), (114, 37), (98, 52), (30, 52)]
    board_l = [(98, 60), (30, 60), (14, 75), (30, 90), (98, 90)]
    return (ellipse(64, 116, 40, 7, MINT) + rect(56, 14, 16, 104, WOOD, r=3)
            + polygon(board_r, BLUE) + polygon(board_l, GREEN)
            + line(40, 37, 92, 37, PAPER, 5) + line(36, 75, 88, 75, PAPER, 5))


ARROWS = {
    "arrow-right": block_arrow(BLUE),
    "arrow-up": group(block_arrow(GREEN), "rotate(-90 64 64)"),
    "arrow-cycle": ring_arrow(64, 64, 48, 30, 196, 318, BLUE) + ring_arrow(64, 64, 48, 30, 16, 138, GREEN),
    "arrows-split": flow(["M10 64H36C58 64 58 28 80 28H96", "M36 64C58 64 58 100 80 100H96"],
                         [(120, 28, 0), (120, 100, 0)], ORANGE),
    "arrows-merge": flow(["M8 28H22C44 28 46 64 68 64H96", "M8 100H22C44 100 46 64 68 64"],
                         [(120, 64, 0)], PURPLE),
    "no-entry": circle(64, 64, 52, RED) + rect(26, 54, 76, 20, PAPER, r=4),
    "warning": path("M64 12L118 110H10Z", YELLOW, width=SW + 2) + rect(58, 42, 12, 40, INK, r=6, width=0)
               + circle(64, 95, 7, INK, width=0),
    "tick": circle(64, 64, 52, GREEN) + path("M38 66L56 84L92 44", "none", PAPER, 14),
    "cross": circle(64, 64, 52, RED) + path("M44 44L84 84M84 44L44 84", "none", PAPER, 14),
    "question": circle(64, 64, 52, BLUE) + question_mark(66, 60, 70, PAPER),
    "signpost": signpost(),
}


# --- People and Roles -------------------------------------------------------------------------

def person(cx, base, s, shirt, hair=HAIR, skin=SKIN, hairstyle="short"):
    """A figure from the waist up: the base line at y = base, s = 1 is 64 units wide."""
    w, body_h, r = 32 * s, 42 * s, 18 * s
    hy = base - body_h - r * 0.72
    body = path(f"M{f(cx - w)} {f(base)}V{f(base - body_h + w * 0.8)}"
                f"A{f(w)} {f(w * 0.8)} 0 0 1 {f(cx + w)} {f(base - body_h + w * 0.8)}V{f(base)}Z", shirt)
    head = circle(cx, hy, r, skin)
    if hairstyle == "long":
        locks = path(f"M{f(cx - r - 2 * s)} {f(hy + r * 0.9)}V{f(hy)}A{f(r + 2 * s)} {f(r + 2 * s)} 0 0 1 "
                     f"{f(cx + r + 2 * s)} {f(hy)}V{f(hy + r * 0.9)}Z", hair)
        return body + locks + head + path(
            f"M{f(cx - r)} {f(hy - 2 * s)}A{f(r)} {f(r)} 0 0 1 {f(cx + r)} {f(hy - 2 * s)}"
            f"Q{f(cx + 4 * s)} {f(hy - 10 * s)} {f(cx - r)} {f(hy - 2 * s)}Z", hair)
    if hairstyle == "none":
        return body + head
    cap = path(f"M{f(cx - r)} {f(hy)}A{f(r)} {f(r)} 0 0 1 {f(cx + r)} {f(hy)}"
               f"Q{f(cx + 6 * s)} {f(hy - 12 * s)} {f(cx - 4 * s)} {f(hy - 8 * s)}"
               f"Q{f(cx - 14 * s)} {f(hy - 4 * s)} {f(cx - r)} {f(hy)}Z", hair)
    return body + head + cap


def head_of(cx, base, s):
    """Where person() puts the centre of the head and its radius."""
    return cx, base - 42 * s - 18 * s * 0.72, 18 * s


def speech_bubble(x, y, w, h, fill, tail_left=True):
    tx = x + w * 0.25 if tail_left else x + w * 0.75
    tail_end = tx - 14 if tail_left else tx + 14
    d = (f"M{f(x + 8)} {f(y)}H{f(x + w - 8)}Q{f(x + w)} {f(y)} {f(x + w)} {f(y + 8)}V{f(y + h - 8)}"
         f"Q{f(x + w)} {f(y + h)} {f(x + w - 8)} {f(y + h)}H{f(tx + 8)}L{f(tail_end)} {f(y + h + 14)}"
         f"L{f(tx - 4)} {f(y + h)}H{f(x + 8)}Q{f(x)} {f(y + h)} {f(x)} {f(y + h - 8)}V{f(y + 8)}"
         f"Q{f(x)} {f(y)} {f(x + 8)} {f(y)}Z")
    return path(d, fill)


def hard_hat(cx, cy, r):
    return (path(f"M{f(cx - r * 1.05)} {f(cy - r * 0.1)}A{f(r * 1.05)} {f(r * 1.05)} 0 0 1 "
                 f"{f(cx + r * 1.05)} {f(cy - r * 0.1)}Z", YELLOW)
            + rect(cx - r * 1.35, cy - r * 0.22, r * 2.7, r * 0.34, YELLOW, r=3)
            + line(cx, cy - r * 1.1, cx, cy - r * 0.3, INK, SW))


def magnifier(cx, cy, r, angle=45):
    hx, hy = polar(cx, cy, r + 4, angle)
    ex, ey = polar(cx, cy, r + 30, angle)
    return (line(hx, hy, ex, ey, INK, 14) + line(hx, hy, ex, ey, WOOD, 8)
            + path(ring(cx, cy, r + 5, r - 1), METAL, rule="evenodd", width=3)
            + circle(cx, cy, r - 1, PALE, width=0))


def light_bulb(cx, cy, s, rays=True):
    """A bulb whose glass is centred on (cx, cy), radius 26 * s."""
    r = 26 * s
    glass = path(f"M{f(cx - 12 * s)} {f(cy + 36 * s)}C{f(cx - 12 * s)} {f(cy + 22 * s)} {f(cx - r)} "
                 f"{f(cy + 16 * s)} {f(cx - r)} {f(cy)}A{f(r)} {f(r)} 0 1 1 {f(cx + r)} {f(cy)}"
                 f"C{f(cx + r)} {f(cy + 16 * s)} {f(cx + 12 * s)} {f(cy + 22 * s)} {f(cx + 12 * s)} "
                 f"{f(cy + 36 * s)}Z", YELLOW)
    base = (rect(cx - 13 * s, cy + 36 * s, 26 * s, 14 * s, METAL, r=3 * s)
            + line(cx - 12 * s, cy + 43 * s, cx + 12 * s, cy + 43 * s, INK, 3)
            + path(f"M{f(cx - 7 * s)} {f(cy + 50 * s)}h{f(14 * s)}l{f(-4 * s)} {f(6 * s)}h{f(-6 * s)}Z", STEEL))
    shine = path(f"M{f(cx - 14 * s)} {f(cy - 4 * s)}A{f(14 * s)} {f(14 * s)} 0 0 1 {f(cx - 2 * s)} "
                 f"{f(cy - 16 * s)}", "none", PAPER, 5 * s)
    beams = ""
    if rays:
        for a in (-150, -120, -90, -60, -30):
            x1, y1 = polar(cx, cy, r + 9 * s, a)
            x2, y2 = polar(cx, cy, r + 20 * s, a)
            beams += line(x1, y1, x2, y2, ORANGE, 6 * s)
    return beams + glass + base + shine


def flag(px, top, height, color, length=34):
    return (path(f"M{f(px)} {f(top + 2)}C{f(px + length * 0.4)} {f(top - 6)} {f(px + length * 0.6)} {f(top + 10)} "
                 f"{f(px + length)} {f(top + 2)}V{f(top + 28)}C{f(px + length * 0.6)} {f(top + 36)} "
                 f"{f(px + length * 0.4)} {f(top + 20)} {f(px)} {f(top + 28)}Z", color)
            + line(px, top - 2, px, top + height, INK, 8) + line(px, top - 2, px, top + height, STEEL, 3))


def people_team():
    return (person(32, 108, 0.78, GREEN, hairstyle="long", hair="#8a5a35")
            + person(96, 108, 0.78, PURPLE, hair="#2e2a26")
            + person(64, 124, 1.0, BLUE))


def people_speaker():
    return (speech_bubble(62, 8, 58, 40, PAPER)
            + circle(78, 28, 4.5, INK, width=0) + circle(91, 28, 4.5, INK, width=0) + circle(104, 28, 4.5, INK, width=0)
            + person(44, 124, 1.12, ORANGE, hairstyle="long"))


def people_teacher():
    board = rect(56, 10, 64, 48, "#2f6b4f", r=3) + rect(52, 56, 72, 6, WOOD, r=2)
    chalk = line(66, 24, 104, 24, PAPER, 4) + line(66, 34, 96, 34, PAPER, 4) + line(66, 44, 108, 44, PAPER, 4)
    pointer = line(54, 76, 76, 42, INK, 8) + line(54, 76, 76, 42, WOOD, 3)
    return board + chalk + person(40, 124, 1.05, RED, hair="#3a2e28") + pointer


def people_builder():
    cx, cy, r = head_of(64, 124, 1.3)
    vest = (path("M42 124V86L52 78V124Z", YELLOW, width=3) + path("M86 124V86L76 78V124Z", YELLOW, width=3))
    return person(64, 124, 1.3, ORANGE, hairstyle="none") + vest + hard_hat(cx, cy, r)


def people_customer():
    bag = (path("M86 80a12 12 0 0 1 24 0", "none", INK, 5)
           + path("M78 80H118L114 122H82Z", RED)
           + line(86, 94, 110, 94, PAPER, 4))
    return person(50, 124, 1.2, SKY, hairstyle="long", hair="#b5773f") + bag


def people_leader():
    return flag(88, 12, 110, RED, 30) + person(52, 124, 1.2, BLUE, hair="#2e2a26") + circle(88, 96, 8, SKIN)


def people_researcher():
    return person(50, 124, 1.2, MINT, hair="#7a7a7a") + magnifier(92, 64, 18, 115)


def people_inventor():
    return person(64, 124, 0.95, PURPLE) + light_bulb(64, 24, 0.5)


def people_person():
    return person(64, 124, 1.45, BLUE)


PEOPLE = {
    "person": people_person(),
    "team": people_team(),
    "speaker": people_speaker(),
    "teacher": people_teacher(),
    "builder": people_builder(),
    "customer": people_customer(),
    "leader": people_leader(),
    "researcher": people_researcher(),
    "inventor": people_inventor(),
}


# --- Things and Tools -------------------------------------------------------------------------

def hammer():
    handle = rect(55, 44, 18, 80, WOOD, r=6) + line(64, 108, 64, 118, "#9a6434", 4)
    head = path("M22 20H90C96 20 100 26 100 32V42C100 48 96 50 90 50H22C18 50 16 46 18 42L22 35L18 28"
                "C16 24 18 20 22 20Z", STEEL)
    return group(handle + head + rect(52, 16, 24, 38, METAL, r=3), "rotate(-35 64 64)")


def wrench():
    head = path("M16.9 14.1A22 22 0 1 1 16.9 -14.1L5 -9V9Z", METAL)
    handle = rect(-84, -9, 66, 18, METAL, r=9)
    tail = path(ring(-84, 0, 13, 6), METAL, rule="evenodd")
    return group(handle + tail + head, "translate(92 40) rotate(-35) scale(1.2)")


def key():
    bow = path(ring(34, 64, 24, 10), YELLOW, rule="evenodd")
    blade = path("M56 56H116V72H106V84H96V72H88V80H78V72H56Z", YELLOW)
    return group(blade + bow, "rotate(-30 64 64)")


def padlock():
    shackle = band("M40 60V42A24 24 0 0 1 88 42V60", METAL, 10)
    body = rect(24, 58, 80, 62, YELLOW, r=10)
    hole = circle(64, 84, 8, INK, width=0) + path("M60 86L56 104H72L68 86Z", INK, width=0)
    return shackle + body + hole


def pencil():
    body = (path("M26 86L84 28L100 44L42 102Z", YELLOW)
            + path("M84 28L92 20A8 8 0 0 1 104 20L108 24A8 8 0 0 1 108 36L100 44Z", "#e89aa6")
            + path("M80 32L96 48", "none", INK, SW) + path("M84 28L100 44", "none", METAL, 4))
    tip = path("M26 86L42 102L14 114Z", "#f0d9b5") + path("M19 102L26 109L14 114Z", INK, width=2)
    return body + tip + line(36, 90, 88, 38, "#d9a92f", 4)


def gear(cx, cy, outer, inner, teeth, hole, fill):
    points = []
    step = 360 / teeth
    for i in range(teeth):
        a = i * step
        points += [polar(cx, cy, inner, a - step * 0.34), polar(cx, cy, outer, a - step * 0.2),
                   polar(cx, cy, outer, a + step * 0.2), polar(cx, cy, inner, a + step * 0.34)]
    d = "M" + "L".join(f"{f(x)} {f(y)}" for x, y in points) + "Z"
    h = (f"M{f(cx - hole)} {f(cy)}a{f(hole)} {f(hole)} 0 1 0 {f(2 * hole)} 0"
         f"a{f(hole)} {f(hole)} 0 1 0 {f(-2 * hole)} 0z")
    return path(d + h, fill, rule="evenodd")


def envelope():
    return (rect(12, 30, 104, 70, PAPER, r=6) + path("M14 34L64 72L114 34", "none")
            + path("M14 96L50 62M114 96L78 62", "none", INK, 3))


def book():
    return (path("M64 30C50 20 30 20 14 24V104C30 100 50 100 64 110Z", PAPER)
            + path("M64 30C78 20 98 20 114 24V104C98 100 78 100 64 110Z", PAPER)
            + path("M14 104C30 100 50 100 64 110C78 100 98 100 114 104V112C98 108 78 108 64 118"
                   "C50 108 30 108 14 112Z", BLUE)
            + "".join(line(24, y, 54, y + 5, STEEL, 3) + line(74, y + 5, 104, y, STEEL, 3)
                      for y in (40, 52, 64, 76, 88)))


def scissors():
    blades = (path("M50 74L108 18L112 22L62 82Z", METAL) + path("M78 74L20 18L16 22L66 82Z", METAL))
    handles = (path(ring(40, 96, 17, 9), RED, rule="evenodd") + path(ring(88, 96, 17, 9), RED, rule="evenodd"))
    return blades + handles + circle(64, 66, 4, INK, width=0)


def toolbox():
    return (band("M44 44V32H84V44", STEEL, 6) + rect(12, 44, 104, 72, RED, r=6)
            + rect(12, 44, 104, 22, "#b03f30", r=6) + rect(54, 58, 20, 14, METAL, r=3))


def laptop():
    return (rect(26, 22, 76, 56, INK, r=6, width=0) + rect(32, 28, 64, 44, SKY, r=2, width=0)
            + hexagon(56, 48, 8, YELLOW) + hexagon(72, 54, 6, PAPER)
            + path("M10 92H118L110 108H18Z", METAL) + rect(22, 78, 84, 14, METAL, r=2)
            + line(54, 100, 74, 100, STEEL, 3))


THINGS = {
    "hammer": hammer(),
    "wrench": wrench(),
    "key": key(),
    "padlock": padlock(),
    "pencil": pencil(),
    "gear": gear(64, 64, 54, 42, 10, 16, METAL) + circle(64, 64, 28, "none", STEEL, 3),
    "envelope": envelope(),
    "book": book(),
    "scissors": scissors(),
    "toolbox": toolbox(),
    "laptop": laptop(),
}


# --- Time and Progress ------------------------------------------------------------------------

def clock():
    marks = "".join(line(*polar(64, 66, 40, a), *polar(64, 66, 46 if a % 90 else 42, a), INK, 4)
                    for a in range(0, 360, 30))
    return (circle(64, 66, 54, BLUE, width=SW) + circle(64, 66, 47, PAPER, width=0) + marks
            + line(64, 66, 64, 34, INK, 7) + line(64, 66, 86, 78, INK, 5) + circle(64, 66, 5, RED, width=0))


def hourglass():
    glass = path("M34 22H94C94 48 70 56 70 64C70 72 94 80 94 106H34C34 80 58 72 58 64C58 56 34 48 34 22Z", PALE)
    sand = (path("M44 40H84C80 50 68 56 66 62H62C60 56 48 50 44 40Z", YELLOW, width=0)
            + path("M64 66L64 96", "none", YELLOW, 3) + path("M40 102C44 88 84 88 88 102Z", YELLOW, width=0))
    frame = rect(22, 10, 84, 14, WOOD, r=4) + rect(22, 104, 84, 14, WOOD, r=4)
    return glass + sand + frame


def calendar():
    cells = ""
    for row in range(3):
        for col in range(4):
            x, y = 24 + col * 21, 56 + row * 19
            fill = RED if (row, col) == (1, 2) else PALE
            cells += rect(x, y, 16, 14, fill, r=2, width=0)
    return (rect(12, 22, 104, 96, PAPER, r=8) + path("M12 46V30A8 8 0 0 1 20 22H108A8 8 0 0 1 116 30V46Z", RED)
            + band("M40 12V30", METAL, 5) + band("M88 12V30", METAL, 5) + cells)


def rocket():
    flame = path("M52 98Q64 132 76 98Z", ORANGE) + path("M58 98Q64 118 70 98Z", YELLOW, width=0)
    fins = path("M44 70L26 96L46 94Z", RED) + path("M84 70L102 96L82 94Z", RED)
    body = path("M64 8C86 26 88 60 82 98H46C40 60 42 26 64 8Z", PAPER)
    nose = path("M64 8C74 16 79 26 81 34H47C49 26 54 16 64 8Z", RED)
    return flame + fins + body + nose + circle(64, 56, 11, SKY) + rect(58, 94, 12, 10, STEEL, r=2)


def trophy():
    handles = band("M36 30H18C16 54 28 62 42 62", YELLOW, 6) + band("M92 30H110C112 54 100 62 86 62", YELLOW, 6)
    cup = path("M32 18H96V40C96 64 82 76 64 76C46 76 32 64 32 40Z", YELLOW)
    stem = path("M56 74H72V92H56Z", "#d9a92f") + rect(36, 92, 56, 12, WOOD, r=3) + rect(28, 104, 72, 14, WOOD, r=3)
    star = polygon(star_points(64, 44, 14, 6, 5), PAPER, width=0)
    return handles + cup + stem + star


def star_points(cx, cy, outer, inner, n):
    return [polar(cx, cy, outer if i % 2 == 0 else inner, -90 + i * 180 / n) for i in range(2 * n)]


def summit():
    return (polygon([(48, 116), (88, 50), (124, 116)], "#aab6c3")
            + polygon([(4, 116), (50, 36), (96, 116)], STEEL)
            + polygon([(50, 36), (63.8, 60), (57, 55), (50, 63), (43, 55), (36.2, 60)], PAPER, width=3)
            + flag(50, 10, 26, RED, 26))


def chart_rising():
    bars = "".join(rect(18 + i * 24, 104 - h, 18, h, c, r=2)
                   for i, (h, c) in enumerate([(22, SKY), (38, SKY), (54, BLUE), (74, BLUE)]))
    axis = path("M10 10V112H120", "none", INK, SW)
    trend = band("M18 76L46 60L66 68L104 26", GREEN, 6) + head_tip(114, 16, -45, 24, GREEN)
    return axis + bars + trend


def seedling():
    pot = path("M34 82H94L86 120H42Z", "#c8673e") + rect(28, 72, 72, 14, "#d9784c", r=3)
    stem = band("M64 74C64 60 62 50 64 38", GREEN, 4)
    leaves = (path("M64 46C56 24 36 20 22 26C28 44 46 52 64 46Z", GREEN)
              + path("M64 38C70 18 92 10 108 18C100 36 82 44 64 38Z", "#5bb57b"))
    return stem + leaves + pot


def finish_flag():
    cells = ""
    for row in range(4):
        for col in range(5):
            if (row + col) % 2 == 0:
                cells += rect(40 + col * 14, 16 + row * 12, 14, 12, INK, r=0, width=0)
    return (rect(40, 16, 70, 48, PAPER, r=0) + cells + rect(40, 16, 70, 48, "none", r=0)
            + line(36, 10, 36, 120, INK, 9) + line(36, 10, 36, 120, STEEL, 4))


TIME = {
    "clock": clock(),
    "hourglass": hourglass(),
    "calendar": calendar(),
    "rocket": rocket(),
    "trophy": trophy(),
    "summit": summit(),
    "chart-rising": chart_rising(),
    "seedling": seedling(),
    "finish-flag": finish_flag(),
}


# --- Thinking Symbols -------------------------------------------------------------------------

def cloud(d_scale=1.0):
    return path("M30 86C14 86 8 72 14 62C8 48 22 36 36 40C40 24 62 20 72 32C82 20 104 24 106 42"
                "C122 44 124 66 112 74C116 86 104 94 92 88C84 98 66 98 58 90C50 96 36 94 30 86Z", PAPER)


def thought_cloud():
    return cloud() + circle(30, 104, 8, PAPER) + circle(16, 118, 5, PAPER) + "".join(
        circle(x, 62, 5, SKY, width=0) for x in (46, 64, 82))


def puzzle_piece():
    d = ("M24 36H50A14 14 0 1 1 76 36H102V62A14 14 0 1 1 102 88V110H76A14 14 0 1 0 50 110H24V88"
         "A14 14 0 1 0 24 62Z")
    return path(d, ORANGE)


def target():
    rings = (circle(58, 70, 50, RED) + circle(58, 70, 38, PAPER, width=0) + circle(58, 70, 26, RED, width=0)
             + circle(58, 70, 13, PAPER, width=0) + circle(58, 70, 50, "none"))
    dart = (line(58, 70, 104, 24, INK, 6) + polygon([(104, 24), (100, 10), (108, 16), (118, 20), (112, 28)], BLUE, width=3))
    return rings + dart + circle(58, 70, 5, INK, width=0)


def compass():
    needle_n = polygon([(64, 20), (76, 64), (52, 64)], RED, width=3)
    needle_s = polygon([(64, 108), (52, 64), (76, 64)], PAPER, width=3)
    ticks = "".join(line(*polar(64, 64, 44, a), *polar(64, 64, 50, a), INK, 4) for a in range(0, 360, 90))
    return circle(64, 64, 56, BLUE) + circle(64, 64, 50, PALE, width=0) + ticks + needle_n + needle_s + circle(64, 64, 5, INK, width=0)


def scales():
    def pan(cx, cy):
        return (line(cx, cy, cx - 18, cy + 36, INK, 3) + line(cx, cy, cx + 18, cy + 36, INK, 3)
                + path(f"M{cx - 26} {cy + 36}H{cx + 26}A26 14 0 0 1 {cx - 26} {cy + 36}Z", YELLOW))
    return (rect(58, 26, 12, 84, WOOD, r=3) + rect(34, 108, 60, 12, WOOD, r=3)
            + line(18, 30, 110, 30, INK, 10) + line(18, 30, 110, 30, STEEL, 4)
            + circle(64, 24, 8, YELLOW) + pan(24, 30) + pan(104, 30))


def heart():
    return path("M64 112C20 82 8 58 12 40C16 20 42 12 64 34C86 12 112 20 116 40C120 58 108 82 64 112Z", RED) + \
        path("M30 38C34 30 42 28 48 30", "none", PAPER, 6)


def eye():
    return (path("M8 64C30 28 98 28 120 64C98 100 30 100 8 64Z", PAPER)
            + circle(64, 64, 24, BLUE) + circle(64, 64, 11, INK, width=0) + circle(71, 57, 5, PAPER, width=0))


def magnet():
    shape = path("M22 20H50V66A14 14 0 0 0 78 66V20H106V66A42 42 0 0 1 22 66Z", RED)
    tips = rect(22, 20, 28, 20, METAL, r=0) + rect(78, 20, 28, 20, METAL, r=0)
    sparks = line(30, 6, 30, 12, BLUE, 4) + line(98, 6, 98, 12, BLUE, 4) + line(14, 10, 18, 14, BLUE, 4) + line(114, 10, 110, 14, BLUE, 4)
    return shape + tips + sparks


def cogis():
    return hexagon(40, 50, 26, YELLOW) + hexagon(80, 73, 26, SKY) + hexagon(40, 96, 26, MINT)


def lightning():
    return path("M74 6L26 72H58L46 122L102 50H68L84 6Z", YELLOW)


THINKING = {
    "light-bulb": light_bulb(64, 52, 1.25),
    "thought-cloud": thought_cloud(),
    "question-bubble": speech_bubble(12, 14, 104, 82, LILAC) + question_mark(64, 52, 60, PURPLE),
    "puzzle-piece": puzzle_piece(),
    "target": target(),
    "compass": compass(),
    "scales": scales(),
    "star": polygon(star_points(64, 68, 58, 25, 5), YELLOW),
    "heart": heart(),
    "eye": eye(),
    "magnet": magnet(),
    "cogis": cogis(),
    "lightning": lightning(),
}

CATEGORIES = {
    "Arrows and Signs": ARROWS,
    "People and Roles": PEOPLE,
    "Things and Tools": THINGS,
    "Time and Progress": TIME,
    "Thinking Symbols": THINKING,
}


def title(name):
    return name.replace("-", " ").capitalize()


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "clipart")
    if os.path.isdir(root):
        shutil.rmtree(root)
    for category, clips in CATEGORIES.items():
        folder = os.path.join(root, category)
        os.makedirs(folder)
        for name, body in clips.items():
            svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">'
                   f"<title>{title(name)}</title>" + body + "</svg>\n")
            with open(os.path.join(folder, name + ".svg"), "w", encoding="utf-8") as out:
                out.write(svg)


if __name__ == "__main__":
    main()

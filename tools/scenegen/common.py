"""What every generator module shares: the seeded random numbers, the base's "@gen:" filling
and the JSON layout of the written scenes."""
import json
import math
import random
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
BASE = Path(__file__).with_name("map.base.json")


class Rng:
    """Only random() of Python's generator, so every Python 3 draws the same numbers."""

    def __init__(self, seed):
        self.r = random.Random(seed)

    def uniform(self, a, b):
        return a + (b - a) * self.r.random()

    def below(self, n):
        return min(int(self.r.random() * n), n - 1)

    def shuffle(self, xs):
        for i in range(len(xs) - 1, 0, -1):
            j = self.below(i + 1)
            xs[i], xs[j] = xs[j], xs[i]


def fill(node, generated):
    """The base with every "@gen:<what>" replaced by generated[<what>]; a list element
    "@gen*:<what>" is replaced by the elements of the list generated[<what>], and a list
    element "@gen:<what>" whose value is None is left out."""
    if isinstance(node, dict):
        return {k: fill(v, generated) for k, v in node.items()}
    if isinstance(node, list):
        out = []
        for v in node:
            if isinstance(v, str) and v.startswith("@gen*:"):
                out.extend(fill(x, generated) for x in generated[v[6:]])
            elif isinstance(v, str) and v.startswith("@gen:") and generated[v[5:]] is None:
                continue
            else:
                out.append(fill(v, generated))
        return out
    if isinstance(node, str) and node.startswith("@gen:"):
        return generated[node[5:]]
    return node


def dump(value, indent=0, lead=0, width=118):
    """JSON with short arrays and objects kept on one line; `lead` is what stands before
    the value on its first line."""
    flat = json.dumps(value, ensure_ascii=False)
    if indent + lead + len(flat) <= width or not isinstance(value, (dict, list)) or not value:
        return flat
    pad, inner = " " * indent, " " * (indent + 2)
    if isinstance(value, list):
        return "[\n" + ",\n".join(inner + dump(v, indent + 2) for v in value) + "\n" + pad + "]"
    items = [inner + json.dumps(k) + ": " + dump(v, indent + 2, len(json.dumps(k)) + 2) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + pad + "}"


def rect_gap(a, a_size, b, b_size):
    """Distance between two boxes given by centre and (w, h) sizes; 0 when they overlap."""
    dx = max(0.0, abs(a[0] - b[0]) - (a_size[0] + b_size[0]) / 2)
    dy = max(0.0, abs(a[1] - b[1]) - (a_size[1] + b_size[1]) / 2)
    return math.hypot(dx, dy)


def widest_gap(box, size, near, grid):
    """The centre on a `grid` grid inside `box` of a (w, h) `size` box farthest from every
    (centre, side) square of `near`, and that distance."""
    x0, x1, y0, y1 = box
    best, best_gap = None, -1.0
    nx, ny = int((x1 - x0 - size[0]) / grid), int((y1 - y0 - size[1]) / grid)
    for i in range(nx + 1):
        for j in range(ny + 1):
            x, y = round(x0 + size[0] / 2 + i * grid, 2), round(y0 + size[1] / 2 + j * grid, 2)
            gap = min(rect_gap((x, y), size, p, (side, side)) for p, side in near)
            if gap > best_gap:
                best, best_gap = (x, y), gap
    return best, best_gap

#!/usr/bin/env python3
"""Writes data/resources/Vexmoor/Dialogs/DialogCharacterDisplayer.json: the rig that films the
dialog's characters (a camera into its own texture) and every character as flat shapes, one
visual per expression. Run it after changing a figure here; the game reads only the JSON.

  tools/make_dialog_characters.py

Figures are in camera units: x right, y up, the view spans -1..1 across and -1.25..1.25 up.
"""
import json
import math
import os

EXPRESSIONS = ["TALK_01", "TALK_02", "happy", "sad", "angry", "surprised", "worried"]


def ellipse(cx, cy, w, h, color):
    return {"kind": "Ellipse", "center": {"x": cx, "y": cy}, "size": {"x": w, "y": h}, "color": color}


def rect(cx, cy, w, h, color):
    return {"kind": "Rect", "center": {"x": cx, "y": cy}, "size": {"x": w, "y": h}, "color": color}


def poly(points, color):
    return {"kind": "Polygon", "points": [{"x": round(x, 3), "y": round(y, 3)} for x, y in points], "color": color}


def line(points, width, color):
    return {"kind": "Line", "points": [{"x": round(x, 3), "y": round(y, 3)} for x, y in points], "width": width,
            "color": color}


def arc(cx, cy, rx, ry, start, end, steps=8):
    """Points along an elliptical arc, angles in degrees (0 = right, counter-clockwise)."""
    return [(cx + rx * math.cos(math.radians(start + (end - start) * i / steps)),
             cy + ry * math.sin(math.radians(start + (end - start) * i / steps))) for i in range(steps + 1)]


def mirrored(points):
    return [(-x, y) for x, y in reversed(points)]


class Face:
    """Where a character's features sit and their colours."""

    def __init__(self, eye_y, eye_dx, mouth_y, iris, brow, lips, eye_size=0.13):
        self.eye_y, self.eye_dx, self.mouth_y = eye_y, eye_dx, mouth_y
        self.iris, self.brow, self.lips, self.eye_size = iris, brow, lips, eye_size


def eyes(f, openness=1.0, look=0.0, squint=False):
    shapes = []
    for side in (-1, 1):
        x = side * f.eye_dx
        if squint:
            shapes.append(line(arc(x, f.eye_y - 0.03, 0.07, 0.05, 20, 160), 0.035, "#2B1D14"))
            continue
        shapes.append(ellipse(x, f.eye_y, f.eye_size, f.eye_size * 0.8 * openness, "#FFFFFF"))
        shapes.append(ellipse(x + look, f.eye_y, f.eye_size * 0.55, f.eye_size * 0.55 * min(1.0, openness), f.iris))
        shapes.append(ellipse(x + look, f.eye_y, f.eye_size * 0.25, f.eye_size * 0.25, "#111111"))
        shapes.append(ellipse(x + look + 0.015, f.eye_y + 0.015, 0.02, 0.02, "#FFFFFF"))
    return shapes


def brows(f, inner, outer, lift=0.0):
    """Inner and outer heights of the brows above the eyes; a raised inner end looks worried."""
    y = f.eye_y + 0.11 + lift
    return [line([(side * (f.eye_dx - 0.07), y + inner), (side * (f.eye_dx + 0.08), y + outer)], 0.035, f.brow)
            for side in (-1, 1)]


def mouth(f, kind):
    y = f.mouth_y
    dark, lips = "#5A1E1E", f.lips
    if kind == "talk1":
        return [ellipse(0, y, 0.13, 0.05, dark), line([(-0.07, y + 0.005), (0.07, y + 0.005)], 0.02, lips)]
    if kind == "talk2":
        return [ellipse(0, y - 0.01, 0.14, 0.1, dark), ellipse(0, y - 0.04, 0.07, 0.03, "#C46A6A")]
    if kind == "smile":
        return [poly(arc(0, y + 0.04, 0.12, 0.09, 200, 340), dark), line(arc(0, y + 0.04, 0.12, 0.09, 195, 345), 0.025, lips)]
    if kind == "frown":
        return [line(arc(0, y - 0.06, 0.09, 0.05, 20, 160), 0.03, lips)]
    if kind == "tight":
        return [line([(-0.08, y), (-0.02, y + 0.01), (0.02, y + 0.01), (0.08, y)], 0.03, lips)]
    if kind == "o":
        return [ellipse(0, y - 0.01, 0.09, 0.12, dark), ellipse(0, y - 0.01, 0.05, 0.07, "#3A1010")]
    if kind == "wavy":
        return [line([(-0.08, y), (-0.04, y + 0.015), (0, y), (0.04, y + 0.015), (0.08, y)], 0.025, lips)]
    raise ValueError(kind)


def expression_shapes(f, expression):
    if expression == "TALK_01":
        return eyes(f) + brows(f, 0.0, 0.0) + mouth(f, "talk1")
    if expression == "TALK_02":
        return eyes(f, look=0.015) + brows(f, 0.01, 0.0) + mouth(f, "talk2")
    if expression == "happy":
        return eyes(f, squint=True) + brows(f, 0.02, 0.0, lift=0.02) + mouth(f, "smile")
    if expression == "sad":
        return eyes(f, openness=0.8, look=-0.01) + brows(f, 0.04, -0.03) + mouth(f, "frown")
    if expression == "angry":
        return eyes(f, openness=0.75) + brows(f, -0.05, 0.03) + mouth(f, "tight")
    if expression == "surprised":
        return eyes(f, openness=1.25) + brows(f, 0.05, 0.05, lift=0.03) + mouth(f, "o")
    if expression == "worried":
        return eyes(f, openness=0.95, look=0.02) + brows(f, 0.05, -0.01) + mouth(f, "wavy")
    raise ValueError(expression)


def chief():
    """The bureau chief: grey sideburns and moustache, a navy uniform with a peaked cap."""
    skin, shade = "#D9A77E", "#C08B62"
    face = Face(eye_y=0.36, eye_dx=0.16, mouth_y=0.07, iris="#4A6A8A", brow="#8E8E8E", lips="#8A4B3A")
    body = [
        poly([(-0.98, -1.3), (-0.9, -0.62), (-0.45, -0.42), (0.45, -0.42), (0.9, -0.62), (0.98, -1.3)], "#1F2F4D"),
        poly([(-0.16, -0.42), (0.0, -0.7), (0.16, -0.42)], "#E8E8E8"),
        poly([(-0.05, -0.48), (0.05, -0.48), (0.07, -0.95), (0.0, -1.02), (-0.07, -0.95)], "#7A1F24"),
        rect(-0.58, -0.47, 0.34, 0.07, "#D4AF37"),
        rect(0.58, -0.47, 0.34, 0.07, "#D4AF37"),
        poly([(0.42, -0.72), (0.52, -0.66), (0.62, -0.72), (0.6, -0.86), (0.52, -0.92), (0.44, -0.86)], "#D4AF37"),
        rect(0, -0.33, 0.26, 0.22, shade),
        ellipse(-0.47, 0.3, 0.12, 0.2, skin),
        ellipse(0.47, 0.3, 0.12, 0.2, skin),
        ellipse(0, 0.27, 0.94, 1.06, skin),
        poly([(-0.46, 0.45), (-0.5, 0.12), (-0.4, 0.1), (-0.38, 0.42)], "#A8A8A8"),
        poly([(0.46, 0.45), (0.5, 0.12), (0.4, 0.1), (0.38, 0.42)], "#A8A8A8"),
        ellipse(0, 0.23, 0.11, 0.16, shade),
        poly([(-0.2, 0.14), (-0.1, 0.18), (0.0, 0.15), (0.1, 0.18), (0.2, 0.14), (0.17, 0.09), (0.0, 0.11), (-0.17, 0.09)],
             "#9A9A9A"),
        poly([(-0.55, 0.62), (-0.5, 0.78), (0.0, 0.9), (0.5, 0.78), (0.55, 0.62)], "#1F2F4D"),
        rect(0, 0.62, 1.1, 0.08, "#D4AF37"),
        poly([(-0.6, 0.6), (0.6, 0.6), (0.45, 0.52), (-0.45, 0.52)], "#111827"),
        ellipse(0, 0.74, 0.12, 0.1, "#D4AF37"),
    ]
    return "CHIEF", body, face


def celeste():
    """Detective Celeste: auburn hair to the shoulders, a tan trench coat over a white shirt."""
    skin, shade = "#F2C7A2", "#DDA988"
    hair, hair_dark = "#9C3F1E", "#7A2E14"
    face = Face(eye_y=0.3, eye_dx=0.17, mouth_y=0.0, iris="#2E8B57", brow="#7A2E14", lips="#C0504D", eye_size=0.14)
    body = [
        poly([(-0.62, 0.55), (-0.72, 0.1), (-0.7, -0.55), (0.7, -0.55), (0.72, 0.1), (0.62, 0.55)], hair_dark),
        poly([(-0.98, -1.3), (-0.9, -0.66), (-0.4, -0.45), (0.4, -0.45), (0.9, -0.66), (0.98, -1.3)], "#B58A55"),
        poly([(-0.22, -0.45), (0.0, -0.95), (0.22, -0.45)], "#F5F5F5"),
        poly([(-0.4, -0.45), (-0.22, -0.45), (-0.05, -0.85), (-0.32, -1.0)], "#9A7242"),
        poly([(0.4, -0.45), (0.22, -0.45), (0.05, -0.85), (0.32, -1.0)], "#9A7242"),
        ellipse(-0.2, -1.08, 0.06, 0.06, "#5C4326"),
        rect(0, -0.34, 0.22, 0.22, shade),
        ellipse(0, 0.22, 0.86, 1.0, skin),
        ellipse(-0.43, 0.2, 0.1, 0.16, skin),
        ellipse(0.43, 0.2, 0.1, 0.16, skin),
        ellipse(-0.3, 0.08, 0.13, 0.07, "#F4A9A0"),
        ellipse(0.3, 0.08, 0.13, 0.07, "#F4A9A0"),
        poly([(0.0, 0.26), (-0.04, 0.13), (0.04, 0.13)], shade),
        poly(arc(0, 0.38, 0.5, 0.42, 0, 180, 12), hair),
        poly([(-0.5, 0.4), (-0.05, 0.62), (-0.32, 0.45), (-0.48, 0.14)], hair),
        poly([(0.5, 0.4), (0.1, 0.64), (0.38, 0.42), (0.5, 0.1)], hair),
        poly([(-0.5, 0.45), (-0.58, 0.0), (-0.62, -0.5), (-0.45, -0.42), (-0.44, 0.1)], hair),
        poly([(0.5, 0.45), (0.58, 0.0), (0.62, -0.5), (0.45, -0.42), (0.44, 0.1)], hair),
    ]
    return "CELESTE", body, face


def obj(oid, name, components, children=None, active=True, position=None):
    o = {"id": oid, "name": name, "components": components}
    if not active:
        o["active"] = False
    if position:
        o["position"] = position
    if children:
        o["children"] = children
    return o


def character(cid, body, face):
    expressions = []
    children = [obj(f"{cid}_body", "Body", [{"type": "ShapeRenderer", "fields": {"shapes": body}}])]
    for e in EXPRESSIONS:
        vid = f"{cid}_{e}"
        children.append(obj(vid, e, [{"type": "ShapeRenderer", "fields": {"shapes": expression_shapes(face, e)}}],
                            active=False))
        expressions.append({"key": e, "visual": {"$ref": vid}})
    return obj(cid, cid, [{"type": "DialogCharacter2D", "fields": {"id": cid, "_expressions": expressions}}], children,
               active=False)


def main():
    characters = [character(*c()) for c in (chief, celeste)]
    camera = obj("displayerCamera", "Camera", [{"type": "Camera", "enabled": False,
                                                "fields": {"orthographic": True, "orthographicSize": 1.25}}],
                 position={"x": 0, "y": 0, "z": -10})
    displayer = obj("displayer", "DialogCharacterDisplayer", [{
        "type": "DialogCharacterDisplayer",
        "fields": {"_cameraRenderTexture": {"$ref": "displayerCamera"},
                   "_baseTexture": {"width": 256, "height": 320},
                   "_characters": [{"$ref": c["id"]} for c in characters]}}], [camera] + characters)
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    path = os.path.join(root, "data", "resources", "Vexmoor", "Dialogs", "DialogCharacterDisplayer.json")
    with open(path, "w") as out:
        json.dump({"objects": [displayer]}, out, indent=1)
        out.write("\n")
    print(f"wrote {os.path.relpath(path, root)}")


if __name__ == "__main__":
    main()

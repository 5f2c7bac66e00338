#!/usr/bin/env python3
"""Writes the game's picture descriptions under data/resources/ from the tables below.

Every picture is drawn by the game itself at run time (platform/canvas/Pictures.h): plates
and shapes of our own plus glyphs of the icon font Debian ships in
fonts-material-design-icons-iconfont. This script only turns the readable tables here
(glyphs by their names in the font) into the JSON the game reads (glyphs by code point), so
it needs the font package's list of names; the game needs only the font.

  tools/make_pictures.py [--check]    --check: exit 1 when the files differ from the tables
"""
import json, os, re, sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "resources")
NAMES = "/usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss"

# Zone types: their colour, glyph and a lighter shade for backgrounds.
ZONES = {
    "dna": ("#43A047", "biotech"),
    "fingerprint": ("#8E24AA", "fingerprint"),
    "ballistic": ("#E65100", "gps_fixed"),
    "trace": ("#00897B", "grain"),
    "office": ("#1565C0", "local_police"),
    "workstation": ("#546E7A", "desktop_windows"),
}

# name: (glyph, glyph colour or None, plate, plate colour[, badge glyph, badge colour])
ICONS = {
    # currencies and resources
    "icon_money": ("attach_money", "#5D3A00", "circle", "#FBC02D"),
    "icon_gems": ("diamond", None, "diamond", "#0288D1"),
    "icon_builder": ("construction", None, "round", "#EF6C00"),
    "icon_builders": ("engineering", None, "round", "#EF6C00"),
    "icon_time": ("schedule", None, "circle", "#5E35B1"),
    "icon_time2": ("hourglass_top", None, "circle", "#3949AB"),
    "icon_check": ("check", None, "circle", "#2E7D32"),
    "icon_detectives": ("person_search", None, "round", "#2E7D32"),
    "icon_prestige": ("military_tech", None, "shield", "#8E24AA"),
    "icon_player_level": ("star", "#FFE082", "shield", "#5E35B1"),
    # managers and improvements
    "icon_detective": ("person_search", None, "circle", "#388E3C"),
    "icon_speed": ("speed", None, "round", "#1E88E5"),
    "icon_noads": ("block", None, "round", "#C62828"),
    "icon_workstation": ("desktop_windows", None, "round", "#546E7A"),
    "icon_office": ("local_police", None, "round", "#1565C0"),
    # statistics of a zone
    "icon_stat_income": ("payments", None, "circle", "#2E7D32"),
    "icon_stat_processing_speed": ("speed", None, "circle", "#1565C0"),
    "icon_stat_employee": ("badge", None, "circle", "#6D4C41"),
    # crime scenes
    "icon_scene_alley": ("signpost", None, "round", "#455A64"),
    "icon_scene_apartment": ("apartment", None, "round", "#6D4C41"),
    "icon_scene_bank": ("account_balance", None, "round", "#00695C"),
    "icon_scene_docks": ("anchor", None, "round", "#0277BD"),
    "icon_scene_mansion": ("villa", None, "round", "#AD1457"),
    "icon_scene_museum": ("museum", None, "round", "#6A1B9A"),
    "icon_scene_station": ("train", None, "round", "#37474F"),
    "icon_scene_warehouse": ("warehouse", None, "round", "#5D4037"),
    # prize spins
    "icon_free_spin": ("casino", None, "circle", "#F9A825", "star", "#2E7D32"),
    "icon_inspector_spin": ("casino", None, "circle", "#3949AB", "person", "#1A237E"),
    "icon_lab_spin": ("casino", None, "circle", "#00897B", "science", "#004D40"),
    "icon_mix_spin": ("casino", None, "circle", "#8E24AA", "shuffle", "#4A148C"),
    "icon_video_spin": ("casino", None, "circle", "#C62828", "play_arrow", "#7F0000"),
    # items
    "icon_item_ballistic_gel": ("science", None, "square", "#BF360C"),
    "icon_item_case_files": ("folder", None, "square", "#1565C0"),
    "icon_item_dna_kit": ("colorize", None, "square", "#2E7D32"),
    "icon_item_fingerprint_powder": ("brush", None, "square", "#6A1B9A"),
    "icon_item_trace_lamp": ("flashlight_on", None, "square", "#00695C"),
    # packs
    "icon_pack_starter": ("redeem", None, "round", "#2E7D32"),
    "icon_pack_gems": ("diamond", None, "round", "#0277BD"),
    "icon_pack_pro": ("workspace_premium", None, "round", "#6A1B9A"),
    "icon_pack_advanced": ("rocket_launch", None, "round", "#C62828"),
    "icon_pack_master": ("emoji_events", "#FFE082", "round", "#4E342E"),
    # buttons and marks
    "icon_video": ("smart_display", None, "none", None),
    "icon_loading": ("autorenew", None, "none", None),
    "icon_hand": ("touch_app", "#FFD54F", "none", None),
    # the reminders' small and large icons
    "icon_small": ("local_police", None, "circle", "#1565C0"),
    "icon_large": ("local_police", "#FFE082", "shield", "#1565C0"),
}
for zone, (colour, glyph) in ZONES.items():
    if zone != "office" and zone != "workstation":
        ICONS["icon_lab_" + zone] = (glyph, None, "round", colour)
    # the scene panels name a clue type, the level-up popup a zone type
    ICONS["icon_scene_" + zone] = (glyph, None, "circle", colour)
    # the case screens' clue rows and the prize cards of an item; the items screen names the
    # zone's type the same way
    ICONS["icon_clue_" + zone] = (glyph, None, "circle", colour)

# Big pictures: (size, glyph, colour top, colour bottom)
VIPS = {"icon_vip_money_big": ((192, 192), "savings", "#FFD54F", "#F57F17")}
SALES = {
    "starter": ("redeem", "#43A047", "#1B5E20", "#FFE082"),
    "gems": ("diamond", "#29B6F6", "#01579B", "#E1F5FE"),
    "builder": ("construction", "#FFA726", "#BF360C", "#FFF3E0"),
}
# The shop's pack pictures, by the pack record's icon.
PACKS = {
    "icon_pack_starter": ("redeem", "#43A047", "#1B5E20", "#FFE082"),
    "icon_pack_advanced": ("rocket_launch", "#EF5350", "#8E0000", "#FFEBEE"),
    "icon_pack_pro": ("workspace_premium", "#AB47BC", "#4A148C", "#F3E5F5"),
    "icon_pack_master": ("emoji_events", "#8D6E63", "#3E2723", "#FFE082"),
    "icon_pack_gems": ("diamond", "#29B6F6", "#01579B", "#E1F5FE"),
    # the packs of one manager, gems or a builder crew
    "icon_noads": ("block", "#EF5350", "#8E0000", "#FFEBEE"),
    "icon_money": ("attach_money", "#FDD835", "#F57F17", "#5D3A00"),
    "icon_speed": ("speed", "#42A5F5", "#0D47A1", "#E3F2FD"),
    "icon_time2": ("hourglass_top", "#5C6BC0", "#1A237E", "#E8EAF6"),
    "icon_gems": ("diamond", "#29B6F6", "#01579B", "#E1F5FE"),
    "icon_builder": ("construction", "#FFA726", "#BF360C", "#FFF3E0"),
}
# Inspectors: coat colour, hat, tie or mark colour.
INSPECTORS = {
    "01": ("#5D4037", "#3E2723", "#C62828", "#F1C9A5"),
    "02": ("#1565C0", "#0D47A1", "#FFD54F", "#E0AC80"),
    "03": ("#2E7D32", "#1B5E20", "#F5F5F5", "#C68642"),
    "04": ("#6A1B9A", "#4A148C", "#FF8A65", "#F1C9A5"),
    "05": ("#37474F", "#263238", "#4FC3F7", "#8D5524"),
    "06": ("#AD1457", "#880E4F", "#FFF176", "#E0AC80"),
}


def codepoints():
    table = {}
    with open(NAMES) as f:
        for line in f:
            m = re.match(r'\s*"([a-z0-9_]+)":\s*([0-9a-f]+),', line)
            if m:
                table[m.group(1)] = m.group(2)
    return table


def icon(cp, glyph, colour, plate, plate_colour, badge=None, badge_colour=None, size=None):
    d = {}
    if size:
        d["size"] = size
    if plate != "none":
        d["plate"] = plate
        d["plateColor"] = plate_colour
    d["glyph"] = cp[glyph]
    if colour:
        d["color"] = colour
    if badge:
        d["badge"] = {"glyph": cp[badge], "plateColor": badge_colour}
    return d


def banner(cp, size, glyph, top, bottom, glyph_colour, frame=True):
    """A card with a gradient, a soft halo and a big glyph: sale and zone pictures."""
    layers = [
        {"shape": "round", "radius": 0.12, "color": "#00000055", "box": [0.01, 0.03, 0.99, 1.0]},
        {"shape": "round", "radius": 0.12, "color": top, "color2": bottom, "box": [0.0, 0.0, 0.98, 0.96]},
        {"shape": "circle", "color": "#FFFFFF22", "box": [0.18, 0.06, 0.8, 0.9]},
        {"shape": "glyph", "glyph": cp[glyph], "color": "#00000040", "box": [0.26, 0.17, 0.76, 0.83]},
        {"shape": "glyph", "glyph": cp[glyph], "color": glyph_colour, "box": [0.24, 0.14, 0.74, 0.8]},
    ]
    if frame:
        layers.insert(2, {"shape": "ring", "width": 0.03, "color": "#FFFFFF40", "box": [0.04, 0.04, 0.94, 0.92]})
    return {"size": size, "layers": layers}


def portrait(coat, hat, mark, skin):
    """An inspector from the chest up: coat, collar, tie, face and a hat."""
    return {"size": [128, 128], "layers": [
        {"shape": "round", "radius": 0.18, "color": "#37474F", "color2": "#1C262B"},
        {"shape": "circle", "color": coat, "box": [0.12, 0.62, 0.88, 1.35]},
        {"shape": "polygon", "color": "#ECEFF1", "box": [0.36, 0.62, 0.64, 0.86], "points": [[0, 0], [1, 0], [0.5, 1]]},
        {"shape": "polygon", "color": mark, "box": [0.45, 0.66, 0.55, 0.98], "points": [[0.5, 0], [1, 0.3], [0.5, 1], [0, 0.3]]},
        {"shape": "circle", "color": skin, "box": [0.33, 0.3, 0.67, 0.68]},
        {"shape": "round", "radius": 0.2, "color": hat, "box": [0.26, 0.28, 0.74, 0.36]},
        {"shape": "round", "radius": 0.3, "color": hat, "box": [0.34, 0.14, 0.66, 0.32]},
        {"shape": "rect", "color": mark, "box": [0.34, 0.26, 0.66, 0.3]},
    ]}


def background(top, bottom, cp, glyph):
    """A wide band behind the zone-info screen's title: the zone's colour and its glyph."""
    layers = [{"shape": "rect", "color": top, "color2": bottom}]
    for i, x in enumerate([0.02, 0.2, 0.38, 0.56, 0.74, 0.9]):
        y = 0.1 if i % 2 == 0 else 0.45
        layers.append({"shape": "glyph", "glyph": cp[glyph], "color": "#FFFFFF1C", "box": [x, y, x + 0.1, y + 0.45]})
    return {"size": [256, 64], "layers": layers}


def shade(hex_colour, factor):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(c * factor))) for c in (r, g, b))


def template(name, sprite):
    """An object template of one stretched Image: the zone-info screen's background."""
    return {"objects": [{"name": name, "components": [
        {"type": "RectTransform", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1},
                                             "sizeDelta": {"x": 0, "y": 0}}},
        {"type": "Image", "fields": {"sprite": sprite, "raycastTarget": False}}]}]}


def files():
    cp = codepoints()
    out = {}
    icons = [{"name": n, "picture": icon(cp, *look)} for n, look in sorted(ICONS.items())]
    for n, (size, glyph, top, bottom) in sorted(VIPS.items()):
        icons.append({"name": n, "picture": banner(cp, list(size), glyph, top, bottom, "#FFF8E1", frame=False)})
    out["Vexmoor/UI/Icons.json"] = {"spritesData": icons}

    custom = []
    for sale, (glyph, top, bottom, ink) in sorted(SALES.items()):
        out["Vexmoor/UI/Sales/sale_%s.json" % sale] = banner(cp, [320, 200], glyph, top, bottom, ink)
        custom.append({"name": "sale_main_" + sale, "picture": icon(cp, glyph, None, "round", top)})
    for zone, (colour, glyph) in sorted(ZONES.items()):
        name = "build_office" if zone == "office" else "build_workstation" if zone == "workstation" else "build_lab_" + zone
        out["Vexmoor/UI/Zones/%s.json" % name] = banner(cp, [200, 160], glyph, shade(colour, 1.2), shade(colour, 0.6), "#F4F4F4")
        custom.append({"name": "bg_" + zone, "picture": background(shade(colour, 0.9), shade(colour, 0.5), cp, glyph)})
        out["Vexmoor/Backgrounds/bg_composition_%s.json" % zone] = template("bg_composition_" + zone, "bg_" + zone)
    for name, (glyph, top, bottom, ink) in sorted(PACKS.items()):
        out["Vexmoor/UI/Sales/%s.json" % name] = banner(cp, [200, 200], glyph, top, bottom, ink)
    for number, look in sorted(INSPECTORS.items()):
        out["Vexmoor/UI/Portraits/portrait_inspector_%s.json" % number] = portrait(*look)
        custom.append({"name": "portrait_inspector_" + number, "sprite": "Vexmoor/UI/Portraits/portrait_inspector_" + number})
    # An item's portrait on the zone page is its icon's glyph, large.
    for name, (glyph, _, _, colour) in sorted((n, look[:4]) for n, look in ICONS.items() if n.startswith("icon_item_")):
        out["Vexmoor/UI/Portraits/%s.json" % name] = banner(cp, [128, 128], glyph, shade(colour, 1.2), shade(colour, 0.6),
                                                            "#F4F4F4")
    # the case screens' scene cards: the scene's icon as a card
    for name, (glyph, _, _, colour, *_) in sorted(ICONS.items()):
        if name.startswith("icon_scene_") and name[len("icon_scene_"):] not in ZONES:
            out["Vexmoor/UI/Portraits/%s.json" % name] = banner(cp, [128, 128], glyph, shade(colour, 1.3), shade(colour, 0.7),
                                                               "#F4F4F4", frame=False)
    out["SpriteAtlas.json"] = {"spritesData": custom}
    return out


def text(document):
    # One entry per line in the atlases; pictures whole on one line elsewhere.
    if "spritesData" in document:
        lines = [json.dumps(e, separators=(", ", ": ")) for e in document["spritesData"]]
        return '{"spritesData": [\n  ' + ",\n  ".join(lines) + "\n]}\n"
    return json.dumps(document, indent=1) + "\n"


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for path, document in sorted(files().items()):
        full = os.path.join(ROOT, path)
        body = text(document)
        old = open(full).read() if os.path.exists(full) else None
        if old == body:
            continue
        stale.append(path)
        if not check:
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(body)
    for path in stale:
        print(("stale: " if check else "wrote: ") + path)
    sys.exit(1 if check and stale else 0)


main()

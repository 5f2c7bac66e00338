#pragma once
// Pictures drawn from a description instead of an image file: shapes of our own and glyphs
// of the icon font Debian ships (fonts-material-design-icons-iconfont), drawn at four times
// their size and scaled down so their edges are smooth. A picture is drawn the first time
// its pixels are asked for.
//
// A description is a JSON object:
//   "size": [w, h] or n          pixels (96 x 96 by default)
//   an icon, all optional:
//   "plate": "circle" | "round" | "square" | "diamond" | "shield" | "hexagon" | "none"
//   "plateColor": "#RRGGBB[AA]"  the plate, lit from above; "rim": its edge colour
//   "glyph": "e227"              the font's code point, in hexadecimal, over the plate
//   "color": "#RRGGBB[AA]"       the glyph's colour (off-white by default)
//   "badge": {"glyph", "color", "plateColor"}   a small round mark at the lower right
//   "layers": [ ... ]            drawn after the icon's own, in order:
//     {"shape": "rect" | "round" | "circle" | "ring" | "polygon" | "glyph",
//      "box": [x0, y0, x1, y1]   fractions of the picture, y down (the whole picture by default)
//      "color": "#...", "color2": "#..."   top and bottom of a vertical gradient
//      "radius": r               "round": corners as a fraction of the box's shorter side
//      "width": w                "ring": the stroke as a fraction of the box's width
//      "points": [[x, y], ...]   "polygon": fractions of the box
//      "glyph": "e227"}          "glyph": scaled to fit the box, centred
#include <filesystem>
#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/render/Painter.h"
#include "platform/resources/Sprite.h"

namespace engine::ui {

// Null (logged with `source`) when the description is malformed.
std::shared_ptr<const SpritePicture> ReadPicture(const nlohmann::ordered_json& description, std::string_view source);

// A drawn picture is kept in the folder (empty: none) once drawn, under a name of its
// description, and read back instead of drawn by every later start that asks for it.
void KeepDrawnPicturesIn(std::filesystem::path folder);

// What is drawn where a picture is named but can't be had: a dark square with a magenta
// frame and cross.
const MipChain& MissingPictureMark();

}  // namespace engine::ui

#include "kernel/util/Tools.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/log/Log.h"

namespace zentaro::core {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

int Byte(float channel) { return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

float LabCurve(float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 0.13793103f; }

}  // namespace

engine::Color Tools::HexToRGB(std::string_view hex) {
  // A "#" in front is how colours are usually written; without skipping it the channels would
  // be read one digit off.
  if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
  int bytes[3] = {0, 0, 0};
  bool ok = hex.size() >= 6;
  for (int i = 0; ok && i < 3; ++i) {
    const int high = HexDigit(hex[2 * i]), low = HexDigit(hex[2 * i + 1]);
    ok = high >= 0 && low >= 0;
    bytes[i] = high * 16 + low;
  }
  if (!ok) {
    engine::Log::Warning("#Tools# \"" + std::string(hex) + "\" is no hexadecimal colour");
    return engine::Color{0, 0, 0, 1};
  }
  return engine::Color{bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, 1.0f};
}

std::string Tools::ColorToHex(const engine::Color& color) {
  char text[8];
  std::snprintf(text, sizeof(text), "%02X%02X%02X", Byte(color.r), Byte(color.g), Byte(color.b));
  return text;
}

int Tools::Distance(const engine::Color& a, const engine::Color& b) {
  return static_cast<int>(std::fabs(a.r - b.r) * 255.0f) + static_cast<int>(std::fabs(a.g - b.g) * 255.0f) +
         static_cast<int>(std::fabs(a.b - b.b) * 255.0f);
}

engine::Vector3 Tools::RGBToXYZ(const engine::Color& a) {
  const float r = Linear(a.r) * 100.0f, g = Linear(a.g) * 100.0f, b = Linear(a.b) * 100.0f;
  return {0.4124f * r + 0.3576f * g + 0.1805f * b, 0.2126f * r + 0.7152f * g + 0.0722f * b,
          0.0193f * r + 0.1192f * g + 0.9505f * b};
}

Tools::CIE_LAB Tools::XYZToCIE_LAB(const engine::Vector3& xyz) {
  const float fx = LabCurve(xyz.x), fy = LabCurve(xyz.y), fz = LabCurve(xyz.z);
  return CIE_LAB{116.0f * fy - 16.0f, 500.0f * (fx - fy), 200.0f * (fy - fz)};
}

float Tools::ColorDistance(const engine::Color& a, const engine::Color& b) {
  const CIE_LAB one = XYZToCIE_LAB(RGBToXYZ(a));
  const CIE_LAB two = XYZToCIE_LAB(RGBToXYZ(b));
  const float dL = one.L - two.L;
  const float c1 = std::sqrt(one.A * one.A + one.B * one.B);
  const float c2 = std::sqrt(two.A * two.A + two.B * two.B);
  const float dC = c2 - c1;
  const float dA = one.A - two.A, dB = one.B - two.B;
  const float dE = std::sqrt(dL * dL + dA * dA + dB * dB);
  const float squareH = dE * dE - dL * dL - dC * dC;
  const float dH = std::sqrt(dE) > std::sqrt(std::fabs(dL)) + std::sqrt(std::fabs(dC)) && squareH > 0
                       ? std::sqrt(squareH)
                       : 0.0f;
  const float sC = 1.0f + 0.045f * c1, sH = 1.0f + 0.015f * c1;
  return std::sqrt(dL * dL + (dC / sC) * (dC / sC) + (dH / sH) * (dH / sH));
}

engine::GameObject* Tools::Place(engine::SceneManager& scenes, const engine::ObjectTemplate& tmpl,
                                 engine::Vector3 position, engine::Quaternion rotation) {
  engine::GameObject* made = scenes.Instantiate(tmpl, nullptr);
  if (made) made->GetTransform().SetPositionAndRotation(position, rotation);
  return made;
}

engine::GameObject* Tools::Instantiate(engine::SceneManager& scenes, const engine::ObjectTemplate& tmpl,
                                       engine::GameObject* parent, engine::Vector3 position,
                                       engine::Quaternion rotation, bool) {
  engine::GameObject* made = Place(scenes, tmpl, position, rotation);
  if (made) made->SetParent(parent, true);
  return made;
}

void RotateTargetByTouch::OnDrag(engine::ui::PointerEventData& data) {
  engine::GameObject* turned = target.Get();
  if (!turned) return;
  engine::Transform& transform = turned->GetTransform();
  const engine::Quaternion spin = engine::Quaternion::AngleAxis(-data.delta.x, engine::Vector3::Up());
  transform.SetRotation(transform.Rotation() * spin);
}

}  // namespace zentaro::core

#include "platform/input/ScriptedInput.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "platform/log/Log.h"

namespace engine::input {

namespace {
constexpr std::array<std::pair<std::string_view, eKey>, 15> kKeyNames{{
    {"Escape", eKey::Escape}, {"Return", eKey::Return}, {"Space", eKey::Space}, {"Plus", eKey::Plus},
    {"Minus", eKey::Minus},   {"Left", eKey::Left},     {"Right", eKey::Right}, {"Up", eKey::Up},
    {"Down", eKey::Down},     {"A", eKey::A},           {"D", eKey::D},         {"1", eKey::Alpha1},
    {"2", eKey::Alpha2},      {"3", eKey::Alpha3},      {"F5", eKey::F5},
}};

std::string_view NameOf(eKey key) {
  for (const auto& [name, k] : kKeyNames)
    if (k == key) return name;
  return "?";
}
}  // namespace

std::optional<eKey> KeyByName(std::string_view name) {
  for (const auto& [n, key] : kKeyNames)
    if (n == name) return key;
  return std::nullopt;
}

void ScriptedInput::Press(const ScriptedPress& step, bool down) {
  if (step.key) {
    if (down) {
      keys_->InjectKeyDown(*step.key);
      Log::Info("#Input# Scripted key " + std::string(NameOf(*step.key)));
    } else {
      keys_->InjectKeyUp(*step.key);
    }
  } else if (step.mouseButton >= 0) {
    if (down) {
      buttons_->InjectButtonDown(step.mouseButton);
      Log::Info("#Input# Scripted mouse button " + std::to_string(step.mouseButton));
    } else {
      buttons_->InjectButtonUp(step.mouseButton);
    }
  }
}

void ScriptedInput::Update(float deltaTime) {
  for (const ScriptedPress& step : held_) Press(step, false);
  held_.clear();
  clock_ += deltaTime;
  if (loop > 0 && next_ >= steps.size() && clock_ >= loop) {
    clock_ -= loop;
    next_ = 0;
  }
  while (next_ < steps.size() && steps[next_].at <= clock_) {
    Press(steps[next_], true);
    held_.push_back(steps[next_]);
    ++next_;
  }
}

void RegisterInputComponents(ComponentRegistry& registry) {
  registry.Register<ScriptedInput>("ScriptedInput", [](ScriptedInput& s, const FieldReader& f) {
    f.Read("loop", s.loop);
    const nlohmann::json& fields = f.Fields();
    if (!fields.contains("steps") || !fields["steps"].is_array()) return;
    for (const nlohmann::json& item : fields["steps"]) {
      if (!item.is_object()) continue;
      ScriptedPress step;
      step.at = item.value("at", 0.0);
      if (item.contains("key")) {
        const std::string name = item["key"].is_string() ? item["key"].get<std::string>() : std::string();
        step.key = KeyByName(name);
        if (!step.key) {
          Log::Error("#Input# " + f.Source() + ": no key named '" + name + "'");
          continue;
        }
      } else if (item.contains("mouseButton")) {
        step.mouseButton = FieldReader::Convert<int>(item["mouseButton"]);
        if (step.mouseButton < 0 || step.mouseButton >= MouseButtons::kCount) {
          Log::Error("#Input# " + f.Source() + ": no mouse button " + std::to_string(step.mouseButton));
          continue;
        }
      } else {
        continue;
      }
      s.steps.push_back(step);
    }
    std::stable_sort(s.steps.begin(), s.steps.end(),
                     [](const ScriptedPress& a, const ScriptedPress& b) { return a.at < b.at; });
  });
}

}  // namespace engine::input

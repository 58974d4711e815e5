/*
 * Turns a JSON document into scene objects in two passes. Build walks the tree, creating each
 * object with its rectangle and queueing its component list; AddComponents then runs the
 * registered factory for each queued entry. Both read JSON through TemplateFields, which notes the
 * keys that were asked for, so the rest can be reported, and keeps the first error. An error in
 * either pass ends the work, and InstantiateTemplateDocument destroys the root, which stays
 * switched off until both passes have succeeded.
 */
#include "Engine/ui/UiTemplate.h"

#include <algorithm>
#include <cctype>
#include <map>

#include <nlohmann/json.hpp>

#include "Engine/assets/Asset.h"
#include "Engine/core/Log.h"
#include "Engine/core/Runtime.h"
#include "Engine/core/SceneObject.h"
#include "Engine/ui/ObjectLink.h"
#include "Engine/ui/RectTransform.h"

namespace Engine {

void RegisterBuiltinTemplateComponents();  // TemplateComponents.cpp

namespace {

using Json = nlohmann::ordered_json;
constexpr int kMaxDepth = kMaxTemplateDepth;
constexpr int kMaxObjects = kMaxTemplateObjects;

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The table is filled with the built-in types on first use, whichever function asks first.
std::map<std::string, TemplateComponentFactory>& Factories() {
  static std::map<std::string, TemplateComponentFactory> factories;
  static bool builtins = false;
  if (!builtins) {
    // Set before the call, since RegisterTemplateComponent comes back through Factories and would
    // otherwise start the registration again without end.
    builtins = true;
    RegisterBuiltinTemplateComponents();
  }
  return factories;
}

}  // namespace

void RegisterTemplateComponent(const std::string& type, TemplateComponentFactory factory) {
  // Fetching the table first puts the built-in types in it, so a game's type of the same name
  // replaces the built-in one and not the other way round.
  auto& factories = Factories();
  factories[Lower(type)] = std::move(factory);
}

bool HasTemplateComponent(const std::string& type) { return Factories().count(Lower(type)) > 0; }

// ---------------------------------------------------------------- fields

TemplateFields::TemplateFields(const Json& entry, SceneObject& object, std::string where)
    : _entry(entry), _object(object), _where(std::move(where)) {}

// Does not mark the key as read, so a field only tested with Has still turns up in UnreadKeys.
bool TemplateFields::Has(const char* key) const { return _entry.is_object() && _entry.contains(key); }

// The getters all come through here. A key counts as read as soon as it is found, even if its
// value then proves to be of the wrong kind. The pointer leads into the caller's document, which
// must outlive this object.
const Json* TemplateFields::Get(const char* key) {
  if (!_entry.is_object()) return nullptr;
  auto it = _entry.find(key);
  if (it == _entry.end()) return nullptr;
  if (std::find(_read.begin(), _read.end(), key) == _read.end()) _read.emplace_back(key);
  return &*it;
}

// Only the first message is kept, as later ones may just follow from it. An empty message marks
// nothing, because Failed goes by the text.
void TemplateFields::Fail(const std::string& message) {
  if (_error.empty()) _error = message;
}

void TemplateFields::WrongKind(const char* key, const char* expected) {
  Fail(std::string("field '") + key + "' must be " + expected);
}

bool TemplateFields::Bool(const char* key, bool& out) {
  const Json* v = Get(key);
  if (!v) return false;
  // The comma records the error and then answers false; `out` keeps the value the caller put
  // there, which serves as the default.
  if (!v->is_boolean()) return WrongKind(key, "true or false"), false;
  out = v->get<bool>();
  return true;
}

bool TemplateFields::Int(const char* key, int& out) {
  const Json* v = Get(key);
  if (!v) return false;
  if (v->is_number_integer()) {
    auto n = v->get<long long>();
    // The range is the same on both sides of zero, so -2147483648 is refused.
    if (n < -2147483647LL || n > 2147483647LL) return WrongKind(key, "a whole number in range"), false;
    out = static_cast<int>(n);
    return true;
  }
  // A number written with a decimal point passes when it has no fraction: 3.0 gives 3, while 2.5
  // falls through to the error.
  if (v->is_number_float()) {
    double d = v->get<double>();
    if (d == static_cast<double>(static_cast<long long>(d)) && d > -2147483647.0 && d < 2147483647.0) {
      out = static_cast<int>(d);
      return true;
    }
  }
  return WrongKind(key, "a whole number"), false;
}

bool TemplateFields::Float(const char* key, float& out) {
  const Json* v = Get(key);
  if (!v) return false;
  if (!v->is_number()) return WrongKind(key, "a number"), false;
  double d = v->get<double>();
  // The bound itself is allowed: 1e9 passes, anything beyond it in either direction is refused.
  if (!std::isfinite(d) || std::abs(d) > 1e9) return WrongKind(key, "a number of sensible size"), false;
  out = static_cast<float>(d);
  return true;
}

bool TemplateFields::String(const char* key, std::string& out) {
  const Json* v = Get(key);
  if (!v) return false;
  if (!v->is_string()) return WrongKind(key, "a text"), false;
  out = v->get<std::string>();
  return true;
}

bool TemplateFields::Strings(const char* key, std::vector<std::string>& out) {
  const Json* v = Get(key);
  if (!v) return false;
  if (!v->is_array()) return WrongKind(key, "a list of texts"), false;
  // Collected aside so that a wrong item halfway down the list leaves `out` untouched; Floats does
  // the same.
  std::vector<std::string> items;
  for (const auto& item : *v) {
    if (!item.is_string()) return WrongKind(key, "a list of texts"), false;
    items.push_back(item.get<std::string>());
  }
  out = std::move(items);
  return true;
}

bool TemplateFields::Floats(const char* key, std::vector<float>& out) {
  const Json* v = Get(key);
  if (!v) return false;
  if (!v->is_array()) return WrongKind(key, "a list of numbers"), false;
  std::vector<float> items;
  for (const auto& item : *v) {
    if (!item.is_number() || !std::isfinite(item.get<double>())) return WrongKind(key, "a list of numbers"), false;
    items.push_back(static_cast<float>(item.get<double>()));
  }
  out = std::move(items);
  return true;
}

bool TemplateFields::Vec2(const char* key, Vector2& out) {
  const Json* v = Get(key);
  if (!v) return false;
  // The size is tested before the elements are indexed, so a shorter list ends in the error
  // message.
  if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number())
    return WrongKind(key, "two numbers [x, y]"), false;
  double x = (*v)[0].get<double>(), y = (*v)[1].get<double>();
  if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > 1e9 || std::abs(y) > 1e9)
    return WrongKind(key, "two numbers of sensible size"), false;
  out = {static_cast<float>(x), static_cast<float>(y)};
  return true;
}

bool TemplateFields::Colour(const char* key, Color& out) {
  const Json* v = Get(key);
  if (!v) return false;
  if (v->is_string()) {
    if (auto c = Color::FromHex(v->get<std::string>())) {
      out = *c;
      return true;
    }
  } else if (v->is_array() && (v->size() == 3 || v->size() == 4)) {
    // Alpha starts at 1, so a list of three is opaque: [1, 0, 0] becomes {1, 0, 0, 1}.
    float c[4] = {1, 1, 1, 1};
    bool ok = true;
    for (size_t i = 0; i < v->size(); ++i) {
      const auto& item = (*v)[i];
      // Once `ok` is false the rest is not evaluated; get<double> on something that is not a
      // number would throw.
      ok = ok && item.is_number() && item.get<double>() >= 0 && item.get<double>() <= 1;
      if (ok) c[i] = static_cast<float>(item.get<double>());
    }
    if (ok) {
      out = {c[0], c[1], c[2], c[3]};
      return true;
    }
  }
  // Reached by a text that is not a hex colour, a list of the wrong length, a component outside 0
  // to 1, and a value of any other kind.
  return WrongKind(key, "a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] from 0 to 1)"), false;
}

// The index is the position in `names`, so callers depend on the order of that list. A text that
// matches none gives an error listing them all.
bool TemplateFields::Choice(const char* key, const std::vector<std::string>& names, int& out) {
  const Json* v = Get(key);
  if (!v) return false;
  if (v->is_string()) {
    std::string given = Lower(v->get<std::string>());
    for (size_t i = 0; i < names.size(); ++i)
      if (Lower(names[i]) == given) {
        out = static_cast<int>(i);
        return true;
      }
  }
  std::string list;
  for (const auto& n : names) list += (list.empty() ? "\"" : ", \"") + n + "\"";
  return WrongKind(key, ("one of " + list).c_str()), false;
}

bool TemplateFields::Link(const char* key, ObjectLink& out) {
  std::string path;
  if (!String(key, path)) return false;
  // Only the form of the path is checked here; whether an object stands at its end is not.
  if (path.empty() || path.front() == '/') return WrongKind(key, "a path relative to the object (\"Child/Grandchild\")"), false;
  out.SetPath(path);
  return true;
}

// Reads the inner object with its own TemplateFields, so its keys are tracked apart from the outer
// ones. The answer is true even when an inner field was wrong; that error is passed up through
// Fail, and callers see it in Failed.
bool TemplateFields::Nested(const char* key, const std::function<void(TemplateFields&)>& read) {
  const Json* v = Get(key);
  if (!v) return false;
  if (!v->is_object()) return WrongKind(key, "an object of fields"), false;
  TemplateFields inner(*v, _object, _where);
  read(inner);
  if (inner.Failed()) Fail(std::string("in '") + key + "': " + inner.error());
  // Reported here because the outer object only knows that `key` itself was read, not what lies
  // inside it.
  for (const auto& unread : inner.UnreadKeys())
    Log::Warning("UI template: " + _where + ": '" + key + "' has no field '" + unread + "', ignored");
  return true;
}

std::vector<std::string> TemplateFields::UnreadKeys() const {
  std::vector<std::string> unread;
  if (!_entry.is_object()) return unread;
  for (auto it = _entry.begin(); it != _entry.end(); ++it)
    if (std::find(_read.begin(), _read.end(), it.key()) == _read.end()) unread.push_back(it.key());
  return unread;
}

// ---------------------------------------------------------------- building

namespace {

// The position of a name here is the index into both tables of ApplyPreset, so the three lists
// must change together. "stretch-top" is 12: mins {0, 1} and maxs {1, 1}, the whole width along
// the top edge.
const std::vector<std::string> kAnchorPresets{"center",      "top",          "bottom",       "left",
                                              "right",       "top-left",     "top-right",    "bottom-left",
                                              "bottom-right", "stretch",     "stretch-x",    "stretch-y",
                                              "stretch-top", "stretch-bottom", "stretch-left", "stretch-right"};

void ApplyPreset(int preset, RectTransform& rt) {
  static const Vector2 mins[] = {{0.5f, 0.5f}, {0.5f, 1}, {0.5f, 0}, {0, 0.5f}, {1, 0.5f}, {0, 1}, {1, 1}, {0, 0},
                                 {1, 0},       {0, 0},    {0, 0.5f}, {0.5f, 0}, {0, 1},    {0, 0}, {0, 0}, {1, 0}};
  static const Vector2 maxs[] = {{0.5f, 0.5f}, {0.5f, 1}, {0.5f, 0}, {0, 0.5f}, {1, 0.5f}, {0, 1}, {1, 1}, {0, 0},
                                 {1, 0},       {1, 1},    {1, 0.5f}, {0.5f, 1}, {1, 1},    {1, 0}, {0, 1}, {1, 1}};
  rt.anchorMin = mins[preset];
  rt.anchorMax = maxs[preset];
}

// The state of building one template. It is filled by position in InstantiateTemplateDocument, so
// the order of its fields matters.
struct Builder {
  Runtime& runtime;
  std::string name;
  std::string error;
  int objects = 0;
  // A component list waiting for the second pass. `node` points into the document, which must stay
  // alive and unchanged until AddComponents is done.
  struct Pending {
    SceneObject* object;
    const Json* node;
    std::string where;
  };
  std::vector<Pending> pending;

  // Keeps the first error with its place, and answers false so that callers can return it
  // directly.
  bool Fail(const std::string& where, const std::string& message) {
    if (error.empty()) error = (where.empty() ? std::string("root") : where) + ": " + message;
    return false;
  }

  // Reads the object's own fields: name, active, rectangle.
  bool ReadNode(const Json& node, SceneObject& object, const std::string& where, bool& active) {
    TemplateFields fields(node, object, where);
    std::string ignored;
    // Build has already used the name; reading it again only keeps it out of the unread keys.
    fields.String("name", ignored);
    fields.Bool("active", active);
    auto* rt = object.GetComponent<RectTransform>();
    int preset = 0;
    // The preset comes first so that anchorMin or anchorMax given beside it can override one
    // corner.
    if (fields.Choice("anchor", kAnchorPresets, preset)) ApplyPreset(preset, *rt);
    fields.Vec2("anchorMin", rt->anchorMin);
    fields.Vec2("anchorMax", rt->anchorMax);
    fields.Vec2("pivot", rt->pivot);
    fields.Vec2("anchoredPosition", rt->anchoredPosition);
    // The short names write to the same members as the long ones; when both are given the later
    // read, "pos" or "size", wins.
    fields.Vec2("pos", rt->anchoredPosition);
    fields.Vec2("sizeDelta", rt->sizeDelta);
    fields.Vec2("size", rt->sizeDelta);
    if (fields.Has("scale")) {
      float uniform = 1;
      Vector2 both;
      // The kind is looked at first, because calling Float on a pair would mark the template
      // malformed before Vec2 had its turn. Has guards the index: [] on a constant JSON object
      // needs the key to be there.
      if (node["scale"].is_number() && fields.Float("scale", uniform))
        object.localScale = {uniform, uniform, 1};
      else if (fields.Vec2("scale", both))
        object.localScale = {both.x, both.y, 1};
    }
    if (fields.Failed()) return Fail(where, fields.error());
    // These two keys are left for Build, which reads them straight from the node.
    for (const auto& key : fields.UnreadKeys())
      if (key != "children" && key != "components")
        Log::Warning("UI template '" + name + "': " + where + ": no object field '" + key + "', ignored");
    return true;
  }

  // Makes one object and, by recursion, those below it. The answer is null only when it fails
  // before creating the object; after that the object is returned even on an error, so that the
  // caller has a root to destroy. Success is told by `error`, not by the returned pointer.
  SceneObject* Build(const Json& node, SceneObject* parent, const std::string& parentWhere, int depth, bool isRoot,
                     bool& rootActive) {
    // The root has depth 0, so an object at depth 64 is still made and one at 65 is refused,
    // before anything is created for it.
    if (depth > kMaxDepth) return Fail(parentWhere, "objects nested more than " + std::to_string(kMaxDepth) + " deep"), nullptr;
    if (++objects > kMaxObjects) return Fail(parentWhere, "more than " + std::to_string(kMaxObjects) + " objects"), nullptr;
    if (!node.is_object()) return Fail(parentWhere, "an object must be a JSON object {...}"), nullptr;
    auto nameIt = node.find("name");
    if (nameIt == node.end() || !nameIt->is_string() || nameIt->get<std::string>().empty())
      return Fail(parentWhere, "an object needs a \"name\" text"), nullptr;
    std::string objectName = nameIt->get<std::string>();
    // The place used in messages grows with the depth, as in "Panel/Row/Label".
    std::string where = parentWhere.empty() ? objectName : parentWhere + "/" + objectName;

    SceneObject* object = runtime.CreateObject(objectName, parent);
    if (isRoot) object->SetActive(false);  // everything is built switched off
    object->AddComponent<RectTransform>();
    bool active = true;
    if (!ReadNode(node, *object, where, active)) return object;
    if (isRoot)
      rootActive = active;
    else if (!active)
      object->SetActive(false);

    if (auto it = node.find("components"); it != node.end()) {
      if (!it->is_array()) return Fail(where, "\"components\" must be a list"), object;
      // Queued rather than made at once, so that every object of the tree exists before the first
      // factory runs. Parents are queued before their children.
      pending.push_back({object, &*it, where});
    }
    if (auto it = node.find("children"); it != node.end()) {
      if (!it->is_array()) return Fail(where, "\"children\" must be a list"), object;
      for (const auto& child : *it) {
        // Only the root's `active` has to wait for the end; a child switches itself off inside its
        // own call.
        bool ignored = true;
        Build(child, object, where, depth + 1, false, ignored);
        if (!error.empty()) return object;
      }
    }
    return object;
  }

  // Runs the queue in order and stops at the first failure; the message is left in `error`.
  bool AddComponents() {
    auto& factories = Factories();
    for (const Pending& p : pending) {
      for (const auto& entry : *p.node) {
        if (!entry.is_object()) return Fail(p.where, "a component must be a JSON object {\"type\": ...}");
        auto typeIt = entry.find("type");
        if (typeIt == entry.end() || !typeIt->is_string()) return Fail(p.where, "a component needs a \"type\" text");
        std::string type = typeIt->get<std::string>();
        auto factory = factories.find(Lower(type));
        if (factory == factories.end()) {
          Log::Warning("UI template '" + name + "': " + p.where + ": unknown component type '" + type + "', left out");
          continue;
        }
        TemplateFields fields(entry, *p.object, p.where);
        std::string ignored;
        // Marks "type" as read, or it would be reported as an unknown field of each component.
        fields.String("type", ignored);
        bool ok = factory->second(*p.object, fields);
        // Asked before `ok`, since the field's message says more than the general one. It also
        // refuses a component whose factory answered true in spite of a wrong field.
        if (fields.Failed()) return Fail(p.where, "component '" + type + "': " + fields.error());
        if (!ok) return Fail(p.where, "component '" + type + "' could not be made");
        for (const auto& key : fields.UnreadKeys())
          Log::Warning("UI template '" + name + "': " + p.where + ": component '" + type + "' has no field '" + key +
                       "', ignored");
      }
    }
    return true;
  }
};

}  // namespace

// The name for log lines is the caller's, else the root's own, else "(unnamed)".
SceneObject* InstantiateTemplateDocument(Runtime& runtime, const Json& document, const TemplateOptions& options) {
  std::string name = options.name;
  if (name.empty() && document.is_object())
    if (auto it = document.find("name"); it != document.end() && it->is_string()) name = it->get<std::string>();
  if (name.empty()) name = "(unnamed)";
  Builder builder{runtime, name, {}, 0, {}};
  bool rootActive = true;
  SceneObject* root = builder.Build(document, options.parent, "", 0, true, rootActive);
  // The result can be dropped because a failure also fills builder.error, tested next.
  if (builder.error.empty()) builder.AddComponents();
  if (!builder.error.empty()) {
    Log::Error("UI template '" + name + "' not made: " + builder.error);
    if (root) runtime.Destroy(root);
    return nullptr;
  }
  // The root is switched on last, once its components have their fields. It stays off if either
  // the caller asked for that or the template says "active": false.
  if (!options.leaveInactive && rootActive) root->SetActive(true);
  return root;
}

SceneObject* InstantiateTemplateText(Runtime& runtime, std::string_view json, const TemplateOptions& options) {
  // With the last argument false the parser does not throw on bad text but returns a discarded
  // value, tested below.
  Json document = Json::parse(json.begin(), json.end(), nullptr, false);
  if (document.is_discarded()) {
    Log::Error("UI template '" + (options.name.empty() ? std::string("(unnamed)") : options.name) +
               "' not made: the text is not valid JSON");
    return nullptr;
  }
  return InstantiateTemplateDocument(runtime, document, options);
}

SceneObject* InstantiateTemplate(Runtime& runtime, const TemplateAsset& asset, const TemplateOptions& options) {
  TemplateOptions named = options;
  // The address stands in for a missing name, and so takes precedence over the root's own name in
  // log lines.
  if (named.name.empty()) named.name = asset.Address();
  return InstantiateTemplateDocument(runtime, asset.document(), named);
}

}  // namespace Engine

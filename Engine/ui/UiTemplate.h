#pragma once
// Screens as data: a JSON template (a tree of named objects with rectangles and components, see
// docs/ui-templates.md) made into scene objects with components.
//
//   SceneObject* panel = Engine::InstantiateTemplate(runtime, *templateAsset, {.parent = uiRoot});
//
// The whole tree is built switched off, its components get their fields, and only then is the
// root switched on (unless `leaveInactive`), so components wake up with their settings in place.
// A malformed template (not JSON, not an object tree, a field of the wrong kind, a link that
// is not a path) gives one error line naming the template and the place, and no object at all.
// A component type nobody registered gives a warning; the object is made without it. A field a
// component does not know gives a warning and is passed over.
//
// Game code adds its own component types (view classes, its own buttons) with
// RegisterTemplateComponent; the factory adds the component and reads its fields.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Engine/core/Math.h"

namespace Engine {

class Runtime;
class SceneObject;
class TemplateAsset;
class ObjectLink;

// Bounds on one template (a larger one is refused as malformed): how deep objects nest and how
// many objects it makes.
inline constexpr int kMaxTemplateDepth = 64;
inline constexpr int kMaxTemplateObjects = 20000;

struct TemplateOptions {
  SceneObject* parent = nullptr;
  bool leaveInactive = false;  // the root stays switched off, to be shown by the caller
  std::string name;            // for log lines; the template's address (or its root's name) by default
};

SceneObject* InstantiateTemplate(Runtime& runtime, const TemplateAsset& asset, const TemplateOptions& options = {});
SceneObject* InstantiateTemplateText(Runtime& runtime, std::string_view json, const TemplateOptions& options = {});
SceneObject* InstantiateTemplateDocument(Runtime& runtime, const nlohmann::ordered_json& document,
                                         const TemplateOptions& options = {});

// The fields of one component entry while its factory reads them. Each getter answers true when
// the field is there and of the right kind (and writes `out`), false when it is absent; a field
// of the wrong kind also marks the template as malformed (see Failed) with a message.
class TemplateFields {
public:
  TemplateFields(const nlohmann::ordered_json& entry, SceneObject& object, std::string where);

  SceneObject& object() const { return _object; }
  const std::string& where() const { return _where; }
  bool Has(const char* key) const;

  bool Bool(const char* key, bool& out);
  bool Int(const char* key, int& out);
  bool Float(const char* key, float& out);
  bool String(const char* key, std::string& out);
  bool Strings(const char* key, std::vector<std::string>& out);
  bool Vec2(const char* key, Vector2& out);    // [x, y]
  bool Floats(const char* key, std::vector<float>& out);
  bool Colour(const char* key, Color& out);    // "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] from 0 to 1
  // One of `names` (compared without regard to case); writes its index.
  bool Choice(const char* key, const std::vector<std::string>& names, int& out);
  // A path to another object, relative to this one ("Fill Area/Fill", "../Label").
  bool Link(const char* key, ObjectLink& out);
  // A nested object of fields (for groups like a button's colours).
  bool Nested(const char* key, const std::function<void(TemplateFields&)>& read);

  // Marks the template malformed.
  void Fail(const std::string& message);
  bool Failed() const { return !_error.empty(); }
  const std::string& error() const { return _error; }
  // Fields present but never read.
  std::vector<std::string> UnreadKeys() const;
  const nlohmann::ordered_json& raw() const { return _entry; }

private:
  const nlohmann::ordered_json* Get(const char* key);
  void WrongKind(const char* key, const char* expected);

  const nlohmann::ordered_json& _entry;
  SceneObject& _object;
  std::string _where;
  std::vector<std::string> _read;
  std::string _error;
};

// Adds a component to `object` from its fields; false (or fields.Fail) marks the template malformed.
using TemplateComponentFactory = std::function<bool(SceneObject& object, TemplateFields& fields)>;
// Type names are compared without regard to case. A later registration replaces an earlier one.
void RegisterTemplateComponent(const std::string& type, TemplateComponentFactory factory);
bool HasTemplateComponent(const std::string& type);

}  // namespace Engine

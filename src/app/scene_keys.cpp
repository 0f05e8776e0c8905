#include "app/scene_keys.h"

#include <array>

namespace isoshade {

namespace {

// One accessor per panel field, made from its place in PanelFields.
template <std::string PanelFields::*Member>
std::string& FieldOf(Scene& scene) {
  return scene.Fields.*Member;
}

std::string& NameOf(Scene& scene) { return scene.Name; }
std::string& DescriptionOf(Scene& scene) { return scene.Description; }
Rgb& ColorOf(Scene& scene) { return scene.Color; }

constexpr SceneKey Field(std::string_view name, std::string& (*text)(Scene&), PanelField field) {
  return SceneKey{"", name, SceneValueKind::Text, text, nullptr, field};
}

const std::array kKeys = {
    SceneKey{"", "name", SceneValueKind::Text, &NameOf, nullptr, std::nullopt},
    SceneKey{"", "description", SceneValueKind::MultiLineText, &DescriptionOf, nullptr,
             std::nullopt},
    Field("formula", &FieldOf<&PanelFields::EditRov>, PanelField::EditRov),
    Field("def_x1", &FieldOf<&PanelFields::EditDefX1>, PanelField::EditDefX1),
    Field("def_x2", &FieldOf<&PanelFields::EditDefX2>, PanelField::EditDefX2),
    Field("def_y1", &FieldOf<&PanelFields::EditDefY1>, PanelField::EditDefY1),
    Field("def_y2", &FieldOf<&PanelFields::EditDefY2>, PanelField::EditDefY2),
    Field("def_z1", &FieldOf<&PanelFields::EditDefZ1>, PanelField::EditDefZ1),
    Field("def_z2", &FieldOf<&PanelFields::EditDefZ2>, PanelField::EditDefZ2),
    Field("points", &FieldOf<&PanelFields::EditNodalPoints>, PanelField::EditNodalPoints),
    Field("alfa", &FieldOf<&PanelFields::EditAlfa>, PanelField::EditAlfa),
    Field("beta", &FieldOf<&PanelFields::EditBeta>, PanelField::EditBeta),
    Field("alfa_light", &FieldOf<&PanelFields::EditAlfaLight>, PanelField::EditAlfaLight),
    Field("beta_light", &FieldOf<&PanelFields::EditBetaLight>, PanelField::EditBetaLight),
    Field("dist", &FieldOf<&PanelFields::EditD>, PanelField::EditD),
    Field("x1", &FieldOf<&PanelFields::EditX1>, PanelField::EditX1),
    Field("x2", &FieldOf<&PanelFields::EditX2>, PanelField::EditX2),
    Field("y1", &FieldOf<&PanelFields::EditY1>, PanelField::EditY1),
    Field("y2", &FieldOf<&PanelFields::EditY2>, PanelField::EditY2),
    SceneKey{"", "color", SceneValueKind::Color, nullptr, &ColorOf, std::nullopt},
};

}  // namespace

std::span<const SceneKey> SceneKeys() { return kKeys; }

const SceneKey* SceneKeyForField(PanelField field) {
  for (const SceneKey& key : kKeys) {
    if (key.Field == field) return &key;
  }
  return nullptr;
}

bool IsSceneTable(std::string_view path) {
  for (const SceneKey& key : kKeys) {
    if (key.Table == path) return true;
    if (key.Table.size() > path.size() && key.Table.substr(0, path.size()) == path &&
        key.Table[path.size()] == '.') {
      return true;
    }
  }
  return false;
}

std::string SceneKeyPath(const SceneKey& key) {
  std::string path(key.Table);
  if (!path.empty()) path += '.';
  path += key.Name;
  return path;
}

}  // namespace isoshade

/*
 * Builds one constant table of key descriptions, each tying a key's table, name and kind to a
 * function that reaches its value in a scene. The accessors return references, so the same entry
 * serves to read a value and to store one, while the predicates beside them tell whether a key is
 * to be written. Arrays for each group of keys are joined into a single array whose order is the
 * writing order. The lookups at the end walk that array from the front, except the one for colour
 * fields, which indexes its own group directly.
 */
#include "app/scene_keys.h"

#include <array>

namespace isoshade {

namespace {

// One accessor per panel field, made from its place in PanelFields.
template <std::string PanelFields::*Member>
std::string& FieldOf(Scene& scene) {
  // The member is a template argument, so each instantiation is a plain function whose address
  // fits SceneKey::Text; a lambda capturing the member would not.
  return scene.Fields.*Member;
}

// A parameter's value, by its place in K, N, R, S, T.
template <std::size_t P>
std::string& ValueOf(Scene& scene) {
  // The value is an ordinary panel field found through its PanelField, unlike the range ends,
  // which sit in ParamRanges under the same P.
  return FieldText(scene.Fields, kParameterFields[P]);
}

// A parameter's range ends, by the parameter's place in K, N, R, S, T.
template <std::size_t P>
std::string& FromOf(Scene& scene) {
  return scene.Fields.ParamRanges[P].From;
}
template <std::size_t P>
std::string& ToOf(Scene& scene) {
  return scene.Fields.ParamRanges[P].To;
}

// A parameter's table is written when its value or range is not the
// panel's default, so a scene that uses no parameter has no such tables.
template <std::size_t P>
bool ParameterWritten(const Scene& scene) {
  // Texts are compared, not numbers: "1.0" where the default reads "1" counts as a change. The
  // three keys of a parameter share this test, so its table is written whole or not at all.
  const PanelFields defaults;
  const ParameterRangeTexts& range = scene.Fields.ParamRanges[P];
  const ParameterRangeTexts& defaultRange = defaults.ParamRanges[P];
  return FieldText(scene.Fields, kParameterFields[P]) != FieldText(defaults, kParameterFields[P]) ||
         range.From != defaultRange.From || range.To != defaultRange.To;
}

// Likewise the picture table, when some option is not the default.
bool PictureWritten(const Scene& scene) {
  // Only the picture table's own options count here; the clip, look and colour settings also live
  // in PictureFields but have predicates of their own. Exact is among those compared, so switching
  // it on alone writes the other picture keys as well.
  const PictureFields defaults;
  const PictureFields& picture = scene.Picture;
  return picture.Depth != defaults.Depth || picture.TwoSided != defaults.TwoSided ||
         !(picture.BackColor == defaults.BackColor) || picture.Ambient != defaults.Ambient ||
         picture.Size != defaults.Size || picture.Smooth != defaults.Smooth ||
         picture.Exact != defaults.Exact;
}

// The exact view's key only when it is on: a scene without it is written
// as the picture table reads without the key.
bool ExactWritten(const Scene& scene) { return scene.Picture.Exact; }

// These return references that can be written through, which is why they take a scene that is not
// const even where a caller only reads.
bool& DepthOf(Scene& scene) { return scene.Picture.Depth; }
bool& TwoSidedOf(Scene& scene) { return scene.Picture.TwoSided; }
Rgb& BackColorOf(Scene& scene) { return scene.Picture.BackColor; }
std::string& AmbientOf(Scene& scene) { return scene.Picture.Ambient; }
std::string& SizeOf(Scene& scene) { return scene.Picture.Size; }
std::string& SmoothOf(Scene& scene) { return scene.Picture.Smooth; }
bool& ExactOf(Scene& scene) { return scene.Picture.Exact; }

// The clip table's keys, each only when it is given, so a scene without a
// clip region has no such table.
std::string& ClipSphereOf(Scene& scene) { return scene.Picture.Clip.Sphere; }
std::string& ClipBoxOf(Scene& scene) { return scene.Picture.Clip.Box; }
std::string& ClipPlanesOf(Scene& scene) { return scene.Picture.Clip.Planes; }
std::string& ClipFormulaOf(Scene& scene) { return scene.Picture.Clip.Formula; }
bool& CapsOf(Scene& scene) { return scene.Picture.Clip.Caps; }
bool ClipSphereWritten(const Scene& scene) { return !scene.Picture.Clip.Sphere.empty(); }
bool ClipBoxWritten(const Scene& scene) { return !scene.Picture.Clip.Box.empty(); }
bool ClipPlanesWritten(const Scene& scene) { return !scene.Picture.Clip.Planes.empty(); }
bool ClipFormulaWritten(const Scene& scene) { return !scene.Picture.Clip.Formula.empty(); }
bool CapsWritten(const Scene& scene) { return scene.Picture.Clip.Caps; }

// The kind stays Text, so the value is handled as one string everywhere; the numbers argument
// alone marks that the file holds it as TOML numbers.
constexpr SceneKey ClipNumbers(std::string_view name, std::string& (*text)(Scene&),
                               bool (*written)(const Scene&), SceneNumbers numbers) {
  return SceneKey{"clip",  name,   SceneValueKind::Text, text, nullptr, std::nullopt, written,
                  nullptr, numbers};
}
// The look's keys each only when not the default: a scene without them is
// written as before.
bool SpecularWritten(const Scene& scene) {
  // Compared with the default text, not with the empty one as Light2 is, so an emptied field also
  // counts as changed and is written.
  return scene.Picture.Specular != PictureFields().Specular;
}
bool Light2Written(const Scene& scene) { return !scene.Picture.Light2.empty(); }
bool AxesWritten(const Scene& scene) { return scene.Picture.Axes; }
// This is the look table's flag; the clip table has a text key also named box, so a name
// identifies a key only together with its table.
bool BoxWritten(const Scene& scene) { return scene.Picture.Box; }
std::string& SpecularOf(Scene& scene) { return scene.Picture.Specular; }
std::string& Light2Of(Scene& scene) { return scene.Picture.Light2; }
bool& AxesOf(Scene& scene) { return scene.Picture.Axes; }
bool& BoxOf(Scene& scene) { return scene.Picture.Box; }

// The colour's keys, all of them when some colour field is not the default.
bool ColorWritten(const Scene& scene) { return !(scene.Picture.Color == ColorFields()); }

std::string& ColorByOf(Scene& scene) { return scene.Picture.Color.ColorBy; }
std::string& ColorAxisOf(Scene& scene) { return scene.Picture.Color.ColorAxis; }
std::string& ColorMapOf(Scene& scene) { return scene.Picture.Color.ColorMap; }
std::string& ColorRangeOf(Scene& scene) { return scene.Picture.Color.ColorRange; }
bool& LegendOf(Scene& scene) { return scene.Picture.Color.Legend; }
std::string& ContoursOf(Scene& scene) { return scene.Picture.Color.Contours; }

// Every key made here shares ColorWritten: changing just the contours writes the colour map, the
// range and the others too.
constexpr SceneKey ColorText(std::string_view name, std::string& (*text)(Scene&)) {
  return SceneKey{"look", name, SceneValueKind::Text, text, nullptr, std::nullopt, &ColorWritten};
}

std::string& NameOf(Scene& scene) { return scene.Name; }
std::string& DescriptionOf(Scene& scene) { return scene.Description; }
Rgb& ColorOf(Scene& scene) { return scene.Color; }

// Written is left null, so these keys are written even at their default text, and the field is
// what SceneKeyForField searches for.
constexpr SceneKey Field(std::string_view name, std::string& (*text)(Scene&), PanelField field) {
  return SceneKey{"", name, SceneValueKind::Text, text, nullptr, field};
}

// The value and range of parameter P in the table "parameters.<letter>".
template <std::size_t P>
constexpr std::array<SceneKey, 3> ParameterKeys(std::string_view table) {
  // Only the value entry carries the panel field. The table name is kept as a view, so the caller
  // must pass text that outlives the keys, as the string literals below do.
  const PanelField field = kParameterFields[P];
  return {{
      {table, "value", SceneValueKind::Text, &ValueOf<P>, nullptr, field, &ParameterWritten<P>},
      {table, "from", SceneValueKind::Text, &FromOf<P>, nullptr, std::nullopt,
       &ParameterWritten<P>},
      {table, "to", SceneValueKind::Text, &ToOf<P>, nullptr, std::nullopt, &ParameterWritten<P>},
  }};
}

constexpr SceneKey PictureText(std::string_view name, std::string& (*text)(Scene&)) {
  return SceneKey{"picture", name,         SceneValueKind::Text, text,
                  nullptr,   std::nullopt, &PictureWritten};
}

// Text and Color are null for a flag; its accessor is the eighth member and has to follow the
// predicate in the initializer.
constexpr SceneKey PictureFlag(std::string_view name, bool& (*flag)(Scene&)) {
  return SceneKey{"picture", name,         SceneValueKind::Flag, nullptr,
                  nullptr,   std::nullopt, &PictureWritten,      flag};
}

template <std::size_t N, std::size_t... M>
constexpr auto Joined(const std::array<SceneKey, N>& first,
                      const std::array<SceneKey, M>&... rest) {
  // The size is the sum of all the lengths, and with no further arrays the fold gives just N.
  std::array<SceneKey, (N + ... + M)> all{};
  std::size_t at = 0;
  for (const SceneKey& key : first) all[at++] = key;
  (..., [&] {
    // The comma fold runs the lambda once per array from left to right, and the shared index
    // carries on. The 20 panel keys fill 0 to 19, K's three keys 20 to 22 and N's start at 23.
    for (const SceneKey& key : rest) all[at++] = key;
  }());
  return all;
}

// Name, description and color have no PanelField, so a search by field passes over them.
const std::array kPanelKeys = {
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

// The last entry is spelled out because PictureFlag would give it PictureWritten; with its own
// predicate the table can be written without this key.
const std::array kPictureKeys = {
    PictureFlag("depth", &DepthOf),
    PictureFlag("two_sided", &TwoSidedOf),
    SceneKey{"picture", "back_color", SceneValueKind::Color, nullptr, &BackColorOf, std::nullopt,
             &PictureWritten},
    PictureText("ambient", &AmbientOf),
    PictureText("size", &SizeOf),
    PictureText("smooth", &SmoothOf),
    SceneKey{"picture", "exact", SceneValueKind::Flag, nullptr, nullptr, std::nullopt,
             &ExactWritten, &ExactOf},
};

// The formula is plain text with Numbers left at None, unlike the three keys above it.
const std::array kClipKeys = {
    ClipNumbers("sphere", &ClipSphereOf, &ClipSphereWritten, SceneNumbers::List),
    ClipNumbers("box", &ClipBoxOf, &ClipBoxWritten, SceneNumbers::List),
    ClipNumbers("planes", &ClipPlanesOf, &ClipPlanesWritten, SceneNumbers::Rows),
    SceneKey{"clip", "formula", SceneValueKind::Text, &ClipFormulaOf, nullptr, std::nullopt,
             &ClipFormulaWritten},
    SceneKey{"clip", "caps", SceneValueKind::Flag, nullptr, nullptr, std::nullopt, &CapsWritten,
             &CapsOf},
};

// The light's highlight and second light, the lines drawn with the surface.
const std::array kLightAndLinesKeys = {
    SceneKey{"look", "axes", SceneValueKind::Flag, nullptr, nullptr, std::nullopt, &AxesWritten,
             &AxesOf},
    SceneKey{"look", "box", SceneValueKind::Flag, nullptr, nullptr, std::nullopt, &BoxWritten,
             &BoxOf},
    SceneKey{"look", "specular", SceneValueKind::Number, &SpecularOf, nullptr, std::nullopt,
             &SpecularWritten},
    SceneKey{"look", "light2", SceneValueKind::NumberPair, &Light2Of, nullptr, std::nullopt,
             &Light2Written},
};

// The colour's keys, in the order of ColorField.
const std::array kColorKeys = {
    ColorText("color_by", &ColorByOf),
    ColorText("color_axis", &ColorAxisOf),
    ColorText("colormap", &ColorMapOf),
    ColorText("color_range", &ColorRangeOf),
    ColorText("contours", &ContoursOf),
    SceneKey{"look", "legend", SceneValueKind::Flag, nullptr, nullptr, std::nullopt, &ColorWritten,
             &LegendOf},
};

// Top-level keys first: in TOML a key after a [table] belongs to it.
const auto kKeys = Joined(kPanelKeys, ParameterKeys<0>("parameters.k"),
                          ParameterKeys<1>("parameters.n"), ParameterKeys<2>("parameters.r"),
                          ParameterKeys<3>("parameters.s"), ParameterKeys<4>("parameters.t"),
                          kPictureKeys, kClipKeys, kLightAndLinesKeys, kColorKeys);

}  // namespace

// The span refers to the array with static storage, so it stays valid for the whole run and
// callers need not copy it.
std::span<const SceneKey> SceneKeys() { return kKeys; }

const SceneKey* SceneKeyForField(PanelField field) {
  // An empty optional compares unequal to any field, so keys without one are skipped. A field that
  // no key holds gives null, which the caller must be ready for.
  for (const SceneKey& key : kKeys) {
    if (key.Field == field) return &key;
  }
  return nullptr;
}

bool IsSceneTable(std::string_view path) {
  // The empty path matches the top-level keys.
  for (const SceneKey& key : kKeys) {
    if (key.Table == path) return true;
    // The length test comes first so that the index of the dot stays in range. "parameters" is
    // accepted since character 10 of "parameters.k" is a dot; "param" is a prefix too, but
    // character 5 is an "e", so it is refused.
    if (key.Table.size() > path.size() && key.Table.substr(0, path.size()) == path &&
        key.Table[path.size()] == '.') {
      return true;
    }
  }
  return false;
}

// The enumerator's number is used as an unchecked index, so kColorKeys and ColorField must be
// reordered together or a field gets another key's path.
std::string ColorSceneKey(ColorField field) {
  return SceneKeyPath(kColorKeys[static_cast<std::size_t>(field)]);
}

std::string SceneKeyPath(const SceneKey& key) {
  std::string path(key.Table);
  // A top-level key gets no leading dot: "x1" stays "x1", while table "clip" and name "box" give
  // "clip.box".
  if (!path.empty()) path += '.';
  path += key.Name;
  return path;
}

std::string SceneValueText(const SceneKey& key, Scene& scene) {
  // The kind decides which accessor may be called, as the ones for other kinds are null. The scene
  // is only read; the starting surface colour gives "10,150,255".
  switch (key.Kind) {
    case SceneValueKind::Color: {
      const Rgb& color = key.Color(scene);
      return std::to_string(color.Red) + "," + std::to_string(color.Green) + "," +
             std::to_string(color.Blue);
    }
    case SceneValueKind::Flag:
      return key.Flag(scene) ? "true" : "false";
    case SceneValueKind::Text:
    case SceneValueKind::MultiLineText:
    case SceneValueKind::Number:
    case SceneValueKind::NumberPair:
      return key.Text(scene);
  }
  // Reached only for a kind outside the cases above; without a default label a compiler can warn
  // when a new kind has no case.
  return {};
}

}  // namespace isoshade

#pragma once
// The plot's scene graph: named objects in a tree, drawn by the viewer in
// child order.  Everything here is plain data; nothing needs an OpenGL
// context, so the plot can be built (and tested) while the viewer is hidden.
//
// Objects are looked up by name (bands "T0", texts "X5", markers "M0"/"MT0",
// the query point "PS"), so a name is unique among all objects of the scene;
// unnamed objects are many.  What an object is to the program (the band of
// section 3, the time under curve point 7, the label of marker 2) is its tag,
// set by whoever draws it: the pointer, the readouts and the value labels
// read the tag, never the name.
//
// Two revision counters tell a renderer what to upload again: the geometry
// revision changes when objects come or go or nodes change; the style
// revision when a colour, a text, a text position or a font changes.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/Appearance.h"

namespace vantrel::plot {

using Rgba = ColorComponents;  // R, G, B, A in 0..1

// A colour component as a byte: 0..1 to 0..255, rounded; 0 and below (or
// not a number) give 0, 1 and above 255.
inline std::uint8_t ColorByte(float c) {
    if (!(c > 0.0f)) return 0;
    if (c >= 1.0f) return 255;
    return static_cast<std::uint8_t>(std::lround(c * 255.0f));
}

struct Vec3f {
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;
    bool operator==(const Vec3f&) const = default;
};

enum class ObjectKind : std::uint8_t {
    DummyCube,  // a group: draws nothing itself
    Lines,      // a polyline through its nodes
    Polygon,    // a filled polygon through its nodes
    Points,     // one point per node
    FlatText,   // a text lying in the plot, in world units
    HudText,    // a text over the view, in pixels
};

// The two bitmap fonts: plot texts and the title.
enum class FontSlot : std::uint8_t { Plot, Title };

// A font slot as the index of per-font arrays: 0 plot, 1 title.
inline constexpr std::size_t FontIndex(FontSlot slot) { return static_cast<std::size_t>(slot); }

enum class PointStyle : std::uint8_t { Square, Round, Smooth };

inline constexpr std::uint16_t kSolidPattern = 0xFFFF;

// What a scene object is to the program.  The index says which one, where
// the role has several: a section, a curve point, a marker.
enum class ObjectRole : std::uint8_t {
    None,         // nothing the pointer tells apart: ticks, axes, arrowheads, guide lines, groups
    SectionBand,  // the band of section Index on the speed/time diagram
    RunCurve,     // the run's speed/time (Index 0) or speed/distance (Index 1) curve
    KeptCurve,    // the same of the run kept as a reference
    PointNumber,  // the number "t" + Index under point Index of the speed/time curve
    PointTime,    // the time under point Index of the speed/time curve
    AxisLetter,   // an axis's letter: Index 0 "t", 1 "v" of the time diagram, 2 "s", 3 "v" of the distance one
    QueryPoint,   // the point "Show" draws
    MarkerLine,   // the line of marker Index
    MarkerLabel,  // the label of marker Index
};

struct ObjectTag {
    ObjectRole Role = ObjectRole::None;
    std::int32_t Index = -1;
    bool operator==(const ObjectTag&) const = default;
};

// The plot's own texts (under DC): point numbers, point times and the axes'
// letters, which the user may drag.
inline constexpr bool IsPlotText(ObjectRole role) {
    return role == ObjectRole::PointNumber || role == ObjectRole::PointTime || role == ObjectRole::AxisLetter;
}

// Setting a name that another object of the scene already has.
class DuplicateNameError : public std::runtime_error {
public:
    explicit DuplicateNameError(const std::string& name)
        : std::runtime_error("A component named " + name + " already exists.") {}
};

class Scene;

class SceneObject {
public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    ObjectKind Kind() const { return kind_; }
    const std::string& Name() const { return name_; }
    // What the object is to the program (none unless set).  A tag changes
    // neither the geometry nor the style revision: nothing drawn depends on it.
    const ObjectTag& Tag() const { return tag_; }
    void SetTag(ObjectTag tag) { tag_ = tag; }
    SceneObject* Parent() const { return parent_; }

    int ChildCount() const { return static_cast<int>(children_.size()); }
    SceneObject& Child(int i) const { return *children_[static_cast<std::size_t>(i)]; }
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
    // Index among the parent's children (-1 for a root object).
    int IndexInParent() const;

    // Nodes of lines, polygons and points, in single precision: an extended
    // value is rounded to the nearest single.
    const std::vector<Vec3f>& Nodes() const { return nodes_; }
    void AddNode(long double x, long double y, long double z);
    void ReserveNodes(std::size_t count) { nodes_.reserve(count); }
    void ClearNodes();

    // The line colour of lines, the surface colour of a polygon, the colour
    // of points, the text colour of texts.
    const Rgba& Color() const { return color_; }
    void SetColor(const Rgba& color);

    // Lines.
    std::uint16_t LinePattern() const { return linePattern_; }
    void SetLinePattern(std::uint16_t pattern);
    bool AntiAliased() const { return antiAliased_; }
    void SetAntiAliased(bool on);
    float LineWidth() const { return lineWidth_; }

    // Points.
    float PointSize() const { return pointSize_; }
    void SetPointSize(float size);
    PointStyle Style() const { return pointStyle_; }
    void SetStyle(PointStyle style);

    // Texts: anchored at their top-left corner.  A flat text's position is in
    // world units and its glyphs are the font's pixels times Scale; a heads-up
    // text's position is in pixels from the view's top-left corner.
    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    const Vec3f& Position() const { return position_; }
    void SetPosition(long double x, long double y, long double z);
    const Vec3f& Scale() const { return scale_; }
    void SetScale(float x, float y, float z);
    // Multiplies each scale component by `factor` (rounded to single).
    void MultiplyScale(long double factor);
    FontSlot Font() const { return font_; }
    void SetFont(FontSlot font);

    // Whether the pointer can pick the object (all objects can unless told
    // otherwise; guide lines drawn for reading only cannot).
    bool Pickable() const { return pickable_; }
    void SetPickable(bool on);

private:
    friend class Scene;
    SceneObject(Scene& scene, ObjectKind kind, SceneObject* parent) : scene_(&scene), kind_(kind), parent_(parent) {}
    void Styled();
    void Reshaped();

    Scene* scene_;
    ObjectKind kind_;
    SceneObject* parent_;
    std::string name_;
    ObjectTag tag_;
    std::vector<std::unique_ptr<SceneObject>> children_;

    std::vector<Vec3f> nodes_;
    Rgba color_{1.0f, 1.0f, 1.0f, 1.0f};
    std::uint16_t linePattern_ = kSolidPattern;
    bool antiAliased_ = false;
    float lineWidth_ = 1.0f;
    float pointSize_ = 1.0f;
    PointStyle pointStyle_ = PointStyle::Square;
    std::string text_;
    Vec3f position_{};
    Vec3f scale_{1.0f, 1.0f, 1.0f};
    FontSlot font_ = FontSlot::Plot;
    bool pickable_ = true;
};

class Scene {
public:
    // Names of the objects every scene starts with.
    static constexpr const char* kTitleHolder = "GLDirectOpenGL1";
    static constexpr const char* kTitle = "GLHUDText1";
    static constexpr const char* kCameraTarget = "GLDummyCube1";
    static constexpr const char* kPlot = "DC";
    static constexpr const char* kMarkers = "MC";
    static constexpr const char* kExternal = "EXT";

    // Root objects, in order: the title holder (with the heads-up title),
    // the camera's target, and the three groups DC, MC and EXT.  DC starts
    // with two empty, named polylines that the first redraw discards.
    Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots_; }

    SceneObject* FindByName(std::string_view name) const;
    SceneObject& DC() const { return *dc_; }
    SceneObject& MC() const { return *mc_; }
    SceneObject& EXT() const { return *ext_; }
    SceneObject& Title() const { return *title_; }

    // Adds an object as the last child of `parent`.  A non-empty name that
    // is already taken throws DuplicateNameError and adds nothing.
    SceneObject& AddChild(SceneObject& parent, ObjectKind kind, std::string name = {});
    // The root group named `name`, added after the last root object when
    // the scene has no object of that name yet.  Throws DuplicateNameError
    // when the name belongs to an object that is not a root group.
    SceneObject& RootGroup(const std::string& name);
    // Renames; an empty name makes the object unnamed.
    void SetName(SceneObject& object, std::string name);
    // Removes and frees every child of `parent` (with their children).
    void DeleteChildren(SceneObject& parent);
    // Removes and frees one object with its children; root objects stay.
    void Delete(SceneObject& object);

    // Number of objects in the scene (all levels).
    std::size_t ObjectCount() const { return objectCount_; }

    // The two bitmap fonts.  Changing one changes the glyphs of every text
    // that uses it.
    const FontSettings& Font(FontSlot slot) const { return fonts_[FontIndex(slot)]; }
    void SetFont(FontSlot slot, const FontSettings& font);

    std::uint64_t GeometryRevision() const { return geometryRevision_; }
    std::uint64_t StyleRevision() const { return styleRevision_; }

private:
    friend class SceneObject;
    SceneObject& AddRoot(ObjectKind kind, std::string name);
    void Forget(SceneObject& object);

    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::unordered_map<std::string, SceneObject*> names_;
    std::array<FontSettings, 2> fonts_;
    SceneObject* dc_ = nullptr;
    SceneObject* mc_ = nullptr;
    SceneObject* ext_ = nullptr;
    SceneObject* title_ = nullptr;
    std::size_t objectCount_ = 0;
    std::uint64_t geometryRevision_ = 1;
    std::uint64_t styleRevision_ = 1;
};

// Calls `visit(object)` for every object below `root` and `root` itself, in
// drawing order: an object before its children, children in order.
template <typename Visit>
void ForEachObject(const SceneObject& root, Visit&& visit) {
    visit(root);
    for (const auto& child : root.Children()) ForEachObject(*child, visit);
}

template <typename Visit>
void ForEachObject(const Scene& scene, Visit&& visit) {
    for (const auto& root : scene.Roots()) ForEachObject(*root, visit);
}

}  // namespace vantrel::plot

/*
 * Keeps the object tree, the name index and the two revision counters in step. Each object belongs
 * to its parent or to the scene through a unique_ptr, while the index holds bare pointers, so a
 * removal first takes the whole subtree out of the index and the object count, and only then frees
 * it. Setters compare before they write, so an equal value leaves the counters alone; adding or
 * clearing nodes always counts as a geometry change.
 */
#include "plot/Scene.h"

#include <algorithm>

namespace vantrel::plot {

namespace {

float ToSingle(long double v) { return static_cast<float>(v); }

// Default fonts: Tahoma 32 pt black for the plot texts, Tahoma 14 pt maroon
// (0x00BBGGRR) for the title.
const FontSettings kDefaultPlotFont{"Tahoma", 1, 0x000000, 32, 0};
const FontSettings kDefaultTitleFont{"Tahoma", 1, 0x000080, 14, 0};

}  // namespace

// ---- SceneObject ----------------------------------------------------------

int SceneObject::IndexInParent() const {
    if (parent_ == nullptr) return -1;
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

void SceneObject::Styled() { ++scene_->styleRevision_; }
void SceneObject::Reshaped() { ++scene_->geometryRevision_; }

void SceneObject::AddNode(long double x, long double y, long double z) {
    nodes_.push_back(Vec3f{ToSingle(x), ToSingle(y), ToSingle(z)});
    Reshaped();
}

void SceneObject::ClearNodes() {
    nodes_.clear();
    Reshaped();
}

void SceneObject::SetColor(const Rgba& color) {
    if (color_ == color) return;
    color_ = color;
    Styled();
}

void SceneObject::SetLinePattern(std::uint16_t pattern) {
    if (linePattern_ == pattern) return;
    linePattern_ = pattern;
    Styled();
}

void SceneObject::SetAntiAliased(bool on) {
    if (antiAliased_ == on) return;
    antiAliased_ = on;
    Styled();
}

void SceneObject::SetPointSize(float size) {
    if (pointSize_ == size) return;
    pointSize_ = size;
    Styled();
}

void SceneObject::SetStyle(PointStyle style) {
    if (pointStyle_ == style) return;
    pointStyle_ = style;
    Styled();
}

void SceneObject::SetText(std::string text) {
    if (text_ == text) return;
    text_ = std::move(text);
    Styled();
}

void SceneObject::SetPosition(long double x, long double y, long double z) {
    const Vec3f p{ToSingle(x), ToSingle(y), ToSingle(z)};
    // Compared after rounding to single precision, so a move too small for a float counts as no
    // change.
    if (position_ == p) return;
    position_ = p;
    Styled();
}

void SceneObject::SetScale(float x, float y, float z) {
    const Vec3f s{x, y, z};
    if (scale_ == s) return;
    scale_ = s;
    Styled();
}

void SceneObject::MultiplyScale(long double factor) {
    SetScale(ToSingle(scale_.X * factor), ToSingle(scale_.Y * factor), ToSingle(scale_.Z * factor));
}

void SceneObject::SetFont(FontSlot font) {
    if (font_ == font) return;
    font_ = font;
    Styled();
}

void SceneObject::SetPickable(bool on) {
    if (pickable_ == on) return;
    pickable_ = on;
    // What can be picked is part of the geometry the picking keeps.
    Reshaped();
}

// ---- Scene ------------------------------------------------------------------

Scene::Scene() : fonts_{kDefaultPlotFont, kDefaultTitleFont} {
    SceneObject& holder = AddRoot(ObjectKind::DummyCube, kTitleHolder);
    title_ = &AddChild(holder, ObjectKind::HudText, kTitle);
    // The title's fields are written directly, not through the setters, so the style revision
    // stays at its initial 1.
    title_->text_ = "Prova";
    title_->position_ = Vec3f{10.0f, 0.0f, 0.0f};
    title_->scale_ = Vec3f{0.5f, 0.5f, 0.5f};
    title_->color_ = Rgba{0.36f, 0.20f, 0.09f, 1.0f};
    title_->font_ = FontSlot::Title;
    AddRoot(ObjectKind::DummyCube, kCameraTarget);
    // The vector of roots may still grow, but the object sits behind a unique_ptr and does not
    // move, so this pointer stays valid.
    dc_ = &AddRoot(ObjectKind::DummyCube, kPlot);
    AddChild(*dc_, ObjectKind::Lines, "GLLinesTimeSpeed");
    AddChild(*dc_, ObjectKind::Lines, "GLLinesSpaceSpeed");
    mc_ = &AddRoot(ObjectKind::DummyCube, kMarkers);
    ext_ = &AddRoot(ObjectKind::DummyCube, kExternal);
}

SceneObject& Scene::AddRoot(ObjectKind kind, std::string name) {
    // Tested before anything is added, so a clash leaves the tree, the index and the counts as
    // they were.
    if (names_.count(name) != 0) throw DuplicateNameError(name);
    roots_.push_back(std::unique_ptr<SceneObject>(new SceneObject(*this, kind, nullptr)));
    SceneObject& object = *roots_.back();
    object.name_ = std::move(name);
    // Reads object.name_ because `name` has been moved from.
    names_.emplace(object.name_, &object);
    ++objectCount_;
    ++geometryRevision_;
    return object;
}

SceneObject& Scene::RootGroup(const std::string& name) {
    if (name.empty()) throw std::invalid_argument("A root group needs a name.");
    if (SceneObject* found = FindByName(name)) {
        // A name held by a nested object or by a root of another kind cannot serve as a group:
        // asking for "GLHUDText1", the title inside its holder, throws.
        if (found->parent_ != nullptr || found->kind_ != ObjectKind::DummyCube) throw DuplicateNameError(name);
        return *found;
    }
    return AddRoot(ObjectKind::DummyCube, name);
}

SceneObject* Scene::FindByName(std::string_view name) const {
    if (name.empty()) return nullptr;
    auto it = names_.find(std::string(name));
    return it == names_.end() ? nullptr : it->second;
}

SceneObject& Scene::AddChild(SceneObject& parent, ObjectKind kind, std::string name) {
    if (!name.empty() && names_.count(name) != 0) throw DuplicateNameError(name);
    parent.children_.push_back(std::unique_ptr<SceneObject>(new SceneObject(*this, kind, &parent)));
    SceneObject& object = *parent.children_.back();
    if (!name.empty()) {
        object.name_ = std::move(name);
        names_.emplace(object.name_, &object);
    }
    ++objectCount_;
    ++geometryRevision_;
    return object;
}

void Scene::SetName(SceneObject& object, std::string name) {
    // Without this early return, an object given its own name again would be found in the index
    // and rejected as a duplicate.
    if (object.name_ == name) return;
    if (!name.empty() && names_.count(name) != 0) throw DuplicateNameError(name);
    if (!object.name_.empty()) names_.erase(object.name_);
    object.name_ = std::move(name);
    if (!object.name_.empty()) names_.emplace(object.name_, &object);
    ++styleRevision_;
}

// Walks the subtree before it is freed: a name left in the index would point to freed memory and
// keep AddChild from using that name again. The count falls by one per object, so a group with two
// children takes off three.
void Scene::Forget(SceneObject& object) {
    for (auto& child : object.children_) Forget(*child);
    if (!object.name_.empty()) names_.erase(object.name_);
    --objectCount_;
}

void Scene::DeleteChildren(SceneObject& parent) {
    if (parent.children_.empty()) return;
    for (auto& child : parent.children_) Forget(*child);
    parent.children_.clear();
    ++geometryRevision_;
}

void Scene::Delete(SceneObject& object) {
    SceneObject* parent = object.parent_;
    // A root has no parent, so the call does nothing and the pointers to DC, MC and EXT stay
    // valid.
    if (parent == nullptr) return;
    auto& siblings = parent->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == siblings.end()) return;
    Forget(object);
    // This destroys the object, so `object` and any other reference into its subtree must not be
    // used after it.
    siblings.erase(it);
    ++geometryRevision_;
}

void Scene::SetFont(FontSlot slot, const FontSettings& font) {
    FontSettings& current = fonts_[FontIndex(slot)];
    if (current == font) return;
    current = font;
    ++styleRevision_;
}

}  // namespace vantrel::plot

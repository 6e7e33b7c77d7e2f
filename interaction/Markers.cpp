/*
 * Keeps the list of marks and draws each as a patterned line with a label. The list is the source:
 * adding or deleting changes it first, then RedrawMarkers empties the scene's marker parent and
 * draws all marks anew, so no scene object has to be matched to an edited mark. Names and tags of
 * the drawn objects come from the mark's index.
 */
#include "interaction/Markers.h"

#include <optional>

#include "common/Errors.h"
#include "interaction/PointQueries.h"

namespace vantrel::interaction {

const Tmark& Tmarkers::At(int index) const {
    // Tested before the cast, which would turn a negative index into a huge one.
    if (index < 0 || index >= Count()) throw ListIndexError(index);
    return marks_[static_cast<std::size_t>(index)];
}

void Tmarkers::AddMarker(std::string name, long double time, long double speed, long double base) {
    marks_.emplace_back(std::move(name), time, speed, base);
}

void Tmarkers::DeleteMarker(std::string_view name) {
    const int found = FindMarker(name);
    if (found >= 0) marks_.erase(marks_.begin() + found);
    // Deleting "1" from "0", "1", "2" leaves "0" and "1", the last being the former "2". Without
    // renaming, the next mark, named after the count of 2, would repeat an existing name.
    for (std::size_t i = 0; i < marks_.size(); ++i) marks_[i].Name = std::to_string(i);
}

int Tmarkers::FindMarker(std::string_view name) const {
    for (std::size_t i = 0; i < marks_.size(); ++i)
        if (marks_[i].Name == name) return static_cast<int>(i);
    return -1;
}

long double MarkerLabelUnit(const plot::PlotAppearance& appearance) {
    return static_cast<long double>(appearance.PlotFont.Size) / 100.0L * appearance.PlotScale;
}

namespace {

// Fine dotted line of the marker.
constexpr std::uint16_t kMarkerPattern = 0xAAAB;
// Layer of the label: above the bands, below the other texts.
constexpr long double kLabelZ = 0.003L;
constexpr long double kLineZ = 0.02L;

}  // namespace

plot::SceneObject& DrawMarker(plot::Scene& scene, const plot::PlotAppearance& appearance, int index,
                              bool antiAliased, long double time, long double speed, long double base) {
    const std::string name = std::to_string(index);
    const std::string lineName = MarkerLineName(name);
    const std::string labelName = MarkerLabelName(name);
    // Both names are checked first so that a refused marker leaves nothing
    // half-drawn behind.
    if (scene.FindByName(lineName) != nullptr) throw plot::DuplicateNameError(lineName);
    if (scene.FindByName(labelName) != nullptr) throw plot::DuplicateNameError(labelName);

    plot::SceneObject& line = scene.AddChild(scene.MC(), plot::ObjectKind::Lines, lineName);
    line.SetTag({plot::ObjectRole::MarkerLine, index});
    const long double h = MarkerLabelUnit(appearance);
    line.AddNode(time, base, kLineZ);
    line.AddNode(time, speed, kLineZ);
    line.SetAntiAliased(antiAliased);
    line.SetColor(appearance.Palette.MarkerLineColor);
    line.SetLinePattern(kMarkerPattern);

    // The label is a child of the line, and RedrawMarkers relies on it going with the line; a
    // label left behind would make the next draw throw DuplicateNameError.
    plot::SceneObject& label = scene.AddChild(line, plot::ObjectKind::FlatText, labelName);
    label.SetTag({plot::ObjectRole::MarkerLabel, index});
    label.SetText(lineName);
    label.SetColor(appearance.Palette.TextColor);
    label.MultiplyScale(0.01L * appearance.PlotScale);
    // With font size 10 and plot scale 1, h is 0.1: the label is placed 0.1 before the mark's time
    // and 0.2 above its speed.
    label.SetPosition(time - h, speed + 2.0L * h, kLabelZ);
    label.SetFont(plot::FontSlot::Plot);
    return line;
}

void RedrawMarkers(plot::Scene& scene, const plot::PlotAppearance& appearance, const Tmarkers& markers) {
    // Must come before drawing, since DrawMarker refuses names still in the scene. Every child of
    // MC() goes, so other objects put there would be lost too.
    scene.DeleteChildren(scene.MC());
    // A mark's name is its index in the list.
    for (int i = 0; i < markers.Count(); ++i) {
        const Tmark& mark = markers.At(i);
        DrawMarker(scene, appearance, i, true, mark.Time, mark.Speed, mark.Base);
    }
}

bool MarkCurrentPoint(Tmarkers& markers, plot::Scene& scene, const plot::PlotAppearance& appearance,
                      const std::string& timeText, const std::string& speedText, const std::string& distanceText,
                      char separator) {
    // The distance must be a number too, although it is not used.
    const std::optional<QueryPoint> point =
        ReadQueryPoint({.Distance = distanceText, .Time = timeText, .Speed = speedText}, separator);
    if (!point) return false;
    // Count() before the addition is the index the new mark gets: with three marks present it is
    // named "3".
    markers.AddMarker(std::to_string(markers.Count()), point->Time, point->Speed, 0.0L);
    RedrawMarkers(scene, appearance, markers);
    return true;
}

void DeleteSelectedMarker(Tmarkers& markers, plot::Scene& scene, const plot::PlotAppearance& appearance) {
    // An out-of-range selection deletes nothing. The selection is reset either way, because a
    // deletion shifts the indices of later marks.
    if (markers.Selected >= 0 && markers.Selected < markers.Count())
        markers.DeleteMarker(markers.At(markers.Selected).Name);
    markers.Selected = -1;
    RedrawMarkers(scene, appearance, markers);
}

}  // namespace vantrel::interaction

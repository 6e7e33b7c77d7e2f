#pragma once
// Markers: points of the speed/time diagram that the user fixed with "Mark".
// The list owns its marks; a mark's name is always its index in decimal.
// Each mark is drawn under the plot's "MC" group as a dotted vertical line
// "M" + name with a small label "MT" + name, which can be picked, dragged
// and selected.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/Names.h"
#include "plot/PlotStyle.h"
#include "plot/Scene.h"

namespace vantrel::interaction {

class Tmark {
public:
    Tmark(std::string name, long double time, long double speed, long double base)
        : Name(std::move(name)), Time(time), Speed(speed), Base(base) {}

    std::string Name;        // index in the list, in decimal
    long double Time = 0;    // x of the line, s
    long double Speed = 0;   // top of the line, m/s
    long double Base = 0;    // bottom of the line, m/s (always 0)
};

class Tmarkers {
public:
    int32_t Selected = -1;  // index of the selected marker, -1 for none

    int Count() const { return static_cast<int>(marks_.size()); }
    // The mark at `index`; throws ListIndexError outside 0..Count()-1.
    const Tmark& At(int index) const;
    const std::vector<Tmark>& Marks() const { return marks_; }

    // Appends a new mark.
    void AddMarker(std::string name, long double time, long double speed, long double base);
    // Removes the first mark named `name` (if any), then names every mark
    // after its new index.
    void DeleteMarker(std::string_view name);
    // Index of the first mark named `name`, -1 when none.
    int FindMarker(std::string_view name) const;

private:
    std::vector<Tmark> marks_;
};

// Scene names of a marker's line and label.
inline std::string MarkerLineName(std::string_view name) { return PrefixedName("M", name); }
inline std::string MarkerLabelName(std::string_view name) { return PrefixedName("MT", name); }

// h of a marker label: plot font size in points / 100 × plot scale.
long double MarkerLabelUnit(const plot::PlotAppearance& appearance);

// Adds the line (last child of "MC") and the label (child of the line) of
// the marker at `index` in the list, named after the index as the marker is,
// tagged MarkerLine and MarkerLabel with the index.  Throws
// DuplicateNameError when a marker of that name is drawn already.
plot::SceneObject& DrawMarker(plot::Scene& scene, const plot::PlotAppearance& appearance, int index,
                              bool antiAliased, long double time, long double speed, long double base);

// Empties "MC" and draws every mark in list order.  Dragged labels return to
// their place and every label is black again.
void RedrawMarkers(plot::Scene& scene, const plot::PlotAppearance& appearance, const Tmarkers& markers);

// "Mark": when the time, the speed and the distance texts are all numbers,
// appends a mark at (time, speed) named after the count and redraws the
// markers; returns whether a mark was made.  Nothing happens otherwise.
bool MarkCurrentPoint(Tmarkers& markers, plot::Scene& scene, const plot::PlotAppearance& appearance,
                      const std::string& timeText, const std::string& speedText, const std::string& distanceText,
                      char separator);

// "Delete marker": deletes the selected mark (when the selection is a mark),
// leaves no mark selected and redraws the markers.  The button is hidden
// afterwards.
void DeleteSelectedMarker(Tmarkers& markers, plot::Scene& scene, const plot::PlotAppearance& appearance);

}  // namespace vantrel::interaction

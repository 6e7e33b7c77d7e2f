#pragma once
// The "Graphic" page's behaviour: the query bar (ENTER in the distance and
// time fields, "Show"), the markers ("Mark", "Delete marker"), "Break", the
// view controls (zoom, "Fit" and Home, the wheel, "Snapshot"), the external
// curves ("Load"), the pointer over the plot with the section readouts and
// the clickable value labels, the viewer's menu ("Copy picture", "Export
// PNG…", "Export SVG…", "Export DXF…"), the run kept as a reference ("Keep as reference",
// "Clear reference": its curves in grey under the current ones), the line
// under the plot for a query outside the run, and the plot of a run.  It binds the page's own controls
// (GraphicPage) and works on the workspace; the window's handlers of the
// same names call these operations.
//
// The operations throw on failure; the bindings (and the window) run them
// through the HandlerGuard.  GraphicPointer.cpp holds the pointer, the
// readouts and the value labels.

#include <QObject>
#include <QPoint>
#include <QString>
#include <Qt>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/pages/GraphicPlot.h"
#include "engine/Route.h"
#include "interaction/PointQueries.h"
#include "interaction/Pointer.h"

class QAction;
class QLabel;

namespace vantrel {
class Run;
}

namespace vantrel::app {

class GraphicPage;
class HandlerGuard;
class IRunActions;
class PageBinder;
class Workspace;

class GraphicPresenter : public QObject {
public:
    GraphicPresenter(GraphicPage& page, Workspace& workspace, const HandlerGuard& guard, IRunActions& window,
                     char separator);
    ~GraphicPresenter() override;

    GraphicPlot& Plot() { return plot_; }
    const GraphicPlot& Plot() const { return plot_; }

    // ---- The plot of the run (RedrawPlot, step 4 of Start).
    void RedrawPlot();
    // RedrawPlot after a run: a new route (the first run, the first after
    // "Load inputs", a length or duration more than 10% off the run on
    // screen) is fitted when "Fit the view to a new route" is ticked.
    void RedrawRun();

    // ---- The query bar (EditSpazioKeyDown, EditTempoKeyDown, ButtonShowClick).
    // A key in the distance or the time field: ENTER (the main key or the
    // keypad's, whatever the modifiers) runs that field's query.
    void DistanceKeyDown(int qtKey);
    void TimeKeyDown(int qtKey);
    void ShowQueryPoint();
    // The time query at `time`: the time field filled as if it were typed,
    // then ENTER.  A query that finds no section says so under the plot.
    void QueryAtTime(long double time);

    // ---- The run kept as a reference.
    // "Keep as reference": the current run, when it has a result.
    void KeepReference();
    // "Clear reference".
    void ClearReference();

    // ---- Markers and the section break.
    void MarkQueryPoint();
    void DeleteSelectedMarker();
    void RedrawMarkers();
    // The checks and the question of "Break"; Yes has the window break the
    // section.
    void BreakAtQueryPoint();

    // ---- The view.
    void ZoomIn();
    void ZoomOut();
    void Fit();
    // A wheel turn (120 a notch) that no control under the pointer took.
    // With Shift it zooms the time/distance axis alone, with Ctrl the speed
    // axis alone, about the pointer (`globalPos`) when it is over the
    // viewer, else about the view's middle.
    void ZoomByWheel(int delta);
    void ZoomByWheel(int delta, Qt::KeyboardModifiers modifiers, const QPoint& globalPos);
    // A key pressed in the viewer: Home fits, the menu key opens the menu.
    void ViewerKeyDown(int key);
    void SaveSnapshot();
    void LoadOverlay();

    // ---- The pointer over the plot (GraphicPointer.cpp).  x, y are pixels
    // from the viewer's top-left corner; `buttons` are those held after the
    // event.
    void PointerDown(Qt::MouseButton button, Qt::MouseButtons buttons, int x, int y);
    void PointerMove(Qt::MouseButtons buttons, int x, int y);
    void PointerUp(Qt::MouseButton button, int x, int y);
    // The pointer left the viewer: no readout.
    void PointerLeave();
    // Every readout of section `index` (the band named `name`).
    void ShowSectionDetails(int index, const std::string& name);
    // The query bar loaded from a marker.
    void ShowMarker(const std::string& name);
    // The clickable values of "Time" and "Distance" and their captions.
    void CaptionClick(const QLabel* caption);
    void ValueClick(const QLabel* value);
    void LabelHover(QLabel* label, bool over);

    // ---- The viewer's menu.
    void ShowViewerMenu(const QPoint& globalPos);
    // "Copy picture" and "Export PNG…": the view as "Snapshot" takes it, on
    // the clipboard or as a PNG file (through the picture save dialog).
    void CopyPicture();
    void ExportPng();
    void ExportSvg();
    void ExportDxf();

protected:
    // The key-downs of the query fields and the clicks and hovers of the
    // value labels.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Bind(const PageBinder& binder);
    void BindPointer(const PageBinder& binder);
    const vantrel::Run& RequireRun() const;
    interaction::QueryFields ReadFields() const;
    // Writes every text that differs from what its field shows (the edits
    // through their filters, shown from their start).
    void WriteFields(const interaction::QueryFields& fields);
    // The speed field's tooltip for its value and the unit of the plot.
    void ShowSpeedHint();
    // Runs `query` on the query bar: shows its fields when it ran, and
    // selects the section that holds the point when one does.
    void AnswerQuery(const std::function<interaction::QueryAnswer(interaction::QueryFields&, const vantrel::Run&)>& query);
    // ENTER in the distance or the time field: the fields, or the line.
    using FieldQuery = interaction::QueryAnswer (*)(interaction::QueryFields&, const vantrel::Run&, char);
    void AnswerFieldQuery(FieldQuery query);
    // The selected section (-1 for none): set here only, from what a pick or
    // a query found.
    void SelectSection(std::int32_t section);
    void ShowOutsideRun(const std::string& line);
    // The kept run's curves under the current ones, and the two reference
    // controls enabled as they apply.
    void DrawReference();
    void EnableReferenceControls();
    // The reference entries of the viewer's menu, added when it opens and
    // taken out when it closes.
    void AddReferenceEntries();
    void RemoveReferenceEntries();
    // A click on the value label (or caption) `i` of interaction::kValueLabels.
    void QuerySectionValue(std::size_t i);
    void ApplyPointerOutcome(const interaction::PointerOutcome& outcome);
    // The cursor readout at the pointer's last place over the viewer (after
    // the pointer or the view moved), or none.
    void UpdateCursorReadout();
    void ClearCursorReadout();
    // The viewer was shown or resized.
    void ViewerResized();
    // The chart's options (Options page) applied to the plot.
    void ApplyChartOptions();
    plot::AxisStyle MakeAxisStyle() const;
    // The gradients of the run's sections for the line profile: a dynamics
    // run's own, else the table's when it holds the run's sections; none
    // when every gradient is 0.
    std::vector<long double> RunGradients() const;
    // The readout panel filled again from the section it shows (in another
    // speed unit).
    void ShowSectionReadouts();
    // After a new run: the panel shows the selected section of the run, or
    // nothing when none is selected.
    void RefreshSectionReadouts();
    void ClearSectionReadouts();
    interaction::PointerContext MakePointerContext();
    interaction::PointPlotContext PointContext() const;
    // Which of the clickable labels `object` is: its index in
    // interaction::kValueLabels, as a caption or as a value; -1 for none.
    int CaptionIndex(const QObject* object) const;
    int ValueIndex(const QObject* object) const;
    bool LabelEvent(QLabel* label, bool caption, QEvent* event);

    GraphicPage& page_;
    Workspace& workspace_;
    const HandlerGuard& guard_;
    IRunActions& window_;
    char separator_;
    GraphicPlot plot_;
    interaction::PointerController pointer_;
    // A click on a label: the left button pressed on it and released over it.
    const QLabel* pressedLabel_ = nullptr;
    // The viewer's menu opens on a right click: a right press and its release
    // with the pointer never moved in between (a move with the right button
    // held pans the view, and a pan is no click).
    bool rightClickPending_ = false;
    QAction* referenceSeparator_ = nullptr;
    int rightPressX_ = 0;
    int rightPressY_ = 0;
    // A fit made while the viewer was hidden (after "Start" on the "Input
    // table" page) is made again once it shows at its size; a zoom or a pan
    // in between cancels it.
    bool fitWhenShown_ = false;
    // Where the pointer is over the viewer (none when it is elsewhere).
    std::optional<QPoint> pointerAt_;
    // The section of the current run whose values the readout panel shows
    // (its index and the name shown), none while the panel is empty.  The
    // value labels query this section.
    struct ShownSection {
        int Index = -1;
        std::string Name;
    };
    std::optional<ShownSection> shownSection_;
};

}  // namespace vantrel::app

/*
 * Works out when and how fast a run passes the points of a running path, and turns the answers
 * into display cells, aligned text or CSV rows. PassPoints makes the list by asking the run, and
 * the other functions only format what it holds. A time or speed the run cannot give stays an
 * empty optional up to the output, where it becomes an empty cell or field.
 */
#include "results/PointsOfInterest.h"

#include "fileio/TextFileWriter.h"
#include "numtext/NumberText.h"
#include "results/ResultsText.h"
#include "run/CsvExport.h"
#include "run/Run.h"

namespace vantrel::results {

std::vector<PointPassing> PassPoints(const Run& run, const dynamics::RunningPath& path, long double trainLength) {
    std::vector<PointPassing> out;
    // An incomplete profile gives no entries, while a complete one gives one entry per point in
    // the path's order, passed or not.
    if (!run.ProfileComplete || path.Rows.empty()) return out;
    out.reserve(path.Points.size());
    for (const dynamics::PointOfInterest& p : path.Points) {
        PointPassing passing;
        passing.Label = p.Label;
        passing.Rear = p.Rear;
        const long double distance = p.Station - path.Start();
        // This is the point's own chainage, also when the rear passes it: with a 200 m train, a
        // rear point 500 m from the start is looked up at 700 m but listed at the initial chainage
        // plus 500.
        passing.Chainage = run.Route.InitialChainage + distance;
        // The rear passes the point when the front is the train's length on.
        const PointAnswer at = run.FindByDistance(p.Rear ? distance + trainLength : distance);
        if (at.Found) {
            passing.Time = at.Value;
            passing.Speed = at.Speed;
        }
        out.push_back(std::move(passing));
    }
    return out;
}

std::vector<std::string> PointCells(const PointPassing& point, char separator) {
    return {point.Label, point.Rear ? "rear" : "front", FormatKm(point.Chainage, separator),
            point.Time ? FormatClock(*point.Time, separator) : std::string(),
            point.Speed ? FormatGrouped(*point.Speed, 2, separator) : std::string()};
}

std::string PointsText(const std::vector<PointPassing>& points, char separator) {
    if (points.empty()) return {};
    std::vector<std::vector<std::string>> rows;
    rows.emplace_back(std::begin(kPointColumns), std::end(kPointColumns));
    for (const PointPassing& p : points) rows.push_back(PointCells(p, separator));
    return AlignedText(rows);
}

void WritePointsCsv(TextFileWriter& file, const std::vector<PointPassing>& points) {
    std::string row = kPointsCsvHeader;
    row += "\r\n";
    // The comma goes in before the check, so an empty value still takes its field and the later
    // columns do not shift.
    auto number = [&row](const std::optional<long double>& value) {
        row.push_back(',');
        if (value) numtext::AppendGeneral15(row, *value);
    };
    for (const PointPassing& p : points) {
        row += CsvTextField(p.Label);
        row += p.Rear ? ",rear" : ",front";
        number(p.Chainage);
        number(p.Time);
        number(p.Speed);
        row += "\r\n";
    }
    file.Write(row);
}

}  // namespace vantrel::results

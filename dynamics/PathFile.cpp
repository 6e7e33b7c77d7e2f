/*
 * Reads a running path from YAML and turns it into the same kind of input table that the other
 * inputs fill. ReadPathFile loads the text and passes it to ReadPathText, which parses it and lets
 * MakePath check the schema and collect the fields. The rows are read before the points of
 * interest, because the points are checked against the path's first and last station. PathTable
 * then makes one section from each pair of neighbouring rows, writing the numbers back as text
 * with the caller's separator.
 */
#include "dynamics/PathFile.h"

#include <algorithm>
#include <numeric>

#include "common/MessageText.h"
#include "common/Names.h"
#include "dynamics/YamlRead.h"
#include "numtext/NumberText.h"

namespace vantrel::dynamics {

namespace {

// Kilometres per hour in one metre per second. Limits are divided by it on reading, so a limit of
// 90 is kept as 25 m/s and later code must not convert again.
constexpr long double kKmh = 3.6L;

// The key that messages show for a row, with the 0-based index it has in the file, such as
// "paths[0].points_of_interest[2]".
std::string RowKey(const char* list, std::size_t k) { return "paths[0]." + std::string(list) + "[" + std::to_string(k) + "]"; }

// A row with its index in the file.  (No yaml::Node here: sorting assigns,
// and assigning a node changes the document.)
struct ReadRow {
    PathRow Row;
    std::size_t Index = 0;
};

std::vector<PathRow> ReadRows(const yaml::Source& source, const yaml::Node& list) {
    yaml::RequireList(source, list, "paths[0].characteristic_sections");
    if (list.size() < 2)
        source.Fail(list, "paths[0].characteristic_sections",
                    "has " + std::to_string(list.size()) + " row; a path needs at least two (its start and its end)");
    std::vector<ReadRow> rows(list.size());
    for (std::size_t k = 0; k < list.size(); ++k) {
        const yaml::Node node = list[k];
        const std::string key = RowKey("characteristic_sections", k);
        // The lines below index the node three times, so its shape has to be settled first.
        if (!node.IsSequence() || node.size() != 3)
            source.Fail(node, key, "is not a [station m, limit km/h, resistance permille] row");
        rows[k].Row.Station = yaml::Number(source, node[0], key + " station");
        rows[k].Row.SpeedLimit = yaml::Number(source, node[1], key + " limit") / kKmh;
        rows[k].Row.Gradient = yaml::Number(source, node[2], key + " resistance");
        rows[k].Index = k;
    }
    // The file may list rows in any order. A stable sort keeps rows of equal station in file
    // order, so the duplicate message blames the later one and names the earlier.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ReadRow& a, const ReadRow& b) { return a.Row.Station < b.Row.Station; });
    // The checks wait for the sort because both depend on it: equal stations are now neighbours,
    // and the row excused from the limit check is the one with the highest station, wherever it
    // stands in the file.
    std::vector<PathRow> out;
    out.reserve(rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const ReadRow& r = rows[k];
        // Position k no longer matches the file, so the node and key are looked up by the original
        // index. With stations 0, 800, 500 the row at k = 1 is reported as
        // characteristic_sections[2].
        const yaml::Node node = list[r.Index];
        const std::string key = RowKey("characteristic_sections", r.Index);
        if (k > 0 && !(r.Row.Station > rows[k - 1].Row.Station))
            source.Fail(node, key,
                        "station " + MessageExcerpt(node[0].Scalar()) + " is the station of " +
                            RowKey("characteristic_sections", rows[k - 1].Index) + " too: stations must rise");
        // The last row's limit and gradient are not used.
        if (k + 1 < rows.size() && !(r.Row.SpeedLimit > 0))
            source.Fail(node, key, "limit " + MessageExcerpt(node[1].Scalar()) + " km/h is not above 0");
        out.push_back(r.Row);
    }
    return out;
}

std::vector<PointOfInterest> ReadPoints(const yaml::Source& source, const yaml::Node& list,
                                        const std::vector<PathRow>& rows) {
    std::vector<PointOfInterest> points;
    // The list is optional: a path without it has no points, while a value that is not a list is
    // an error.
    if (!list.IsDefined()) return points;
    if (!list.IsSequence()) source.Fail(list, "paths[0].points_of_interest", "is not a list");
    points.reserve(list.size());
    for (std::size_t k = 0; k < list.size(); ++k) {
        const yaml::Node node = list[k];
        const std::string key = RowKey("points_of_interest", k);
        if (!node.IsSequence() || node.size() != 3)
            source.Fail(node, key, "is not a [station m, label, front or rear] row");
        PointOfInterest p;
        p.Station = yaml::Number(source, node[0], key + " station");
        // Relies on `rows` being sorted and not empty, as ReadRows leaves them, so front and back
        // are the path's limits. A point exactly on either end is accepted.
        if (p.Station < rows.front().Station || p.Station > rows.back().Station)
            source.Fail(node, key,
                        "station " + MessageExcerpt(node[0].Scalar()) + " lies outside the path (" +
                            numtext::FormatGeneral(rows.front().Station) + " to " +
                            numtext::FormatGeneral(rows.back().Station) + " m)");
        p.Label = yaml::Text(source, node[1], key + " label");
        const std::string side = yaml::Text(source, node[2], key + " side");
        if (side != "front" && side != "rear")
            source.Fail(node[2], key + " side", "\"" + MessageExcerpt(side) + "\" is neither \"front\" nor \"rear\"");
        p.Rear = side == "rear";
        points.push_back(std::move(p));
    }
    // Points of equal station keep their file order.
    std::stable_sort(points.begin(), points.end(),
                     [](const PointOfInterest& a, const PointOfInterest& b) { return a.Station < b.Station; });
    return points;
}

RunningPath MakePath(const yaml::Source& source, const yaml::Node& doc) {
    yaml::CheckSchema(source, doc, kRunningPathSchema);
    const yaml::Node paths = yaml::Required(source, doc, "", "paths");
    yaml::RequireList(source, paths, "paths");
    // Only the first path is read; further entries in the list are ignored.
    const yaml::Node first = paths[0];
    const std::string pw = "paths[0]";
    RunningPath path;
    path.Name = yaml::Text(source, yaml::Required(source, first, pw, "name"), pw + ".name");
    path.Id = yaml::Text(source, yaml::Required(source, first, pw, "id"), pw + ".id");
    path.Rows = ReadRows(source, yaml::Required(source, first, pw, "characteristic_sections"));
    path.Points = ReadPoints(source, yaml::Optional(first, "points_of_interest"), path.Rows);
    return path;
}

}  // namespace

RunningPath ReadPathText(std::string_view text, const std::string& fileName) {
    const yaml::Source source{fileName, true};
    const yaml::Tree tree = yaml::Parse(source, text);
    return MakePath(source, tree.Root());
}

RunningPath ReadPathFile(const std::string& path) {
    const yaml::Source source{path, true};
    return ReadPathText(yaml::ReadText(source), path);
}

// The cells must be written in the table's column order, which is the order
// DynamicsSectionsFromRows picks them apart by: Vinit is cell 3, Vlimit cell 4, and the gradient
// comes last as the eleventh. Whoever parses the table needs the same separator.
TableRows PathTable(const RunningPath& path, const Train& train, char separator) {
    // The train has one braking deceleration, so its text is made once and repeated in each row.
    const std::string deceleration = numtext::FormatGeneral(train.BrakingDeceleration, 15, separator);
    return BuildTableRows([&](auto& sink) {
        // The last row only marks where the path ends and gets no section. Stations 0, 500 and
        // 1200 give T0 of length 500 and T1 of length 700.
        for (std::size_t k = 0; k + 1 < path.Rows.size(); ++k) {
            const PathRow& row = path.Rows[k];
            sink.Row(SectionName(k));
            sink.Cell(numtext::FormatGeneral(path.Rows[k + 1].Station - row.Station, 15, separator));  // Length
            sink.Cell("-1");                                                                       // Acceleration
            sink.Cell(deceleration);                                                               // Deceleration
            sink.Cell("-1");                                                                       // Vinit
            // Already in metres per second, converted when the path was read.
            sink.Cell(numtext::FormatGeneral(row.SpeedLimit, 15, separator));                     // Vlimit
            sink.Cell("-1");                                                                       // Vexit
            sink.Cell("0");                                                                        // InitStopTime
            sink.Cell("0");                                                                        // EndStopTime
            sink.Cell("-1");                                                                       // Visibility
            sink.Cell("0");                                                                        // Reaction time
            sink.Cell(numtext::FormatGeneral(row.Gradient, 15, separator));                       // Gradient
        }
    });
}

}  // namespace vantrel::dynamics

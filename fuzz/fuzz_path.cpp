// The running-path file reader and the table a path makes.
//
// Properties: any text either makes a path or is refused with a
// PathFileError naming the file; a path made has at least two rows with
// rising stations and limits above 0 (the last row's aside), points of
// interest on the path in the order of their stations; its table has one
// row per stretch, each of eleven number cells whose length is the distance
// between the stations.

#include <cmath>
#include <string>

#include "dynamics/PathFile.h"
#include "fuzz/FuzzCheck.h"
#include "numtext/NumberText.h"

using namespace vantrel::dynamics;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(vantrel::fuzz::AsText(data, size));
    RunningPath path;
    try {
        path = ReadPathText(text, "fuzz.yaml");
    } catch (const PathFileError& e) {
        FUZZ_CHECK(e.File() == "fuzz.yaml");
        FUZZ_CHECK(std::string(e.what()).rfind("fuzz.yaml: ", 0) == 0);
        return 0;
    }
    FUZZ_CHECK(path.Rows.size() >= 2);
    for (std::size_t k = 0; k < path.Rows.size(); ++k) {
        FUZZ_CHECK(std::isfinite(path.Rows[k].Station) && std::isfinite(path.Rows[k].Gradient));
        if (k > 0) FUZZ_CHECK(path.Rows[k].Station > path.Rows[k - 1].Station);
        if (k + 1 < path.Rows.size()) FUZZ_CHECK(path.Rows[k].SpeedLimit > 0);
    }
    for (std::size_t k = 0; k < path.Points.size(); ++k) {
        FUZZ_CHECK(path.Points[k].Station >= path.Start() && path.Points[k].Station <= path.Rows.back().Station);
        if (k > 0) FUZZ_CHECK(path.Points[k].Station >= path.Points[k - 1].Station);
    }
    Train train;
    train.BrakingDeceleration = -0.5L;
    const vantrel::TableRows table = PathTable(path, train, '.');
    FUZZ_CHECK(table.size() + 1 == path.Rows.size());
    for (std::size_t k = 0; k < table.size(); ++k) {
        FUZZ_CHECK(table[k].Cells.size() == 11);
        long double value = 0;
        for (std::string_view cell : table[k].Cells) FUZZ_CHECK(numtext::TryParse(cell, '.', value));
        FUZZ_CHECK(numtext::TryParse(table[k].Cells[0], '.', value));
        const long double length = path.Rows[k + 1].Station - path.Rows[k].Station;
        FUZZ_CHECK(std::fabs(value - length) <= 1e-14L * std::fabs(length));
    }
    return 0;
}

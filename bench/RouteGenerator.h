#pragma once
// Generated routes for the benchmarks: a long line of sections of varied
// length and limit, with a station stop every few sections.

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "inputs/TableRow.h"
#include "numtext/NumberText.h"

namespace vantrel::bench {

inline std::vector<TableRow> GenerateRoute(int sections, double totalMetres, unsigned seed = 2417) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> weight(0.4, 1.6), limit(11.0, 44.0);
    std::vector<double> lengths(static_cast<std::size_t>(sections));
    double sum = 0;
    for (double& l : lengths) sum += (l = weight(rng));
    std::vector<TableRow> rows;
    rows.reserve(lengths.size());
    for (int i = 0; i < sections; ++i) {
        auto text = [](double v) { return numtext::FormatGeneral(static_cast<long double>(v), 15, '.'); };
        const bool station = i % 8 == 7 || i == sections - 1;
        std::string name = "T";  // appended: GCC 12 takes "T" + to_string for an overlapping copy (-Wrestrict)
        name += std::to_string(i);
        rows.push_back(TableRow{std::move(name),
                                {text(lengths[static_cast<std::size_t>(i)] * totalMetres / sum), "0.8", "-0.6", "-1",
                                 text(std::round(limit(rng) * 10) / 10), "-1", "0", station ? "30" : "0",
                                 i % 5 == 3 ? "250" : "-1", "1.5"}});
    }
    return rows;
}

}  // namespace vantrel::bench

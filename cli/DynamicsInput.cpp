#include "cli/DynamicsInput.h"

#include <cstdio>
#include <exception>

#include "dynamics/TrainFile.h"
#include "numtext/NumberText.h"
#include "results/PointsOfInterest.h"

namespace vantrel::cli {

namespace {

void Print(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

}  // namespace

std::shared_ptr<const dynamics::Train> ReadTrain(const std::string& file, IMessageSink& messages) {
    try {
        auto train = std::make_shared<const dynamics::Train>(dynamics::ReadTrainFile(file));
        for (const std::string& warning : train->Warnings) messages.ShowMessage(file + ": warning: " + warning);
        return train;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vantrel-cli: %s\n", e.what());
    }
    return nullptr;
}

std::optional<dynamics::RunningPath> ReadPathTable(const std::string& file, const dynamics::Train& train,
                                                   char separator, TableRows& rows) {
    try {
        dynamics::RunningPath path = dynamics::ReadPathFile(file);
        rows = dynamics::PathTable(path, train, separator);
        return path;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vantrel-cli: %s\n", e.what());
    }
    return std::nullopt;
}

void PrintDynamicsSections(const Run& run, const TableRows& rows, char separator) {
    std::string out =
        "Name;Vinit;Vmax;Vexit;Ti;T0;T1;T2;T3;Tf;S0;S1;S2;S3;Gradient;TimePowering;TimeHolding;TimeBraking;"
        "TractionEnergy\n";
    const Run::DynamicsPart* part = run.Dynamics();
    const auto& sections = part->Profile.Sections();
    for (int i = 0; i < run.Route.Count(); ++i) {
        const Ttratta& s = run.Route[i];
        const auto k = static_cast<std::size_t>(i);
        if (k < rows.size()) out += rows[k].Name;
        auto add = [&](long double v) {
            out.push_back(';');
            out += numtext::FormatGeneral(v, 15, separator);
        };
        for (long double v : {s.Vinit, s.Vmax, s.Vexit, s.Ti, s.T0, s.T1, s.T2, s.T3, s.Tf, s.S0, s.S1, s.S2, s.S3})
            add(v);
        if (k < sections.size() && run.ProfileComplete) {
            const dynamics::DynamicsSectionResult& d = sections[k];
            for (long double v : {d.Gradient, d.TimePowering, d.TimeHolding, d.TimeBraking, d.TractionEnergy / 3.6e6L})
                add(v);
        }
        out.push_back('\n');
    }
    Print(out);
}

void PrintPointsOfInterest(const Run& run, const dynamics::RunningPath& path, char separator) {
    if (!run.Dynamics() || path.Points.empty() || !run.ProfileComplete) return;
    Print("\n" + results::PointsText(results::PassPoints(run, path, run.Dynamics()->Train->Length), separator));
}

}  // namespace vantrel::cli

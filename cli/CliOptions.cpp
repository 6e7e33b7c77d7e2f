#include "cli/CliOptions.h"

#include "numtext/NumberText.h"

namespace vantrel::cli {

// Joined from adjacent literals, so VANTREL_VERSION has to be defined as a quoted string; a bare
// number would not compile. The line break at the end is part of the text.
const char* const kVersion = "vantrel-cli " VANTREL_VERSION "\n";

const char* const kUsage =
    "Usage: vantrel-cli [options] INPUTS_FILE\n"
    "       vantrel-cli --train TRAIN_FILE --path PATH_FILE [options]\n"
    "       vantrel-cli --help | --version\n"
    "\n"
    "Computes the speed profile of the route in INPUTS_FILE (the table the window\n"
    "saves: one line per section, \"Name;Length;Acceleration;Deceleration;Vinit;\n"
    "Vlimit;Vexit;InitStopTime;EndStopTime;Visibility;Reaction time\", SI units)\n"
    "and writes the two AutoLISP programs \"outputTimeSpeed.lsp\" (speed against\n"
    "time) and \"outputSpaceSpeed.lsp\" (speed against distance), byte for byte as\n"
    "the window's \"Start\" writes them.  An optional twelfth field, Gradient\n"
    "(permille, positive uphill), is read in the dynamics mode only.\n"
    "\n"
    "Options:\n"
    "  --train FILE               the dynamics mode: the acceleration follows from the\n"
    "                             train of FILE (a railtoolkit rolling-stock YAML file,\n"
    "                             schema 2022.05: tractive effort, masses, resistances)\n"
    "                             and each section's gradient; the braking is at each\n"
    "                             section's Deceleration, a positive Acceleration caps\n"
    "                             the train's\n"
    "  --path FILE                with --train: the route from FILE (a railtoolkit\n"
    "                             running-path YAML file, schema 2022.05) instead of\n"
    "                             INPUTS_FILE, one section per stretch between two\n"
    "                             stations; its points of interest are listed with\n"
    "                             their times under the stops of --summary, and with\n"
    "                             --csv in \"outputPoints.csv\" (point,passed_by,\n"
    "                             chainage_m,time_s,speed_m_s)\n"
    "  --write-inputs FILE        also write the table the run used as an inputs file\n"
    "                             (a path becomes an editable route)\n"
    "  --out DIR                  write the files into DIR (default: the current directory)\n"
    "  --step METRES              distance step of the speed/distance table (default 1),\n"
    "                             written with the decimal separator in use\n"
    "  --decimal-separator C      decimal separator of the numbers in the table, the\n"
    "                             step and the printed values: \".\" or \",\" (default:\n"
    "                             the separator of the LC_NUMERIC locale)\n"
    "  --tables                   also write the two output tables as\n"
    "                             \"outputTimeSpeed.txt\" and \"outputSpaceSpeed.txt\"\n"
    "  --sections                 print every section's computed values on standard\n"
    "                             output: Name;Vinit;Vmax;Vexit;Ti;T0;T1;T2;T3;Tf;S0;S1;S2;S3,\n"
    "                             with --train followed by Gradient;TimePowering;\n"
    "                             TimeHolding;TimeBraking;TractionEnergy (kWh)\n"
    "  --csv DIR                  also write the results as CSV tables for spreadsheets\n"
    "                             into DIR (created when missing): \"outputTimeSpeed.csv\"\n"
    "                             (break points), \"outputSpaceSpeed.csv\" (speed/distance\n"
    "                             table) and \"outputSections.csv\" (every section's values)\n"
    "  --dxf FILE                 also write both curves as a DXF drawing (AutoCAD R12) on\n"
    "                             the layers TIME_SPEED and SPACE_SPEED, the section\n"
    "                             boundaries on SECTIONS\n"
    "  --svg FILE                 also write the plot as an SVG picture\n"
    "  --compressed               draw the speed/distance diagram of the picture over the\n"
    "                             run's time, as the window's \"Space/velocity plot\n"
    "                             compressed\" does\n"
    "  --summary                  print the run's summary (running time up to the arrival\n"
    "                             at the end of the run, distance, stops, time standing\n"
    "                             and moving, average and top speeds, time accelerating,\n"
    "                             cruising and braking, the final dwell at the terminus,\n"
    "                             a speed jump the profile holds; with --train the time\n"
    "                             powering, holding and braking in place of the three\n"
    "                             phase times, and the traction energy in kWh and\n"
    "                             kWh/km) and the timetable\n"
    "                             of stops (chainage in km, arrival and departure as\n"
    "                             h:mm:ss with tenths, dwell in s) as aligned text\n"
    "  --compare OTHER_INPUTS_FILE\n"
    "                             with --summary: compute OTHER_INPUTS_FILE too and show\n"
    "                             each figure beside it with the difference, and the\n"
    "                             arrival difference of every stop that both runs make\n"
    "                             at the same chainage (within 0.5 m)\n"
    "  --at-distance LIST         print the time and speed at each distance of LIST (m)\n"
    "  --at-time LIST             print the distance and speed at each time of LIST (s);\n"
    "                             LIST: comma-separated numbers with \".\" whatever the\n"
    "                             locale (\"100,2500.5\").  One line per point,\n"
    "                             \"query;phase;time or distance;speed\" in the 15-digit\n"
    "                             format with \".\"; a point outside the run has phase -1\n"
    "                             and no values\n"
    "  -h, --help                 show this text\n"
    "  --version                  show the version\n"
    "\n"
    "Every message of the run (\"Error Vlimit = 0\", \"Error step value\", a cell that\n"
    "is not a number, ...) is printed on standard error, one per line.  A step that\n"
    "is refused writes no file at all.\n"
    "\n"
    "A cell that cannot be read is reported with its place first:\n"
    "\"FILE:LINE: column NAME: \" and the message.\n"
    "\n"
    "With --csv the folder also gets \"outputStops.csv\" (stop,chainage_m,arrival_s,\n"
    "departure_s,dwell_s) and \"outputSummary.csv\" (quantity,value,unit; with\n"
    "--train time_powering, time_holding, time_braking in s, traction_energy in\n"
    "kWh and traction_energy_per_km in kWh/km).  CSV, DXF and SVG numbers always\n"
    "use \".\"; the folders of --csv, --dxf and --svg are\n"
    "created when missing.  A name beginning with =, +, -, @, TAB or CR is written\n"
    "after a \"'\" in the CSV files, so that spreadsheets keep it as text.\n"
    "\n"
    "An inputs file (INPUTS_FILE, OTHER_INPUTS_FILE) of more than 256 MiB\n"
    "(268435456 bytes) is refused before any of it is read.  Two outputs that\n"
    "are one file (--dxf DIR/outputTimeSpeed.lsp with --out DIR, --dxf F --svg F)\n"
    "are refused before anything is written.\n"
    "\n"
    "Exit status: 0 the run showed no message; 1 it showed at least one;\n"
    "2 usage error, or the inputs file, the output folder or an output file\n"
    "cannot be used or written (an output that is an inputs file or another\n"
    "output is refused before anything is written), an inputs file is larger\n"
    "than 256 MiB, or standard output cannot be written (a full disk, a\n"
    "closed pipe), or a train or path file that makes no train or path, or a\n"
    "train that cannot climb a section: the message names the file and the key\n"
    "or row, or the section, and no file is written.\n";

std::optional<CliOptions> ParseCliOptions(const std::vector<std::string>& args, char defaultSeparator,
                                          std::string& error) {
    CliOptions o;
    o.separator = defaultSeparator;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* name) -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                error = std::string("option ") + name + " needs a value";
                return std::nullopt;
            }
            return args[++i];
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--tables") {
            o.tables = true;
        } else if (a == "--sections") {
            o.sections = true;
        } else if (a == "--out") {
            auto v = value("--out");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "option --out needs a folder";
                return std::nullopt;
            }
            o.outDir = *v;
        } else if (a == "--csv" || a == "--dxf" || a == "--svg") {
            auto v = value(a.c_str());
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "option " + a + (a == "--csv" ? " needs a folder" : " needs a file name");
                return std::nullopt;
            }
            (a == "--csv" ? o.csvDir : a == "--dxf" ? o.dxfFile : o.svgFile) = *v;
        } else if (a == "--compressed") {
            o.compressed = true;
        } else if (a == "--summary") {
            o.summary = true;
        } else if (a == "--compare") {
            auto v = value("--compare");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "option --compare needs an inputs file";
                return std::nullopt;
            }
            o.compareFile = *v;
        } else if (a == "--train" || a == "--path" || a == "--write-inputs") {
            auto v = value(a.c_str());
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "option " + a + " needs a file name";
                return std::nullopt;
            }
            (a == "--train" ? o.trainFile : a == "--path" ? o.pathFile : o.writeInputsFile) = *v;
        } else if (a == "--at-distance" || a == "--at-time") {
            auto v = value(a.c_str());
            if (!v) return std::nullopt;
            auto points = ParsePointList(*v);
            if (!points) {
                error = "option " + a + " takes comma-separated numbers with \".\", not \"" + *v + "\"";
                return std::nullopt;
            }
            auto& list = a == "--at-distance" ? o.atDistances : o.atTimes;
            list.insert(list.end(), points->begin(), points->end());
        } else if (a == "--step") {
            auto v = value("--step");
            if (!v) return std::nullopt;
            o.step = *v;
        } else if (a == "--decimal-separator") {
            auto v = value("--decimal-separator");
            if (!v) return std::nullopt;
            if (*v != "." && *v != ",") {
                error = "option --decimal-separator takes \".\" or \",\", not \"" + *v + "\"";
                return std::nullopt;
            }
            o.separator = (*v)[0];
        } else if (a.size() > 1 && a[0] == '-' && a != "-") {
            error = "unknown option " + a;
            return std::nullopt;
        } else {
            files.push_back(a);
        }
    }
    if (o.help || o.version) return o;
    if (!o.pathFile.empty()) {
        // The path is the route: no inputs file beside it, and a train to run it.
        if (!files.empty()) {
            error = "option --path reads the route from a path file: no inputs file with it";
            return std::nullopt;
        }
        if (o.trainFile.empty()) {
            error = "option --path needs --train (the table takes the train's braking deceleration)";
            return std::nullopt;
        }
        files.push_back(o.pathFile);
    }
    if (files.size() != 1) {
        error = files.empty() ? "no inputs file given" : "more than one inputs file given";
        return std::nullopt;
    }
    if (!o.compareFile.empty() && !o.summary) {
        error = "option --compare needs --summary";
        return std::nullopt;
    }
    if (o.separator != '.' && o.separator != ',') o.separator = '.';
    o.inputsFile = files[0];
    return o;
}

// All or nothing: one item that does not parse discards the whole list. "100,2500.5" finds the
// comma at 3 and reads "100", then starts at 4, finds no further comma, reads "2500.5" and returns
// both. A returned list has at least one number.
std::optional<std::vector<long double>> ParsePointList(const std::string& list) {
    std::vector<long double> points;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = list.find(',', start);
        // After a trailing comma `start` equals the list's length, which substr allows: the item
        // is then empty, as it is for an empty list, and TryParse decides whether that is
        // accepted.
        const std::string item = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        long double v;
        // The separator is fixed at "." because the comma already divides the items; the locale
        // and --decimal-separator have no say here.
        if (!numtext::TryParse(item, '.', v)) return std::nullopt;
        points.push_back(v);
        if (comma == std::string::npos) return points;
        start = comma + 1;
    }
}

}  // namespace vantrel::cli

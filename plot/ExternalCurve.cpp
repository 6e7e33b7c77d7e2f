/*
 * Reads a measured speed curve from text and draws it over the plot. Load calls ReadExternalCurve,
 * which parses into a local ExternalPoints and moves the arrays into one of the two stored series
 * only when the whole text has converted. DrawExternalCurve then adds both stored series to the
 * scene, whichever was just read. Each drawing takes two colours from the shared generator, so the
 * order of calls decides the shades.
 */
#include "plot/ExternalCurve.h"

#include <algorithm>

#include <sys/stat.h>

#include "common/Errors.h"
#include "fileio/SafeFile.h"
#include "numtext/Convert.h"
#include "plot/PlotBuilder.h"

namespace vantrel::plot {

namespace {

// Both depths are above kUnderGridMaxZ, and the compressed distance curve sorts beneath curves at
// kOverlayZ.
constexpr long double kSpaceCompressedZ = 0.002L;
constexpr long double kOverlayZ = 0.02L;
constexpr std::int32_t kRedRange = 255;
constexpr const char* kTooLarge = "The file is larger than 256 MB, the largest measured curve read";

// Calls `visit(index, line)` for every line; a line ends at CR LF, LF or CR,
// and a last line without an end counts.
template <typename Visit>
void ForEachLine(std::string_view text, Visit&& visit) {
    std::size_t index = 0, start = 0;
    const std::size_t n = text.size();
    while (start < n) {
        std::size_t end = start;
        while (end < n && text[end] != '\r' && text[end] != '\n') ++end;
        visit(index++, text.substr(start, end - start));
        // CR LF is stepped over as one end: in "a\r\nb" the next line starts at 3. Otherwise the
        // LF would count as an empty line and shift the index that IsSpaceSpeedFile relies on.
        if (end < n && text[end] == '\r' && end + 1 < n && text[end + 1] == '\n') ++end;
        start = end + 1;
    }
}

// Walks the fields of every data line: `onX(field)` for the field before a
// line's first ";", `onSpeed(field)` for every field that completes a point.
template <typename OnX, typename OnSpeed>
void WalkFields(std::string_view text, OnX&& onX, OnSpeed&& onSpeed) {
    ForEachLine(text, [&](std::size_t, std::string_view line) {
        if (line.empty() || line.front() == '#') return;
        bool first = true;
        std::size_t start = 0;
        // For "5;10;15" the loop passes "5" to onX and "10" to onSpeed, and the rest, "15", goes
        // to onSpeed after it. An empty field between two separators is still passed on; only an
        // empty rest is dropped.
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] != ';') continue;
            const std::string_view field = line.substr(start, i - start);
            if (first) {
                onX(field);
                first = false;
            } else {
                onSpeed(field);
            }
            start = i + 1;
        }
        if (start < line.size()) onSpeed(line.substr(start));
    });
}

bool IsSpaceSpeedFile(std::string_view text) {
    bool space = false;
    ForEachLine(text, [&](std::size_t index, std::string_view line) {
        // Index 1 is the second line. The match is exact, so a trailing space makes it a time
        // file, as does a text of one line.
        if (index == 1) space = line == "#sv";
    });
    return space;
}

}  // namespace

ExternalPoints ParseExternalCurve(std::string_view text, char separator) {
    ExternalPoints points;
    points.Kind = IsSpaceSpeedFile(text) ? ExternalKind::SpaceSpeed : ExternalKind::TimeSpeed;

    // Count first, so that the arrays take no more than they hold.
    std::size_t count = 0;
    // This pass converts nothing; it counts the same onSpeed calls that append points below.
    WalkFields(text, [](std::string_view) {}, [&](std::string_view) { ++count; });
    points.X.reserve(count);
    points.Speed.reserve(count);

    // Declared outside the callbacks so that it lasts across lines: "7;" followed by a line "12"
    // gives the point (7, 12).
    long double x = 0.0L;
    WalkFields(
        text, [&](std::string_view field) { x = StrToFloat(field, separator); },
        [&](std::string_view field) {
            const long double v = StrToFloat(field, separator);
            points.X.push_back(x);
            points.Speed.push_back(v);
        });
    return points;
}

bool ExternalOverlay::ReadExternalCurve(const std::string& fileName, char separator) {
    // A folder counts as no file; whatever else cannot be read is reported.
    struct stat st {};
    // When stat fails, st stays zeroed, so the size check below does not apply and ReadWholeFile
    // decides the outcome.
    if (fileName.empty() || (::stat(fileName.c_str(), &st) == 0 && S_ISDIR(st.st_mode))) return false;
    if (S_ISREG(st.st_mode) && static_cast<std::uintmax_t>(st.st_size) > kMaxExternalCurveFileSize)
        throw FileReadError(fileName, kTooLarge);
    ExternalPoints points;
    {
        // The inner block frees the text as soon as its numbers are extracted, before the series
        // are replaced.
        std::string text;
        // Bounded again in case the file grows while it is read.
        if (!ReadWholeFile(fileName, text, kMaxExternalCurveFileSize)) return false;
        points = ParseExternalCurve(text, separator);
    }
    // Nothing above has touched the members, so an exception leaves them whole. A file that parses
    // to no points still replaces the series of its kind with empty arrays.
    if (points.Kind == ExternalKind::SpaceSpeed) {
        ExtSpace = std::move(points.X);
        ExtSpaceSpeed = std::move(points.Speed);
    } else {
        ExtTime = std::move(points.X);
        ExtTimeSpeed = std::move(points.Speed);
    }
    return true;
}

Rgba ExternalOverlay::NextColor() {
    const std::int32_t r = random_.Next(kRedRange);
    return Rgba{static_cast<float>(r) / 255.0f, 0.0f, 0.0f, 1.0f};
}

void ExternalOverlay::DrawExternalCurve(Scene& scene, bool antiAliased, long double plotSpeedMax, bool compressed,
                                        std::span<const long double> curveTime,
                                        std::span<const long double> sampleSpace) {
    // The distance curve is lifted clear of the time curve: with plotSpeedMax 30, a speed of 12 is
    // drawn at y = 72.
    const long double base = 2.0L * plotSpeedMax;
    const DistanceMapping mapping = MakeDistanceMapping(compressed, curveTime, sampleSpace);
    // The mapping's own flag decides, since it can be off although compression was asked for.
    const long double spaceZ = mapping.Compressed ? kSpaceCompressedZ : kOverlayZ;

    SceneObject& space = scene.AddChild(scene.EXT(), ObjectKind::Lines);
    // The arrays are public and could differ in length; the shorter one bounds the index. An empty
    // series still adds an object and uses up a colour, though DrawsSomething keeps it out of the
    // draw list.
    const std::size_t ns = std::min(ExtSpace.size(), ExtSpaceSpeed.size());
    space.ReserveNodes(ns);
    for (std::size_t i = 0; i < ns; ++i) space.AddNode(mapping.X(ExtSpace[i]), ExtSpaceSpeed[i] + base, spaceZ);
    space.SetAntiAliased(antiAliased);
    space.SetColor(NextColor());

    SceneObject& time = scene.AddChild(scene.EXT(), ObjectKind::Lines);
    const std::size_t nt = std::min(ExtTime.size(), ExtTimeSpeed.size());
    time.ReserveNodes(nt);
    for (std::size_t i = 0; i < nt; ++i) time.AddNode(ExtTime[i], ExtTimeSpeed[i], kOverlayZ);
    time.SetAntiAliased(antiAliased);
    time.SetColor(NextColor());
}

void ExternalOverlay::Load(const std::string& fileName, char separator, Scene& scene, long double plotSpeedMax,
                           bool compressed, std::span<const long double> curveTime,
                           std::span<const long double> sampleSpace) {
    // The result can be ignored because false leaves the stored series fit to draw. After a
    // successful read the other kind's series is also added again, as a further polyline in a
    // newly drawn shade.
    ReadExternalCurve(fileName, separator);
    DrawExternalCurve(scene, true, plotSpeedMax, compressed, curveTime, sampleSpace);
}

}  // namespace vantrel::plot

#pragma once
// External curves laid over the plot for comparison: a speed profile read
// from a text file, given against time or against distance.
//
// The file: ";"-separated text, lines ending in CR LF, LF or CR.  A line
// starting with "#" is a comment; an empty line carries nothing.  When line 2
// is exactly "#sv" the points are (distance m; speed m/s), otherwise (time s;
// speed m/s).  In a data line the field before the first ";" is the x value
// of the next point; the field before every later ";" is a speed and
// completes a point; a non-empty field after the last ";" is a speed and
// completes a point too.  So "x;" alone gives an x value and no point (the
// next data line's first field replaces it, or its only field is that x's
// speed), and "5;10;15" gives (5, 10) and (5, 15): a speed without an x value
// of its own takes the last x value read, 0 before any.
//
// Numbers are read with the locale's decimal separator; a field that is not
// a number ends the load with ConversionError and leaves both series as they
// were.
//
// Every load draws both series under EXT, each as an unnamed polyline in a
// shade of red from the run-time generator; overlays accumulate until the
// program ends.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plot/RuntimeRandom.h"
#include "plot/Scene.h"

namespace vantrel::plot {

enum class ExternalKind : std::uint8_t { TimeSpeed, SpaceSpeed };

struct ExternalPoints {
    ExternalKind Kind = ExternalKind::TimeSpeed;
    std::vector<long double> X;      // time in s or distance in m
    std::vector<long double> Speed;  // m/s
};

// Reads the points of a file's text.  Throws ConversionError for a field that
// is not a number.  Memory: the two arrays, reserved at their exact size.
ExternalPoints ParseExternalCurve(std::string_view text, char separator);

// The largest measured-curve file read: every 2-byte field can become a
// 32-byte point, so a larger file could take more memory than there is.
inline constexpr std::size_t kMaxExternalCurveFileSize = std::size_t{256} << 20;

class ExternalOverlay {
public:
    // The two series; the arrays of a series have the same length.
    std::vector<long double> ExtTime, ExtTimeSpeed;
    std::vector<long double> ExtSpace, ExtSpaceSpeed;

    // Reads `fileName` into the series of its kind; the other series stays.
    // Returns false, changing nothing, when no such file exists (a folder
    // counts as none).  Throws ConversionError for a bad field and
    // FileReadError for a file that exists but cannot be read or is larger
    // than kMaxExternalCurveFileSize; both series then stay as they were.
    bool ReadExternalCurve(const std::string& fileName, char separator);

    // Adds two unnamed polylines under EXT: the distance/speed series at
    // y = speed + 2 × plotSpeedMax, then the time/speed series.  Distances
    // are compressed like the distance diagram (x = CurveTime[last] × s /
    // SampleSpace[last], z = 0.002) when `compressed` is set and both last
    // values exist and are not 0; otherwise x = s and z = 0.02.
    void DrawExternalCurve(Scene& scene, bool antiAliased, long double plotSpeedMax, bool compressed,
                           std::span<const long double> curveTime, std::span<const long double> sampleSpace);

    // The "Load" button after the file dialog: reads, then draws both series
    // anti-aliased.  A missing file still draws both series again; an error
    // draws nothing.
    void Load(const std::string& fileName, char separator, Scene& scene, long double plotSpeedMax, bool compressed,
              std::span<const long double> curveTime, std::span<const long double> sampleSpace);

    // The line colour of the next overlay: (r / 255, 0, 0, 1) with r the
    // generator's next draw in 0 .. 254.
    Rgba NextColor();

private:
    RuntimeRandom random_;
};

}  // namespace vantrel::plot

#pragma once
// Both curves of a run as one ASCII DXF drawing with AutoCAD R12 entities
// ($ACADVER AC1009), which every CAD program opens:
//
// - layer TIME_SPEED: the speed/time curve, x = CurveTime (s), y = CurveSpeed;
// - layer SPACE_SPEED: the speed/distance curve, x = SampleSpace (m),
//   y = SampleSpeed;
// - layer SECTIONS (optional): a vertical line at every section boundary of
//   the distance drawing, from y = 0 up to the higher speed limit of the two
//   sections that meet there (the first and last up to their own section's).
//
// The coordinates are those the AutoLISP files draw, with the same digits
// (15-digit general format, "."), 1 unit = 1 s or 1 m across and 1 m/s up;
// the header says metres ($INSUNITS 6, $MEASUREMENT 1).  A curve of two or
// more points is a POLYLINE with one VERTEX per point, closed by SEQEND; a
// curve of one point is a POINT; an empty curve writes no entity.  Points with
// a coordinate that is not a finite number cannot be drawn and are left out.
// Group codes and values alternate line by line, every line ended by CR LF,
// the file ends with "0" / "EOF".
//
// The file is written through a temporary file that replaces the old one
// only when complete; a failure throws FileError naming the absolute path and
// the reason, and leaves the old file as it was.

#include <cstddef>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/Route.h"

namespace vantrel {

class Run;

inline constexpr const char* kDxfTimeSpeedLayer = "TIME_SPEED";
inline constexpr const char* kDxfSpaceSpeedLayer = "SPACE_SPEED";
inline constexpr const char* kDxfSectionsLayer = "SECTIONS";

struct DxfCurves {
    std::span<const long double> TimeX, TimeY;    // speed/time curve
    std::span<const long double> SpaceX, SpaceY;  // speed/distance curve
    // The sections whose boundaries go to the SECTIONS layer; null: none.
    const Ttratte* Sections = nullptr;
};

void WriteDxf(const std::string& path, const DxfCurves& curves);

// The extents of a set of points and how many of them can be drawn (both
// coordinates finite numbers); the others are left out.
struct DxfPointStats {
    long double MinX = std::numeric_limits<long double>::infinity();
    long double MinY = std::numeric_limits<long double>::infinity();
    long double MaxX = -std::numeric_limits<long double>::infinity();
    long double MaxY = -std::numeric_limits<long double>::infinity();
    std::size_t Drawable = 0;
    void Take(long double x, long double y);
    void Take(const DxfPointStats& other);
};

// The drawing of WriteRunDxf written while the speed/distance curve comes
// point by point (from Run::FeedSamples).  The header's extents come from the
// run's break points, which bound every sample between them: each sample
// lies on a section's curve between two of its break points.  Only a route
// whose distances are not in order (samples that no section holds), or a
// table of fewer than two samples, is swept once more for them.  The
// speed/time curve and the sections come from `run`, which must outlive the
// writer.
class DxfRunWriter {
public:
    // Starts the file and writes everything before the speed/distance curve;
    // a failure is kept for Complete.
    DxfRunWriter(const std::string& path, const Run& run, bool sectionBoundaries = true);
    ~DxfRunWriter();
    DxfRunWriter(const DxfRunWriter&) = delete;
    DxfRunWriter& operator=(const DxfRunWriter&) = delete;

    // The next point of the speed/distance curve (distance, speed).
    void AddSpacePoint(const long double& x, const long double& y);
    // The same with both values already in the number format; they must be
    // finite numbers.
    void AddSpaceTexts(std::string_view x, std::string_view y);
    // The rest of the drawing, written in full beside the old file, which
    // it does not replace yet.  Throws FileError.
    void Complete();
    // After Complete: the file in place of the old one.  Throws FileError.
    void Commit();
    // Complete, then Commit.
    void Finish();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// The run's two curves, with the section boundaries when `sectionBoundaries`.
void WriteRunDxf(const std::string& path, const Run& run, bool sectionBoundaries = true);

}  // namespace vantrel

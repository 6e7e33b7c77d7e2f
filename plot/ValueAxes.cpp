/*
 * Lays out the value axes and the grid of a speed chart in a camera's pixels. Layout::Run finds
 * out whether the time chart, the distance chart or both are in view, and the axis methods then
 * choose steps, collect lines and queue texts with a rank. Place comes last: it keeps the texts
 * that fit into the view without touching one already kept, and puts grid lines ahead of ticks.
 * The free functions supply the steps, units and number formats, and the Fit functions tell how
 * much room the axes need around the chart.
 */
#include "plot/ValueAxes.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "numtext/NumberText.h"

namespace vantrel::plot {

namespace {

constexpr double kTick = 5.0;       // tick length, pixels
constexpr double kGap = 3.0;        // tick to label, row to row
constexpr double kLabelGap = 8.0;   // least free pixels between neighbouring values
constexpr double kKeepApart = 1.0;  // least free pixels between any two texts
constexpr int kMaxTicks = 1000;     // per axis
// Ends the searches for a larger step even when no step suits.
constexpr int kMaxStepTries = 64;

// Multiples of `step` from lo to hi (both included, a hair of rounding
// allowed); none when there would be more than kMaxTicks.
bool Multiples(double lo, double hi, double step, std::vector<double>& out) {
    out.clear();
    // Unusable input counts as success with no values: false would ask the caller for a larger
    // step, which could not help here.
    if (!(step > 0.0) || !std::isfinite(step) || !(hi >= lo) || !std::isfinite(lo) || !std::isfinite(hi)) return true;
    const double first = std::ceil(lo / step - 1e-9);
    // In doubles 0.3 / 0.1 is a little below 3; without the 1e-9 the last multiple, 0.3, would be
    // lost.
    const double last = std::floor(hi / step + 1e-9);
    if (!(last >= first)) return true;
    // Tested before the cast, so the count fits an int and is at most 1000. NaN and infinity end
    // up here as well.
    if (!(last - first < kMaxTicks)) return false;
    const int count = static_cast<int>(last - first) + 1;
    for (int i = 0; i < count; ++i) {
        // Multiplying anew for each value keeps rounding errors from adding up along the axis.
        double v = (first + i) * step;
        if (std::fabs(v) < step * 1e-9) v = 0.0;  // no "-0"
        out.push_back(v);
    }
    return true;
}

// A text's rectangle in pixels, y growing downwards, so T is less than B.
struct Box {
    double L, T, R, B;
};

bool Meet(const Box& a, const Box& b) {
    // Boxes less than a pixel apart count as meeting: one ending at 10 meets one starting at 10.5,
    // but not one starting at 11.
    return a.L < b.R + kKeepApart && b.L < a.R + kKeepApart && a.T < b.B + kKeepApart && b.T < a.B + kKeepApart;
}

// A text waiting for its place; lower ranks are placed first.
struct Candidate {
    OverlayText Text;
    // 0 for titles, 1 for speed values, 2 for time and distance values, 3 for a speed title that
    // had to be pushed down.
    int Rank;
};

// Good for a single Run, which moves the result out. It keeps references to the constructor's
// arguments, so these must outlive it.
class Layout {
public:
    Layout(const Camera& camera, const ChartGeometry& g, const AxisStyle& style, const ITextMetrics& metrics)
        : cam_(camera), g_(g), style_(style), metrics_(metrics), view_(camera.VisibleRect()) {
        // The font has to be set first: the line height here and each later Text() are measured
        // with it.
        out_.Font = AxisLabelFont(style);
        lineHeight_ = metrics_.Measure(out_.Font, "0").Height;
        width_ = camera.ViewportWidth();
        height_ = camera.ViewportHeight();
    }

    ChartOverlay Run() {
        // Without a usable top speed the result holds nothing but the font. The negated comparison
        // refuses NaN, and the cast turns a value too large for a double into infinity.
        if (!g_.HasRun || !(g_.SpeedMax > 0.0L) || !std::isfinite(static_cast<double>(g_.SpeedMax))) return out_;
        const double speedMax = static_cast<double>(g_.SpeedMax);
        const double base = static_cast<double>(g_.Base);
        const double timeEnd = static_cast<double>(g_.TimeAxisEnd);
        const bool timeShown = Visible(0.0, timeEnd, 0.0, speedMax);
        const double distanceEnd = static_cast<double>(g_.DistanceAxisEnd());
        const bool distanceShown = g_.HasDistances && Visible(0.0, distanceEnd, base, base + speedMax);
        // One call handles both charts, because they share a step and a label width.
        if (timeShown || distanceShown) SpeedAxes(timeShown, distanceShown, speedMax, base, timeEnd, distanceEnd);
        if (timeShown) TimeAxis(speedMax, timeEnd);
        if (distanceShown) DistanceAxis(speedMax, base, distanceEnd);
        // Needs the candidates and lines of all axes, so it follows them.
        Place();
        return std::move(out_);
    }

private:
    double Px(double x) const { return cam_.WorldToPixel(x, 0.0).X; }
    double Py(double y) const { return cam_.WorldToPixel(0.0, y).Y; }

    bool Visible(double x0, double x1, double y0, double y1) const {
        // Touching the view's edge counts as visible. A negative length or a NaN end fails the
        // first test.
        return x1 >= x0 && x1 >= view_.Left && x0 <= view_.Right && y1 >= view_.Bottom && y0 <= view_.Top;
    }

    OverlayText Text(std::string text, OverlayTextRole role) const {
        OverlayText t;
        // Measured before the string is moved away. The position is left to the caller, who needs
        // the size to align the text.
        const TextExtent e = metrics_.Measure(out_.Font, text);
        t.Text = std::move(text);
        t.Width = e.Width;
        t.Height = e.Height;
        t.Color = style_.AxisColor;
        t.Role = role;
        return t;
    }

    void Tick(double x0, double y0, double x1, double y1) {
        ticks_.push_back(OverlayLine{Point2{x0, y0}, Point2{x1, y1}, style_.AxisColor, false});
    }
    void GridLine(double x0, double y0, double x1, double y1) {
        // Tested here so that the axis methods can ask for grid lines regardless of the style.
        if (!style_.Grid) return;
        grid_.push_back(OverlayLine{Point2{x0, y0}, Point2{x1, y1}, style_.GridColor, true});
    }

    // Both speed axes share the step (the same pixels per m/s).
    void SpeedAxes(bool timeShown, bool distanceShown, double speedMax, double base, double timeEnd,
                   double distanceEnd) {
        const double conv = static_cast<double>(SpeedIn(style_.Unit, 1.0L));
        // Pixels per displayed unit: with 3.6 units to 1 m/s, 36 pixels per m/s make 10 per unit.
        // At a line height of 14 the step must span 21 pixels, so at least 2.1, which NiceStep
        // raises to 5.
        const double pxPerValue = cam_.PixelsPerUnitY() / conv;
        double step = NiceStep(1.5 * lineHeight_ / pxPerValue);
        // Bottom is the world y of speed zero, XEnd the world x where the chart ends.
        struct Axis {
            double Bottom, XEnd;
        };
        std::vector<Axis> axes;
        if (timeShown) axes.push_back(Axis{0.0, timeEnd});
        if (distanceShown) axes.push_back(Axis{base, distanceEnd});
        // The values of each axis, then the widest of them: it decides how far
        // from the view's left edge the values stay.
        std::vector<std::vector<double>> values(axes.size());
        for (int tries = 0; tries < kMaxStepTries; ++tries) {
            bool ok = true;
            for (std::size_t a = 0; a < axes.size() && ok; ++a) {
                // The part of the axis inside the view, measured from its own zero: with the
                // view's bottom at 30 and the axis at 20, values start at 10 m/s.
                const double lo = std::max(0.0, view_.Bottom - axes[a].Bottom) * conv;
                const double hi = std::min(speedMax, view_.Top - axes[a].Bottom) * conv;
                ok = Multiples(lo, hi, step, values[a]);
            }
            if (ok) break;
            // Too many values on one axis enlarge the step for both; the next round fills both
            // lists again.
            step = NiceStep(step * 1.5);
        }
        if (!(step > 0.0)) return;
        out_.SpeedStep = step;
        std::vector<std::vector<OverlayText>> labels(axes.size());
        double widest = 0.0;
        for (std::size_t a = 0; a < axes.size(); ++a)
            for (double v : values[a]) {
                labels[a].push_back(Text(SpeedTickText(v, step, style_.Separator), OverlayTextRole::SpeedValue));
                widest = std::max(widest, labels[a].back().Width);
            }
        // The axis stands at x = 0, but moves right when its values would not fit at the view's
        // edge: a widest value of 20 pixels needs 3 + 20 + 3 + 5 = 31.
        const double axisX = std::max(Px(0.0), kGap + widest + kGap + kTick);
        // The origin lies beyond the view's right edge, so no speed axis is shown. SpeedStep has
        // been set all the same.
        if (axisX > width_) return;
        for (std::size_t a = 0; a < axes.size(); ++a) {
            const double gridX0 = std::max(Px(0.0), 0.0);
            const double gridX1 = std::min(Px(axes[a].XEnd), static_cast<double>(width_));
            for (std::size_t i = 0; i < values[a].size(); ++i) {
                // Values are in the displayed unit; dividing by conv gives the m/s that world y is
                // measured in.
                const double py = Py(axes[a].Bottom + values[a][i] / conv);
                Tick(axisX - kTick, py, axisX, py);
                // No grid line at zero, where the chart's base line is.
                if (values[a][i] > 0.0 && gridX1 > gridX0) GridLine(gridX0, py, gridX1, py);
                OverlayText t = std::move(labels[a][i]);
                // Right-aligned, so that the digits end next to the tick whatever their number.
                t.Left = axisX - kTick - kGap - t.Width;
                t.Top = py - t.Height / 2.0;
                candidates_.push_back(Candidate{std::move(t), 1});
            }
            OverlayText title = Text(SpeedAxisTitle(style_.Unit), OverlayTextRole::Title);
            const double top = Py(axes[a].Bottom + speedMax) - title.Height - 2.0 * kGap;
            // Starts where the widest value starts and lies two gaps above the top speed, moved
            // back inside the view if need be.
            title.Left = std::max(0.0, axisX - kTick - kGap - widest);
            title.Top = std::max(0.0, top);
            // A title pushed down into its values comes after them.
            candidates_.push_back(Candidate{std::move(title), top >= 0.0 ? 0 : 3});
        }
    }

    // Chooses the step of a horizontal axis: the first whose labels keep
    // apart.  `next` gives the next larger step, `label` a value's text and
    // `pixel` its column.
    double HorizontalStep(double lo, double hi, double pxPerValue, const std::function<double(double)>& nice,
                          const std::function<std::string(double, double)>& label,
                          const std::function<double(double)>& pixel, std::vector<double>& values,
                          std::vector<OverlayText>& texts, OverlayTextRole role) {
        // A first guess from the widest value's width.
        const double guess = Text(label(hi, nice(1e-300 + (hi - lo) / 4.0)), role).Width + kLabelGap;
        // Labels of 40 pixels with the gap of 8 at 2 pixels per second ask for at least 24 s: 30
        // in minutes format, 50 in plain seconds.
        double step = nice(guess / pxPerValue);
        // Half as much again reaches the next nice step without skipping one, as neighbours differ
        // by that factor or more (10 s and 15 s, 1 and 2). A step of 0 means there is no larger
        // one and ends the loop.
        for (int tries = 0; tries < kMaxStepTries && step > 0.0; ++tries, step = nice(step * 1.5)) {
            if (!Multiples(lo, hi, step, values)) continue;
            texts.clear();
            bool apart = true;
            // So far left that the first label cannot collide with it.
            double lastRight = -1e300;
            for (double v : values) {
                OverlayText t = Text(label(v, step), role);
                // Centred on its tick; the zero starts at its tick, clear of
                // the speed axis's own zero left of the origin.
                t.Left = v == 0.0 ? pixel(v) + kGap : pixel(v) - t.Width / 2.0;
                if (t.Left < lastRight + kLabelGap) apart = false;
                lastRight = t.Left + t.Width;
                texts.push_back(std::move(t));
            }
            if (apart) return step;
        }
        // No step worked: emptying both lists keeps the last failed try from being drawn.
        values.clear();
        texts.clear();
        return 0.0;
    }

    // The row of values below a horizontal axis at world y `axisY`: kept
    // inside the view with room for the title row below it.
    double LabelTop(double axisY) const {
        // In a view 400 pixels high with lines of 14, the row starts at 366 at the lowest, even if
        // the axis itself lies further down or out of view.
        const double natural = Py(axisY) + kTick + kGap;
        return std::min(natural, height_ - 2.0 * lineHeight_ - 2.0 * kGap);
    }

    // xs and texts run in parallel: xs[i] is the tick column of texts[i]. The texts are moved into
    // the candidates and are used up afterwards.
    void HorizontalAxis(double axisWorldY, double top, double bottom, const std::vector<double>& xs, std::vector<OverlayText>& texts, std::string title,
                        double axisEndX) {
        const double labelTop = LabelTop(axisWorldY);
        // Taken from the label row, not from the axis, so ticks stay with their values when the
        // row is held up. Otherwise this is the axis's own row.
        const double tickTop = labelTop - kGap - kTick;
        const double gridTop = std::max(Py(top), 0.0);
        const double gridBottom = std::min(Py(bottom), static_cast<double>(height_));
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const double px = xs[i];
            Tick(px, tickTop, px, tickTop + kTick);
            // Leaves out the line within half a pixel of the origin, where the speed axis starts,
            // and lines whose visible height is nothing.
            if (gridBottom > gridTop && std::fabs(px - Px(0.0)) > 0.5) GridLine(px, gridTop, px, gridBottom);
            texts[i].Top = labelTop;
            candidates_.push_back(Candidate{std::move(texts[i]), 2});
        }
        OverlayText t = Text(std::move(title), OverlayTextRole::Title);
        // Ends at the axis's end or just short of the view's right edge, whichever comes first.
        const double right = std::min(Px(axisEndX), width_ - kGap);
        t.Left = std::max(0.0, right - t.Width);
        t.Top = labelTop + lineHeight_ + kGap;
        // Ranked before the values, so a value that would touch the title gives way.
        candidates_.push_back(Candidate{std::move(t), 0});
    }

    void TimeAxis(double speedMax, double timeEnd) {
        const TimeFormat format = TimeFormatFor(g_.RunTimeLast);
        // Limits the search to the visible part of the run; zooming in therefore yields finer
        // steps.
        const double lo = std::max(0.0, view_.Left);
        const double hi = std::min(timeEnd, view_.Right);
        std::vector<double> values;
        std::vector<OverlayText> texts;
        const double step = HorizontalStep(
            lo, hi, cam_.PixelsPerUnitX(), [&](double m) { return NiceTimeStep(m, format); },
            [&](double v, double s) { return TimeTickText(v, s, format, style_.Separator); },
            [&](double v) { return Px(v); }, values, texts, OverlayTextRole::TimeValue);
        out_.TimeStep = step;
        std::vector<double> xs;
        // The columns are computed again because a label's Left is its text's edge, not its tick.
        for (double v : values) xs.push_back(Px(v));
        HorizontalAxis(0.0, speedMax, 0.0, xs, texts, TimeAxisTitle(format), timeEnd);
    }

    void DistanceAxis(double speedMax, double base, double distanceEnd) {
        const DistanceUnit unit = DistanceUnitFor(g_.RouteLast);
        const double metresPerUnit = unit == DistanceUnit::Kilometres ? 1000.0 : 1.0;
        const double routeLast = static_cast<double>(g_.RouteLast);
        // The view's edges are world x and have to be turned into metres along the route before
        // they can be clipped to it.
        const double atLeft = static_cast<double>(g_.DistanceAt(view_.Left));
        const double atRight = static_cast<double>(g_.DistanceAt(view_.Right));
        const double lo = std::max(0.0, atLeft) / metresPerUnit;
        const double hi = std::min(routeLast, atRight) / metresPerUnit;
        // A compressed mapping squeezes the route into the run's time: 600 s for 3000 m make 0.2
        // world units per metre. This scale serves the step's first guess; the columns come from
        // DistanceX.
        const double xPerMetre = g_.Mapping.Compressed
                                     ? static_cast<double>(g_.Mapping.TimeEnd / g_.Mapping.SpaceEnd)
                                     : 1.0;
        const auto pixel = [&](double v) {
            return Px(static_cast<double>(g_.DistanceX(static_cast<long double>(v * metresPerUnit))));
        };
        std::vector<double> values;
        std::vector<OverlayText> texts;
        const double step = HorizontalStep(
            lo, hi, cam_.PixelsPerUnitX() * xPerMetre * metresPerUnit, [](double m) { return NiceStep(m); },
            [&](double v, double s) { return DistanceTickText(v * metresPerUnit, s, unit, style_.Separator); },
            pixel, values, texts, OverlayTextRole::DistanceValue);
        out_.DistanceStep = step;
        std::vector<double> xs;
        for (double v : values) xs.push_back(pixel(v));
        HorizontalAxis(base, base + speedMax, base, xs, texts, DistanceAxisTitle(unit), distanceEnd);
    }

    // Keeps every text that lies inside the view and clear of those placed
    // before it, in rank order.
    void Place() {
        // Stable, so texts of equal rank keep the order in which they were queued, and the earlier
        // one wins a collision.
        std::stable_sort(candidates_.begin(), candidates_.end(),
                         [](const Candidate& a, const Candidate& b) { return a.Rank < b.Rank; });
        std::vector<Box> kept;
        for (Candidate& c : candidates_) {
            const OverlayText& t = c.Text;
            const Box box{t.Left, t.Top, t.Left + t.Width, t.Top + t.Height};
            // A text that is partly outside is dropped, not shifted, since a value moved off its
            // tick would mislead. NaN fails the test too.
            if (!(box.L >= 0.0 && box.T >= 0.0 && box.R <= width_ && box.B <= height_)) continue;
            if (std::any_of(kept.begin(), kept.end(), [&](const Box& k) { return Meet(k, box); })) continue;
            kept.push_back(box);
            out_.Texts.push_back(std::move(c.Text));
        }
        out_.Lines = std::move(grid_);
        // Ticks go behind the grid lines, so a renderer going through the list in order draws them
        // on top.
        out_.Lines.insert(out_.Lines.end(), ticks_.begin(), ticks_.end());
    }

    const Camera& cam_;
    const ChartGeometry& g_;
    const AxisStyle& style_;
    const ITextMetrics& metrics_;
    const WorldRect view_;
    double lineHeight_ = 0.0;
    double width_ = 0.0;
    double height_ = 0.0;
    ChartOverlay out_;
    std::vector<OverlayLine> grid_, ticks_;
    std::vector<Candidate> candidates_;
};

}  // namespace

TimeFormat TimeFormatFor(long double runDuration) {
    // Exactly 600 s still counts in seconds.
    return runDuration > 600.0L ? TimeFormat::MinutesSeconds : TimeFormat::Seconds;
}

DistanceUnit DistanceUnitFor(long double routeLength) {
    // 2000 m itself already counts in kilometres.
    return routeLength >= 2000.0L ? DistanceUnit::Kilometres : DistanceUnit::Metres;
}

double NiceStep(double minimum) {
    if (!(minimum > 0.0) || !std::isfinite(minimum)) return 0.0;
    // The power of ten at or below the minimum: for 23 it is 10, and 10, 20, 50 are tried until 50
    // fits. For 7 the first decade fails and 10 comes from the next. A result of 0 means no step.
    double p = std::pow(10.0, std::floor(std::log10(minimum)));
    for (int decade = 0; decade < 3; ++decade, p *= 10.0)
        for (double m : {1.0, 2.0, 5.0})
            if (m * p >= minimum) return std::isfinite(m * p) ? m * p : 0.0;
    return 0.0;
}

double NiceTimeStep(double minimumSeconds, TimeFormat format) {
    // Steps up to a second are decimal in minutes format too; above that they follow the clock, so
    // 40 gives 60 and not 50.
    if (format == TimeFormat::Seconds || !(minimumSeconds > 1.0)) return NiceStep(minimumSeconds);
    for (double s : {2.0, 5.0, 10.0, 15.0, 30.0, 60.0, 120.0, 300.0, 600.0, 900.0, 1800.0, 3600.0})
        if (s >= minimumSeconds) return s;
    // Past an hour the steps are nice numbers of hours: 5000 s is 1.39 h and becomes 2 h, 7200 s.
    const double hours = NiceStep(minimumSeconds / 3600.0);
    return hours > 0.0 ? hours * 3600.0 : 0.0;
}

int StepDecimals(double step) {
    if (!(step > 0.0) || !std::isfinite(step)) return 0;
    // 0.05 has a logarithm of -1.3, hence 2 decimals; 20 gives -1, clamped to 0. The 1e-9 keeps a
    // power of ten whose logarithm comes out slightly low from getting a digit too many.
    const double d = -std::floor(std::log10(step) + 1e-9);
    return static_cast<int>(std::clamp(d, 0.0, 15.0));
}

std::string SpeedTickText(double valueInUnit, double step, char separator) {
    return numtext::FormatFixed(valueInUnit, StepDecimals(step), separator);
}

std::string TimeTickText(double seconds, double step, TimeFormat format, char separator) {
    if (format == TimeFormat::Seconds) return numtext::FormatFixed(seconds, StepDecimals(step), separator);
    const int decimals = step >= 1.0 ? 0 : std::min(StepDecimals(step), 3);
    long long scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    // Rounded before it is split into minutes and seconds, so the carry comes out right: 59.96
    // with one decimal is 600 tenths and reads 1:00.0, not 0:60.0.
    const double scaled = std::round(seconds * static_cast<double>(scale));
    // Beyond what a long long holds the seconds are shown as they are.
    if (!(std::fabs(scaled) < 9.0e18)) return numtext::FormatFixed(seconds, 0, separator);
    long long units = static_cast<long long>(scaled);
    std::string text;
    // The sign is taken off first, because division and remainder of a negative number would put a
    // minus into each part.
    if (units < 0) {
        text = "-";
        units = -units;
    }
    const long long perMinute = 60 * scale;
    const long long minutes = units / perMinute;
    const long long rest = units % perMinute;
    const long long wholeSeconds = rest / scale;
    text += std::to_string(minutes);
    text += ':';
    if (wholeSeconds < 10) text += '0';
    text += std::to_string(wholeSeconds);
    if (decimals > 0) {
        std::string fraction = std::to_string(rest % scale);
        // Restores leading zeros: 5 hundredths are "05". The remainder is below scale, so it never
        // has more digits than decimals.
        fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
        text += separator;
        text += fraction;
    }
    return text;
}

std::string DistanceTickText(double metres, double stepInUnit, DistanceUnit unit, char separator) {
    const double value = unit == DistanceUnit::Kilometres ? metres / 1000.0 : metres;
    return numtext::FormatFixed(value, StepDecimals(stepInUnit), separator);
}

std::string SpeedAxisTitle(SpeedUnit unit) { return "Speed [" + std::string(SpeedUnitText(unit)) + "]"; }

std::string TimeAxisTitle(TimeFormat format) {
    return format == TimeFormat::MinutesSeconds ? "Time [m:ss]" : "Time [s]";
}

std::string DistanceAxisTitle(DistanceUnit unit) {
    return unit == DistanceUnit::Kilometres ? "Distance [km]" : "Distance [m]";
}

int AxisLabelPoints(long double plotScale) {
    const long double points = 9.0L * plotScale;
    // Nine points at scale 1, held to 8..12: a scale of 1.2 gives 10.8 and so 11, one of 0.5 gives
    // 8.
    if (!(points >= 8.0L)) return 8;  // also a scale that is not a number
    if (points > 12.0L) return 12;
    return static_cast<int>(std::lround(static_cast<double>(points)));
}

// The layout and the Fit functions share this font; if they differed, the reserved margins would
// not match the texts.
FontSettings AxisLabelFont(const AxisStyle& style) {
    FontSettings font;
    font.Name = style.FontFamily;
    font.Size = AxisLabelPoints(style.PlotScale);
    font.Style = 0;
    return font;
}

ChartOverlay LayoutValueAxes(const Camera& camera, const ChartGeometry& geometry, const AxisStyle& style,
                             const ITextMetrics& metrics) {
    // The overlay is returned by value and keeps no reference to the arguments.
    return Layout(camera, geometry, style, metrics).Run();
}

double FitBottomPixels(const AxisStyle& style, const ITextMetrics& metrics) {
    const double line = metrics.Measure(AxisLabelFont(style), "0").Height;
    // Tick, values, title (see LabelTop and HorizontalAxis).
    return kTick + kGap + line + kGap + line + kGap;
}

double FitTopPixels(const AxisStyle& style, const ITextMetrics& metrics) {
    // Matches the speed title, which SpeedAxes places two gaps above the top speed: 20 pixels for
    // a line of 14.
    return metrics.Measure(AxisLabelFont(style), "0").Height + 2.0 * kGap;
}

double FitLeftPixels(const ChartGeometry& geometry, const AxisStyle& style, const ITextMetrics& metrics) {
    if (!geometry.HasRun) return 0.0;
    const FontSettings font = AxisLabelFont(style);
    const long double top = SpeedIn(style.Unit, geometry.SpeedMax);
    double widest = metrics.Measure(font, "0").Width;
    // The top speed with one decimal stands in for the widest value, as the real step depends on a
    // camera and is not known here. If it is not finite, the width of "0" remains.
    if (std::isfinite(static_cast<double>(top)))
        widest = std::max(widest, metrics.Measure(font, numtext::FormatFixed(top, 1, style.Separator)).Width);
    // The least axis column of SpeedAxes and two gaps more: a widest value of 25 pixels gives 42.
    return kGap + widest + kGap + kTick + 2.0 * kGap;
}

}  // namespace vantrel::plot

/*
 * Looks up a run by distance or by time, writes the answer into the edit fields and draws it as a
 * point in the plot. A query first checks that its own field is a number, then converts it,
 * searches the run and, on a hit, overwrites the other two fields; the field asked about stays as
 * typed. The Answer functions add a line of text when the search ran but found nothing. Drawing is
 * a separate step that reads the three field texts again instead of taking the hit, so it shows
 * whatever the fields hold at that moment.
 */
#include "interaction/PointQueries.h"

#include "numtext/Convert.h"
#include "numtext/NumberText.h"
#include "results/ResultsText.h"

namespace vantrel::interaction {

namespace {

// Rewrites a general-format text in exponent form ("-1.25E-7") without the
// exponent ("-0.000000125"), keeping its digits; other texts are returned
// as they are.
std::string WithoutExponent(const std::string& text, char separator) {
    const std::size_t e = text.find('E');
    if (e == std::string::npos) return text;
    // The separator is dropped here, so the point's place rests on the exponent alone. That holds
    // for one digit before the separator: "-1.25E-7" becomes sign "-", digits "125" and exponent
    // -7.
    std::string sign;
    std::string digits;
    for (std::size_t i = 0; i < e; ++i) {
        const char c = text[i];
        if (c == '-') sign = "-";
        else if (c >= '0' && c <= '9') digits.push_back(c);
    }
    int exponent = 0;
    bool negative = false;
    for (std::size_t i = e + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '-') negative = true;
        else if (c >= '0' && c <= '9') exponent = exponent * 10 + (c - '0');
    }
    if (negative) exponent = -exponent;
    // Without digits there is nothing to shift, so the text goes back unchanged.
    if (digits.empty()) return text;

    std::string out = sign;
    const int count = static_cast<int>(digits.size());
    if (exponent >= 0) {
        // Digits needed before the separator. Digits "12345" with exponent 2 need 3 and give
        // 123.45; digits "125" with exponent 4 need 5, so two zeros are added and no separator is
        // written: 12500.
        const int intDigits = exponent + 1;
        if (count <= intDigits) {
            out += digits;
            out.append(static_cast<std::size_t>(intDigits - count), '0');
        } else {
            out.append(digits, 0, static_cast<std::size_t>(intDigits));
            out.push_back(separator);
            out.append(digits, static_cast<std::size_t>(intDigits));
        }
    } else {
        out.push_back('0');
        out.push_back(separator);
        // The first digit stands at decimal place -exponent, so one zero fewer comes before it:
        // exponent -7 gives six zeros, then the digits.
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    }
    return out;
}

}  // namespace

std::string QueryEditText(long double value, char separator) {
    return WithoutExponent(numtext::FormatGeneral(value, 15, separator), separator);
}

// The run's Value is the coordinate that was not asked for: the time here, the distance in
// FindAtTime.
std::optional<QueryHit> FindAtDistance(const Run& run, long double distance) {
    const PointAnswer at = run.FindByDistance(distance);
    if (!at.Found) return std::nullopt;
    return QueryHit{at.Section, at.Phase, at.Value, distance, at.Speed};
}

std::optional<QueryHit> FindAtTime(const Run& run, long double time) {
    const PointAnswer at = run.FindByTime(time);
    if (!at.Found) return std::nullopt;
    return QueryHit{at.Section, at.Phase, time, at.Value, at.Speed};
}

// Converts the field without checking it, so callers must know it holds a number; RunQuery makes
// that check. On a miss no field changes.
std::optional<QueryHit> ShowByDistance(QueryFields& fields, const Run& run, char separator) {
    const std::optional<QueryHit> hit = FindAtDistance(run, StrToFloat(fields.Distance, separator));
    if (!hit) return hit;
    fields.Time = QueryEditText(hit->Time, separator);
    // Speed skips WithoutExponent, so unlike the time it can appear in exponent form.
    fields.Speed = numtext::FormatGeneral(hit->Speed, 15, separator);
    return hit;
}

std::optional<QueryHit> ShowByTime(QueryFields& fields, const Run& run, char separator) {
    // Phase 0 (the initial stop) shows the section's start distance and entry
    // speed, like the distance query at that distance.
    const std::optional<QueryHit> hit = FindAtTime(run, StrToFloat(fields.Time, separator));
    if (!hit) return hit;
    fields.Distance = QueryEditText(hit->Distance, separator);
    fields.Speed = numtext::FormatGeneral(hit->Speed, 15, separator);
    return hit;
}

namespace {

using FieldShow = std::optional<QueryHit> (*)(QueryFields&, const Run&, char);

// `field` refers to a string inside `fields`, which works because `show` writes only the other
// two. Ran false means the text was no number; Ran true with Found false means the run has no such
// point.
QueryAnswer RunQuery(const std::string& field, FieldShow show, QueryFields& fields, const Run& run,
                     char separator) {
    QueryAnswer answer;
    if (!numtext::IsValidNumber(field, separator)) return answer;
    answer.Ran = true;
    answer.Hit = show(fields, run, separator);
    answer.Found = answer.Hit.has_value();
    return answer;
}

}  // namespace

QueryAnswer QueryByDistance(QueryFields& fields, const Run& run, char separator) {
    return RunQuery(fields.Distance, &ShowByDistance, fields, run, separator);
}

QueryAnswer QueryByTime(QueryFields& fields, const Run& run, char separator) {
    return RunQuery(fields.Time, &ShowByTime, fields, run, separator);
}

QueryAnswer AnswerDistanceQuery(QueryFields& fields, const Run& run, char separator) {
    QueryAnswer answer = QueryByDistance(fields, run, separator);
    // A missed query leaves the fields alone, so the distance converted again here is the one that
    // was searched for.
    if (answer.Ran && !answer.Found)
        answer.OutsideRunLine = results::OutsideRunText(results::QueryKind::Distance,
                                                        StrToFloat(fields.Distance, separator), run.Route, separator);
    return answer;
}

QueryAnswer AnswerTimeQuery(QueryFields& fields, const Run& run, char separator) {
    QueryAnswer answer = QueryByTime(fields, run, separator);
    if (answer.Ran && !answer.Found)
        answer.OutsideRunLine = results::OutsideRunText(results::QueryKind::Time, StrToFloat(fields.Time, separator),
                                                        run.Route, separator);
    return answer;
}

// Needs all three texts to be numbers; a single bad one gives no point at all.
std::optional<QueryPoint> ReadQueryPoint(const QueryFields& fields, char separator) {
    if (!numtext::IsValidNumber(fields.Time, separator)) return std::nullopt;
    if (!numtext::IsValidNumber(fields.Speed, separator)) return std::nullopt;
    if (!numtext::IsValidNumber(fields.Distance, separator)) return std::nullopt;
    QueryPoint point;
    point.Time = StrToFloat(fields.Time, separator);
    point.Speed = StrToFloat(fields.Speed, separator);
    point.Distance = StrToFloat(fields.Distance, separator);
    return point;
}

plot::SceneObject& ShowPoint(plot::Scene& scene, long double time, long double speed, long double distance,
                             const PointPlotContext& context) {
    // Raises the distance/speed node above the speed/time node: with PlotSpeedMax 20 and speed 15,
    // the nodes lie at y 15 and y 55.
    const long double shift = 2.0L * context.PlotSpeedMax;
    // The previous point goes first, so repeated queries don't pile up points under this name.
    if (plot::SceneObject* old = scene.FindByName(kQueryPointName)) scene.Delete(*old);
    plot::SceneObject& points = scene.AddChild(scene.DC(), plot::ObjectKind::Points, kQueryPointName);
    points.SetTag({plot::ObjectRole::QueryPoint, 0});
    points.ClearNodes();
    points.AddNode(time, speed, 0.5L);

    bool mapped = false;
    // The order of the tests matters: pointers, then emptiness, then the last space value, which
    // is the divisor below. With a last time of 100 and a last space of 2000, distance 500 lands
    // at x 25.
    if (context.Compressed && context.CurveTime != nullptr && context.SampleSpace != nullptr &&
        !context.CurveTime->empty() && !context.SampleSpace->empty() && context.SampleSpace->back() != 0) {
        // The mapping of the compressed distance/speed curve.
        points.AddNode(distance * context.CurveTime->back() / context.SampleSpace->back(), speed + shift, 0.5L);
        mapped = true;
    }
    // Unmapped, x is the distance itself, and the lower z puts this node behind the first one.
    if (!mapped) points.AddNode(distance, speed + shift, 0.02L);

    points.SetColor(kQueryPointColor);
    points.SetStyle(plot::PointStyle::Smooth);
    points.SetPointSize(6.0f);
    return points;
}

bool ShowQueryPoint(plot::Scene& scene, const QueryFields& fields, const PointPlotContext& context, char separator) {
    const std::optional<QueryPoint> point = ReadQueryPoint(fields, separator);
    // Returns before the scene is touched, so a point drawn earlier stays.
    if (!point) return false;
    ShowPoint(scene, point->Time, point->Speed, point->Distance, context);
    return true;
}

}  // namespace vantrel::interaction

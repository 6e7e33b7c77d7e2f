/*
 * Draws a train's tractive effort and resistance curves over speed, with the balancing speeds
 * marked. SetDiagram stores the data and requests a repaint; paintEvent then derives everything
 * afresh from it and from the widget's size. It first fits the axes to the data, then draws grid,
 * labels, clipped curves and finally the markers and legend, all through the same two mapping
 * functions. Each force list must be at least as long as the speed list, because the curves are
 * indexed by speed.
 */
#include "app/widgets/TractionDiagramView.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace vantrel::app {

namespace {

// Converts metres per second to km/h: 10 m/s is shown as 36.
constexpr double kKmh = 3.6;

// A tick step of 1, 2 or 5 × 10ⁿ giving about `count` ticks over `span`.
double TickStep(double span, int count) {
    // Written as a negation so that NaN is caught as well as zero and negative spans; the tick
    // loops need a positive step to end.
    if (!(span > 0)) return 1;
    const double raw = span / count;
    // The power of ten at or below the raw step. A span of 130 with 8 ticks gives raw 16.25 and
    // power 10; 10 is too small, so the step is 20.
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * power >= raw) return m * power;
    // Reached when the raw step is more than five times the power: raw 6 gives a step of 10.
    return 10 * power;
}

QColor CurveColour(std::size_t index) {
    static const QColor colours[] = {QColor(0, 128, 0), QColor(200, 40, 40), QColor(0, 130, 170)};
    // The third colour also serves every later curve.
    return colours[std::min<std::size_t>(index, 2)];
}

}  // namespace

QString ResistanceCurveName(const dynamics::ResistanceCurve& curve) {
    if (curve.Gradient == 0) return QStringLiteral("Resistance, level");
    return QStringLiteral("Resistance, %1 %2 \u2030")
        .arg(curve.Gradient > 0 ? QStringLiteral("climb") : QStringLiteral("descent"))
        .arg(static_cast<double>(curve.Gradient), 0, 'g', 4);
}

TractionDiagramView::TractionDiagramView(QWidget* parent) : QWidget(parent) {
    setMinimumSize(160, 80);
    // Qt fills the widget with the palette's Window colour before paintEvent, so the white set
    // below is the diagram's background.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void TractionDiagramView::SetDiagram(dynamics::TractionDiagram diagram) {
    diagram_ = std::move(diagram);
    update();
}

void TractionDiagramView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics fm(font());
    const int left = fm.horizontalAdvance(QStringLiteral("-0000")) + 14;
    const int bottom = fm.height() * 2 + 10;
    const QRect plot(left, fm.height() + 6, width() - left - 12, height() - bottom - fm.height() - 6);
    painter.setPen(Qt::black);
    // A curve needs two points, and a tiny plot leaves no room for ticks; either case shows the
    // message instead.
    if (diagram_.Speed.size() < 2 || plot.width() < 20 || plot.height() < 20) {
        painter.drawRect(plot);
        painter.drawText(plot, Qt::AlignCenter, QStringLiteral("No train: load a train to see its tractive effort"));
        return;
    }
    // The last speed sets the end of the axis, so the speeds must be in ascending order; the
    // binary search below relies on that too.
    const double vmax = static_cast<double>(diagram_.Speed.back()) * kKmh;
    // Both limits start at 0, so the force axis always includes zero. Forces are divided by 1000
    // to turn newtons into kN.
    double fmin = 0, fmax = 0;
    for (long double f : diagram_.Tractive) fmax = std::max(fmax, static_cast<double>(f) / 1000);
    for (const auto& c : diagram_.Resistance)
        for (long double f : c.Force) {
            fmax = std::max(fmax, static_cast<double>(f) / 1000);
            fmin = std::min(fmin, static_cast<double>(f) / 1000);
        }
    // If all forces are zero the range would be empty and the mapping would divide by zero.
    if (!(fmax > fmin)) fmax = fmin + 1;
    // Some room above the highest curve, so that it does not run along the frame.
    fmax += 0.04 * (fmax - fmin);
    // The limits are widened outwards to whole steps. Forces from -12 to 300 kN become -12 to
    // 312.48 with the headroom; the step is then 100 and the axis runs from -100 to 400.
    const double fstep = TickStep(fmax - fmin, 6);
    fmin = std::floor(fmin / fstep) * fstep;
    fmax = std::ceil(fmax / fstep) * fstep;
    const auto x = [&](double kmh) { return plot.left() + (kmh / vmax) * plot.width(); };
    // Widget y grows downwards, so the force is subtracted from the bottom edge.
    const auto y = [&](double kn) { return plot.bottom() - (kn - fmin) / (fmax - fmin) * plot.height(); };

    // Grid, ticks and axis titles.
    painter.setPen(QColor(225, 225, 225));
    const double vstep = TickStep(vmax, 8);
    // The small tolerance keeps the last tick when repeated addition overshoots the limit by a
    // rounding error.
    for (double v = 0; v <= vmax + 1e-9; v += vstep) painter.drawLine(QPointF(x(v), plot.top()), QPointF(x(v), plot.bottom()));
    for (double f = fmin; f <= fmax + 1e-9; f += fstep) painter.drawLine(QPointF(plot.left(), y(f)), QPointF(plot.right(), y(f)));
    painter.setPen(Qt::black);
    painter.drawRect(plot);
    for (double v = 0; v <= vmax + 1e-9; v += vstep)
        painter.drawText(QRectF(x(v) - 30, plot.bottom() + 2, 60, fm.height()), Qt::AlignHCenter,
                         QString::number(v, 'g', 4));
    for (double f = fmin; f <= fmax + 1e-9; f += fstep)
        painter.drawText(QRectF(0, y(f) - fm.height() / 2.0, left - 6, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(f, 'g', 5));
    painter.drawText(QRectF(plot.left(), plot.bottom() + fm.height() + 4, plot.width(), fm.height()), Qt::AlignHCenter,
                     QStringLiteral("Speed [km/h]"));
    painter.drawText(QRectF(2, 0, 300, fm.height() + 2), Qt::AlignLeft, QStringLiteral("Force [kN]"));
    // When the axis starts at zero, the frame's bottom edge already serves as the zero line.
    if (fmin < 0) {
        painter.setPen(QPen(Qt::gray, 1));
        painter.drawLine(QPointF(plot.left(), y(0)), QPointF(plot.right(), y(0)));
    }

    const auto curve = [&](const std::vector<long double>& force) {
        QPainterPath path;
        for (std::size_t i = 0; i < diagram_.Speed.size(); ++i) {
            const QPointF p(x(static_cast<double>(diagram_.Speed[i]) * kKmh), y(static_cast<double>(force[i]) / 1000));
            if (i == 0) path.moveTo(p);
            else path.lineTo(p);
        }
        return path;
    };
    // The clip keeps the thick curves inside the frame; restoring the painter lifts it again for
    // the markers and legend.
    painter.save();
    painter.setClipRect(plot);
    painter.setPen(QPen(QColor(20, 40, 160), 2.5));
    painter.drawPath(curve(diagram_.Tractive));
    for (std::size_t k = 0; k < diagram_.Resistance.size(); ++k) {
        painter.setPen(QPen(CurveColour(k), 1.8));
        painter.drawPath(curve(diagram_.Resistance[k].Force));
    }
    painter.restore();

    // The balancing speeds: a dashed line down to the axis, a dot and the speed.
    int legendRow = 0;
    // Each call takes the next row, so the call order is the legend's order from top to bottom.
    // The text's width sets the left end, which aligns entries at the right.
    const auto legend = [&](const QColor& colour, const QString& text) {
        const double ly = plot.top() + 6 + legendRow * (fm.height() + 2);
        const double lx = plot.right() - fm.horizontalAdvance(text) - 34;
        painter.setPen(QPen(colour, 2.5));
        painter.drawLine(QPointF(lx, ly + fm.height() / 2.0), QPointF(lx + 20, ly + fm.height() / 2.0));
        painter.setPen(Qt::black);
        painter.drawText(QPointF(lx + 26, ly + fm.ascent()), text);
        ++legendRow;
    };
    legend(QColor(20, 40, 160), QStringLiteral("Tractive effort F_max"));
    for (std::size_t k = 0; k < diagram_.Resistance.size(); ++k) {
        const dynamics::ResistanceCurve& c = diagram_.Resistance[k];
        QString text = ResistanceCurveName(c);
        // Zero is tested before the general case because it is also a set value. An empty
        // Balancing means that no balancing speed was found within the diagram.
        if (c.Balancing && *c.Balancing == 0) {
            text += QStringLiteral(": the train cannot start");
        } else if (c.Balancing) {
            const double v = static_cast<double>(*c.Balancing) * kKmh;
            text += QStringLiteral(": balancing at %1 km/h").arg(v, 0, 'f', 1);
            // The force there: on the curve, between the diagram's speeds.
            const auto it = std::lower_bound(diagram_.Speed.begin(), diagram_.Speed.end(), *c.Balancing);
            // The search gives the first speed not below the balancing speed; past the last one,
            // the index is held at the final point.
            const std::size_t i = std::min<std::size_t>(static_cast<std::size_t>(it - diagram_.Speed.begin()),
                                                        diagram_.Speed.size() - 1);
            double f = static_cast<double>(c.Force[i]) / 1000;
            // The first point has no left neighbour, and two equal speeds would divide by zero;
            // the force at the found point is used then.
            if (i > 0 && diagram_.Speed[i] != diagram_.Speed[i - 1]) {
                // Linear interpolation between neighbours: at 11.5 between speeds 10 and 12, t is
                // 0.75, and forces of 40000 and 36000 N give 37 kN.
                const double t = static_cast<double>((*c.Balancing - diagram_.Speed[i - 1]) /
                                                     (diagram_.Speed[i] - diagram_.Speed[i - 1]));
                f = (static_cast<double>(c.Force[i - 1]) + t * static_cast<double>(c.Force[i] - c.Force[i - 1])) / 1000;
            }
            painter.setPen(QPen(CurveColour(k), 1, Qt::DashLine));
            painter.drawLine(QPointF(x(v), y(f)), QPointF(x(v), plot.bottom()));
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(CurveColour(k));
            painter.drawEllipse(QPointF(x(v), y(f)), 4, 4);
            painter.setBrush(Qt::NoBrush);
        } else {
            text += QStringLiteral(": reaches the speed limit");
        }
        legend(CurveColour(k), text);
    }
}

}  // namespace vantrel::app

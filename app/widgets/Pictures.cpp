/*
 * Paints the splash, help and snapshot pictures in code and holds the widget that shows a pixmap.
 * The larger parts are placed as fractions of the requested size, while most pen widths,
 * arrowheads and sleepers stay in fixed pixels. The drawing helpers take a rectangle and paint
 * into the caller's painter, leaving their last pen behind, so a caller sets its own pen before it
 * goes on. One profile shape serves the splash and both help diagrams. The window icon is the
 * exception: it is loaded from the program's resources.
 */
#include "app/widgets/Pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace vantrel::app {

namespace {

// A speed profile shape in unit coordinates (x and speed in 0..1): start,
// acceleration, cruising, a lower limit, a stop and a second run.
QPainterPath ProfilePath(const QRectF& r) {
    // The speed is subtracted from the bottom because y grows downwards in Qt. With left 10, width
    // 200, bottom 100 and height 50, the point (0.14, 0.80) lands at x 38, y 60.
    auto pt = [&r](double x, double v) { return QPointF(r.left() + x * r.width(), r.bottom() - v * r.height()); };
    QPainterPath path(pt(0.00, 0.0));
    path.lineTo(pt(0.14, 0.80));
    path.lineTo(pt(0.36, 0.80));
    path.lineTo(pt(0.42, 0.55));
    path.lineTo(pt(0.55, 0.55));
    path.lineTo(pt(0.62, 0.0));
    path.lineTo(pt(0.67, 0.0));
    path.lineTo(pt(0.78, 0.65));
    path.lineTo(pt(0.90, 0.65));
    path.lineTo(pt(1.00, 0.0));
    return path;
}

void DrawSectionBands(QPainter& p, const QRectF& r) {
    // The inner cuts repeat x values of ProfilePath: the end of cruising (0.36) and both ends of
    // the stop (0.62 and 0.67). Move them together, or the bands no longer line up with the curve.
    const double cuts[] = {0.0, 0.36, 0.62, 0.67, 1.0};
    const QColor band(255, 230, 230);
    for (int i = 0; i + 1 < 5; ++i) {
        QRectF b(r.left() + cuts[i] * r.width(), r.top(), (cuts[i + 1] - cuts[i]) * r.width(), r.height());
        // Each band loses one pixel on either side, which leaves a gap of two between neighbours.
        p.fillRect(b.adjusted(1, 0, -1, 0), i % 2 == 0 ? band : band.lighter(104));
    }
}

// The arrowheads reach 12 pixels beyond the top and the right of the rectangle, so the caller must
// leave that much room around it.
void DrawAxes(QPainter& p, const QRectF& r, const QColor& colour) {
    p.setPen(QPen(colour, 1.5));
    p.drawLine(r.bottomLeft(), QPointF(r.right() + 8, r.bottom()));
    p.drawLine(r.bottomLeft(), QPointF(r.left(), r.top() - 8));
    QPolygonF arrowX{QPointF(r.right() + 12, r.bottom()), QPointF(r.right() + 4, r.bottom() - 4),
                     QPointF(r.right() + 4, r.bottom() + 4)};
    QPolygonF arrowY{QPointF(r.left(), r.top() - 12), QPointF(r.left() - 4, r.top() - 4),
                     QPointF(r.left() + 4, r.top() - 4)};
    p.setBrush(colour);
    p.drawPolygon(arrowX);
    p.drawPolygon(arrowY);
    // drawPath fills with the current brush, so a brush left set here would fill the profile that
    // the callers draw next.
    p.setBrush(Qt::NoBrush);
}

void DrawRails(QPainter& p, const QRectF& area) {
    const double y = area.bottom() - 18;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 84, 58));
    // The sleepers come first so that the rails lie over them. They repeat every 16 pixels: an
    // area from 0 to 100 gets them at 4, 20, 36, 52, 68 and 84.
    for (double x = area.left() + 4; x < area.right(); x += 16) p.drawRect(QRectF(x, y - 3, 8, 11));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(190, 195, 205), 2));
    p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    p.drawLine(QPointF(area.left(), y + 5), QPointF(area.right(), y + 5));
}

}  // namespace

QPixmap DrawSplashPicture(const QSize& size) {
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF all(QPointF(0, 0), QSizeF(size));
    QLinearGradient sky(all.topLeft(), all.bottomLeft());
    sky.setColorAt(0.0, QColor(18, 42, 82));
    sky.setColorAt(1.0, QColor(52, 98, 150));
    // A new QPixmap starts with undefined content; the gradient covers all of it, so no separate
    // fill is needed.
    p.fillRect(all, sky);

    // A picture of 500 by 300 gives a plot at (210, 48) that is 260 wide and 168 high.
    const QRectF plot(all.width() * 0.42, all.height() * 0.16, all.width() * 0.52, all.height() * 0.56);
    p.setPen(QPen(QColor(255, 255, 255, 40), 1));
    for (int i = 1; i <= 4; ++i) {
        const double y = plot.bottom() - i * plot.height() / 4.0;
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
    DrawAxes(p, plot, QColor(220, 230, 240));
    p.setPen(QPen(QColor(255, 196, 40), 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(ProfilePath(plot));
    DrawRails(p, all);

    QFont title(QStringLiteral("DejaVu Sans"));
    // A fifth of the height, so 60 pixels for a height of 300; the lower bound keeps the size
    // positive for tiny pictures.
    title.setPixelSize(qMax(12, size.height() / 5));
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRectF(all.width() * 0.05, all.height() * 0.20, all.width() * 0.40, all.height() * 0.30),
               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Vantrel"));
    QFont sub(QStringLiteral("DejaVu Sans"));
    sub.setPixelSize(qMax(8, size.height() / 16));
    p.setFont(sub);
    p.setPen(QColor(210, 225, 240));
    p.drawText(QRectF(all.width() * 0.05, all.height() * 0.50, all.width() * 0.40, all.height() * 0.20),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("Speed profile of a train run\nVersion 1.0"));
    return pixmap;
}

QPixmap DrawHelpPicture(const QSize& size) {
    QPixmap pixmap(size);
    // Filled before the painter opens, because a pixmap must not be filled while it is being
    // painted on.
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width();
    const double h = size.height();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(qMax(8, static_cast<int>(h / 24)));
    p.setFont(font);

    // Lower diagram: speed against time with the section bands.
    const QRectF lower(w * 0.10, h * 0.58, w * 0.80, h * 0.30);
    // The bands are opaque, so they must come before the axes and the curve.
    DrawSectionBands(p, lower);
    DrawAxes(p, lower, QColor(26, 51, 51));
    p.setPen(QPen(Qt::black, 2));
    p.drawPath(ProfilePath(lower));
    p.setPen(QColor(26, 51, 51));
    p.drawText(QPointF(lower.right() - 10, lower.bottom() + font.pixelSize() + 4), QStringLiteral("t [s]"));
    p.drawText(QPointF(lower.left() - 8, lower.top() - 16), QStringLiteral("v [m/s]"));
    // The caption takes only 80 percent of the width and leaves the right end to the axis label.
    p.drawText(QRectF(lower.left(), lower.bottom() + 4, lower.width() * 0.8, font.pixelSize() * 1.6),
               Qt::AlignLeft, QStringLiteral("Speed / time: one band per section"));

    // Upper diagram: speed against distance.
    const QRectF upper(w * 0.10, h * 0.10, w * 0.80, h * 0.30);
    DrawAxes(p, upper, QColor(26, 51, 51));
    p.setPen(QPen(QColor(0, 90, 160), 2));
    p.drawPath(ProfilePath(upper));
    p.setPen(QColor(26, 51, 51));
    p.drawText(QPointF(upper.right() - 10, upper.bottom() + font.pixelSize() + 4), QStringLiteral("s [m]"));
    p.drawText(QPointF(upper.left() - 8, upper.top() - 16), QStringLiteral("v [m/s]"));
    p.drawText(QRectF(upper.left(), upper.bottom() + 4, upper.width() * 0.8, font.pixelSize() * 1.6),
               Qt::AlignLeft, QStringLiteral("Speed / distance"));
    return pixmap;
}

QPixmap DrawSnapshotGlyph(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(90, 90, 100));
    p.drawRoundedRect(QRectF(s * 0.06, s * 0.28, s * 0.88, s * 0.60), s * 0.1, s * 0.1);
    // Ends at 0.30 of the size, just below the body's top edge at 0.28, so no gap shows between
    // the two.
    p.drawRect(QRectF(s * 0.34, s * 0.16, s * 0.30, s * 0.14));
    p.setBrush(QColor(170, 200, 230));
    // The centre at 0.58 is the middle of the body: 0.28 plus half of 0.60.
    p.drawEllipse(QPointF(s * 0.5, s * 0.58), s * 0.20, s * 0.20);
    return pixmap;
}

QIcon WindowIcon() {
    QIcon icon;
    for (const char* size : {"48", "256"})
        icon.addFile(QStringLiteral(":/icons/vantrel-%1.png").arg(QLatin1String(size)));
    return icon;
}

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

// Keeps its own, implicitly shared copy, so the caller may drop its pixmap afterwards.
void PictureBox::SetPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

void PictureBox::SetFit(Fit fit) {
    fit_ = fit;
    update();
}

QSize PictureBox::sizeHint() const { return picture_.isNull() ? QSize(100, 100) : picture_.size(); }

void PictureBox::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (fit_ == Fit::Stretch) {
        p.drawPixmap(rect(), picture_);
        return;
    }
    // The largest size of the same proportions that fits, enlarging if need be: a 400 by 200
    // picture in a 300 by 300 widget becomes 300 by 150, with 75 pixels free above and below.
    QSize scaled = picture_.size().scaled(size(), Qt::KeepAspectRatio);
    QRect target(QPoint(0, 0), scaled);
    target.moveCenter(rect().center());
    p.drawPixmap(target, picture_);
}

}  // namespace vantrel::app

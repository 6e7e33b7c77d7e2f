/*
 * Renders the characters of a font with Qt into one coverage image and records for each its
 * advance, its quad in font pixels and its place in the image as texture coordinates. The
 * constructor measures all the characters first, because the widest one sets the size of the equal
 * slots; then it draws them and copies their alpha into the image. QtTextMetrics builds such an
 * atlas the first time a font description is asked for and measures from the same table, so layout
 * and drawing share their widths.
 */
#include "plotgl/GlyphAtlas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>

namespace vantrel::plot::gl {

namespace {

constexpr int kPad = 2;  // empty pixels around each glyph picture

}  // namespace

// Kerning is off so that a text's width is the plain sum of its characters' advances, which is how
// the atlas measures it.
QFont MakeQFont(const FontSettings& settings) {
    QFont font(QString::fromStdString(settings.Name));
    font.setPixelSize(FontPixelSize(settings));
    ApplyFontStyle(font, settings.Style);
    font.setKerning(false);
    return font;
}

void ApplyFontStyle(QFont& font, int style) {
    font.setBold((style & 1) != 0);
    font.setItalic((style & 2) != 0);
    font.setUnderline((style & 4) != 0);
    font.setStrikeOut((style & 8) != 0);
}

GlyphAtlas::GlyphAtlas(const FontSettings& settings) {
    const QFont font = MakeQFont(settings);
    const QFontMetricsF metrics(font);
    const float lineHeight = static_cast<float>(metrics.ascent() + metrics.descent());
    glyphs_.SetLineHeight(lineHeight);
    const double ascent = metrics.ascent();

    // Each glyph's cell, in font pixels: from the leftmost ink (or the pen)
    // to the rightmost ink (or the advance), the whole line high.
    struct Cell {
        double Left, Width;
    };
    std::array<Cell, kLastChar - kFirstChar + 1> cells{};
    double cellHeight = std::ceil(lineHeight) + 2 * kPad;
    double maxWidth = 1.0;
    for (int c = kFirstChar; c <= kLastChar; ++c) {
        const QChar ch(static_cast<char16_t>(c));
        const double advance = metrics.horizontalAdvance(ch);
        const QRectF ink = metrics.boundingRect(ch);
        // With ink from -1.3 to 6 and an advance of 7.4, left is -2 - 2 = -4 and right is 8 + 2 =
        // 10, so the cell is 14 wide. The padding keeps a neighbour's ink out of filtered samples.
        const double left = std::floor(std::min(0.0, ink.left())) - kPad;
        const double right = std::ceil(std::max(advance, ink.right())) + kPad;
        cells[static_cast<std::size_t>(c - kFirstChar)] = Cell{left, right - left};
        glyphs_.Of(static_cast<char>(c)).Advance = static_cast<float>(advance);
        maxWidth = std::max(maxWidth, right - left);
    }
    // Pack in rows of a square-ish image; shrink the pictures when a huge
    // font would not fit.
    const int count = kLastChar - kFirstChar + 1;
    // For 94 characters this gives ceil(9.7) = 10 a row, in 10 rows.
    const int perRow = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const double naturalSide = std::max(maxWidth * perRow, cellHeight * perRow);
    const double scale = std::min(1.0, static_cast<double>(kMaxImageSide) / naturalSide);
    const int slotW = std::max(1, static_cast<int>(std::ceil(maxWidth * scale)));
    const int slotH = std::max(1, static_cast<int>(std::ceil(cellHeight * scale)));
    const int rows = (count + perRow - 1) / perRow;
    image_ = QImage(slotW * perRow, slotH * rows, QImage::Format_Grayscale8);
    image_.fill(0);

    // Qt draws into an ARGB picture; its alpha becomes the coverage.
    QImage canvas(image_.size(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setPen(Qt::white);
        painter.setFont(font);
        painter.scale(scale, scale);
        for (int i = 0; i < count; ++i) {
            const Cell& cell = cells[static_cast<std::size_t>(i)];
            // Dividing by the scale undoes painter.scale, so every slot starts on a whole image
            // pixel.
            const double slotX = (i % perRow) * slotW / scale;
            const double slotY = (i / perRow) * slotH / scale;
            const double penX = slotX - cell.Left;
            const double penY = slotY + kPad;
            painter.save();
            painter.setClipRect(QRectF(slotX, slotY, cell.Width, cellHeight));
            painter.drawText(QPointF(penX, penY + ascent), QString(QChar(static_cast<char16_t>(kFirstChar + i))));
            painter.restore();

            Glyph& g = glyphs_.Of(static_cast<char>(kFirstChar + i));
            // These sizes stay in unscaled font pixels while the texture coordinates follow the
            // scale, so a shrunken picture is still drawn at its full size.
            g.Left = static_cast<float>(cell.Left);
            g.Top = static_cast<float>(-kPad);
            g.Width = static_cast<float>(cell.Width);
            g.Height = static_cast<float>(cellHeight);
            g.U0 = static_cast<float>(slotX * scale / image_.width());
            g.V0 = static_cast<float>(slotY * scale / image_.height());
            g.U1 = static_cast<float>((slotX + cell.Width) * scale / image_.width());
            g.V1 = static_cast<float>((slotY + cellHeight) * scale / image_.height());
        }
    }
    for (int y = 0; y < image_.height(); ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        uchar* dst = image_.scanLine(y);
        for (int x = 0; x < image_.width(); ++x) dst[x] = static_cast<uchar>(qAlpha(src[x]));
    }
}

const GlyphAtlas& QtTextMetrics::Atlas(const FontSettings& font) const {
    auto key = std::make_tuple(font.Name, font.Size, font.Style);
    auto it = atlases_.find(key);
    // The atlas sits behind a unique_ptr and no entry is ever removed, so its address holds while
    // the map grows; the renderer compares these addresses to notice a font change.
    if (it == atlases_.end()) it = atlases_.emplace(key, std::make_unique<GlyphAtlas>(font)).first;
    return *it->second;
}

TextExtent QtTextMetrics::Measure(const FontSettings& font, std::string_view text) const {
    return Atlas(font).Measure(text);
}

}  // namespace vantrel::plot::gl

/*
 * Converts the viewer's raw pixels to an image, then hands it to the clipboard or encodes it as
 * PNG for a file. Both routes share one conversion, whose null image marks an unusable picture;
 * the callers turn that into an exception before the clipboard or the file is touched.
 */
#include "app/widgets/ViewerPictureFiles.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageWriter>
#include <stdexcept>
#include <string_view>

#include "fileio/SafeFile.h"

namespace vantrel::app {

QImage ViewerImage(const ViewerPicture& picture) {
    // A negative size becomes 0 before the cast; cast directly, -1 would wrap to a huge unsigned
    // number.
    const auto width = static_cast<std::size_t>(picture.Width > 0 ? picture.Width : 0);
    const auto height = static_cast<std::size_t>(picture.Height > 0 ? picture.Height : 0);
    // The loop below reads four bytes a pixel unchecked: a 2 by 3 picture needs 24.
    if (width == 0 || height == 0 || picture.Bgra.size() < width * height * 4) return {};
    QImage image(picture.Width, picture.Height, QImage::Format_RGB32);
    if (image.isNull()) return {};
    const std::uint8_t* in = picture.Bgra.data();
    for (int y = 0; y < picture.Height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The bytes run blue, green, red, alpha; in[3] is skipped and qRgb sets full opacity.
        for (int x = 0; x < picture.Width; ++x, in += 4) row[x] = qRgb(in[2], in[1], in[0]);
    }
    return image;
}

void CopyPictureToClipboard(const ViewerPicture& picture) {
    const QImage image = ViewerImage(picture);
    if (image.isNull()) throw std::runtime_error("The plot has no picture to copy.");
    QGuiApplication::clipboard()->setImage(image);
}

QByteArray EncodePng(const ViewerPicture& picture) {
    const QImage image = ViewerImage(picture);
    if (image.isNull()) throw std::runtime_error("The plot has no picture to save.");
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        throw std::runtime_error("The picture cannot be encoded as PNG: " + writer.errorString().toStdString());
    return png;
}

void WritePng(const std::string& path, const ViewerPicture& picture) {
    const QByteArray png = EncodePng(picture);
    WriteFileAtomically(path, std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
}

}  // namespace vantrel::app

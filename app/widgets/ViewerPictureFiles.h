#pragma once
// The viewer's picture (GLSceneViewer::Snapshot) beyond the BMP snapshot: as
// an image on the clipboard ("Copy picture") and as a PNG file ("Export
// PNG…").  Both are opaque, the viewer's size, pixel for pixel the snapshot's
// colours.

#include <QByteArray>
#include <QImage>
#include <string>

#include "app/widgets/GLSceneViewer.h"

namespace vantrel::app {

// The picture as an opaque 32-bit image (its alpha dropped).
QImage ViewerImage(const ViewerPicture& picture);

// Puts the picture on the clipboard as an image.
void CopyPictureToClipboard(const ViewerPicture& picture);

// The picture as PNG data; throws std::runtime_error when it cannot be
// encoded (an empty picture).
QByteArray EncodePng(const ViewerPicture& picture);

// Writes the PNG through a temporary file that replaces `path` only when
// complete; throws FileError naming the file (the old file then stays).
void WritePng(const std::string& path, const ViewerPicture& picture);

}  // namespace vantrel::app

// Reading the program's picture files (the icon, the About picture). A reader left to guess
// the format asks every image plugin about the file before Qt's own readers, and so loads all
// the plugins at start-up. The program's files are named for a format Qt reads itself: that
// reader alone is tried first, and the guessing one only for a file it cannot read.
#pragma once

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <QString>

namespace forms::detail {

// Makes the reader read the file as the format its name ends in, without asking the plugins.
inline void ReadAsNamed(QImageReader& reader) {
  reader.setFormat(QFileInfo(reader.fileName()).suffix().toLatin1());
  reader.setAutoDetectImageFormat(false);
}

// The picture's size from its header; an invalid size when the file does not read as one.
inline QSize PictureFileSize(const QString& path) {
  QImageReader named(path);
  ReadAsNamed(named);
  if (named.canRead() && named.size().isValid()) return named.size();
  QImageReader guessing(path);
  return guessing.canRead() ? guessing.size() : QSize();
}

// The decoded picture; a null image when the file does not read as one.
inline QImage ReadPictureFile(const QString& path) {
  QImageReader named(path);
  ReadAsNamed(named);
  QImage picture = named.read();
  return picture.isNull() ? QImage(path) : picture;
}

}  // namespace forms::detail

// SPDX-License-Identifier: GPL-3.0-or-later
// Build-time tool: writes the application icon's PNG images as one Windows
// icon file (.ico) for the program's resources and the installer. Images up
// to 128 pixels are stored as 32-bit bitmaps with their AND mask, which every
// reader of icons takes; larger ones keep their PNG bytes, as Windows expects
// for 256 pixels.
// Usage: icon_file <output.ico> <png>...

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QList>
#include <QtEndian>
#include <cstdio>

namespace {

void append16(QByteArray& out, quint16 value) {
  const quint16 little = qToLittleEndian(value);
  out.append(reinterpret_cast<const char*>(&little), 2);
}

void append32(QByteArray& out, quint32 value) {
  const quint32 little = qToLittleEndian(value);
  out.append(reinterpret_cast<const char*>(&little), 4);
}

// A bottom-up 32-bit BGRA bitmap followed by its 1-bit AND mask (set where the
// pixel is fully transparent), each row padded to 4 bytes.
QByteArray bitmapEntry(const QImage& image) {
  const int width = image.width();
  const int height = image.height();
  const int maskStride = ((width + 31) / 32) * 4;
  QByteArray out;
  append32(out, 40);
  append32(out, static_cast<quint32>(width));
  append32(out, static_cast<quint32>(height * 2));  // the colour and mask bitmaps together
  append16(out, 1);
  append16(out, 32);
  append32(out, 0);
  append32(out, static_cast<quint32>(width * height * 4 + maskStride * height));
  for (int i = 0; i < 4; ++i) append32(out, 0);
  for (int y = height - 1; y >= 0; --y) {
    const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
    for (int x = 0; x < width; ++x) append32(out, line[x]);  // ARGB32 is BGRA in memory order
  }
  for (int y = height - 1; y >= 0; --y) {
    const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
    QByteArray row(maskStride, '\0');
    for (int x = 0; x < width; ++x) {
      if (qAlpha(line[x]) == 0) row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
    }
    out.append(row);
  }
  return out;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: icon_file <output.ico> <png>...\n");
    return 2;
  }
  QList<QImage> images;
  QList<QByteArray> entries;
  for (int i = 2; i < argc; ++i) {
    QFile file(QString::fromLocal8Bit(argv[i]));
    if (!file.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "icon_file: cannot read %s\n", argv[i]);
      return 1;
    }
    const QByteArray png = file.readAll();
    const QImage image = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_ARGB32);
    if (image.isNull() || image.width() > 256 || image.height() > 256) {
      std::fprintf(stderr, "icon_file: %s is not a PNG image of at most 256 pixels\n", argv[i]);
      return 1;
    }
    images.append(image);
    entries.append(image.width() > 128 ? png : bitmapEntry(image));
  }

  QByteArray out;
  append16(out, 0);
  append16(out, 1);  // an icon, not a cursor
  append16(out, static_cast<quint16>(images.size()));
  quint32 offset = 6 + 16 * static_cast<quint32>(images.size());
  for (qsizetype i = 0; i < images.size(); ++i) {
    // Width and height 0 stand for 256.
    out.append(static_cast<char>(images[i].width() & 0xFF));
    out.append(static_cast<char>(images[i].height() & 0xFF));
    out.append('\0');  // no palette
    out.append('\0');
    append16(out, 1);   // colour planes
    append16(out, 32);  // bits per pixel
    append32(out, static_cast<quint32>(entries[i].size()));
    append32(out, offset);
    offset += static_cast<quint32>(entries[i].size());
  }
  for (const QByteArray& entry : entries) out.append(entry);

  QFile output(QString::fromLocal8Bit(argv[1]));
  if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate) || output.write(out) != out.size()) {
    std::fprintf(stderr, "icon_file: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}

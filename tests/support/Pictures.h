#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>

namespace standin {

// An image as the bytes of a PNG file, as the stand-in website serves pictures.
inline QByteArray pngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A picture of this size in one colour, as PNG bytes.
inline QByteArray solidPng(QSize size, QColor colour = QColor(0x33, 0x99, 0x66)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return pngBytes(image);
}

} // namespace standin

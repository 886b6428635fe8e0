#include "support/PlayerPicture.h"

#include "support/Pictures.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace standin {

QByteArray portraitPicture(QColor top, QColor bottom) {
    QImage image(300, 400, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient background(0, 0, 0, 400);
    background.setColorAt(0, top);
    background.setColorAt(1, bottom);
    painter.fillRect(image.rect(), background);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xF1, 0xC2, 0x9B));
    painter.drawEllipse(QPointF(150, 150), 70, 85);
    painter.setBrush(QColor(0x33, 0x44, 0x55));
    painter.drawRoundedRect(QRectF(40, 260, 220, 180), 90, 90);
    painter.end();
    return pngBytes(image);
}

} // namespace standin

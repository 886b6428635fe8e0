#pragma once

#include <QColor>
#include <QWidget>

class QTimer;

namespace toolkit {

// A spinning waiting sign. It turns while visible and stops when hidden.
class BusyIndicator : public QWidget {
    Q_OBJECT
public:
    explicit BusyIndicator(QWidget* parent = nullptr);
    void setSymbolColor(const QColor& color);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer* _timer;
    QColor _color{0x66, 0x66, 0x66};
    int _step = 0;
};

} // namespace toolkit

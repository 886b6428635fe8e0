#include "views/game/Confirm.h"

#include "app/Trelvan.h"
#include "toolkit/TextBundle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace views {

Confirm::Confirm(const QString& questionKey, QWidget* parent)
    : toolkit::Callout(parent), _question(new QLabel(this)), _yes(new QPushButton(this)),
      _no(new QPushButton(this)) {
    setPosition(Position::Middle);
    const int p = int(Trelvan::PADDING);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(contentsMargins() + QMargins(p, p, p, p));
    _question->setTextFormat(Qt::PlainText);
    column->addWidget(_question);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(p, p, p, p);
    buttons->addWidget(_yes);
    buttons->addWidget(_no);
    column->addLayout(buttons);

    toolkit::TextBundle& texts = toolkit::TextBundle::instance();
    const QString bundle = QStringLiteral("resources");
    texts.bind(this, bundle, questionKey, [this](const QString& t) { _question->setText(t); });
    texts.bind(this, bundle, QStringLiteral("main.yes"), [this](const QString& t) { _yes->setText(t); });
    texts.bind(this, bundle, QStringLiteral("main.no"), [this](const QString& t) { _no->setText(t); });
    connect(_yes, &QPushButton::clicked, this, [this] { close(true); });
    connect(_no, &QPushButton::clicked, this, [this] { close(false); });
}

} // namespace views

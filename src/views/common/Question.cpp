#include "views/common/Question.h"

#include "app/Texts.h"
#include "app/Trelvan.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace views {

namespace {

QPushButton* answerButton(QWidget* parent, const QString& name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setMinimumSize(96, 40);
    QFont font = button->font();
    font.setPixelSize(17);
    button->setFont(font);
    return button;
}

} // namespace

Question::Question(const QString& questionKey, QWidget* parent)
    : toolkit::Callout(parent), _question(new QLabel(this)), _yes(answerButton(this, QStringLiteral("yes"))),
      _no(answerButton(this, QStringLiteral("no"))) {
    setPosition(Position::Middle);
    const int p = int(Trelvan::PADDING);
    auto* column = new QVBoxLayout(this);
    // Inside the callout's own margin, which holds its shadow.
    column->setContentsMargins(contentsMargins() + QMargins(p, p, p, p));

    _question->setObjectName(QStringLiteral("question"));
    _question->setTextFormat(Qt::PlainText);
    _question->setAlignment(Qt::AlignCenter);
    _question->setContentsMargins(8, 8, 8, 4);
    QFont font = _question->font();
    font.setPixelSize(18);
    _question->setFont(font);
    column->addWidget(_question);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(p, p, p, p);
    buttons->addWidget(_yes);
    buttons->addWidget(_no);
    column->addLayout(buttons);

    bindLocalized(this, questionKey, [this](const QString& t) { _question->setText(t); });
    bindLocalized(this, QStringLiteral("main.yes"), [this](const QString& t) { _yes->setText(t); });
    bindLocalized(this, QStringLiteral("main.no"), [this](const QString& t) { _no->setText(t); });
    connect(_yes, &QPushButton::clicked, this, [this] { close(true); });
    connect(_no, &QPushButton::clicked, this, [this] { close(false); });
}

} // namespace views

#include "views/shell/ConfirmExit.h"

#include "app/Trelvan.h"
#include "toolkit/TextBundle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace views {

namespace {

const QString BUNDLE = QStringLiteral("resources");

QPushButton* answerButton(QWidget* parent, const QString& name, const QString& key) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setMinimumSize(96, 40);
    QFont font = button->font();
    font.setPixelSize(17);
    button->setFont(font);
    toolkit::TextBundle::instance().bind(button, BUNDLE, key,
                                         [button](const QString& text) { button->setText(text); });
    return button;
}

} // namespace

ConfirmExit::ConfirmExit(QWidget* parent) : toolkit::Callout(parent) {
    setPosition(Position::Middle);
    constexpr int padding = int(Trelvan::PADDING);

    auto* content = new QVBoxLayout(this);
    content->setContentsMargins(padding, padding, padding, padding);

    auto* question = new QLabel(this);
    question->setObjectName(QStringLiteral("question"));
    question->setTextFormat(Qt::PlainText);
    question->setAlignment(Qt::AlignCenter);
    QFont font = question->font();
    font.setPixelSize(18);
    question->setFont(font);
    question->setContentsMargins(8, 8, 8, 4);
    toolkit::TextBundle::instance().bind(question, BUNDLE, QStringLiteral("menu.quit"),
                                         [question](const QString& text) { question->setText(text); });
    content->addWidget(question);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(padding, padding, padding, padding);
    QPushButton* yes = answerButton(this, QStringLiteral("yes"), QStringLiteral("main.yes"));
    QPushButton* no = answerButton(this, QStringLiteral("no"), QStringLiteral("main.no"));
    buttons->addWidget(yes);
    buttons->addWidget(no);
    content->addLayout(buttons);

    connect(yes, &QPushButton::clicked, this, [this] { close(true); });
    connect(no, &QPushButton::clicked, this, [this] { close(false); });
}

} // namespace views

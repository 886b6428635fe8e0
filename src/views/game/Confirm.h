#pragma once

#include "toolkit/Callout.h"

class QLabel;
class QPushButton;

namespace views {

// A yes/no question of the table view, centred over the card table: the question and the buttons
// yes and no, in the current language. Yes closes it with commit, no without; the table view
// sends the command when the close carries commit.
class Confirm : public toolkit::Callout {
    Q_OBJECT
public:
    QLabel* question() const { return _question; }
    QPushButton* yesButton() const { return _yes; }
    QPushButton* noButton() const { return _no; }

protected:
    // questionKey: the text key of the question in the bundle "resources".
    Confirm(const QString& questionKey, QWidget* parent);

private:
    QLabel* _question;
    QPushButton* _yes;
    QPushButton* _no;
};

// "Leave the game?", before "LEAVE".
class ConfirmLeave : public Confirm {
    Q_OBJECT
public:
    explicit ConfirmLeave(QWidget* parent = nullptr) : Confirm(QStringLiteral("main.leave"), parent) {}
};

// "Bid misère?", before "MISERE".
class ConfirmMisere : public Confirm {
    Q_OBJECT
public:
    explicit ConfirmMisere(QWidget* parent = nullptr) : Confirm(QStringLiteral("main.misere"), parent) {}
};

// "Bid misère without talon?", before "MISERE2".
class ConfirmMisere2 : public Confirm {
    Q_OBJECT
public:
    explicit ConfirmMisere2(QWidget* parent = nullptr) : Confirm(QStringLiteral("main.misere2"), parent) {}
};

} // namespace views

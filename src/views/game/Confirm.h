#pragma once

#include "views/common/Question.h"

namespace views {

// The table view's questions, centred over the card table; the table view sends the command when
// the answer is yes.

// "Leave the game?", before "LEAVE".
class ConfirmLeave : public Question {
    Q_OBJECT
public:
    explicit ConfirmLeave(QWidget* parent = nullptr) : Question(QStringLiteral("main.leave"), parent) {}
};

// "Bid misère?", before "MISERE".
class ConfirmMisere : public Question {
    Q_OBJECT
public:
    explicit ConfirmMisere(QWidget* parent = nullptr) : Question(QStringLiteral("main.misere"), parent) {}
};

// "Bid misère without talon?", before "MISERE2".
class ConfirmMisere2 : public Question {
    Q_OBJECT
public:
    explicit ConfirmMisere2(QWidget* parent = nullptr) : Question(QStringLiteral("main.misere2"), parent) {}
};

} // namespace views

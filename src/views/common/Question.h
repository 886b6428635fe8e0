#pragma once

#include "toolkit/Callout.h"

class QLabel;
class QPushButton;

namespace views {

// A yes/no question in a callout centred on its owner: the question over the buttons yes and no,
// in the current language, which they follow when it changes. Yes closes it with commit, no
// without; whoever opened it decides what follows. The exit question of the menu and the table
// view's questions before leaving and before a misère bid are all this.
class Question : public toolkit::Callout {
    Q_OBJECT
public:
    QLabel* question() const { return _question; }
    QPushButton* yesButton() const { return _yes; }
    QPushButton* noButton() const { return _no; }

protected:
    // questionKey: the text key of the question in the bundle "resources".
    Question(const QString& questionKey, QWidget* parent);

private:
    QLabel* _question;
    QPushButton* _yes;
    QPushButton* _no;
};

} // namespace views

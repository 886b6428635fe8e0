#pragma once

#include "toolkit/View.h"

#include <QIcon>
#include <QStringList>

class QListView;
class QModelIndex;
class QStandardItemModel;
class QToolButton;

namespace toolkit {
class Callout;
}

namespace views {

class ConfirmExit;

// The root screen. It lists the ways in (the sign-in services, the weekly top, the day's misère
// games, settings) and pushes the view of the entry tapped; its bar holds the help button and the
// flag of the current language, whose callout switches among Russian, English and German at once.
// The choice is stored under "LOCALE" and put first in the language chain when a menu is built.
// On Samsung Android devices the Back key asks whether to quit.
class Menu : public toolkit::View {
    Q_OBJECT
public:
    // Roles of the entries: the target of a menu entry and the locale of a language entry.
    static constexpr int TARGET_ROLE = Qt::UserRole + 2;
    static constexpr int LOCALE_ROLE = Qt::UserRole + 3;

    explicit Menu(QWidget* parent = nullptr);

protected:
    void init() override;
    // activate and deactivate
    void onActivate() override;
    void onDeactivate() override;

private:
    void handleKeyUp(bool* handled);
    void handleLeaveCallback(bool commit);
    void handleChange(const QModelIndex& index);
    void changeLocale(const QModelIndex& index);
    void setLangIcon();
    void localize();
    void fillLanguages();

    QStandardItemModel* _ac;
    QStandardItemModel* _languages;
    QStringList _locales;
    ConfirmExit* _confirmExit;
    QListView* _login;
    QListView* _lang;
    QToolButton* _langBtn;
    toolkit::Callout* _langCallout;
    const QIcon HELP;
    const QIcon RU_RU_ICON;
    const QIcon EN_US_ICON;
    const QIcon DE_DE_ICON;
    QMetaObject::Connection _backKey;
    QMetaObject::Connection _exitAnswer;
};

} // namespace views

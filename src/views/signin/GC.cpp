#include "views/signin/GC.h"

#include "app/Trelvan.h"
#include "toolkit/BusyIndicator.h"
#include "toolkit/GameCenter.h"
#include "toolkit/Js.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <boost/json/object.hpp>

namespace views {

GC::GC(QWidget* parent) : SignIn(KEY, TITLE, parent) {
    constexpr int padding = int(Trelvan::PADDING);
    arrange({_avatarGroup, _info, _play}, QMargins(padding, padding, 0, 0));
}

void GC::showCard() {
    setShown(_busy, false);
    setShown(_reload, true);
    setShown(_play, true);
}

void GC::showSignedOut() {
    setShown(_busy, true);
    setShown(_reload, false);
    setShown(_play, false);
    toolkit::GameCenter& gc = toolkit::GameCenter::instance();
    // Registered on every such run, but each handler only once.
    connect(&gc, &toolkit::GameCenter::playerAuthenticated, this, &GC::authSucceeded, Qt::UniqueConnection);
    connect(&gc, &toolkit::GameCenter::playerNotAuthenticated, this, &GC::authFailed, Qt::UniqueConnection);
    connect(&gc, &toolkit::GameCenter::playerAuthenticationChanged, this, &GC::authChanged,
            Qt::UniqueConnection);
    gc.authenticate();
}

void GC::authSucceeded() {
    setShown(_busy, false);
    setShown(_reload, true);
    const toolkit::GameCenter& gc = toolkit::GameCenter::instance();
    const QString id = gc.localPlayerId();
    if (id.isEmpty()) return;
    static const QRegularExpression leadingNonDigits(QStringLiteral("^[^0-9]*"));
    const QString digits = id.mid(leadingNonDigits.match(id).capturedLength());
    boost::json::object player;
    player["id"] = digits.toStdString();
    player["first"] = gc.localPlayerAlias().toStdString();
    // A player whose id has no digits, or who has no alias, makes no record: the view waits with
    // Reload rather than asking Game Center again and again.
    if (saveInfo(player)) loadInfo();
}

void GC::authFailed() {
    setShown(_busy, false);
    setShown(_reload, true);
}

void GC::authChanged() {
    authFailed();
}

boost::json::value GC::buildRecord(const boost::json::value& player) const {
    const QString id = js::string(js::get(player, "id"));
    boost::json::object record;
    record["ID"] = (KEY + id).toStdString();
    record["AUTH"] = Trelvan::GENERATE_HASH(id).toStdString();
    record["FIRST"] = js::get(player, "first");
    return record;
}

} // namespace views

#include "views/profile/Cards.h"

#include "app/Texts.h"
#include "app/Util.h"
#include "renderers/ItemRoles.h"
#include "renderers/Result.h"
#include "toolkit/Navigator.h"
#include "views/lists/Replay.h"
#include "views/profile/FilterRow.h"
#include "website/documents/ReplayItem.h"

#include <QCheckBox>
#include <QListView>

namespace views {

namespace {
const QString PATH = QStringLiteral("/cards-json.php?id=");
enum Box { Pass, Misere, Usual };
} // namespace

QString Cards::STATS() {
    return Util::MAIN_SITE() + PATH;
}

Cards::Cards(QWidget* parent)
    : FilteredPlayerList(
          QStringLiteral("profile.cards"), PATH, renderers::GameRowRole,
          [](const boost::json::value& row) { return QVariant::fromValue(renderers::Result::texts(row)); },
          parent) {
    _list->setItemDelegate(new renderers::Result(_list));
}

QCheckBox* Cards::pass() const {
    return _group->box(Pass);
}

QCheckBox* Cards::misere() const {
    return _group->box(Misere);
}

QCheckBox* Cards::usual() const {
    return _group->box(Usual);
}

bool Cards::passes(const boost::json::value& row) const {
    const std::optional<website::GameKind> kind = website::gameKind(row);
    if (!kind) return false;
    switch (*kind) {
    case website::GameKind::Misere:
        return _group->isChecked(Misere);
    case website::GameKind::AllPass:
        return _group->isChecked(Pass);
    case website::GameKind::Ordinary:
        return _group->isChecked(Usual);
    }
    return false;
}

void Cards::handleChange(const boost::json::value& row) {
    if (toolkit::Navigator* nav = navigator()) nav->pushView<Replay>(row);
}

void Cards::updateLabels() {
    if (useShortLabels()) {
        _group->setTexts(QString(), {localized(QStringLiteral("cards.pass_short")),
                                     localized(QStringLiteral("cards.misere_short")),
                                     localized(QStringLiteral("cards.game_short"))});
    } else {
        _group->setTexts(localized(QStringLiteral("cards.show")),
                         {localized(QStringLiteral("cards.pass_long")),
                          localized(QStringLiteral("cards.misere_long")),
                          localized(QStringLiteral("cards.game_long"))});
    }
}

} // namespace views

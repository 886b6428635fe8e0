#include "views/lists/Daily.h"

#include "app/Texts.h"
#include "renderers/ItemRoles.h"
#include "renderers/Result.h"
#include "toolkit/Navigator.h"
#include "views/common/Art.h"
#include "views/common/RowList.h"
#include "views/lists/Replay.h"
#include "views/lists/RowCollection.h"

#include <QListView>
#include <QToolButton>
#include <QVBoxLayout>

namespace views {

Daily::Daily(QWidget* parent)
    : toolkit::View(parent), BACK(art::icon(QStringLiteral("back"))),
      _ac(new RowCollection(
          renderers::GameRowRole,
          [](const boost::json::value& row) { return QVariant::fromValue(renderers::Result::texts(row)); },
          this)) {
    bindTitle(this, QStringLiteral("menu.daily"));
    setNavigationContent({makeBackButton(BACK)});

    _games = makeRowList(this, _ac);
    _games->setObjectName(QStringLiteral("games"));
    _games->setItemDelegate(new renderers::Result(_games));
    _ac->followList(_games);
    connect(_games, &QListView::clicked, this, &Daily::handleChange);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_games);
}

void Daily::onActivate() {
    _ac->setSource(&data());
    _ac->refresh();
}

void Daily::handleChange(const QModelIndex& index) {
    toolkit::Navigator* navigator = this->navigator();
    if (!navigator || !index.isValid()) return;
    navigator->pushView<Replay>(_ac->row(index.row()));
}

} // namespace views

#include "support/PlayerListFixture.h"

#include "app/Trelvan.h"
#include "toolkit/Js.h"
#include "views/lists/RowCollection.h"

namespace json = boost::json;

namespace playerlists {

QList<int> shownRows(const views::FilteredPlayerList* view) {
    QList<int> rows;
    const views::RowCollection* shown = view->collection();
    for (int position = 0; position < shown->rowCount(); ++position) {
        const json::value& row = shown->row(position);
        const json::value& rid = js::get(row, "rid");
        rows << (rid.is_null() ? js::string(js::get(row, "day")).mid(1).toInt() : js::toInt32(rid));
    }
    return rows;
}

QList<int> rowList(const QString& text) {
    QList<int> rows;
    for (const QString& n : text.split(u' ', Qt::SkipEmptyParts))
        rows << n.toInt();
    return rows;
}

} // namespace playerlists

void PlayerListFixture::startCase() {
    _stage.reset();
    Trelvan::IS_TABLET = false;
}

void PlayerListFixture::endCase() {
    _stage.close();
    Trelvan::IS_TABLET = false;
}

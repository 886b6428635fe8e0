#pragma once

#include "toolkit/View.h"

#include <QIcon>

class QListView;
class QModelIndex;

namespace views {

class RowCollection;

// The day's misère games: the rows that the loader handed over (replay items), in the document's
// order, each drawn as a finished-game row. A tap opens the replay of that game with the row as
// it came. Nothing is kept across a replay: coming back shows the list from its first row.
class Daily : public toolkit::View {
    Q_OBJECT
public:
    explicit Daily(QWidget* parent = nullptr);

    void handleChange(const QModelIndex& index);

    QListView* games() const { return _games; }
    RowCollection* collection() const { return _ac; }

    const QIcon BACK;

protected:
    void onActivate() override;

private:
    RowCollection* _ac;
    QListView* _games;
};

} // namespace views

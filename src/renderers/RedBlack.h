#pragma once

#include "renderers/LabelItemRenderer.h"

#include <QPointer>

class QAbstractItemView;

namespace renderers {

// Draws one entry of the bids list: its label centred, red when it holds a red card text, else
// black. A tap raises the entry's command with its argument through the list; an entry without
// a command raises nothing. Every row is as high as the typical entry, so short and empty lists
// keep the same row height.
class RedBlack : public LabelItemRenderer {
    Q_OBJECT
public:
    // The entry by which the list sizes its rows.
    static inline const QString TYPICAL = QStringLiteral("Ост.-мои");

    explicit RedBlack(QAbstractItemView* list);

    // The text colour of a label.
    static QColor colorOf(const QString& label);
    // A tap on a row (the list's clicked signal): raises the row's command through the list.
    void handleClick(const QModelIndex& index);

protected:
    QColor textColor(const QModelIndex& index) const override;
    int textFlags() const override { return Qt::AlignCenter | Qt::TextSingleLine; }
    QString measuredText(const QModelIndex&) const override { return TYPICAL; }

private:
    QPointer<QAbstractItemView> _list;
};

} // namespace renderers

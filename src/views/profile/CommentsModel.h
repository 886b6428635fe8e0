#pragma once

#include "website/documents/Comments.h"

#include <QAbstractListModel>
#include <QIcon>
#include <array>
#include <vector>

namespace views {

// The loaded comments about a player, every one of them (the filter boxes act on a proxy above):
// the day as the label (Qt::DisplayRole), the text as the message (IconRow::MESSAGE_ROLE) and the
// face as the icon (Qt::DecorationRole).
class CommentsModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit CommentsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    const std::vector<website::Comment>& comments() const { return _comments; }
    const website::Comment& at(int row) const { return _comments.at(std::size_t(row)); }
    void replace(std::vector<website::Comment> comments);

    // The resource of a face's drawing (":/avatars/male_sad.svg").
    static QString faceResource(website::Face face);

private:
    std::vector<website::Comment> _comments;
    std::array<QIcon, 4> _faces;
};

} // namespace views

#include "views/profile/CommentsModel.h"

#include "renderers/IconRow.h"

namespace views {

CommentsModel::CommentsModel(QObject* parent) : QAbstractListModel(parent) {
    for (website::Face face : {website::Face::MaleHappy, website::Face::FemaleHappy, website::Face::MaleSad,
                               website::Face::FemaleSad})
        _faces[std::size_t(face)] = QIcon(faceResource(face));
}

QString CommentsModel::faceResource(website::Face face) {
    switch (face) {
    case website::Face::MaleHappy:
        return QStringLiteral(":/avatars/male_happy.svg");
    case website::Face::FemaleHappy:
        return QStringLiteral(":/avatars/female_happy.svg");
    case website::Face::MaleSad:
        return QStringLiteral(":/avatars/male_sad.svg");
    case website::Face::FemaleSad:
        return QStringLiteral(":/avatars/female_sad.svg");
    }
    return {};
}

int CommentsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_comments.size());
}

QVariant CommentsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const website::Comment& comment = at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return comment.day;
    case renderers::IconRow::MESSAGE_ROLE:
        return comment.about;
    case Qt::DecorationRole:
        return _faces[std::size_t(comment.face)];
    default:
        return {};
    }
}

void CommentsModel::replace(std::vector<website::Comment> comments) {
    beginResetModel();
    _comments = std::move(comments);
    endResetModel();
}

} // namespace views

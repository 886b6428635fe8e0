#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace toolkit {

// Text lookup by bundle, key and locale chain. Tables are registered per (locale, bundle); a lookup
// answers from the first locale of the chain whose table holds the key, else null. Changing the
// chain emits chainChanged, on which bound texts are looked up again.
class TextBundle : public QObject {
    Q_OBJECT
public:
    static TextBundle& instance();

    void addTable(const QString& locale, const QString& bundle, QHash<QString, QString> texts);
    QString getString(const QString& bundle, const QString& key) const;

    QStringList localeChain() const { return _chain; }
    void setLocaleChain(const QStringList& chain);

    // Calls apply(text) now and after every chain change, for as long as context lives.
    void bind(QObject* context, const QString& bundle, const QString& key,
              std::function<void(const QString&)> apply);

Q_SIGNALS:
    void chainChanged();

private:
    QHash<QString, QHash<QString, QHash<QString, QString>>> _tables; // locale -> bundle -> key -> text
    QStringList _chain;
};

} // namespace toolkit

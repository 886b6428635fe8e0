#include "toolkit/TextBundle.h"

namespace toolkit {

TextBundle& TextBundle::instance() {
    static TextBundle bundle;
    return bundle;
}

void TextBundle::addTable(const QString& locale, const QString& bundle, QHash<QString, QString> texts) {
    _tables[locale][bundle] = std::move(texts);
}

QString TextBundle::getString(const QString& bundle, const QString& key) const {
    for (const QString& locale : _chain) {
        const auto byBundle = _tables.constFind(locale);
        if (byBundle == _tables.cend()) continue;
        const auto table = byBundle->constFind(bundle);
        if (table == byBundle->cend()) continue;
        const auto text = table->constFind(key);
        if (text != table->cend()) return *text;
    }
    return QString();
}

void TextBundle::setLocaleChain(const QStringList& chain) {
    // Every bound text is looked up again on a change: a chain set to the value it already has
    // changes no text, so it announces nothing.
    if (chain == _chain) return;
    _chain = chain;
    Q_EMIT chainChanged();
}

void TextBundle::bind(QObject* context, const QString& bundle, const QString& key,
                      std::function<void(const QString&)> apply) {
    apply(getString(bundle, key));
    if (!context) return;
    // The context is the receiver, so Qt drops the connection when the context is destroyed.
    connect(this, &TextBundle::chainChanged, context,
            [this, bundle, key, apply = std::move(apply)] { apply(getString(bundle, key)); });
}

} // namespace toolkit

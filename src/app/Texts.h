#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QObject;
namespace toolkit {
class View;
}

// The client's fixed texts: the bundle "resources" in Russian ("ru_RU"), English ("en_US") and
// German ("de_DE"), registered with the toolkit's text lookup.

// Registers the three tables, each with the help page of its language under "help.html", and sets
// the default chain (Russian, English, German) unless a chain is already in force. Calling it again
// registers the same tables and leaves the chain alone.
void registerTexts();

// The locale chain with the chosen language first and Russian, English and German behind it.
// Russian, or no choice, gives the default chain as it is.
QStringList localeChainFor(const QString& first);

// The text of key in the first language of the chain that has it; null when none has.
QString localized(const QString& key);
// Calls apply with the text of key now and after every change of language, for as long as context
// lives.
void bindLocalized(QObject* context, const QString& key, std::function<void(const QString&)> apply);
// Keeps the view's title the text of key in the current language.
void bindTitle(toolkit::View* view, const QString& key);

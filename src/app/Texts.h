#pragma once

#include <QString>
#include <QStringList>

// The client's fixed texts: the bundle "resources" in Russian ("ru_RU"), English ("en_US") and
// German ("de_DE"), registered with the toolkit's text lookup.

// Registers the three tables, each with the help page of its language under "help.html", and sets
// the default chain (Russian, English, German) unless a chain is already in force. Calling it again
// registers the same tables and leaves the chain alone.
void registerTexts();

// The locale chain with the chosen language first and Russian, English and German behind it.
// Russian, or no choice, gives the default chain as it is.
QStringList localeChainFor(const QString& first);

#include "toolkit/Module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace toolkit {

QString moduleFile(const char* name) {
    // TRELVAN_MODULE_DIR: the modules' folder relative to the executables' folder.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/" TRELVAN_MODULE_DIR "/") + QLatin1String(name) +
                           QStringLiteral(TRELVAN_MODULE_SUFFIX));
}

QFunctionPointer moduleEntry(const char* name, const char* entry) {
    const QString file = moduleFile(name);
    // QLibrary, given a file that is not there, tries other names and reports the last one it tried.
    if (!QFileInfo::exists(file)) {
        qWarning("A part of the client is missing: %s", qPrintable(QDir::toNativeSeparators(file)));
        return nullptr;
    }
    QLibrary module(file);
    // Kept until the process ends, as a linked library would be.
    module.setLoadHints(QLibrary::PreventUnloadHint);
    const QFunctionPointer found = module.resolve(entry);
    if (!found) qWarning("A part of the client cannot be loaded: %s", qPrintable(module.errorString()));
    return found;
}

} // namespace toolkit

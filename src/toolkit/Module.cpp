#include "toolkit/Module.h"

#include <QLibrary>

namespace toolkit {

QFunctionPointer moduleEntry(const QString& path, const char* entry) {
    QLibrary module(path);
    // Kept until the process ends, as a linked library would be.
    module.setLoadHints(QLibrary::PreventUnloadHint);
    const QFunctionPointer found = module.resolve(entry);
    if (!found) qWarning("A part of the client cannot be loaded: %s", qPrintable(module.errorString()));
    return found;
}

} // namespace toolkit

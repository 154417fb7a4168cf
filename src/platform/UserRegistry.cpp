/*
 * Reads and writes string values, either in the user's native settings store or in a given INI
 * file. A fresh QSettings is opened for each call. An empty file path selects the native store.
 */
#include "UserRegistry.h"

#include "ArquivoPrivado.h"

#include <QSettings>

namespace quiral {

UserRegistry UserRegistry::native() { return UserRegistry(QString()); }

UserRegistry UserRegistry::inFile(const QString& path) { return UserRegistry(path); }

std::unique_ptr<QSettings> UserRegistry::open() const {
    if (file_.isEmpty())
        return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, "Brintelco");
    return std::make_unique<QSettings>(file_, QSettings::IniFormat);
}

static QString keyOf(const QString& section, const QString& name) {
    // An empty section puts the name at the top level: ("", "x") gives "x", and ("a", "x") gives
    // "a/x".
    return section.isEmpty() ? name : section + '/' + name;
}

void UserRegistry::GravaValorRegistro(const QString& section, const QString& name, const QString& value) const {
    // Qt keeps a settings file's permissions when it rewrites it, so an owner-only file stays one.
    if (!file_.isEmpty() && !garanteArquivoPrivado(file_))
        return;
    auto settings = open();
    if (!settings->isWritable())
        return;
    settings->setValue(keyOf(section, name), value);
    // Flushed to storage before the settings object is dropped on return.
    settings->sync();
}

QString UserRegistry::value(const QString& section, const QString& name) const {
    return open()->value(keyOf(section, name)).toString();
}

} // namespace quiral

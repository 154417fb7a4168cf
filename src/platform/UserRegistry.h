#pragma once

#include <QString>

#include <memory>

class QSettings;

namespace quiral {

// The current user's "SOFTWARE\Brintelco\" registry key; a settings file stands in for it
// where there is no registry, or where the program runs with a home folder of its own.
class UserRegistry {
public:
    static UserRegistry native();
    static UserRegistry inFile(const QString& path);

    // Does nothing when the key cannot be written. A settings file is created owner-only, and
    // one that is a link is never written through.
    void GravaValorRegistro(const QString& section, const QString& name, const QString& value) const;
    QString value(const QString& section, const QString& name) const;

private:
    explicit UserRegistry(QString file) : file_(std::move(file)) {}
    std::unique_ptr<QSettings> open() const;

    QString file_;
};

} // namespace quiral

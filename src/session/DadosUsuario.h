#pragma once

#include <QString>
#include <QStringList>

namespace quiral {

// The session list: ordered "name=value" lines. Names match without regard to case and the
// first matching line wins; lines without "=" are kept but never match; an empty value deletes.
class DadosUsuario {
public:
    QString value(const QString& name) const;
    void setValue(const QString& name, const QString& value);
    const QStringList& lines() const { return lines_; }

    bool loadFromFile(const QString& path);
    // Replaces the file whole with an owner-only one; a link at the path is refused (false).
    bool saveToFile(const QString& path) const;

private:
    qsizetype indexOfName(const QString& name) const;

    QStringList lines_;
};

} // namespace quiral

#pragma once

#include <QString>
#include <QStringList>

namespace quiral::db {

// Keeps the passwords of an ODBC connection string (PWD=..., Password=...) out of messages and logs.
class PasswordMask {
public:
    explicit PasswordMask(const QString& connectionString);

    // The connection string with each password value shown as "***".
    const QString& connectionString() const { return masked_; }
    // The text with every occurrence of a password replaced by "***", for texts a driver wrote.
    QString apply(QString text) const;

private:
    QString masked_;
    QStringList passwords_;
};

} // namespace quiral::db

#pragma once

#include <QString>

namespace quiral::db {

// The text with the value of every PWD= and Password= entry (any case, blanks allowed around
// "=") shown as "***": in a connection string, or in one echoed inside a message. The value runs
// to the next ";" or the end of the line, or is the whole "{...}" where it is braced ("}}"
// standing for "}"). Nothing else changes, so a password that is also a word of the message
// does not show itself by the letters that vanish.
QString maskPasswords(const QString& text);

// Keeps the passwords of an ODBC connection string out of messages and logs.
class PasswordMask {
public:
    explicit PasswordMask(const QString& connectionString) : masked_(maskPasswords(connectionString)) {}

    // The connection string with each password value shown as "***".
    const QString& connectionString() const { return masked_; }
    // A driver's text with the passwords of any connection string it echoes masked.
    QString apply(const QString& text) const { return maskPasswords(text); }

private:
    QString masked_;
};

} // namespace quiral::db

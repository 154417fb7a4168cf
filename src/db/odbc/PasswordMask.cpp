#include "PasswordMask.h"

namespace quiral::db {

namespace {

constexpr char hidden[] = "***";

bool isPasswordKey(const QString& key) {
    const QString name = key.trimmed();
    return name.compare("PWD", Qt::CaseInsensitive) == 0 ||
           name.compare("Password", Qt::CaseInsensitive) == 0;
}

// Where an entry whose value starts at start ends: at the next ";", one inside braces not counting
// ("}}" stands for "}" there).
qsizetype entryEnd(const QString& text, qsizetype start) {
    qsizetype i = start;
    while (i < text.size() && text[i].isSpace())
        ++i;
    if (i < text.size() && text[i] == '{')
        for (++i; i < text.size(); ++i) {
            if (text[i] != '}')
                continue;
            if (i + 1 < text.size() && text[i + 1] == '}')
                ++i;
            else
                break;
        }
    const qsizetype semicolon = text.indexOf(';', i);
    return semicolon < 0 ? text.size() : semicolon;
}

// A braced value's content, and the value as written: drivers may echo either.
QStringList spellings(const QString& value) {
    const QString trimmed = value.trimmed();
    QStringList forms{trimmed};
    if (trimmed.startsWith('{') && trimmed.endsWith('}') && trimmed.size() >= 2)
        forms.append(trimmed.mid(1, trimmed.size() - 2).replace("}}", "}"));
    forms.removeAll(QString());
    return forms;
}

} // namespace

PasswordMask::PasswordMask(const QString& connectionString) {
    const qsizetype size = connectionString.size();
    qsizetype position = 0;
    while (position < size) {
        const qsizetype equals = connectionString.indexOf('=', position);
        const qsizetype semicolon = connectionString.indexOf(';', position);
        if (equals < 0 || (semicolon >= 0 && semicolon < equals)) {
            const qsizetype end = semicolon < 0 ? size : semicolon + 1;
            masked_ += connectionString.mid(position, end - position);
            position = end;
            continue;
        }
        const qsizetype end = entryEnd(connectionString, equals + 1);
        const QString key = connectionString.mid(position, equals - position);
        const QString value = connectionString.mid(equals + 1, end - equals - 1);
        const bool secret = isPasswordKey(key);
        if (secret)
            passwords_ += spellings(value);
        masked_ += key + '=' + (secret ? QString(hidden) : value) + (end < size ? ";" : "");
        position = end + 1;
    }
}

QString PasswordMask::apply(QString text) const {
    for (const QString& password : passwords_)
        text.replace(password, hidden);
    return text;
}

} // namespace quiral::db

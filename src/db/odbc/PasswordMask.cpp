#include "PasswordMask.h"

namespace quiral::db {

namespace {

constexpr char hidden[] = "***";

bool partOfName(QChar c) {
    return c.isLetterOrNumber() || c == '_';
}

qsizetype skipBlanks(const QString& text, qsizetype i) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    return i;
}

// Where the "=" of a password entry starting at start is, or -1 when no such entry starts there.
qsizetype passwordEquals(const QString& text, qsizetype start) {
    if (start > 0 && partOfName(text[start - 1]))
        return -1;
    for (const QLatin1String key : {QLatin1String("PWD"), QLatin1String("Password")}) {
        if (QStringView(text).mid(start, key.size()).compare(key, Qt::CaseInsensitive) != 0)
            continue;
        const qsizetype after = start + key.size();
        if (after < text.size() && partOfName(text[after]))
            continue;
        const qsizetype equals = skipBlanks(text, after);
        if (equals < text.size() && text[equals] == '=')
            return equals;
    }
    return -1;
}

// Past a braced value whose "{" is at open: the "}" that is not doubled, or the end.
qsizetype bracedEnd(const QString& text, qsizetype open) {
    for (qsizetype i = open + 1; i < text.size(); ++i) {
        if (text[i] != '}')
            continue;
        if (i + 1 < text.size() && text[i + 1] == '}')
            ++i;
        else
            return i + 1;
    }
    return text.size();
}

// Where the value that follows the "=" at equals ends: past its braces, or at the ";" or the
// line's end that closes it.
qsizetype valueEnd(const QString& text, qsizetype equals) {
    qsizetype i = skipBlanks(text, equals + 1);
    if (i < text.size() && text[i] == '{')
        return bracedEnd(text, i);
    while (i < text.size() && text[i] != ';' && text[i] != '\n' && text[i] != '\r')
        ++i;
    return i;
}

} // namespace

QString maskPasswords(const QString& text) {
    QString masked;
    qsizetype copied = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype equals = passwordEquals(text, i);
        if (equals < 0)
            continue;
        const qsizetype end = valueEnd(text, equals);
        masked += QStringView(text).mid(copied, equals + 1 - copied);
        masked += hidden;
        copied = end;
        i = end;
    }
    masked += QStringView(text).mid(copied);
    return masked;
}

} // namespace quiral::db

/*
 * Keeps the session list as raw lines. A name is matched against the text before each line's first
 * '=', only the text after it is rewritten, and the list is read from and written to disk.
 */
#include "DadosUsuario.h"

#include "platform/ArquivoPrivado.h"

#include <QFile>
#include <QStringDecoder>

namespace quiral {

qsizetype DadosUsuario::indexOfName(const QString& name) const {
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const qsizetype equals = lines_[i].indexOf('=');
        if (equals >= 0 && QStringView(lines_[i]).left(equals).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString DadosUsuario::value(const QString& name) const {
    const qsizetype i = indexOfName(name);
    // The value is everything after the first '=', so the line "A=b=c" yields "b=c".
    return i < 0 ? QString() : lines_[i].mid(lines_[i].indexOf('=') + 1);
}

void DadosUsuario::setValue(const QString& name, const QString& value) {
    const qsizetype i = indexOfName(name);
    if (value.isEmpty()) {
        if (i >= 0)
            lines_.removeAt(i);
    } else if (i >= 0) {
        // The stored name keeps its original case; only the text after '=' changes.
        lines_[i] = lines_[i].left(lines_[i].indexOf('=') + 1) + value;
    } else {
        lines_.append(name + '=' + value);
    }
}

// Settings files written on older workstations are in the Windows code page, not UTF-8.
static QString decodeText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    // A single invalid UTF-8 sequence makes the whole file be read as Latin-1 instead.
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

bool DadosUsuario::loadFromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString text = decodeText(file.readAll());
    text.remove('\r');
    // Only one trailing newline is dropped, so "a\n\n" becomes "a\n" and splits into "a" and an
    // empty last line.
    if (text.endsWith('\n'))
        text.chop(1);
    lines_ = text.isEmpty() ? QStringList() : text.split('\n');
    return true;
}

bool DadosUsuario::saveToFile(const QString& path) const {
    QByteArray bytes;
    for (const QString& line : lines_)
        bytes += line.toUtf8() + '\n';
    return gravaArquivoPrivado(path, bytes);
}

} // namespace quiral

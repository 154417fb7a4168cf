/*
 * Writes size-limited text logs in the program's folder. escapeDe and linhaLog flatten any text to
 * one line, acrescentaLog rotates the file and appends, and GravaArquivoLog builds a framed, dated
 * entry and passes it through both.
 */
#include "ArquivoLog.h"

#include "platform/Clock.h"
#include "platform/ProgramLocation.h"

#include <QFile>
#include <QFileInfo>

namespace quiral {

static QString escapeDe(QChar c) {
    switch (c.unicode()) {
    // The backslash is doubled first, so a literal "\n" in the text stays distinct from an escaped
    // line break.
    case '\\':
        return "\\\\";
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\t':
        return "\\t";
    }
    // Control characters, and the Unicode line and paragraph separators that some readers break on.
    const bool quebra = c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
                        c == QChar::ParagraphSeparator;
    return quebra ? "\\u" + QString::number(c.unicode(), 16).toUpper().rightJustified(4, '0') : QString(c);
}

QString linhaLog(const QString& texto) {
    QString linha;
    // Each character yields at least one, so the original size is a lower bound for the result.
    linha.reserve(texto.size());
    for (const QChar c : texto)
        linha += escapeDe(c);
    return linha;
}

void acrescentaLog(const QString& caminho, const QByteArray& entrada, qint64 limite) {
    // A missing file reports size 0 and is not rotated. The old ".1" is removed first because
    // QFile::rename does not overwrite an existing file.
    if (QFileInfo(caminho).size() >= limite) {
        const QString anterior = caminho + ".1";
        QFile::remove(anterior);
        QFile::rename(caminho, anterior);
    }
    QFile log(caminho);
    // The owner-only permissions take effect only when the open creates the file.
    if (log.open(QIODevice::WriteOnly | QIODevice::Append, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        log.write(entrada);
}

void GravaArquivoLog(const ProgramLocation& local, const Clock& relogio, const QString& arquivo,
                     const QString& titulo, const QString& mensagem) {
    const QString iguais(52, '=');
    // The '=' rules close the entry and the '+' rule separates the title from the message.
    const QString entrada = iguais + '\n' + "Data/Hora: " + relogio.now().toString("dd/MM/yyyy HH:mm:ss") +
                            '\n' + linhaLog(titulo) + '\n' + QString(52, '+') + '\n' + linhaLog(mensagem) +
                            '\n' + iguais + '\n';
    acrescentaLog(local.localFile(arquivo), entrada.toUtf8());
}

QString nomeLogRotina(const ProgramLocation& local, const QString& prefixo) {
    return prefixo + QFileInfo(local.executableName()).completeBaseName() + ".log";
}

} // namespace quiral

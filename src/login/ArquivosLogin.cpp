/*
 * Reads and writes the login's local line files in UTF-8. Every line is written with a trailing
 * newline, and the whole text goes through gravaArquivoPrivado. Reading a file that is absent or
 * cannot be opened gives no lines.
 */
#include "ArquivosLogin.h"

#include "platform/ArquivoPrivado.h"
#include "platform/ProgramLocation.h"

#include <QFile>

namespace quiral {

static constexpr const char* arquivoLogins = "Logins.txt";
static constexpr const char* arquivoDominio = "Dominio.txt";

static QStringList linhas(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // Text mode turns CRLF into '\n'. The newline that gravaLinhas puts after the last line leaves
    // an empty final piece, which is then dropped: "A\nB\n" gives ["A", "B"].
    QStringList resultado = QString::fromUtf8(arquivo.readAll()).split('\n');
    if (!resultado.isEmpty() && resultado.last().isEmpty())
        resultado.removeLast();
    return resultado;
}

static bool gravaLinhas(const QString& caminho, const QStringList& conteudo) {
    QByteArray bytes;
    for (const QString& linha : conteudo)
        bytes += (linha + '\n').toUtf8();
    return gravaArquivoPrivado(caminho, bytes);
}

QStringList leLogins(const ProgramLocation& local) {
    return linhas(local.localFile(arquivoLogins));
}

QString leDominioLembrado(const ProgramLocation& local) {
    const QStringList conteudo = linhas(local.localFile(arquivoDominio));
    // A file of only blank lines counts as absent. Otherwise the first line is returned as is,
    // even when it is empty and a later line is not: ["", "X"] gives "".
    if (conteudo.join('\n').trimmed().isEmpty())
        return {};
    return conteudo.first();
}

bool gravaLogins(const ProgramLocation& local, const QStringList& nomes) {
    return gravaLinhas(local.localFile(arquivoLogins), nomes);
}

bool gravaDominio(const ProgramLocation& local, const QString& dominio) {
    return gravaLinhas(local.localFile(arquivoDominio), {dominio});
}

} // namespace quiral

#include "TextoConexao.h"

#include <QStringDecoder>
#include <QStringList>

namespace quiral {

static QString chaveDaParte(const QString& parte) { return parte.section('=', 0, 0).trimmed(); }

QString valorParte(const QString& texto, const QString& chave) {
    for (const QString& parte : texto.split(';'))
        if (parte.contains('=') && chaveDaParte(parte).compare(chave, Qt::CaseInsensitive) == 0)
            return parte.section('=', 1).trimmed();
    return {};
}

QString defineParte(const QString& texto, const QString& chave, const QString& valor) {
    QStringList partes = texto.split(';', Qt::SkipEmptyParts);
    bool achou = false;
    for (QString& parte : partes) {
        if (parte.contains('=') && chaveDaParte(parte).compare(chave, Qt::CaseInsensitive) == 0) {
            parte = chave + "=" + valor;
            achou = true;
        }
    }
    if (!achou)
        partes.append(chave + "=" + valor);
    return partes.join(';') + ";";
}

QString substituiAposMarcador(const QString& texto, const QString& marcador, const QString& valor) {
    const qsizetype inicio = texto.indexOf(marcador);
    if (inicio < 0)
        return texto;
    const qsizetype depois = inicio + marcador.size();
    const qsizetype fim = texto.indexOf(';', depois);
    return texto.left(depois) + valor + (fim < 0 ? QString() : texto.mid(fim));
}

QString servidorNomeado(const QString& texto) {
    const QString servidor = valorParte(texto, "Server");
    return servidor.isEmpty() ? valorParte(texto, "Data Source") : servidor;
}

bool ehBancoEmbutido(const QString& texto) {
    return valorParte(texto, "Provider").compare("Quiral.Embedded", Qt::CaseInsensitive) == 0 ||
           valorParte(texto, "Data Source").endsWith(".db", Qt::CaseInsensitive);
}

// FreeTDS left to find the protocol version on its own falls back to an older login that waits for
// ever on a server that does not answer, whatever the login timeout. Servers older than 7.4
// answer in their own version.
static QString versaoProtocolo(const QString& driver) {
    return driver.contains("FreeTDS", Qt::CaseInsensitive) ? "TDS_Version=7.4;" : QString();
}

QString textoDriverOdbc(const QString& texto, const QString& driver) {
    return QString("Driver=%1;Server=%2;Database=%3;UID=%4;PWD=%5;")
               .arg(driver, valorParte(texto, "Data Source"), valorParte(texto, "Initial Catalog"),
                    valorParte(texto, "User ID"), valorParte(texto, "Password")) +
           versaoProtocolo(driver);
}

std::optional<int> tempoLimiteDoTexto(const QString& texto) {
    for (const char* chave : {"Connect Timeout", "Connection Timeout"}) {
        bool numero = false;
        const int segundos = valorParte(texto, chave).toInt(&numero);
        if (numero && segundos >= 0)
            return segundos;
    }
    return std::nullopt;
}

static QString decodifica(const QByteArray& bytes) {
    const bool bom = bytes.startsWith("\xFF\xFE");
    if (bom || (bytes.size() > 1 && bytes.at(1) == '\0')) {
        QStringDecoder utf16(QStringConverter::Utf16LE);
        return utf16(bom ? bytes.mid(2) : bytes);
    }
    return QString::fromUtf8(bytes);
}

QString conteudoDataLink(const QByteArray& bytes) {
    for (const QString& linha : decodifica(bytes).split('\n')) {
        const QString texto = linha.trimmed();
        if (!texto.isEmpty() && !texto.startsWith('[') && !texto.startsWith(';'))
            return texto;
    }
    return {};
}

} // namespace quiral

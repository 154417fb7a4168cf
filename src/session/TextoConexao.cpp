/*
 * Reads and writes ADO-style connection strings. partesConexao walks the text with leValor, which
 * hands braced values to leChaveado; montaTextoConexao writes each value through valorEscrito, so
 * a braced value reads back unchanged. valorParte, defineParte and servidorNomeado parse the whole
 * text afresh, and defineParte and substituiAposMarcador rebuild it, bracing as needed. The rest
 * turns data link bytes into their connection line and builds an ODBC driver string.
 */
#include "TextoConexao.h"

#include "db/DbError.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>

namespace quiral {

namespace {

// Past the "}" that closes the braced value opened at inicio, the value read into valor.
qsizetype leChaveado(const QString& texto, qsizetype inicio, QString& valor) {
    // Appends to valor, and a doubled "}" yields one. For "{a}}b};" read from 0, the value is
    // "a}b" and the result is 6, the ";". Without a closing brace, the rest of the text is the
    // value.
    for (qsizetype i = inicio + 1; i < texto.size(); ++i) {
        if (texto[i] != '}')
            valor += texto[i];
        else if (i + 1 < texto.size() && texto[i + 1] == '}')
            valor += texto[++i];
        else
            return i + 1;
    }
    return texto.size();
}

// Where the value that follows the "=" at igual ends, the value read into valor.
qsizetype leValor(const QString& texto, qsizetype igual, QString& valor) {
    qsizetype inicio = igual + 1;
    while (inicio < texto.size() && texto[inicio] == ' ')
        ++inicio;
    if (inicio < texto.size() && texto[inicio] == '{')
        return leChaveado(texto, inicio, valor);
    // An unbraced value runs from just after the "=" to the next ";", with blanks trimmed. The
    // returned end is that ";" itself, not the position past it.
    const qsizetype fim = texto.indexOf(';', igual);
    valor = texto.mid(igual + 1, fim < 0 ? -1 : fim - igual - 1).trimmed();
    return fim < 0 ? texto.size() : fim;
}

// The value as a connection string carries it: braced when it holds what would end it.
QString valorEscrito(const QString& chave, const QString& valor) {
    if (valor.contains(QChar(0)))
        throw db::DbError(
            QString("O valor de \"%1\" não cabe na conexão com o banco de dados: contém um caractere nulo.")
                .arg(chave));
    // A value is braced when it holds a separator, a brace, "=" or blanks at either end: "a;b"
    // becomes "{a;b}", and "x}y" becomes "{x}}y}".
    static const QRegularExpression especiais("[;{}=]|^\\s|\\s$");
    if (!valor.contains(especiais))
        return valor;
    return '{' + QString(valor).replace("}", "}}") + '}';
}

} // namespace

QList<ParteConexao> partesConexao(const QString& texto) {
    QList<ParteConexao> partes;
    for (qsizetype i = 0; i < texto.size();) {
        const qsizetype igual = texto.indexOf('=', i);
        const qsizetype separador = texto.indexOf(';', i);
        if (igual < 0)
            break;
        // A ";" before the next "=" ends a segment without "=", which is skipped, so "foo;A=1"
        // yields only A=1.
        if (separador >= 0 && separador < igual) {
            i = separador + 1;
            continue;
        }
        ParteConexao parte{texto.mid(i, igual - i).trimmed(), {}};
        const qsizetype fim = leValor(texto, igual, parte.second);
        partes.append(parte);
        // Text between a closing brace and the next ";" is dropped: "A={x}z;B=1" gives A=x and
        // B=1.
        const qsizetype proximo = texto.indexOf(';', fim);
        i = proximo < 0 ? texto.size() : proximo + 1;
    }
    return partes;
}

QString montaTextoConexao(const QList<ParteConexao>& partes) {
    QStringList escritas;
    for (const auto& [chave, valor] : partes)
        escritas.append(chave + "=" + valorEscrito(chave, valor));
    return escritas.join(';');
}

QString valorParte(const QString& texto, const QString& chave) {
    for (const auto& [nome, valor] : partesConexao(texto))
        if (nome.compare(chave, Qt::CaseInsensitive) == 0)
            return valor;
    return {};
}

QString defineParte(const QString& texto, const QString& chave, const QString& valor) {
    QList<ParteConexao> partes = partesConexao(texto);
    bool achou = false;
    for (ParteConexao& parte : partes) {
        if (parte.first.compare(chave, Qt::CaseInsensitive) == 0) {
            // Every part with the key is replaced and takes the caller's spelling of the key. The
            // result ends in ";".
            parte = {chave, valor};
            achou = true;
        }
    }
    if (!achou)
        partes.append({chave, valor});
    return montaTextoConexao(partes) + ";";
}

QString substituiAposMarcador(const QString& texto, const QString& marcador, const QString& valor) {
    const qsizetype inicio = texto.indexOf(marcador);
    if (inicio < 0)
        return texto;
    const qsizetype depois = inicio + marcador.size();
    QString antigo;
    // depois - 1 is the marker's last character, taken as its "=". Only the first, case-sensitive
    // match is replaced, and the key named in an error is the marker without that character.
    const qsizetype fim = leValor(texto, depois - 1, antigo);
    return texto.left(depois) + valorEscrito(marcador.chopped(1).trimmed(), valor) + texto.mid(fim);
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
    return montaTextoConexao({{"Driver", driver},
                              {"Server", valorParte(texto, "Data Source")},
                              {"Database", valorParte(texto, "Initial Catalog")},
                              {"UID", valorParte(texto, "User ID")},
                              {"PWD", valorParte(texto, "Password")}}) +
           ";" + versaoProtocolo(driver);
}

// Connect Timeout is tried first. A negative or non-numeric value falls through, so "Connect
// Timeout=x;Connection Timeout=30" gives 30.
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
    // A NUL second byte is how ASCII text looks in UTF-16LE, so files without the FF FE mark are
    // still read as UTF-16. The mark itself is dropped.
    if (bom || (bytes.size() > 1 && bytes.at(1) == '\0')) {
        QStringDecoder utf16(QStringConverter::Utf16LE);
        return utf16(bom ? bytes.mid(2) : bytes);
    }
    return QString::fromUtf8(bytes);
}

QString conteudoDataLink(const QByteArray& bytes) {
    for (const QString& linha : decodifica(bytes).split('\n')) {
        const QString texto = linha.trimmed();
        // Trimming also drops the "\r" at the end of CRLF lines. Section headers and comment lines
        // are skipped.
        if (!texto.isEmpty() && !texto.startsWith('[') && !texto.startsWith(';'))
            return texto;
    }
    return {};
}

} // namespace quiral

/*
 * Matches an EXEC's arguments to a procedure's declared parameters and stores them under
 * upper-cased names. The typed readers then convert those stored values, refusing bad ones with a
 * DbError that names the procedure.
 */
#include "ArgumentosSessao.h"

#include "db/DataHora.h"
#include "db/DbError.h"
#include "db/tsql/Catalogue.h"

#include <cmath>
#include <vector>

namespace quiral::suitedb::sessao {

namespace {

// Compares names without regard to case, so "@CDPESQ" finds the parameter "cdPesq".
const Parametro* procura(const std::vector<Parametro>& parametros, const QString& nome) {
    for (const Parametro& p : parametros)
        if (nome.compare(QLatin1String(p.nome), Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

QDateTime leDataTexto(const QString& texto) {
    const QDateTime iso = db::parseDataHora(texto);
    if (iso.isValid())
        return iso;
    // Tried only when the ISO reading fails. The day-first formats go from most to least precise,
    // so a text with minutes but no seconds matches the third one.
    for (const char* formato :
         {"dd/MM/yyyy HH:mm:ss.zzz", "dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy"}) {
        const QDateTime lida = QDateTime::fromString(texto.trimmed(), formato);
        if (lida.isValid())
            return lida;
    }
    return QDateTime();
}

} // namespace

Argumentos::Argumentos(const db::tsql::ProcedureCall& chamada, std::initializer_list<Parametro> lista)
    : procedimento_(chamada.name) {
    const std::vector<Parametro> parametros(lista);
    size_t posicao = 0;
    bool porNome = false;
    // Once a named argument appears, a later positional one is refused, as on the server.
    for (const auto& [nome, valor] : chamada.arguments) {
        const Parametro* parametro = nullptr;
        if (nome.isEmpty()) {
            if (porNome)
                throw db::DbError(
                    QString("Must pass parameter number %1 and subsequent parameters as '@name = value'.")
                        .arg(posicao + 1));
            if (posicao >= parametros.size())
                throw db::DbError(
                    QString("Procedure or function %1 has too many arguments specified.").arg(procedimento_));
            parametro = &parametros[posicao++];
        } else {
            porNome = true;
            parametro = procura(parametros, nome);
            if (!parametro)
                throw db::DbError(
                    QString("@%1 is not a parameter for procedure %2.").arg(nome, procedimento_));
        }
        // The key is the declared name, so one parameter given positionally and again by name is
        // caught as a duplicate.
        const QString chave = QString::fromLatin1(parametro->nome).toUpper();
        if (valores_.contains(chave))
            throw db::DbError(QString("Parameter @%1 was supplied multiple times.").arg(parametro->nome));
        valores_.insert(chave, valor);
    }
    // Parameters with a default may stay absent; valor then reads them as NULL.
    for (const Parametro& p : parametros)
        if (!p.temPadrao && !valores_.contains(QString::fromLatin1(p.nome).toUpper()))
            throw db::DbError(
                QString("Procedure or function '%1' expects parameter '@%2', which was not supplied.")
                    .arg(procedimento_, p.nome));
}

QVariant Argumentos::valor(const char* nome) const {
    const QVariant v = valores_.value(QString::fromLatin1(nome).toUpper());
    // A typed null collapses to an invalid QVariant, so every reader tests only isValid.
    return v.isNull() ? QVariant() : v;
}

bool Argumentos::nulo(const char* nome) const {
    return !valor(nome).isValid();
}

std::optional<qint64> Argumentos::inteiro(const char* nome) const {
    const QVariant v = valor(nome);
    if (!v.isValid())
        return std::nullopt;
    switch (v.typeId()) {
    case QMetaType::QString: {
        bool ok = false;
        // Surrounding blanks are allowed (" 42 " reads 42), but "4x" is refused.
        const qint64 numero = v.toString().trimmed().toLongLong(&ok);
        if (!ok)
            recusa(
                QString("Error converting data type varchar to int (@%1 = '%2').").arg(nome, v.toString()));
        return numero;
    }
    case QMetaType::Double:
        // Truncates toward zero: 2.9 gives 2 and -2.9 gives -2.
        return qint64(std::trunc(v.toDouble()));
    case QMetaType::QDateTime:
    case QMetaType::QByteArray:
        recusa(QString("@%1 must be a number.").arg(nome));
    default:
        return v.toLongLong();
    }
}

qint64 Argumentos::inteiroObrigatorio(const char* nome) const {
    const std::optional<qint64> numero = inteiro(nome);
    if (!numero)
        recusa(QString("@%1 cannot be NULL.").arg(nome));
    return *numero;
}

QString Argumentos::texto(const char* nome) const {
    const QVariant v = valor(nome);
    // An absent or NULL value gives an invalid QVariant, whose text is empty.
    return v.typeId() == QMetaType::QDateTime ? db::textoDataHora(v.toDateTime()) : v.toString();
}

QString Argumentos::textoObrigatorio(const char* nome) const {
    if (nulo(nome))
        recusa(QString("@%1 cannot be NULL.").arg(nome));
    return texto(nome);
}

std::optional<QDateTime> Argumentos::dataHora(const char* nome) const {
    const QVariant v = valor(nome);
    if (!v.isValid())
        return std::nullopt;
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    // A bare date becomes midnight of that day.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    const QDateTime lida = leDataTexto(v.toString());
    if (!lida.isValid())
        recusa(
            QString("Conversion failed when converting date and/or time from character string (@%1 = '%2').")
                .arg(nome, v.toString()));
    return lida;
}

std::optional<QDateTime> dataHoraLida(const QVariant& valor) {
    if (!valor.isValid())
        return std::nullopt;
    const QDateTime lida =
        valor.typeId() == QMetaType::QDateTime ? valor.toDateTime() : db::parseDataHora(valor.toString());
    return lida.isValid() ? std::optional(lida) : std::nullopt;
}

void Argumentos::recusa(const QString& motivo) const {
    // The message reads "procedure: reason".
    throw db::DbError(QString("%1: %2").arg(procedimento_, motivo));
}

} // namespace quiral::suitedb::sessao

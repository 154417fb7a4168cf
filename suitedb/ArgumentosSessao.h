#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <optional>

namespace quiral::db::tsql {
struct ProcedureCall;
}

namespace quiral::suitedb::sessao {

// One parameter of a procedure as the database declares it; one without a default must be supplied.
struct Parametro {
    const char* nome; // without "@"
    bool temPadrao = false;
};

// The arguments of one EXEC matched with the procedure's parameters the way the server does it:
// positional ones in order, then by name. Unknown names, too many arguments, a parameter given twice
// or one without a default left out are refused with the server's own wording.
class Argumentos {
public:
    Argumentos(const db::tsql::ProcedureCall& chamada, std::initializer_list<Parametro> parametros);

    // NULL when the argument is NULL or was left to its default.
    QVariant valor(const char* nome) const;
    bool nulo(const char* nome) const;

    std::optional<qint64> inteiro(const char* nome) const;
    qint64 inteiroObrigatorio(const char* nome) const;
    // NULL reads as an empty text.
    QString texto(const char* nome) const;
    QString textoObrigatorio(const char* nome) const;
    // Dates may come as date-times or as text in "yyyy-mm-dd[ hh:mm[:ss[.zzz]]]" or "dd/mm/yyyy[
    // hh:mm[:ss]]".
    std::optional<QDateTime> dataHora(const char* nome) const;

    // An error about this call that names the procedure.
    [[noreturn]] void recusa(const QString& motivo) const;

private:
    QString procedimento_;
    QHash<QString, QVariant> valores_; // upper-cased parameter names
};

// A date-time read from a table: NULL or an unreadable text gives none.
std::optional<QDateTime> dataHoraLida(const QVariant& valor);

} // namespace quiral::suitedb::sessao

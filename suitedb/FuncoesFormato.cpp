#include "FuncoesInternas.h"
#include "FuncoesSqlite.h"

#include <QStringList>

namespace quiral::suitedb {

namespace {

// Digits only, whatever punctuation and blanks came with them. Up to 11 digits is a CPF
// ("999.999.999-99", leading zeros restored), 12 to 14 a CNPJ ("99.999.999/9999-99"); any other
// text comes back trimmed.
Valor formataCpf(Argumentos& argumentos) {
    if (argumentos.nulo(0))
        return {};
    const QString texto = argumentos.texto(0).trimmed();
    QString digitos;
    for (const QChar c : texto)
        if (c.isDigit())
            digitos += c;
    if (digitos.isEmpty() || digitos.size() > 14)
        return texto;
    if (digitos.size() <= 11) {
        const QString cpf = digitos.rightJustified(11, '0');
        return cpf.left(3) + "." + cpf.mid(3, 3) + "." + cpf.mid(6, 3) + "-" + cpf.mid(9);
    }
    const QString cnpj = digitos.rightJustified(14, '0');
    return cnpj.left(2) + "." + cnpj.mid(2, 3) + "." + cnpj.mid(5, 3) + "/" + cnpj.mid(8, 4) + "-" +
           cnpj.mid(12);
}

// Day first, as the workstations read dates: 'D' the date, 'H' the time, anything else
// (or no format) both.
Valor formataDataHora(Argumentos& argumentos) {
    const std::optional<db::Moment> momento = argumentos.momento(0);
    if (!momento)
        return {};
    const QString formato = argumentos.quantidade() > 1 ? argumentos.texto(1).trimmed().toUpper() : QString();
    const QString data = momento->date().toString("dd/MM/yyyy");
    const QString hora = QTime::fromMSecsSinceStartOfDay(int(momento->msOfDay())).toString("HH:mm:ss");
    if (formato == "D")
        return data;
    if (formato == "H")
        return hora;
    return data + " " + hora;
}

QString quantidade(qint64 valor, const char* singular, const char* plural) {
    return QString::number(valor) + " " + (valor == 1 ? singular : plural);
}

// Minutes written out in days, hours and minutes, leaving out the parts that are zero:
// "1 dia, 2 horas e 5 minutos". No time at all is "0 minutos"; a negative count reads as its size.
Valor formataDiasHorasExtenso(Argumentos& argumentos) {
    const std::optional<qint64> lido = argumentos.inteiro(0);
    if (!lido)
        return {};
    const qint64 minutos = std::abs(*lido);
    QStringList partes;
    if (minutos >= 1440)
        partes << quantidade(minutos / 1440, "dia", "dias");
    if (minutos % 1440 >= 60)
        partes << quantidade(minutos % 1440 / 60, "hora", "horas");
    if (minutos % 60 > 0 || partes.isEmpty())
        partes << quantidade(minutos % 60, "minuto", "minutos");
    const QString ultima = partes.takeLast();
    return partes.isEmpty() ? ultima : partes.join(", ") + " e " + ultima;
}

} // namespace

void instalaFuncoesFormato(sqlite3* banco) {
    registra(banco, "f_formatarCPF", 1, true, executa<formataCpf>);
    registra(banco, "FormataDataHora", 1, true, executa<formataDataHora>);
    registra(banco, "FormataDataHora", 2, true, executa<formataDataHora>);
    registra(banco, "FORMATADIASHORASEXT", 1, true, executa<formataDiasHorasExtenso>);
}

} // namespace quiral::suitedb

#include "queue/tree/FormatosPainel.h"

#include <cstdlib>

namespace quiral {

QString formataCodigoSolicitacao(qint64 codigo) {
    QString digitos = QString::number(std::llabs(codigo)).rightJustified(6, '0');
    for (qsizetype posicao = digitos.size() - 3; posicao > 0; posicao -= 3)
        digitos.insert(posicao, '.');
    return codigo < 0 ? "-" + digitos : digitos;
}

// Written digit by digit: the task list formats a date for every row, and a format string is
// parsed again on every call.
QString formataDataHora(const QDateTime& momento) {
    if (!momento.isValid())
        return {};
    const QDate dia = momento.date();
    const QTime hora = momento.time();
    return QString::asprintf("%02d/%02d/%04d %02d:%02d:%02d", dia.day(), dia.month(), dia.year(), hora.hour(),
                             hora.minute(), hora.second());
}

QString formataData(const QDateTime& momento) {
    return momento.toString("dd/MM/yyyy");
}

QString formataCpf(const QString& digitos) {
    return digitos.mid(0, 3) + "." + digitos.mid(3, 3) + "." + digitos.mid(6, 3) + "-" + digitos.mid(9, 2);
}

} // namespace quiral
